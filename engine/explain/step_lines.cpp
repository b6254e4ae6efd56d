/*
 * Builds one line of text for a step reported by the literal engine and passes it through
 * writeLine, which numbers it, indents it and gives it to the sink. The overrides share two pieces
 * of state. The depth rises after the line that opens a group or an argument list and falls before
 * the line that closes it, so the engine has to report these in matching pairs. Causes of a failed
 * point produce no line of their own: they wait in a queue until the next line is written, which
 * carries them at its end.
 */
#include "engine/explain/step_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/cp1251_literal.h"
#include "engine/explain/step_text.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"

namespace explain {
namespace {

// Deeper steps are indented no further, so that a line keeps room for its text.
constexpr std::int32_t DEEPEST_INDENT = 16;

template <std::size_t N>
std::string ru(const Cp1251Text<N>& text) {
    return {text.bytes, text.length};
}

std::string whole(const ExprText& text) {
    // The bound keeps the read inside the buffer even if no terminator is found in it.
    const auto length = static_cast<std::int32_t>(strnlen(text.chars, EXPR_TEXT_SIZE - 1));
    if (length == 0) return ru(cp1251(u8"(пусто)"));
    return shownText(text.chars, 0, length);
}

// The bytes AB and BB are the quotation marks « and » in code page 1251.
std::string quoted(const char* text) {
    return "\xAB" + shownText(text, 0, static_cast<std::int32_t>(std::strlen(text)), PIECE_SHOWN) +
           "\xBB";
}

// Whether a text is a plain decimal, which reads as it looks; any other operand is shown with
// what it reads as.
bool readsAsItLooks(const char* text) {
    // One minus may lead, then a digit must follow: "-2.50" and "2." pass, while ".5", "?5" and
    // "1e3" do not.
    const char* p = text + (*text == '-' ? 1 : 0);
    if (*p < '0' || *p > '9') return false;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') ++p;
    while (*p >= '0' && *p <= '9') ++p;
    return *p == 0;
}

std::string operand(const char* text, double value) {
    if (readsAsItLooks(text)) return quoted(text);
    return quoted(text) + " (" + shortestNumber(value) + ")";
}

// A rewrite that did not fit left the text as it was, so its range is not used and nothing is
// marked.
std::string written(const literal::Rewrite& after) {
    if (!after.fitted) return ru(cp1251(u8"не помещается в 1023 символа, текст не изменён"));
    return markedText(after.text.chars, after.begin, after.end);
}

std::string cause(literal::NoValueCause why, std::int32_t row) {
    switch (why) {
        case literal::NoValueCause::NOT_FINITE:
            return ru(cp1251(u8"значение бесконечно или не число"));
        case literal::NoValueCause::TEXT_FULL:
            return ru(cp1251(u8"текст длиннее 1023 символов"));
        // Only this cause depends on the operator, so it goes on to the switch by row; a row of -1
        // ends in the default wording there.
        case literal::NoValueCause::COMPUTATION:
            break;
    }
    switch (row) {
        case OP_ROW_DIVIDE:
        case OP_ROW_DIV:
            return ru(cp1251(u8"деление на 0"));
        case OP_ROW_MOD:
            return ru(cp1251(u8"целая часть делителя равна 0"));
        case OP_ROW_ARCCOS:
        case OP_ROW_ARCSIN:
            return ru(cp1251(u8"аргумент вне отрезка от -1 до 1"));
        case OP_ROW_TG:
            return ru(cp1251(u8"косинус аргумента равен 0"));
        case OP_ROW_CTG:
            return ru(cp1251(u8"синус аргумента равен 0"));
        case OP_ROW_LN:
            return ru(cp1251(u8"аргумент не больше 0"));
        default:
            return ru(cp1251(u8"значения нет"));
    }
}

// The row indexes the table unchecked, so the -1 that writeLine accepts must not reach this.
const char* name(std::int32_t row) {
    return g_operatorTable.rows[row].name;
}

}  // namespace

void StepLines::writeLine(const std::string& text, std::int32_t row) {
    char number[24];
    // Counting comes first, so numbers start at 1 and count() already includes the line while the
    // sink runs.
    std::snprintf(number, sizeof number, "%4lld. ", static_cast<long long>(++count_));
    std::string line = number;
    // Two blanks a level, at most 32. The depth must not be negative here, since the cast would
    // make it a huge count.
    line.append(2 * static_cast<std::size_t>(std::min(depth_, DEEPEST_INDENT)), ' ');
    line += text;
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        line += k == 0 ? " \x97 " + ru(cp1251(u8"точка без значения: ")) : std::string("; ");
        // All waiting causes are worded by the row of this one line, even when several have
        // gathered.
        line += cause(pending_[k], row);
    }
    // Emptied before the sink is called, so that a sink that throws leaves no cause to turn up on
    // a later line.
    pending_.clear();
    sink_(line);
}

