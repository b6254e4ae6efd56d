// The literal algorithm, over the engine's primitives and its operator computations.
#include "tests/engine/literal_reference.h"

#include <cmath>
#include <cstring>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "engine/number_text.h"
#include "engine/operator_computations.h"
#include "engine/operator_tables.h"

namespace literal {
namespace {

// Evaluates a formula by rewriting its text in place until a single number is left.
// evaluateFormula strips spaces, puts in the constants and the variable, then hands the text to
// reduceBrackets. That collapses innermost groups through evaluateFlat, which replaces one
// operator or function at a time by the text of its result. Edits that would take the text past
// 1023 characters are refused. Trouble is reported through shared globals: g_pointFailed is set
// here but never cleared, so the caller resets it, while evaluateFormula empties g_errorText just
// before the reduction.
int length(const ExprText& t) {
    return static_cast<int>(std::strlen(t.chars));
}
int nameLength(int row) {
    return static_cast<int>(std::strlen(g_operatorTable.rows[row].name));
}
// The row test must come first, since the lookups give -1 for no match and that would index before
// the table.
bool isFunction(int row) {
    return row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
}

// A message that would take g_errorText past 1023 characters is dropped whole, not cut.
void appendMessage(const char* a, const char* b = "", const char* c = "") {
    if (std::strlen(g_errorText) + std::strlen(a) + std::strlen(b) + std::strlen(c) > 1023) return;
    std::strcat(g_errorText, a);
    std::strcat(g_errorText, b);
    std::strcat(g_errorText, c);
}

// Replaces [begin, end) by the number text of value; false (and the point fails) if it won't fit.
bool replace(ExprText& t, int begin, int end, double value) {
    // A non-finite value only raises the flag; its text still goes in and the evaluation carries
    // on.
    if (!std::isfinite(value)) g_pointFailed = 1;
    char number[400];
    formatNumberText(value, number, sizeof number);
    // Checked before any edit, so the text is unchanged when this returns false.
    if (length(t) - (end - begin) + static_cast<int>(std::strlen(number)) > 1023) {
        g_pointFailed = 1;
        return false;
    }
    // deleteText counts positions from 1 and insertText from 0: for the range [2, 7) the calls are
    // deleteText(3, 5) and insertText(number, 2).
    t.deleteText(begin + 1, end - begin);
    t.insertText(number, begin);
    return true;
}

double readRange(const ExprText& t, int begin, int end) {
    char piece[EXPR_TEXT_SIZE];
    t.extractText(piece, begin, end - begin);
    return readOperand(piece);
}

// State of one evaluateFlat run. functionError, once set, blocks each later function step of that
// run; full ends its loops after an edit that did not fit.
struct Call {
    ExprText& t;
    bool functionError = false;
    bool full = false;
};

// Returns false with the text untouched when the function cannot be applied, so the caller has to
// step past it.
bool functionStep(Call& c, int i, int row) {
    const int len = length(c.t);
    const int s = i + nameLength(row);
    int e = len;
    // The function's own '(' takes depth to -1, so a ')' met at -1 is its match. Without one, e
    // stays at the end of the text.
    int depth = 0;
    for (int k = s; k < len; ++k) {
        if (c.t.chars[k] == '(') --depth;
        if (c.t.chars[k] == ')') {
            if (depth == -1) {
                e = k;
                break;
            }
            ++depth;
        }
    }
    int count = 0;
    double first = 0;
    int p = s + 1;
    for (;;) {
        int q = p;
        while (q < e && c.t.chars[q] != ',') ++q;
        ExprText arg{};
        if (q > p) c.t.extractText(arg.chars, p, q - p);
        // Each argument is evaluated though only the first is used, because evaluating may raise
        // g_pointFailed or add messages. An empty argument counts too, so "()" holds one.
        const double v = evaluateFlat(arg);
        if (count++ == 0) first = v;
        if (q >= e) break;
        p = q + 1;
    }
    // kind is the argument count plus one.
    if (count != g_operatorTable.rows[row].kind - 1) {
        c.functionError = true;
        appendMessage(cp1251(u8"Неправильное кол-во аргументов в функции ").c_str(),
                      g_operatorTable.rows[row].name, "\n");
    }
    if (c.functionError) return false;
    if (!replace(c.t, i, e < len ? e + 1 : len, applyFunction(row, first))) c.full = true;
    return true;
}

void binaryStep(Call& c, int i, int row) {
    const int len = length(c.t);
    const int n = nameLength(row);
    int left = 0;
    // Index 0 is not tested, so an operator there stays part of the left operand. In "2+3*4" with
    // i at 3, left becomes 2 and right 5, and "3*4" gives way to the text of 12.
    for (int j = i - 1; j >= 1; --j) {
        if (matchOperatorEndingAt(c.t, j) != -1) {
            left = j + 1;
            break;
        }
    }
    int right = len;
    for (int k = i + n; k < len; ++k) {
        if (matchOperatorAt(c.t, k) != -1) {
            right = k;
            break;
        }
    }
    const double v = applyBinary(row, readRange(c.t, left, i), readRange(c.t, i + n, right));
    if (!replace(c.t, left, right, v)) c.full = true;
}

bool standsAloneAt(const ExprText& t, int p, const char* name) {
    const int n = static_cast<int>(std::strlen(name));
    if (std::strncmp(t.chars + p, name, n) != 0) return false;
    // An opening bracket counts as a neighbour only on the left and a closing one only on the
    // right, so "(e)" matches but "Pi(2)" does not.
    const bool left = p == 0 || matchOperatorEndingAt(t, p - 1) != -1 || t.chars[p - 1] == '(';
    const bool right =
        p + n == length(t) || matchOperatorAt(t, p + n) != -1 || t.chars[p + n] == ')';
    return left && right;
}

int findOccurrence(const ExprText& t, const char* name) {
    for (int p = 0; p < length(t); ++p) {
        if (standsAloneAt(t, p, name)) return p;
    }
    return -1;
}

// One level of the bracket reduction; true when a group's value did not fit, which ends every
// level at once.
bool reduceLevel(ExprText& t, double& value) {
    int depth = 0;
    // Stopping once depth is negative keeps ")(" from passing as balanced.
    for (int i = 0; i < length(t) && depth >= 0; ++i) {
        if (t.chars[i] == '(') ++depth;
        if (t.chars[i] == ')') --depth;
    }
    if (depth != 0) {
        appendMessage(cp1251(u8"Не соответсвие скобок\n").c_str());
        value = 0.0;
        return false;
    }
    int p = -1;
    for (int q = 0; q < length(t); ++q) {
        // At the first ')' p holds the latest '(', so the pair encloses no other bracket. In
        // "2*(3+4)" p is 2 and q is 6: "3+4" is evaluated and [2, 7) replaced. A function name
        // before the bracket goes along with its group.
        if (t.chars[q] == '(') p = q;
        if (t.chars[q] != ')') continue;
        const int row = matchOperatorEndingAt(t, p - 1);
        const int begin = isFunction(row) ? p - nameLength(row) : p;
        ExprText piece{};
        if (isFunction(row)) {
            t.extractText(piece.chars, begin, q + 1 - begin);
        } else {
            t.extractText(piece.chars, p + 1, q - p - 1);
        }
        if (!replace(t, begin, q + 1, evaluateFlat(piece))) {
            value = 0.0;
            return true;
        }
        // The nested call reduces the same text, so its value can be dropped: this level reads the
        // result again from what is left in t.
        double unused;
        if (reduceLevel(t, unused)) {
            value = 0.0;
            return true;
        }
    }
    value = evaluateFlat(t);
    return false;
}

}  // namespace

// Works on the caller's text and leaves the reduced form in it.
double evaluateFlat(ExprText& t) {
    Call c{t};
    // A leading minus gets a left operand: "-5" becomes "0-5" and is handled as a subtraction.
    if (t.chars[0] == '-' && !t.insertText("0", 0)) c.full = true, g_pointFailed = 1;
    if (!c.full && t.chars[0] == '?' && !t.insertText("0+", 0)) c.full = true, g_pointFailed = 1;
    for (int priority = 3; priority >= 1 && !c.full; --priority) {
        for (int i = 0; i < length(t) && !c.full;) {
            const int row = matchOperatorAt(t, i);
            if (row < 0 || g_operatorTable.rows[row].priority != priority) {
                ++i;
            } else if (!isFunction(row)) {
                binaryStep(c, i, row);
                // The scan resumes at index 1 and would miss a function now at the front, so it is
                // tried here whatever its priority.
                const int front = matchOperatorAt(t, 0);
                if (!c.full && isFunction(front)) functionStep(c, 0, front);
                i = 1;
            } else {
                i = functionStep(c, i, row) ? 1 : i + 1;
            }
        }
    }
    if (t.chars[0] == '?') t.chars[0] = '-';
    const double v = readOperand(t.chars);
    if (!std::isfinite(v)) g_pointFailed = 1;
    return v;
}

double reduceBrackets(ExprText& t) {
    double value;
    reduceLevel(t, value);
    return value;
}

void substituteConstants(ExprText& t) {
    for (bool again = true; again;) {
        again = false;
        for (int p = 0; p < length(t) && !again; ++p) {
            for (int slot = CONSTANT_SLOTS - 1; slot >= 0 && !again; --slot) {
                const char* name = g_constantTable.names[slot];
                if (name[0] == 0 || !standsAloneAt(t, p, name)) continue;
                // Returning is essential: the text is unchanged after a failed replacement, so
                // another round would find the same name for ever.
                if (!replace(t, p, p + static_cast<int>(std::strlen(name)),
                             g_constantTable.values[slot])) {
                    return;
                }
                again = true;
            }
        }
    }
}

void substituteVariable(ExprText& t) {
    if (g_varName[0] == 0) return;
    // The search starts from the front after each insertion, so a value "x" would be found again
    // inside its own brackets and grow until it no longer fits.
    for (int p; (p = findOccurrence(t, g_varName)) >= 0;) {
        char group[EXPR_TEXT_SIZE + 2] = "(";
        std::strcat(group, g_varValueText);
        std::strcat(group, ")");
        if (length(t) - static_cast<int>(std::strlen(g_varName)) +
                static_cast<int>(std::strlen(group)) >
            1023) {
            g_pointFailed = 1;
            return;
        }
        t.deleteText(p + 1, static_cast<int>(std::strlen(g_varName)));
        t.insertText(group, p);
        // Expands constants brought in by the value, such as "Pi/2". The qualifier keeps the
        // engine's function of the same name out of the overload choice.
        literal::substituteConstants(t);
    }
}

double evaluateFormula(ExprText formula) {
    // The second pass only strips spaces that substituted values brought in. The first strip also
    // joins split names, so "P i" is looked up as "Pi".
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; formula.chars[i] != 0;) {
            if (formula.chars[i] == ' ') {
                removeChars(formula.chars, i, 1);
                i = 0;
            } else {
                ++i;
            }
        }
        if (pass == 0) {
            literal::substituteConstants(formula);
            literal::substituteVariable(formula);
        }
    }
    g_errorText[0] = 0;
    return reduceBrackets(formula);
}

}  // namespace literal
