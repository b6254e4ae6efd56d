// What the fast engine keeps of the shared primitives' results, which themselves keep nothing:
// the number text of the last long value, the reads of short operand texts, the reading of the
// last rewrite's number text and the error text's length. An entry is a pure function of its key
// (the value's bits, the operand's bytes), so entries hold across evaluations; the error text's
// length is checked against the text at every use. Every cache is a field of one object (see
// primitive_caches.cpp), so that it can move into the per-evaluation state.
#pragma once

#include <cstdint>

// formatFixed and formatNumberText. A chain of steps that leave a huge value as it was (1e300+1)
// writes the same text of hundreds of digits at every step: the last long text is kept.
std::int32_t formatFixedCached(double value, char* out, std::int32_t capacity);
std::int32_t formatNumberTextCached(double value, char* out, std::int32_t capacity);

// readOperandSpan. A chain of steps reads the same short operands ("*1.1*1.1...") again in every
// evaluation of it: the reads of texts of up to eight bytes are kept.
double readOperandSpanCached(const char* begin, const char* end);

// The reading of [begin, end), which holds the number text of `value`: a value's text always
// reads back the same, so the last one read is kept.
double readNumberTextOf(double value, const char* begin, const char* end);

// errorTextLength, errorTextRoom, appendErrorMessage and truncateErrorText with the length found
// last kept: the rescan asks for the room at every name it meets again, and where thousands of
// messages are dropped a scan of up to 1023 bytes for each is spared.
std::int32_t errorTextLengthCached();
std::int32_t errorTextRoomCached();
void appendErrorMessageCached(const char* first, const char* second = "", const char* third = "");
void truncateErrorTextCached(std::int32_t length);
// Drops the kept length, for an entry into the fast engine: an append that went past the cache
// (the literal engine's) after the text was emptied could leave bytes that pass its check.
void forgetErrorTextLength();
