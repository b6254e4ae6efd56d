// The fast engine's caches of the shared primitives' results, in one object.
#include "engine/fast/core/primitive_caches.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"

namespace {

// Each lookup compares the full key with the entry kept for it and, on a miss, calls the shared
// primitive and overwrites that entry. The number-text and operand caches need no reset, since
// value bits or operand bytes decide their results. The error text's length instead depends on
// g_errorText, so every reader goes through errorTextLengthCached, which checks it first.
constexpr std::int32_t kLongText = PRIMITIVE_LONG_TEXT;

// A kept text given as formatFixed gives it.
std::int32_t giveKeptText(const char* text, std::int32_t length, char* out, std::int32_t capacity) {
    // The terminator needs its own byte: a kept text of 8 characters is refused at capacity 8 and
    // fits at 9.
    if (length + 1 > capacity) return -1;
    std::memcpy(out, text, static_cast<std::size_t>(length));
    out[length] = 0;
    return length;
}

}  // namespace

std::int32_t formatFixedCached(PrimitiveCaches& caches, double value, char* out,
                               std::int32_t capacity) {
    PrimitiveCaches::LongText& kept = caches.longText;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if (kept.length > 0 && bits == kept.bits)
        return giveKeptText(kept.text, kept.length, out, capacity);
    static_assert(PRIMITIVE_SHORT_TEXTS == 64, "the slot is the hash's top six bits");
    // Shifting right by 58 leaves six bits, an index from 0 to 63; another slot count needs
    // another shift.
    PrimitiveCaches::ShortText& slot = caches.shortTexts[(bits * 0x9e3779b97f4a7c15ull) >> 58];
    // The length test matters for 0.0, whose bits are all zero and would otherwise match an empty
    // slot.
    if (slot.length > 0 && bits == slot.bits)
        return giveKeptText(slot.text, slot.length, out, capacity);
    const std::int32_t len = formatFixed(value, out, capacity);
    // Lengths 1 to 31 go to a slot and 32 upwards to the long entry, both without terminator; a
    // result of zero or less is not kept.
    if (len > 0 && len < kLongText) {
        std::memcpy(slot.text, out, static_cast<std::size_t>(len));
        slot.length = len;
        slot.bits = bits;
    } else if (len >= kLongText) {
        std::memcpy(kept.text, out, static_cast<std::size_t>(len));
        kept.length = len;
        kept.bits = bits;
    }
    return len;
}

std::int32_t formatNumberTextCached(PrimitiveCaches& caches, double value, char* out,
                                    std::int32_t capacity) {
    // The marking works on the caller's buffer after the text was kept, so entries stay as
    // formatFixed wrote them.
    return markNegativeNumberText(out, formatFixedCached(caches, value, out, capacity));
}

double readOperandSpanCached(PrimitiveCaches& caches, const char* begin, const char* end) {
    const std::size_t length = static_cast<std::size_t>(end - begin);
    if (length == 0 || length > sizeof(std::uint64_t)) return readOperandSpan(begin, end);
    std::uint64_t bytes = 0;
    // Byte by byte: operands are a few bytes, and a copy of a variable length is a call.
    for (std::size_t k = 0; k < length; ++k) {
        // The first byte lands lowest: "12" packs to 0x3231.
        bytes |= std::uint64_t{static_cast<unsigned char>(begin[k])} << (8 * k);
    }
    PrimitiveCaches::ShortRead& slot =
        caches.shortReads[((bytes + length) * 0x9e3779b97f4a7c15ull) >> 58];
    // Length is compared too, because trailing zero bytes would pack like a shorter text.
    if (slot.length != length || slot.bytes != bytes) {
        slot = {bytes, length, readOperandSpan(begin, end)};
    }
    return slot.value;
}

double readNumberTextOf(PrimitiveCaches& caches, double value, const char* begin, const char* end) {
    // The text of a whole value is its exact decimal, which reads back as the value itself.
    if (std::isfinite(value) && value == std::trunc(value)) return value;
    PrimitiveCaches::LastRead& last = caches.lastRead;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // A hit never looks at [begin, end), so the span must really hold this value's text.
    if (!last.known || bits != last.bits) {
        last = {true, bits, readOperandSpanCached(caches, begin, end)};
    }
    return last.read;
}

std::int32_t errorTextLengthCached(PrimitiveCaches& caches) {
    const std::int32_t k = caches.errorTextLength;
    // The range tests come first, keeping the reads at k and k - 1 inside the array.
    if (k > 0 && k < static_cast<std::int32_t>(sizeof g_errorText) && g_errorText[0] != 0 &&
        g_errorText[k] == 0 && g_errorText[k - 1] == '\n') {
        return k;
    }
    return caches.errorTextLength = errorTextLength();
}

std::int32_t errorTextRoomCached(PrimitiveCaches& caches) {
    return static_cast<std::int32_t>(sizeof g_errorText - 1) - errorTextLengthCached(caches);
}

void appendErrorMessageCached(PrimitiveCaches& caches, const char* first, const char* second,
                              const char* third) {
    caches.errorTextLength =
        appendErrorMessageAt(errorTextLengthCached(caches), first, second, third);
}

void forgetErrorTextLength(PrimitiveCaches& caches) {
    // Zero fails the k > 0 test, so the next query measures the text again.
    caches.errorTextLength = 0;
}
