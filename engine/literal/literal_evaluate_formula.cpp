// The entry: blanks, names, blanks again, the error text emptied, then the bracket reduction.
#include "engine/evaluate_formula.h"
#include "engine/literal/literal_engine.h"
#include "engine/literal/literal_rules.h"

namespace literal {
namespace {

// Every blank (the character 32) removed one at a time, the scan starting again at index 0 after
// each removal.
void removeBlanksOneByOne(ExprText& text) {
    for (std::int32_t i = 0; text.chars[i] != 0;) {
        if (text.chars[i] == ' ') {
            removeChars(text.chars, i, 1);
            i = 0;
        } else {
            ++i;
        }
    }
}

void tellPrepared(Context& context, PreparedText stage, const ExprText& text) {
    if (context.observer != nullptr) context.observer->textPrepared(stage, text);
}

}  // namespace

// evaluateFormula: on its own copy of the formula, removes blanks, substitutes the constants and
// the variable, removes blanks again, empties g_errorText and returns the bracket reduction.
double evaluateFormula(Context& context, ExprText formula) {
    formula.chars[TEXT_CAPACITY] = 0;
    removeBlanksOneByOne(formula);
    tellPrepared(context, PreparedText::BLANKS_REMOVED, formula);
    substituteConstants(context, formula);
    tellPrepared(context, PreparedText::CONSTANTS_SUBSTITUTED, formula);
    substituteVariable(context, formula);
    tellPrepared(context, PreparedText::VARIABLE_SUBSTITUTED, formula);
    removeBlanksOneByOne(formula);  // the value text may hold blanks
    tellPrepared(context, PreparedText::BLANKS_REMOVED_AGAIN, formula);
    g_errorText[0] = 0;
    return reduceBrackets(context, formula);
}

double evaluateFormula(ExprText formula) {
    Context context;
    return evaluateFormula(context, formula);
}

}  // namespace literal
