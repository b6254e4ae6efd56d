// The demo dialog: a small program written against the dialog services and the GDI alone,
// making every call the main program makes.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

constexpr INT_PTR DEMO_EXIT_CODE = 7;
constexpr int DEMO_CURVE_COLOUR_R = 40;
constexpr int DEMO_CURVE_COLOUR_G = 0;
constexpr int DEMO_CURVE_COLOUR_B = 128;

// What the dialog procedure saw, for tests to compare with what they did.
struct DemoRecord {
    int initDialogs = 0;
    int paints = 0;
    int editChanges = 0;
    int selectionChanges = 0;
    int okCommands = 0;
    int cancelCommands = 0;
    int closes = 0;
    std::vector<std::string> added;  // code page 1251, as read from the edit
};

DemoRecord& demoRecord();
INT_PTR CALLBACK DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
