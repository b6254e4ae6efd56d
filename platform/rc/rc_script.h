// A resource script as vertlan-rc reads it: the dialog templates and icons it declares, and
// every file it read (for the build's dependency list).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rc/resource_table.h"

namespace platform::rc {

struct ScriptControl {
    std::string text;  // code page 1251
    int id = 0;
    ControlClass controlClass = ControlClass::Static;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct ScriptDialog {
    int id = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    int fontPointSize = 0;
    std::string fontFace;
    int fontWeight = 0;
    bool fontItalic = false;
    int fontCharset = 1;  // DEFAULT_CHARSET
    std::vector<ScriptControl> controls;
};

struct ScriptIcon {
    int id = 0;
    std::vector<unsigned char> data;
};

struct ResourceScript {
    std::vector<ScriptDialog> dialogs;
    std::vector<ScriptIcon> icons;
    std::vector<std::string> filesRead;
};

// Either the script, or an error "file:line: expected ..." naming where it went wrong.
struct CompileResult {
    bool ok = false;
    ResourceScript script;
    std::string error;
};

CompileResult compileResourceScript(const std::string& path);

}  // namespace platform::rc
