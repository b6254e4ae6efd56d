// The formula text that every rewrite works on, and the primitives over it.
#pragma once

#include <cstdint>
#include <cstring>

constexpr std::int32_t EXPR_TEXT_SIZE = 1024;  // buffer bytes, terminator included

struct ExprText {
    char chars[EXPR_TEXT_SIZE];

    ExprText() = default;
    // A copy takes the text and its terminator: the bytes after it mean nothing, and the
    // evaluation entry takes its formula by value at every point of a curve.
    ExprText(const ExprText& other) { copyTextOf(other); }
    ExprText& operator=(const ExprText& other) {
        if (this != &other) copyTextOf(other);
        return *this;
    }

    void extractText(char* dst, std::int32_t start, std::int32_t len) const;
    void deleteText(std::int32_t first, std::int32_t count);  // `first` counts from 1
    // Returns false, and leaves the text unchanged, when the result would not fit.
    bool insertText(const char* src, std::int32_t pos);

  private:
    void copyTextOf(const ExprText& other) {
        const std::size_t length = strnlen(other.chars, EXPR_TEXT_SIZE);
        std::memcpy(chars, other.chars, length < EXPR_TEXT_SIZE ? length + 1 : length);
    }
};

// An ExprText holding the first 1023 bytes of a NUL-terminated text.
ExprText makeExprText(const char* text);

std::int32_t textEquals(const char* a, const char* b);
void removeChars(char* buffer, std::int32_t pos, std::int32_t count);
// Every blank (the character 32) removed: the same text as removing them one at a time and
// starting over after each.
void removeBlanks(ExprText& text);
std::int32_t matchOperatorAt(const ExprText& text, std::int32_t pos);
std::int32_t matchOperatorEndingAt(const ExprText& text, std::int32_t pos);
