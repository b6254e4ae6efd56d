// The widget behind a window handle of the Qt backend, for tests that look past the API.
#pragma once

#include <QWidget>

#include "platform/qt_handles.h"

inline QWidget* widgetOf(HWND window) {
    const platform::qt::WindowEntry* e = platform::qt::findWindow(window);
    return e != nullptr ? e->widget : nullptr;
}
