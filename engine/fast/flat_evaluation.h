// Evaluation of a bracket-free formula text.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"

double evaluateFlat(ExprText& text);

// The argument-count messages that evaluateFlat appends, by operator row, recorded while a log
// is set, so that a caller repeating an evaluation on the same text can repeat its messages.
struct FlatMessageLog {
    static constexpr std::int32_t CAPACITY = 64;
    std::int32_t rows[CAPACITY];
    std::int32_t count;
    bool overflowed;  // more messages than CAPACITY: the log cannot stand in for the call
};
void setFlatMessageLog(FlatMessageLog* log);  // nullptr stops recording
void appendArgumentCountMessage(std::int32_t row);
std::int32_t argumentCountMessageLength(std::int32_t row);
// Whether the error text still has room for the message about some function.
bool someArgumentCountMessageFits();
