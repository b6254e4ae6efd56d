// What the fast engine keeps of the shared primitives' results, which themselves keep nothing:
// the number text of the last long value and of short values, the reads of short operand texts,
// the reading of the last rewrite's number text and the error text's length. An entry is a pure
// function of its key (the value's bits, the operand's bytes), so entries hold across evaluations;
// the error text's length is checked against the text at every use. The caches are one object,
// PrimitiveCaches, a field of the engine's context, passed to every call.
#pragma once

#include <cstddef>
#include <cstdint>

// Number texts of this length and more are kept one at a time, the last one; shorter ones each in
// one of PRIMITIVE_SHORT_TEXTS slots by their value.
constexpr std::int32_t PRIMITIVE_LONG_TEXT = 32;
// Chosen on the bench row "hill-climbed fuzzer seed", which writes about 1,400 number texts an
// evaluation, most of them of values written before: 16 slots save 6.9 % of its instructions,
// 64 save 7.5 %, 256 7.6 %.
constexpr std::int32_t PRIMITIVE_SHORT_TEXTS = 64;

struct PrimitiveCaches {
    // "%f" of the largest double: 309 integer digits, a sign, the point and six decimals.
    static constexpr std::int32_t LONGEST_FIXED = 320;
    struct LongText {
        char text[LONGEST_FIXED];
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
    // A number text shorter than PRIMITIVE_LONG_TEXT, and the bits of its value.
    struct ShortText {
        std::uint64_t bits = 0;
        std::int32_t length = 0;  // 0: an empty slot
        char text[PRIMITIVE_LONG_TEXT];
    };
    LongText longText;
    ShortText shortTexts[PRIMITIVE_SHORT_TEXTS];  // each in the slot its value's bits hash to
    ShortRead shortReads[64];                     // each read in the slot its bytes hash to
    LastRead lastRead;
    // The error text's length found last. Outside the engine the text is only emptied, by
    // writing its first byte, and the engine only appends whole messages, each ending in "\n"; so
    // the length still holds while the text does not begin with its terminator and still ends
    // there after a "\n".
    std::int32_t errorTextLength = 0;
};

// formatFixed and formatNumberText. A chain of steps that leave a huge value as it was (1e300+1)
// writes the same text of hundreds of digits at every step: the last long text is kept. The
// skipped names met again after each step write the texts of the same few values again and
// again: the short texts are kept by value.
std::int32_t formatFixedCached(PrimitiveCaches& caches, double value, char* out,
                               std::int32_t capacity);
std::int32_t formatNumberTextCached(PrimitiveCaches& caches, double value, char* out,
                                    std::int32_t capacity);

// readOperandSpan. A chain of steps reads the same short operands ("*1.1*1.1...") again in every
// evaluation of it: the reads of texts of up to eight bytes are kept.
double readOperandSpanCached(PrimitiveCaches& caches, const char* begin, const char* end);

// The reading of [begin, end), which holds the number text of `value`: a value's text always
// reads back the same, so the last one read is kept.
double readNumberTextOf(PrimitiveCaches& caches, double value, const char* begin, const char* end);

// errorTextLength, errorTextRoom and appendErrorMessage with the length found
// last kept: the rescan asks for the room at every name it meets again, and where thousands of
// messages are dropped a scan of up to 1023 bytes for each is spared.
std::int32_t errorTextLengthCached(PrimitiveCaches& caches);
std::int32_t errorTextRoomCached(PrimitiveCaches& caches);
void appendErrorMessageCached(PrimitiveCaches& caches, const char* first, const char* second = "",
                              const char* third = "");
// Drops the kept length, for an entry into the fast engine: an append that went past the cache
// (the literal engine's) after the text was emptied could leave bytes that pass its check.
void forgetErrorTextLength(PrimitiveCaches& caches);
