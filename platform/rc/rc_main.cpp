// vertlan-rc: compiles a resource script into C++ source for the program that embeds it.
//   vertlan-rc <script.rc> <output.cpp> [<depfile>]
// On an error it prints "file:line: expected ..." and exits with 1, which fails the build.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/rc/rc_codegen.h"
#include "platform/rc/rc_script.h"

namespace {

std::string escapeForDepfile(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vertlan-rc <script.rc> <output.cpp> [<depfile>]\n");
        return 2;
    }
    const std::string script = argv[1];
    const std::string output = argv[2];
    platform::rc::CompileResult result = platform::rc::compileResourceScript(script);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    if (!writeFile(output, platform::rc::generateResourceSource(result.script, script))) {
        std::fprintf(stderr, "vertlan-rc: cannot write %s\n", output.c_str());
        return 1;
    }
    if (argc == 4) {
        std::string deps = escapeForDepfile(output) + ":";
        for (const std::string& file : result.script.filesRead)
            deps += " " + escapeForDepfile(file);
        if (!writeFile(argv[3], deps + "\n")) {
            std::fprintf(stderr, "vertlan-rc: cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
