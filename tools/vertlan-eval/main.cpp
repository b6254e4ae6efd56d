// vertlan-eval: the formula engine from the command line, evaluating as the value calculator does.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/explain/explain_formula.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "platform/console_session.h"
#include "platform/text_codec.h"
#include "tools/command_line/checked_output.h"
#include "tools/command_line/command_line.h"
#include "tools/vertlan-eval/batch_session.h"
#include "tools/vertlan-eval/eval_request.h"
#include "tools/vertlan-eval/x_points.h"

namespace {

// The engine's texts are CP1251 while the terminal side of this tool is UTF-8, so what the engine
// wrote passes through here before it is printed.
std::string utf8(const char* cp1251Text) {
    return platform::cp1251ToUtf8(cp1251Text);
}

// The texts fit: longer ones were refused with the command line.
void setValueText(const std::string& cp1251X) {
    const std::size_t length = std::min(cp1251X.size(), sizeof g_varValueText - 1);
    std::memcpy(g_varValueText, cp1251X.data(), length);
    g_varValueText[length] = '\0';
}

std::string valueText(double value) {
    char text[400];  // "%f" of the largest double: 309 digits, sign, point and six decimals
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The value's line, the messages before it on standard error; the exit status.
int writeOutcome(cli::CheckedOutput& out, double value, bool pointFailed, const char* errorText) {
    const bool failed = pointFailed || errorText[0] != '\0';
    std::fputs(utf8(errorText).c_str(), stderr);
    out.write((failed ? utf8(cp1251(u8"Ошибка").c_str()) : valueText(value)) + "\n");
    return failed ? 1 : 0;
}

int evaluateOnce(cli::CheckedOutput& out, const std::string& cp1251X, const ExprText& formula) {
    setValueText(cp1251X);
    g_pointFailed = 0;
    const double value = evaluateFormula(formula);
    const bool pointFailed = g_pointFailed != 0;
    g_pointFailed = 0;
    return writeOutcome(out, value, pointFailed, g_errorText);
}

// The steps, then the value's line as evaluateOnce writes it: the literal engine gives the same
// value, flag and messages as the fast one.
int explainOnce(cli::CheckedOutput& out, const std::string& cp1251X, const ExprText& formula) {
    const explain::Explained explained = explain::explainFormula(
        formula, cp1251X.c_str(),
        [&out](const std::string& line) { out.write(utf8(line.c_str()) + "\n"); });
    return writeOutcome(out, explained.value, explained.pointFailed, explained.errorText.c_str());
}

// One line "X<TAB>VALUE" (X as shown, UTF-8); the engine's messages go to standard error, each
// line after X and a tab. False when the formula has no value at this x.
bool evaluateListed(cli::CheckedOutput& out, const std::string& shownX, const std::string& cp1251X,
                    const ExprText& formula, const std::string& errorWord) {
    setValueText(cp1251X);
    g_errorText[0] = '\0';
    g_pointFailed = 0;
    const double value = evaluateFormula(formula);
    const bool failed = g_pointFailed != 0 || g_errorText[0] != '\0';
    g_pointFailed = 0;
    if (g_errorText[0] != '\0') {
        const std::string messages = utf8(g_errorText);
        for (std::size_t start = 0; start < messages.size();) {
            const std::size_t end = std::min(messages.find('\n', start), messages.size());
            std::fprintf(stderr, "%s\t%.*s\n", shownX.c_str(), int(end - start),
                         messages.data() + start);
            start = end + 1;
        }
    }
    out.write(shownX + "\t" + (failed ? errorWord : valueText(value)) + "\n");
    return !failed;
}

// Stops at the first failed write: a reader that has gone wants no more.
int evaluateAll(cli::CheckedOutput& out, const eval::XPoints& points, const ExprText& formula) {
    const std::string errorWord = utf8(cp1251(u8"Ошибка").c_str());
    bool allComputed = true;
    for (const eval::XSource& source : points.sources) {
        if (!source.isRange) {
            allComputed &= evaluateListed(out, source.text, platform::utf8ToCp1251(source.text),
                                          formula, errorWord);
            continue;
        }
        for (std::uint64_t i = 0; i < source.range.count && !out.failed(); ++i) {
            const std::string x = eval::rangePointText(source.range, i);
            allComputed &= evaluateListed(out, x, x, formula, errorWord);
        }
        if (out.failed()) break;
    }
    return allComputed ? 0 : 1;
}

int reportStreamError(const char* what, int error) {
    std::fputs(cli::streamErrorText(EVAL_PROGRAM.name, what, error).c_str(), stderr);
    return cli::EXIT_IO;
}

int runBatchRequests(cli::CheckedOutput& out) {
    const BatchEnd end = runBatch(stdin, stdout);
    if (end.reason == BatchEnd::WRITE_FAILED) return reportStreamError("write error", end.error);
    if (end.reason == BatchEnd::READ_FAILED) {
        // The answers given so far stand; the run still fails.
        out.flush();
        return reportStreamError("read error", end.error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::ConsoleSession console(argc, argv);
    EvalRequest request;
    const cli::ParsedCommandLine parsed = parseEvalRequest(argc, argv, request);
    if (const int status = cli::finishUnlessRun(parsed, EVAL_PROGRAM, evalOptionNames());
        status >= 0) {
        return status;
    }

    initTables();
    std::strcpy(g_varName, "x");
    if (request.literal) engineChoice() = ENGINE_LITERAL;
    cli::CheckedOutput out(stdout);
    int status = 0;
    if (request.batch) {
        status = runBatchRequests(out);
        if (status != 0) return status;
    } else {
        const std::vector<eval::XSource>& sources = request.points.sources;
        const ExprText formula = makeExprText(request.formula.c_str());
        const bool listed = sources.size() > 1 || (sources.size() == 1 && sources[0].isRange);
        const std::string x =
            sources.empty() ? std::string("0") : platform::utf8ToCp1251(sources[0].text);
        status = listed            ? evaluateAll(out, request.points, formula)
                 : request.explain ? explainOnce(out, x, formula)
                                   : evaluateOnce(out, x, formula);
    }
    // Whatever is still buffered is written now, and checked like every line before it.
    if (!out.flush()) return reportStreamError("write error", out.error());
    return status;
}
