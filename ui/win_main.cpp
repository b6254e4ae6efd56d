#include "engine/operator_tables.h"
#include "platform/win32.h"
#include "plot/function_registry.h"
#include "ui/main_dialog.h"
#include "ui/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    initTables();
    INT_PTR result =
        DialogBoxParamA(instance, MAKEINTRESOURCE(IDD_MAIN), nullptr, MainDialogProc, 0);
    // The dialog released the main surface; the functions' texts and pictures go now.
    releaseRegistry();
    return static_cast<int>(result);
}
