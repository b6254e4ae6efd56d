// The demo as a program: runs the dialog, then lists on standard output the texts it added
// (code page 1251), one a line, for the end-to-end test to compare.
#include <cstdio>

#include "platform/win32.h"
#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/demo/demo_resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INT_PTR result =
        DialogBoxParamA(instance, MAKEINTRESOURCE(IDD_DEMO), nullptr, DemoDialogProc, 0);
    for (const std::string& text : demoRecord().added) std::printf("added: %s\n", text.c_str());
    std::printf("paints: %d\n", demoRecord().paints);
    std::fflush(stdout);
    return static_cast<int>(result);
}
