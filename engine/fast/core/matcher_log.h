// A test seam: where set in the context, the core tells every question it asks a matcher, in
// order, as the literal engine tells its own (step_observer.h's matcherAsked). With no
// accelerator registered the two sequences are the same: the core makes the literal steps.
#pragma once

#include <cstdint>

class MatcherLog {
  public:
    virtual ~MatcherLog() = default;
    // `endingAt`: matchOperatorEndingAt, else matchOperatorAt, asked about `pos` of the text
    // [text, text + len).
    virtual void asked(bool endingAt, const char* text, std::int32_t len, std::int32_t pos) = 0;
};
