#include "engine/explain/explain_formula.h"

#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/literal/literal_engine.h"
#include "engine/name_substitution.h"

namespace explain {

KeptEngineState::KeptEngineState() : pointFailed_(g_pointFailed) {
    static_assert(sizeof valueText_ == sizeof g_varValueText);
    static_assert(sizeof errorText_ == sizeof g_errorText);
    std::memcpy(valueText_, g_varValueText, sizeof valueText_);
    std::memcpy(errorText_, g_errorText, sizeof errorText_);
}

KeptEngineState::~KeptEngineState() {
    std::memcpy(g_varValueText, valueText_, sizeof valueText_);
    std::memcpy(g_errorText, errorText_, sizeof errorText_);
    g_pointFailed = pointFailed_;
}

Explained explainFormula(const ExprText& formula, const char* xText, const LineSink& sink,
                         std::int64_t mostLines) {
    const KeptEngineState kept;
    std::strncpy(g_varValueText, xText, sizeof g_varValueText - 1);
    g_varValueText[sizeof g_varValueText - 1] = 0;
    g_pointFailed = 0;
    Explained out;
    literal::Context context;
    // A line past the last one asked for ends the evaluation: the matchers find no name any more
    // (the work limit of the evaluation's context), which ends it within a few scans of its text.
    StepLines lines([&](const std::string& line) {
        if (out.cut) return;
        if (out.lines == mostLines) {
            out.cut = true;
            context.callsLeft = 0;
            return;
        }
        sink(line);
        ++out.lines;
    });
    context.observer = &lines;
    out.value = literal::evaluateFormula(context, formula);
    out.pointFailed = g_pointFailed != 0;
    out.errorText = g_errorText;
    return out;
}

}  // namespace explain
