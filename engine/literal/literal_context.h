// What one evaluation of the literal engine carries besides its text and the error state: the
// observer its steps are told to, and the work limit of its matchers. Whoever calls an entry owns
// it (an entry called without one makes its own, with nothing attached) and every rule is handed
// it; the literal engine keeps nothing anywhere else.
#pragma once

namespace literal {

class StepObserver;

struct Context {
    // Told of every step (step_observer.h); with none, each place that would tell costs one test
    // of a pointer.
    StepObserver* observer = nullptr;
    // A seam for drivers that cannot wait for the slowest inputs (the fuzz target, an explanation
    // cut short): at 0 or more, the matchers find no name any more once they have been asked this
    // many more times, which ends the evaluation within a few scans of its text, and an outcome
    // reached after that means nothing. Below 0 (the default): no limit.
    long long callsLeft = -1;
};

// Whether a work limit was set and used up: the outcome then means nothing.
inline bool workLimitReached(const Context& context) {
    return context.callsLeft == 0;
}

}  // namespace literal
