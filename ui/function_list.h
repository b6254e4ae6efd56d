// The function list box, kept one to one with the registry, and the toggle captions that follow
// the selected function.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr std::int32_t LIST_APPEND = 0;               // append, select the new entry
constexpr std::int32_t LIST_APPEND_SELECT_FIRST = 1;  // append, select entry 0
constexpr std::int32_t LIST_CLEAR = 2;                // remove every entry

void syncFunctionList(HWND dialog, int listId, const char* text, std::int32_t listMode);
void updateToggleCaptions(HWND dialog, std::int32_t index);
// The caption a toggle shows for a curve of the given mode (CURVE_FUNCTION or CURVE_DERIVATIVE).
void setToggleCaption(HWND dialog, std::int32_t mode, bool visible);
