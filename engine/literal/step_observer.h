// What the literal engine tells of its steps, as it makes them, to an observer that asks: every
// rewrite of the text, every value written back, every message and every point without a value.
// An observer is attached in the evaluation's context (literal_context.h); with none, each
// place that would tell costs one test of a pointer.
//
// Reports come in the order of the steps. A flat evaluation is enclosed by flatBegun and
// flatEnded; the flat evaluation of a bracket group's piece comes between groupTaken and
// groupSpliced, and those of a function's arguments between functionBegun and functionStep. A
// pointFailed comes before the report of the step that marked the point.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"

namespace literal {

// The texts of the evaluation entry before the bracket reduction, in this order.
enum class PreparedText {
    BLANKS_REMOVED,
    CONSTANTS_SUBSTITUTED,
    VARIABLE_SUBSTITUTED,
    BLANKS_REMOVED_AGAIN,
};

// Why a point has no value.
enum class NoValueCause {
    COMPUTATION,  // the step's operator or function has no value for its operands
    NOT_FINITE,   // the step's value is infinite or not a number
    TEXT_FULL,    // the step's rewrite would pass the text's 1023 characters, and was refused
};

// A text as a step left it, with the characters [begin, end) that it wrote; when the rewrite
// was refused (`fitted` false) the text is as it was before, and begin == end.
struct Rewrite {
    const ExprText& text;
    std::int32_t begin;
    std::int32_t end;
    bool fitted;
};

struct BinaryStep {
    std::int32_t row;
    const char* left;  // the operands' texts, and what they read as
    double a;
    const char* right;
    double b;
    double value;
    Rewrite after;
};

struct FunctionStep {
    std::int32_t row;
    std::int32_t arguments;  // how many the list held
    double first;            // the first argument's value
    bool applied;            // false: skipped, the text unchanged
    double value;            // when applied
    Rewrite after;
};

class StepObserver {
  public:
    virtual ~StepObserver() = default;
    virtual void textPrepared(PreparedText, const ExprText&) {}
    // The text of [begin, end) is the group with its brackets and, for a function group, its
    // name; what is evaluated is the inside, or for a function group all of it.
    virtual void groupTaken(const ExprText&, std::int32_t /*begin*/, std::int32_t /*end*/,
                            bool /*function*/) {}
    virtual void groupSpliced(double /*value*/, const Rewrite&) {}
    virtual void flatBegun(const ExprText&) {}
    // The "0" before a leading "-", or the "0+" before a leading "?".
    virtual void signRead(const Rewrite&) {}
    virtual void binaryStep(const BinaryStep&) {}
    // The name and its list are [begin, end) of the text.
    virtual void functionBegun(std::int32_t /*row*/, const ExprText&, std::int32_t /*begin*/,
                               std::int32_t /*end*/) {}
    virtual void functionStep(const FunctionStep&) {}
    // The text as the flat evaluation left it, and the value it read as.
    virtual void flatEnded(const ExprText&, double /*value*/) {}
    // A message for g_errorText; `kept` is false when it did not fit and was dropped.
    virtual void messageAppended(const char* /*message*/, bool /*kept*/) {}
    virtual void pointFailed(NoValueCause) {}
    // A matcher asked about `pos` of the text: matchOperatorEndingAt where `endingAt`, else
    // matchOperatorAt. Finer than a step; for the check that the fast engine's core asks the same.
    virtual void matcherAsked(bool /*endingAt*/, const ExprText&, std::int32_t /*pos*/) {}
};

}  // namespace literal
