// Code page 1251 <-> UTF-8 through the system's own conversions, by way of UTF-16.
#include <windows.h>

#include <string>

#include "platform/text_codec.h"

namespace platform {

namespace {

constexpr UINT CP_CYRILLIC = 1251;

std::wstring toUtf16(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

// `usedDefault`, for code page 1251 only, asks the system to write '?' for what it lacks rather
// than a look-alike ("best fit"), which it would otherwise pick for letters such as "é".
std::string fromUtf16(UINT codePage, std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* substitute = codePage == CP_UTF8 ? nullptr : "?";
    const int length =
        WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, substitute, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, substitute,
                        nullptr);
    return bytes;
}

}  // namespace

std::wstring cp1251ToUtf16(std::string_view cp1251) {
    return toUtf16(CP_CYRILLIC, cp1251);
}

std::string utf16ToCp1251(std::wstring_view utf16) {
    // A character beyond U+FFFF is two UTF-16 units; it is one character, so one '?'.
    std::wstring text;
    text.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const bool pair =
            IS_HIGH_SURROGATE(utf16[i]) && i + 1 < utf16.size() && IS_LOW_SURROGATE(utf16[i + 1]);
        text += pair ? L'?' : utf16[i];
        if (pair) ++i;
    }
    return fromUtf16(CP_CYRILLIC, text);
}

std::string cp1251ToUtf8(std::string_view cp1251) {
    return fromUtf16(CP_UTF8, cp1251ToUtf16(cp1251));
}

std::string utf8ToCp1251(std::string_view utf8) {
    // Every invalid UTF-8 sequence reads as U+FFFD, which the code page lacks: it becomes '?'.
    return utf16ToCp1251(toUtf16(CP_UTF8, utf8));
}

}  // namespace platform
