// Russian texts written in the source as UTF-8 and turned into code page 1251 bytes at compile
// time: cp1251(u8"Ошибка").c_str() is the six bytes C8 F8 E8 E1 EA E0 and a terminator.
#pragma once

#include <cstddef>

template <std::size_t N>
struct Cp1251Text {
    char bytes[N] = {};
    std::size_t length = 0;
    constexpr const char* c_str() const { return bytes; }
};

// Decodes UTF-8 and maps ASCII, the Cyrillic letters, Ё/ё and the quotes, dashes and ellipsis
// «» – — …; any other character fails the build, so a text the code page cannot hold never
// reaches the program.
template <std::size_t N>
consteval Cp1251Text<N> cp1251(const char8_t (&utf8)[N]) {
    Cp1251Text<N> out;
    std::size_t i = 0;
    while (i + 1 < N && utf8[i] != 0) {
        char32_t c = utf8[i];
        if (c < 0x80) {
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < N) {
            c = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < N) {
            c = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            i += 3;
        } else {
            throw "cp1251: only ASCII, two- and three-byte UTF-8 characters are supported";
        }
        unsigned char b = 0;
        if (c < 0x80) {
            b = static_cast<unsigned char>(c);
        } else if (c >= 0x410 && c <= 0x44F) {
            b = static_cast<unsigned char>(0xC0 + (c - 0x410));
        } else if (c == 0x401) {
            b = 0xA8;
        } else if (c == 0x451) {
            b = 0xB8;
        } else if (c == 0xAB || c == 0xBB) {  // « »
            b = static_cast<unsigned char>(c);
        } else if (c == 0x2013 || c == 0x2014) {  // – —
            b = static_cast<unsigned char>(0x96 + (c - 0x2013));
        } else if (c == 0x2026) {  // …
            b = 0x85;
        } else {
            throw "cp1251: character not in code page 1251";
        }
        out.bytes[out.length++] = static_cast<char>(b);
    }
    return out;
}
