// The formula text that every rewrite works on, and the primitives over it.
#pragma once

#include <cstdint>

constexpr std::int32_t EXPR_TEXT_SIZE = 1024;  // buffer bytes, terminator included

struct ExprText {
    char chars[EXPR_TEXT_SIZE];

    void extractText(char* dst, std::int32_t start, std::int32_t len) const;
    void deleteText(std::int32_t first, std::int32_t count);  // `first` counts from 1
    // Returns false, and leaves the text unchanged, when the result would not fit.
    bool insertText(const char* src, std::int32_t pos);
};

// An ExprText holding the first 1023 bytes of a NUL-terminated text.
ExprText makeExprText(const char* text);

std::int32_t textEquals(const char* a, const char* b);
void removeChars(char* buffer, std::int32_t pos, std::int32_t count);
std::int32_t matchOperatorAt(const ExprText& text, std::int32_t pos);
std::int32_t matchOperatorEndingAt(const ExprText& text, std::int32_t pos);
