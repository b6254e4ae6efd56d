/*
 * Converts a null-terminated wide string to UTF-8, one character per loop pass, putting U+FFFD in
 * place of anything that is no valid character before it is encoded.
 */
#include <string>

#include "platform/image_file.h"

namespace platform {

namespace {

// Does not check `c`: the caller has already replaced surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 becomes 0xC3 0xA9.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string filePathOf(const wchar_t* path) {
    std::string out;
    constexpr char32_t REPLACEMENT = 0xFFFD;
    // A null path gives an empty string, as an empty path does.
    for (const wchar_t* p = path; p != nullptr && *p != L'\0'; ++p) {
        char32_t c = static_cast<char32_t>(*p);
        // Reading p[1] stays in bounds: at worst it is the terminator.
        if constexpr (sizeof(wchar_t) == 2) {
            // UTF-16: a high surrogate followed by a low one is one character.
            if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
                // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
                ++p;
            } else if (c >= 0xD800 && c < 0xE000) {
                c = REPLACEMENT;
            }
        } else if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
            c = REPLACEMENT;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace platform
