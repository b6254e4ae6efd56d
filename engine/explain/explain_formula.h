// A formula evaluated by the literal engine with its steps written out: how the value calculator's
// value came about, step by step, without changing anything the calculator or a trace relies on.
#pragma once

#include <string>

#include "engine/explain/step_lines.h"
#include "engine/expr_text.h"

namespace explain {

// What the evaluation gave, as the calculator and vertlan-eval read it.
struct Explained {
    double value = 0.0;
    bool pointFailed = false;
    std::string errorText;  // the messages, code page 1251
    std::int64_t lines = 0;
    bool cut = false;  // stopped after the most lines asked for: the outcome above means nothing
};

// Evaluates `formula` at the value text `xText` (its first 1023 bytes) with the literal engine,
// handing each step's line to `sink`; with `mostLines` at 0 or more, the evaluation stops at
// the first line past that many, which is not handed on. The engine's state (g_varValueText,
// g_errorText, g_pointFailed) is afterwards as it was before.
Explained explainFormula(const ExprText& formula, const char* xText, const LineSink& sink,
                         std::int64_t mostLines = -1);

// The engine's state that an evaluation changes, kept aside for its lifetime and put back.
class KeptEngineState {
  public:
    KeptEngineState();
    ~KeptEngineState();
    KeptEngineState(const KeptEngineState&) = delete;
    KeptEngineState& operator=(const KeptEngineState&) = delete;

  private:
    char valueText_[1024];
    char errorText_[1024];
    unsigned char pointFailed_;
};

}  // namespace explain
