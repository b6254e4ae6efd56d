// Accelerator "plans" (switch plans), with formula_plan_cache.cpp: the core's hook
// evaluateWithoutText, which the entry asks first.
// Replaces: the whole text evaluation of a formula whose steps do not depend on the value of x
//   (substitution, every scan, every rewrite), at each of a curve's x texts.
// Same outcome because:
//   1. After the substitutions every operand is a number text or a number of the formula, whose
//      bytes begin and end no operator name, so every scan finds the same names at the same
//      places whatever the values; each step's value is its computation on its operands' values
//      rounded through its number text (below).
//   2. The two places where a value changes the steps (a leading '?' gets "0+", and number texts
//      long enough to reach the capacity) are followed when the plan runs, or leave the formula
//      to the text evaluation.
// Assumes of the vocabulary: no name begins or ends with a digit, '.' or '?' (checked at
//   compile time, below).
// Covered by: FormulaPlanTest.CoversWellFormedFormulasOnly,
//   FormulaPlanTest.SameOutcomeAsTheLiteralAlgorithm, EngineLayersOff.*/plans_off, the fuzz
//   target's second run (plans off).
//
// Compiling a formula into the computations its evaluation makes, and running them.
//
// Why the steps do not depend on the value: after the substitutions every operand of such a
// formula is a number text or a number of the formula itself, made of digits, '.' and a leading
// '?' (or the "%f" text of a value that is not finite), bytes that begin and end no operator
// name. So every scan of the rewriting finds the same names at the same places of the formula
// whatever the numbers are, and the value of each group, operator and function is its
// computation on the values of its operands, rounded through its number text. The value enters
// the steps in two places only, both followed when the plan runs: a text that begins with '?'
// gets "0+" before it, which turns a negative zero into zero; and number texts long enough to
// take the text past its capacity leave the plan to the text evaluation.
#include "engine/fast/accelerators/plans/formula_plan.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "engine/number_reading.h"
#include "engine/operator_computations.h"
#include "engine/operator_index.h"
#include "engine/operator_tables.h"
#include "engine/vocabulary_facts.h"

static_assert(vocabulary::noNameBeginsOrEndsWithAny("0123456789.?"),
              "the plans rely on no name beginning or ending with a digit, '.' or '?'");

