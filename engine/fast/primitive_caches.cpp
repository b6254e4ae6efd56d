// The fast engine's caches of the shared primitives' results, in one object.
#include "engine/fast/primitive_caches.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"

namespace {

// "%f" of the largest double: 309 integer digits, a sign, the point and six decimals.
constexpr std::int32_t kLongestFixed = 320;
// Shorter texts are written again: keeping them would cost more than it saves.
constexpr std::int32_t kLongText = 32;

struct LongText {
    char text[kLongestFixed];
    std::int32_t length = 0;  // 0: none kept
    std::uint64_t bits = 0;
};

// A short operand text, packed with its length, and what it reads.
struct ShortRead {
    std::uint64_t bytes = 0;
    std::size_t length = 0;  // 0: an empty slot
    double value = 0.0;
};

struct LastRead {
    bool known = false;
    std::uint64_t bits = 0;
    double read = 0.0;
};

struct PrimitiveCaches {
    LongText longText;
    ShortRead shortReads[64];  // each read in the slot its bytes hash to
    LastRead lastRead;
    // The error text's length found last. Outside the engine the text is only emptied, by
    // writing its first byte, and the engine only appends whole messages, each ending in "\n"; so
    // the length still holds while the text does not begin with its terminator and still ends
    // there after a "\n".
    std::int32_t errorTextLength = 0;
};

PrimitiveCaches s_caches;

}  // namespace

std::int32_t formatFixedCached(double value, char* out, std::int32_t capacity) {
    LongText& kept = s_caches.longText;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if (kept.length > 0 && bits == kept.bits) {
        if (kept.length + 1 > capacity) return -1;
        std::memcpy(out, kept.text, static_cast<std::size_t>(kept.length));
        out[kept.length] = 0;
        return kept.length;
    }
    const std::int32_t len = formatFixed(value, out, capacity);
    if (len >= kLongText) {
        std::memcpy(kept.text, out, static_cast<std::size_t>(len));
        kept.length = len;
        kept.bits = bits;
    }
    return len;
}

std::int32_t formatNumberTextCached(double value, char* out, std::int32_t capacity) {
    // The mark is made in `out` alone; the kept text stays unmarked for formatFixedCached.
    return markNegativeNumberText(out, formatFixedCached(value, out, capacity));
}

double readOperandSpanCached(const char* begin, const char* end) {
    const std::size_t length = static_cast<std::size_t>(end - begin);
    if (length == 0 || length > sizeof(std::uint64_t)) return readOperandSpan(begin, end);
    std::uint64_t bytes = 0;
    // Byte by byte: operands are a few bytes, and a copy of a variable length is a call.
    for (std::size_t k = 0; k < length; ++k) {
        bytes |= std::uint64_t{static_cast<unsigned char>(begin[k])} << (8 * k);
    }
    ShortRead& slot = s_caches.shortReads[((bytes + length) * 0x9e3779b97f4a7c15ull) >> 58];
    if (slot.length != length || slot.bytes != bytes) {
        slot = {bytes, length, readOperandSpan(begin, end)};
    }
    return slot.value;
}

double readNumberTextOf(double value, const char* begin, const char* end) {
    // The text of a whole value is its exact decimal, which reads back as the value itself.
    if (std::isfinite(value) && value == std::trunc(value)) return value;
    LastRead& last = s_caches.lastRead;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if (!last.known || bits != last.bits) {
        last = {true, bits, readOperandSpanCached(begin, end)};
    }
    return last.read;
}

std::int32_t errorTextLengthCached() {
    const std::int32_t k = s_caches.errorTextLength;
    // The remembered length is only a hint, checked against the buffer itself; the bounds come
    // first because they guard the indexing at k and k - 1. An empty text is measured each time.
    if (k > 0 && k < static_cast<std::int32_t>(sizeof g_errorText) && g_errorText[0] != 0 &&
        g_errorText[k] == 0 && g_errorText[k - 1] == '\n') {
        return k;
    }
    return s_caches.errorTextLength = errorTextLength();
}

std::int32_t errorTextRoomCached() {
    // One byte stays reserved for the terminator.
    return static_cast<std::int32_t>(sizeof g_errorText - 1) - errorTextLengthCached();
}

void appendErrorMessageCached(const char* first, const char* second, const char* third) {
    s_caches.errorTextLength = appendErrorMessageAt(errorTextLengthCached(), first, second, third);
}

void truncateErrorTextCached(std::int32_t length) {
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof g_errorText) return;
    truncateErrorText(length);
    // Where the cut does not end just after a newline, this length fails the check in
    // errorTextLengthCached and is measured again.
    s_caches.errorTextLength = length;
}

void forgetErrorTextLength() {
    s_caches.errorTextLength = 0;
}
