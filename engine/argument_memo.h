// Reuse of argument evaluations within one outermost flat evaluation.
//
// An argument is evaluated on a copy of its text and has no comma in it, so every function step
// inside it sees one argument: it can never append an argument-count message. Its whole effect
// is therefore its value and whether it sets g_pointFailed, and both depend on its text alone.
// The literal algorithm evaluates the same argument texts again and again (a skipped function
// evaluates its arguments anew each time the scan meets it), so they are kept here by text, in
// fixed storage; when the storage is full, arguments are simply evaluated again.
#pragma once

#include <cstdint>

struct MemoHit {
    bool found;
    bool setsFlag;
    double value;
};

void resetArgumentMemo();
std::uint32_t hashArgument(const char* text, std::int32_t len);
MemoHit findArgument(const char* text, std::int32_t len, std::uint32_t hash);
void rememberArgument(const char* text, std::int32_t len, std::uint32_t hash, double value,
                      bool setsFlag);
