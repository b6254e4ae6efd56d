// The formula text buffer and the byte-level primitives over it.
#include "engine/expr_text.h"

#include <cstring>

#include "engine/operator_index.h"

namespace {

// Cuts, inserts and searches formula text in place in a fixed buffer. Lengths are measured anew on
// each call, and this helper stops at EXPR_TEXT_SIZE - 1 even if no terminator is met. Shifts of
// the tail carry the terminator along, so the text stays ended. Positions count from 0, except in
// deleteText, which counts from 1.
std::int32_t textLength(const ExprText& text) {
    return static_cast<std::int32_t>(strnlen(text.chars, EXPR_TEXT_SIZE - 1));
}

}  // namespace

void ExprText::extractText(char* dst, std::int32_t start, std::int32_t len) const {
    // Out-of-range requests are clamped to the buffer; callers never make them.
    if (start < 0) start = 0;
    if (len < 0) len = 0;
    // Clamped before len, so that the room computed from it cannot be negative.
    if (start > EXPR_TEXT_SIZE) start = EXPR_TEXT_SIZE;
    if (len > EXPR_TEXT_SIZE - start) len = EXPR_TEXT_SIZE - start;
    std::memcpy(dst, chars + start, static_cast<std::size_t>(len));
    // dst needs len + 1 bytes; the copy does not stop at a terminator inside the range.
    dst[len] = 0;
}

// For "abcde", first = 2 and count = 3 give at = 1, and the two bytes "e" and terminator move
// down, leaving "ae".
void ExprText::deleteText(std::int32_t first, std::int32_t count) {
    const std::int32_t at = first - 1;
    const std::int32_t len = textLength(*this);
    if (at < 0 || at >= len || count <= 0) return;
    if (count >= len - at) {
        chars[at] = 0;
        return;
    }
    std::memmove(chars + at, chars + at + count, static_cast<std::size_t>(len - at - count + 1));
}

// pos equal to the length appends. src must not point into this text, whose tail is shifted before
// src is read.
bool ExprText::insertText(const char* src, std::int32_t pos) {
    const std::int32_t len = textLength(*this);
    const std::int32_t add = static_cast<std::int32_t>(strnlen(src, EXPR_TEXT_SIZE));
    if (pos < 0 || pos > len) return false;
    if (add == 0) return true;
    // A result past 1023 characters is refused whole: the text stays as it was.
    if (add > EXPR_TEXT_SIZE - 1 - len) return false;
    std::memmove(chars + pos + add, chars + pos, static_cast<std::size_t>(len - pos + 1));
    std::memcpy(chars + pos, src, static_cast<std::size_t>(add));
    return true;
}

ExprText makeExprText(const char* text) {
    // The zeroed buffer supplies the terminator, since at most EXPR_TEXT_SIZE - 1 bytes are
    // copied.
    ExprText result{};
    std::memcpy(result.chars, text, strnlen(text, EXPR_TEXT_SIZE - 1));
    return result;
}

std::int32_t textEquals(const char* a, const char* b) {
    return std::strcmp(a, b) == 0 ? 1 : 0;
}

void removeChars(char* buffer, std::int32_t pos, std::int32_t count) {
    const std::int32_t len = static_cast<std::int32_t>(std::strlen(buffer));
    if (pos < 0 || pos >= len || count <= 0) return;
    // Comparing with len - pos, not adding count to pos, keeps a huge count from overflowing.
    if (count >= len - pos) {
        buffer[pos] = 0;
        return;
    }
    std::memmove(buffer + pos, buffer + pos + count,
                 static_cast<std::size_t>(len - pos - count + 1));
}

void removeBlanks(ExprText& text) {
    // The write index never passes the read index, so one pass suffices; tabs are kept.
    std::int32_t to = 0;
    for (std::int32_t from = 0; text.chars[from] != 0; ++from) {
        if (text.chars[from] != ' ') text.chars[to++] = text.chars[from];
    }
    text.chars[to] = 0;
}

std::int32_t matchOperatorAt(const ExprText& text, std::int32_t pos) {
    return matchOperatorAtIn(text.chars, textLength(text), pos);
}

std::int32_t matchOperatorEndingAt(const ExprText& text, std::int32_t pos) {
    return matchOperatorEndingAtIn(text.chars, textLength(text), pos);
}
