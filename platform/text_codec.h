// Conversion between code page 1251, in which the program holds all its texts, and the UTF-8 of
// terminals and of Qt.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string cp1251ToUtf8(std::string_view cp1251);
// A character that code page 1251 cannot hold, and every invalid UTF-8 sequence, becomes '?'.
std::string utf8ToCp1251(std::string_view utf8);

#ifdef _WIN32
// The same in UTF-16, for the system's W calls.
std::wstring cp1251ToUtf16(std::string_view cp1251);
// A character that code page 1251 lacks becomes '?'; one beyond U+FFFF (two units) one '?'.
std::string utf16ToCp1251(std::wstring_view utf16);
#endif

}  // namespace platform
