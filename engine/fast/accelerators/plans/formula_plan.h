// A formula compiled into the computations its evaluation makes, for formulas whose rewriting
// takes the same steps whatever plain decimal the variable holds: every operand a number, a
// bracket group, a function applied to a bracket group or the variable, joined by binary
// operators, with a minus only at the start of a group. The tracer evaluates one formula at
// hundreds of x texts, and the plan spares it the scans of the text at every one of them.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"

struct PlanStep {
    std::uint8_t code;  // what the step computes, see formula_plan.cpp
    std::uint8_t row;   // operator or function row
    std::uint8_t a;     // earlier steps whose values it takes
    std::uint8_t b;
    double constant;
};

struct FormulaPlan {
    static constexpr int MAX_STEPS = 128;
    PlanStep steps[MAX_STEPS];
    std::int32_t count;
    // Characters the working text may take whatever the values: see formula_plan.cpp.
    std::int32_t fixedRoom;
    // The formula has a bracket group, so its final text is evaluated again after its value is
    // known, which turns a negative zero into zero.
    bool clearsNegativeZero;
};

// Compiles the formula as typed, with the current g_varName; false when the formula is not of
// the form a plan covers (the engine then evaluates it as text, as always).
bool compileFormulaPlan(const ExprText& formula, FormulaPlan& plan);

// Runs a plan with `valueText` as the variable's value text; sets g_pointFailed where the text
// evaluation would. False, with nothing changed, when the value text is not a plain decimal or
// the number texts met on the way could take the working text past its capacity: the caller then
// evaluates the formula as text.
bool runFormulaPlan(const FormulaPlan& plan, const char* valueText, double& value);