namespace {

enum StepCode : std::uint8_t {
    CONSTANT,     // a number of the formula: `constant`
    VALUE,        // the variable's value text evaluated as a text of its own
    VALUE_GROUP,  // the same in its bracket group: its number text read back
    BINARY,       // operator `row` on steps a and b, rounded through its number text
    FUNCTION,     // function `row` on step a, rounded through its number text
    ZERO_PLUS,    // step a, with 0 added when step b, at the start of its text, is negative
};

// A value text longer than this is left to the text evaluation.
constexpr std::int32_t kLongestValueText = 20;
// The text evaluation's working text holds the compiled text with some of its pieces replaced by
// number texts; it stays within its capacity while the compiled text, three characters of "0+" or
// "0" or a longer rounding per step, each value text and every number text written so far fit
// together.
constexpr std::int32_t kTextRoom = EXPR_TEXT_SIZE - 1;

// The value as its number text reads back: every intermediate result is rounded this way. Adds
// the text's length to `written`. Both are known without writing the text.
double roundedThroughText(double value, std::int32_t& written) {
    const NumberTextFacts facts = numberTextFacts(value);
    written += facts.length;
    return facts.read;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char kValueMarker = '\x01';  // stands for the value text while compiling

struct Compiler {
    const char* s;
    std::int32_t len;
    std::int32_t pos;
    FormulaPlan& plan;
    std::int32_t valueTexts;
    std::int32_t numberTexts;  // length of the number texts compiled in

    int emit(StepCode code, std::int32_t row = 0, int a = 0, int b = 0, double constant = 0.0) {
        if (plan.count == FormulaPlan::MAX_STEPS) return -1;
        plan.steps[plan.count] = {code, static_cast<std::uint8_t>(row),
                                  static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                  constant};
        return plan.count++;
    }

    std::int32_t binaryAt(std::int32_t priority) const {
        const std::int32_t row = matchOperatorAtIn(s, len, pos);
        if (row < 0) return -1;
        const OperatorEntry& entry = g_operatorTable.rows[row];
        return entry.kind == OP_BINARY && entry.priority == priority ? row : -1;
    }

    bool isValueGroupContent() const {
        return pos + 1 < len && s[pos] == kValueMarker && s[pos + 1] == ')';
    }

    // A number of the formula: digits with at most one point, read by the operand rule.
    int number() {
        const std::int32_t start = pos;
        bool anyDigit = false;
        while (pos < len && isDigit(s[pos])) ++pos, anyDigit = true;
        if (pos < len && s[pos] == '.') {
            ++pos;
            while (pos < len && isDigit(s[pos])) ++pos, anyDigit = true;
        }
        // A number beyond the doubles would set the flag where a text ends with it.
        const double value = readOperandSpan(s + start, s + pos);
        if (!anyDigit || !std::isfinite(value)) return -1;
        return emit(CONSTANT, 0, 0, 0, value);
    }

    // "(" text ")": the group's number text read back.
    int group() {
        ++pos;
        if (isValueGroupContent()) {
            pos += 2;
            ++valueTexts;
            return emit(VALUE_GROUP);
        }
        bool unrounded = false;
        const int inside = flat(unrounded);
        if (inside < 0 || pos >= len || s[pos] != ')') return -1;
        ++pos;
        if (!unrounded) return inside;
        // A group holding one number of the formula: its value is rounded here, once.
        double& value = plan.steps[inside].constant;
        value = roundedThroughText(value, numberTexts);
        return inside;
    }

    // name "(" text ")", where the bracket reduction finds the same name before the group.
    int function() {
        const std::int32_t row = matchOperatorAtIn(s, len, pos);
        if (row < 0 || g_operatorTable.rows[row].kind == OP_BINARY) return -1;
        const std::int32_t n = g_operatorIndex.nameLength[row];
        if (pos + n >= len || s[pos + n] != '(') return -1;
        if (matchOperatorEndingAtIn(s, len, pos + n - 1) != row) return -1;
        pos += n + 1;
        int argument = -1;
        if (isValueGroupContent()) {
            pos += 2;
            ++valueTexts;
            argument = emit(VALUE);
        } else {
            bool unrounded = false;
            argument = flat(unrounded);
            if (argument < 0 || pos >= len || s[pos] != ')') return -1;
            ++pos;
        }
        if (argument < 0) return -1;
        return emit(FUNCTION, row, argument);
    }

    // One operand; `numberText` tells whether it stands in the text as a number text.
    int operand(bool& numberText) {
        if (pos >= len) return -1;
        numberText = true;
        if (s[pos] == '(') return group();
        if (isDigit(s[pos]) || s[pos] == '.') {
            numberText = false;
            return number();
        }
        return function();
    }

    // operand ("^" operand)*, and the same one priority down: left to right within a priority.
    int chain(std::int32_t priority, bool& firstNumberText, int& firstOperand) {
        int left = -1;
        if (priority == 3) {
            left = firstOperand = operand(firstNumberText);
        } else {
            left = chain(priority + 1, firstNumberText, firstOperand);
        }
        for (std::int32_t row; left >= 0 && (row = binaryAt(priority)) >= 0;) {
            pos += g_operatorIndex.nameLength[row];
            bool numberText = false;
            int ignored = -1;
            const int right =
                priority == 3 ? operand(numberText) : chain(priority + 1, numberText, ignored);
            if (right < 0) return -1;
            left = emit(BINARY, row, left, right);
        }
        return left;
    }

    // A text the flat evaluation takes whole: a group's inside, an argument, the final text.
    // `unrounded` tells that its value is one number of the formula, read as it stands.
    int flat(bool& unrounded) {
        unrounded = false;
        const bool leadingMinus = pos < len && s[pos] == '-';
        if (leadingMinus) ++pos;
        bool firstNumberText = false;
        int firstOperand = -1;
        const std::int32_t start = plan.count;
        int value = chain(2, firstNumberText, firstOperand);
        if (value < 0) return -1;
        if (leadingMinus) {
            // "0" goes in before the minus, which then subtracts the first term from 0.
            const int zero = emit(CONSTANT);
            value = zero < 0 ? -1 : emit(BINARY, OP_ROW_MINUS, zero, value);
        } else if (firstNumberText) {
            value = emit(ZERO_PLUS, 0, value, firstOperand);
        } else {
            unrounded = plan.count == start + 1;
        }
        while (value >= 0) {
            const std::int32_t row = binaryAt(1);
            if (row < 0) break;
            pos += g_operatorIndex.nameLength[row];
            bool numberText = false;
            int ignored = -1;
            const int right = chain(2, numberText, ignored);
            if (right < 0) return -1;
            value = emit(BINARY, row, value, right);
            unrounded = false;
        }
        return value;
    }
};

// The formula after the blank removal and the substitutions, the value text's place marked. A
// formula that holds the marker byte itself has no plan.
bool substituted(const ExprText& formula, ExprText& text) {
    text = formula;
    text.chars[EXPR_TEXT_SIZE - 1] = 0;
    if (std::strchr(text.chars, kValueMarker) != nullptr) return false;
    char valueText[sizeof g_varValueText];
    std::memcpy(valueText, g_varValueText, sizeof valueText);
    const unsigned char pointFailed = g_pointFailed;
    g_pointFailed = 0;
    g_varValueText[0] = kValueMarker;
    g_varValueText[1] = 0;
    substituteNames(text);
    const bool fitted = g_pointFailed == 0;
    std::memcpy(g_varValueText, valueText, sizeof valueText);
    g_pointFailed = pointFailed;
    return fitted;
}

// A plain decimal: an optional '-', digits with at most one point, at least one digit. Such a
// text is read whole by the operand rule, whose conversion it is.
bool readPlainDecimal(const char* text, double& magnitude, bool& negative, bool& sixDecimals) {
    negative = text[0] == '-';
    const char* digits = text + (negative ? 1 : 0);
    const char* p = digits;
    while (isDigit(*p)) ++p;
    const char* point = p;
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) ++p;
    }
    if (*p != 0 || p - text > kLongestValueText || p - digits == (*point == '.' ? 1 : 0)) {
        return false;
    }
    std::from_chars(digits, p, magnitude);
    sixDecimals = point > digits && *point == '.' && p - point == 7;
    return true;
}

}  // namespace

