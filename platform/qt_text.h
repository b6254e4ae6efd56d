// Texts at the Qt boundary: the program holds code page 1251 bytes, Qt holds Unicode.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform::qt {

QString fromCp1251(std::string_view bytes);
// A NUL-terminated text, null standing for the empty text.
QString fromCp1251(const char* text);
// A character the code page cannot hold becomes '?'.
std::string toCp1251(const QString& text);

}  // namespace platform::qt
