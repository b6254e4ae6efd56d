#include "engine/explain/explain_formula.h"

#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/literal/literal_engine.h"
#include "engine/name_substitution.h"

namespace explain {
namespace {

// The engine's state that an evaluation changes, kept aside and put back.
struct EngineState {
    char valueText[sizeof g_varValueText];
    char errorText[sizeof g_errorText];
    unsigned char pointFailed;

    EngineState() : pointFailed(g_pointFailed) {
        std::memcpy(valueText, g_varValueText, sizeof valueText);
        std::memcpy(errorText, g_errorText, sizeof errorText);
    }
    ~EngineState() {
        std::memcpy(g_varValueText, valueText, sizeof valueText);
        std::memcpy(g_errorText, errorText, sizeof errorText);
        g_pointFailed = pointFailed;
    }
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;
};

}  // namespace

Explained explainFormula(const ExprText& formula, const char* xText, const LineSink& sink) {
    const EngineState kept;
    std::strncpy(g_varValueText, xText, sizeof g_varValueText - 1);
    g_varValueText[sizeof g_varValueText - 1] = 0;
    g_pointFailed = 0;
    StepLines lines(sink);
    Explained out;
    {
        const literal::ObserverAttachment attached(lines);
        out.value = literal::evaluateFormula(formula);
    }
    out.pointFailed = g_pointFailed != 0;
    out.errorText = g_errorText;
    out.lines = lines.count();
    return out;
}

}  // namespace explain