void StepLines::textPrepared(literal::PreparedText stage, const ExprText& text) {
    switch (stage) {
        case literal::PreparedText::BLANKS_REMOVED:
            writeLine(ru(cp1251(u8"Пробелы убраны: ")) + whole(text));
            break;
        case literal::PreparedText::CONSTANTS_SUBSTITUTED:
            writeLine(ru(cp1251(u8"Константы заменены числами: ")) + whole(text));
            break;
        case literal::PreparedText::VARIABLE_SUBSTITUTED:
            writeLine(std::string(g_varName) + ru(cp1251(u8" заменён значением в скобках: ")) +
                      whole(text));
            break;
        case literal::PreparedText::BLANKS_REMOVED_AGAIN:
            writeLine(ru(cp1251(u8"Пробелы убраны снова: ")) + whole(text));
            break;
    }
}

void StepLines::groupTaken(const ExprText& text, std::int32_t begin, std::int32_t end,
                           bool function) {
    const std::string group = shownText(text.chars, begin, end);
    if (function) {
        writeLine(ru(cp1251(u8"Скобка с функцией: ")) + group + ru(cp1251(u8", вычисляется вся")));
    } else {
        writeLine(ru(cp1251(u8"Скобка: ")) + group + ru(cp1251(u8", вычисляется то, что внутри")));
    }
    // Raised only after the line is written: the opening line stays at the outer level and the
    // steps inside are indented under it.
    ++depth_;
}

void StepLines::groupSpliced(double value, const literal::Rewrite& after) {
    // Lowered first, so that the result lines up with the line that opened the group.
    --depth_;
    writeLine(ru(cp1251(u8"Скобка = ")) + shortestNumber(value) + ru(cp1251(u8", подставлено: ")) +
              written(after));
}

void StepLines::flatBegun(const ExprText& text) {
    // Deeper down, the line that opened the group or argument list has already shown what is being
    // evaluated.
    if (depth_ == 0) writeLine(ru(cp1251(u8"Скобок нет, вычисляется: ")) + whole(text));
}

void StepLines::signRead(const literal::Rewrite& after) {
    // The signs are told apart by how many bytes the rewrite wrote: exactly one is reported as the
    // minus, more as the "?" sign. Without a fitted rewrite there is no such range, and the line
    // names neither.
    if (after.fitted && after.end - after.begin == 1) {
        writeLine(ru(cp1251(u8"Минус в начале: вычитание из 0: ")) + written(after));
    } else if (after.fitted) {
        writeLine(ru(cp1251(u8"Знак ? в начале: прибавление к 0: ")) + written(after));
    } else {
        writeLine(ru(cp1251(u8"Знак в начале: 0 ")) + written(after));
    }
}

// The row is passed on so that a waiting COMPUTATION cause can name its reason, such as division
// by 0 for OP_ROW_DIVIDE.
void StepLines::binaryStep(const literal::BinaryStep& step) {
    writeLine(operand(step.left, step.a) + " " + name(step.row) + " " +
                  operand(step.right, step.b) + " = " + shortestNumber(step.value) + ": " +
                  written(step.after),
              step.row);
}

void StepLines::functionBegun(std::int32_t row, const ExprText& text, std::int32_t begin,
                              std::int32_t end) {
    writeLine(ru(cp1251(u8"Функция ")) + name(row) + ru(cp1251(u8", аргументы вычисляются: ")) +
              shownText(text.chars, begin, end));
    ++depth_;
}

void StepLines::functionStep(const literal::FunctionStep& step) {
    --depth_;
    // The table's kind is one more than the number of arguments: a kind of 2 wants one.
    const std::int32_t wanted = g_operatorTable.rows[step.row].kind - 1;
    if (step.applied) {
        writeLine(std::string(name(step.row)) + "(" + shortestNumber(step.first) +
                      ") = " + shortestNumber(step.value) + ": " + written(step.after),
                  step.row);
    } else if (step.arguments != wanted) {
        writeLine(std::string(name(step.row)) + ru(cp1251(u8" не применена: аргументов ")) +
                  std::to_string(step.arguments) + ru(cp1251(u8", а нужно ")) +
                  std::to_string(wanted));
    } else {
        // The count is right here yet the function was not applied, which is put down to a wrong
        // count earlier in the same evaluation.
        writeLine(
            std::string(name(step.row)) +
            ru(cp1251(u8" не применена: в этом вычислении уже было неверное число аргументов")));
    }
}

void StepLines::flatEnded(const ExprText& text, double value) {
    writeLine(ru(cp1251(u8"Прочитано: ")) + whole(text) + " = " + shortestNumber(value));
}

void StepLines::messageAppended(const char* message, bool kept) {
    // Only one line break at the end is dropped; any other control byte is escaped by shownText,
    // so the message stays on one line.
    auto length = static_cast<std::int32_t>(std::strlen(message));
    if (length > 0 && message[length - 1] == '\n') --length;  // every message ends its line
    const std::string text = shownText(message, 0, length);
    if (kept) {
        writeLine(ru(cp1251(u8"Сообщение: ")) + text);
    } else {
        writeLine(ru(cp1251(u8"Сообщение не поместилось в текст ошибок и отброшено: ")) + text);
    }
}

void StepLines::pointFailed(literal::NoValueCause cause) {
    // If no further line is written, the cause is never shown.
    pending_.push_back(cause);
}

}  // namespace explain