bool compileFormulaPlan(const ExprText& formula, FormulaPlan& plan) {
    plan.count = 0;
    ExprText text;
    if (!substituted(formula, text)) return false;
    Compiler compiler{text.chars, static_cast<std::int32_t>(std::strlen(text.chars)), 0, plan, 0,
                      0};
    bool unrounded = false;
    if (compiler.flat(unrounded) < 0 || compiler.pos != compiler.len) return false;
    plan.fixedRoom = compiler.len + compiler.numberTexts + 3 * plan.count +
                     compiler.valueTexts * (kLongestValueText + 1);
    plan.clearsNegativeZero = std::strchr(text.chars, '(') != nullptr;
    return plan.fixedRoom <= kTextRoom;
}

bool runFormulaPlan(const FormulaPlan& plan, const char* valueText, double& value) {
    double magnitude = 0.0;
    bool negative = false;
    bool sixDecimals = false;
    if (!readPlainDecimal(valueText, magnitude, negative, sixDecimals)) return false;
    // The value text as a text of its own: "-d" becomes "0-d", rounded through its number text;
    // in its group it is rounded once more. A text of six decimals reads back as itself.
    std::int32_t room = plan.fixedRoom;
    double alone = negative ? 0.0 - magnitude : magnitude;
    if (negative && !sixDecimals) alone = roundedThroughText(alone, room);
    const double inGroup = negative || sixDecimals ? alone : roundedThroughText(alone, room);

    const unsigned char pointFailed = g_pointFailed;
    double values[FormulaPlan::MAX_STEPS];
    for (int i = 0; i < plan.count; ++i) {
        const PlanStep& step = plan.steps[i];
        double v = 0.0;
        switch (step.code) {
            case CONSTANT:
                values[i] = step.constant;
                continue;
            case VALUE:
                values[i] = alone;
                continue;
            case VALUE_GROUP:
                values[i] = inGroup;
                continue;
            case ZERO_PLUS:
                values[i] = std::signbit(values[step.b]) ? 0.0 + values[step.a] : values[step.a];
                continue;
            case BINARY:
                v = applyBinary(step.row, values[step.a], values[step.b]);
                break;
            default:
                v = applyFunction(step.row, values[step.a]);
                break;
        }
        values[i] = roundedThroughText(v, room);
        if (!std::isfinite(v)) {
            // Its text, "inf" or "nan", begins with no number and reads back as 0.
            g_pointFailed = 1;
            values[i] = 0.0;
        }
        if (room > kTextRoom) {
            g_pointFailed = pointFailed;
            return false;
        }
    }
    value = values[plan.count - 1];
    if (plan.clearsNegativeZero && value == 0) value = 0.0;
    return true;
}
