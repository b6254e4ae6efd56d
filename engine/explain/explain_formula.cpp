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
    // A line past the last one asked for ends the evaluation: the matchers find no name any more
    // (the literal engine's work limit), which ends it within a few scans of its text.
    StepLines lines([&](const std::string& line) {
        if (out.cut) return;
        if (out.lines == mostLines) {
            out.cut = true;
            literal::setWorkLimit(0);
            return;
        }
        sink(line);
        ++out.lines;
    });
    {
        const literal::ObserverAttachment attached(lines);
        out.value = literal::evaluateFormula(formula);
    }
    literal::setWorkLimit(-1);
    out.pointFailed = g_pointFailed != 0;
    out.errorText = g_errorText;
    return out;
}

}  // namespace explain
