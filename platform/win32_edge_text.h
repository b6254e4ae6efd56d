// The program's texts as the W calls take them, for the edge's own files.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <string>

#include "platform/text_codec.h"

namespace platform::win32 {

// A null text reads as the empty one.
inline std::wstring wideText(LPCSTR cp1251) {
    return cp1251 != nullptr ? cp1251ToUtf16(cp1251) : std::wstring();
}

}  // namespace platform::win32

#endif
