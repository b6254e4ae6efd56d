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
#include "tools/command_line/command_line.h"
#include "tools/vertlan-eval/batch_session.h"
#include "tools/vertlan-eval/x_points.h"

namespace {

struct EvalSettings {
    bool batch = false;
    bool literal = false;
    bool explain = false;
    eval::XPoints points;
};

// One row per option; -h/--help and --version come with every tool.
const cli::Option<EvalSettings> OPTIONS[] = {
    {{nullptr, "--x", "TEXT", "evaluate at x = TEXT, read as the X= field reads it; repeatable"},
     [](EvalSettings& s, std::string_view v, std::string& p) { return addXText(s.points, v, p); }},
    {{nullptr, "--range", "FROM:TO:STEP", "evaluate at x = FROM, FROM+STEP, ... up to TO"},
     [](EvalSettings& s, std::string_view v, std::string& p) { return addXRange(s.points, v, p); }},
    {{nullptr, "--batch", nullptr, "answer the requests on standard input, one per line"},
     [](EvalSettings& s, std::string_view, std::string&) { return s.batch = true; }},
    {{nullptr, "--literal", nullptr,
      "evaluate with the literal engine: each rule step by step, slower, same answers"},
     [](EvalSettings& s, std::string_view, std::string&) { return s.literal = true; }},
    {{nullptr, "--explain", nullptr,
      "print each step of the literal engine, one a line, numbered, before the value"},
     [](EvalSettings& s, std::string_view, std::string&) { return s.explain = true; }},
};

constexpr const char* USAGES[] = {
    "[--literal] [--x TEXT]... [--range FROM:TO:STEP]... [--] FORMULA",
    "--explain [--x TEXT] [--] FORMULA", "[--literal] --batch"};

const cli::ProgramText PROGRAM = {
    "vertlan-eval", USAGES,
    "Evaluate FORMULA, a formula in x, as Vertlan's value calculator does, and print its value\n"
    "with six digits after the point, or \"Ошибка\" where it has none. Without --x, x is 0. With\n"
    "more than one x (--x repeated, or any --range) each line is \"X<TAB>VALUE\": X as given to\n"
    "--x, or for a range as \"%f\" writes it, which is the text evaluated. With --explain,\n"
    "the steps of the literal engine come first, numbered, one a line, in Russian. A formula\n"
    "that begins with '-' goes after \"--\".",
    "Exit status: 0 if every value was computed, 1 if any was not, 2 for a wrong command line."};

std::string utf8(const char* cp1251Text) {
    return platform::cp1251ToUtf8(cp1251Text);
}

void copyText(const std::string& text, char (&buffer)[1024]) {
    const std::size_t length = std::min(text.size(), sizeof buffer - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// The value's line, the messages before it on standard error; the exit status.
int printOutcome(double value, bool pointFailed, const char* errorText) {
    const bool failed = pointFailed || errorText[0] != '\0';
    std::fputs(utf8(errorText).c_str(), stderr);
    if (failed) {
        std::puts(utf8(cp1251(u8"Ошибка").c_str()).c_str());
        return 1;
    }
    std::printf("%f\n", value);
    return 0;
}

int evaluateOnce(const char* xText, const char* formulaText) {
    copyText(platform::utf8ToCp1251(xText), g_varValueText);
    const ExprText formula = makeExprText(platform::utf8ToCp1251(formulaText).c_str());
    g_pointFailed = 0;
    const double value = evaluateFormula(formula);
    const bool pointFailed = g_pointFailed != 0;
    g_pointFailed = 0;
    return printOutcome(value, pointFailed, g_errorText);
}

// The steps, then the value's line as evaluateOnce writes it: the literal engine gives the same
// value, flag and messages as the fast one.
int explainOnce(const char* xText, const char* formulaText) {
    const ExprText formula = makeExprText(platform::utf8ToCp1251(formulaText).c_str());
    const explain::Explained explained = explain::explainFormula(
        formula, platform::utf8ToCp1251(xText).c_str(),
        [](const std::string& line) { std::puts(utf8(line.c_str()).c_str()); });
    return printOutcome(explained.value, explained.pointFailed, explained.errorText.c_str());
}

// One line "X<TAB>VALUE" (X as shown, UTF-8); the engine's messages go to standard error, each
// line after X and a tab. False when the formula has no value at this x.
bool evaluateListed(const std::string& shownX, const std::string& cp1251X, const ExprText& formula,
                    const std::string& errorWord) {
    copyText(cp1251X, g_varValueText);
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
    std::fputs(shownX.c_str(), stdout);
    if (failed) {
        std::printf("\t%s\n", errorWord.c_str());
    } else {
        std::printf("\t%f\n", value);
    }
    return !failed;
}

int evaluateAll(const eval::XPoints& points, const char* formulaText) {
    const ExprText formula = makeExprText(platform::utf8ToCp1251(formulaText).c_str());
    const std::string errorWord = utf8(cp1251(u8"Ошибка").c_str());
    bool allComputed = true;
    for (const eval::XSource& source : points.sources) {
        if (!source.isRange) {
            allComputed &= evaluateListed(source.text, platform::utf8ToCp1251(source.text), formula,
                                          errorWord);
            continue;
        }
        for (std::uint64_t i = 0; i < source.range.count; ++i) {
            const std::string x = eval::rangePointText(source.range, i);
            allComputed &= evaluateListed(x, x, formula, errorWord);
        }
    }
    return allComputed ? 0 : 1;
}

int refuse(const std::string& problem) {
    std::fputs(cli::usageErrorText(PROGRAM.name, problem).c_str(), stderr);
    return cli::EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::ConsoleSession console(argc, argv);
    EvalSettings settings;
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(OPTIONS, argc, argv, settings);
    if (const int status = cli::finishUnlessRun(parsed, PROGRAM, cli::optionNames(OPTIONS));
        status >= 0) {
        return status;
    }
    const std::vector<eval::XSource>& sources = settings.points.sources;
    const bool listed = sources.size() > 1 || (sources.size() == 1 && sources[0].isRange);
    if (settings.explain && (settings.batch || listed)) {
        return refuse(
            "--explain shows the steps at one x: one --x at most, and no --range or --batch");
    }
    if (settings.batch) {
        if (!parsed.operands.empty() || !sources.empty()) {
            return refuse(
                "--batch reads its requests from standard input and takes no other "
                "argument");
        }
    } else if (parsed.operands.empty()) {
        return refuse("no formula given");
    } else if (parsed.operands.size() > 1) {
        return refuse("one formula only, but also " + cli::quoted(parsed.operands[1]));
    }

    initTables();
    std::strcpy(g_varName, "x");
    if (settings.literal) engineChoice() = ENGINE_LITERAL;
    if (settings.batch) return runBatch(stdin, stdout);
    // The operands point into argv, so they end with a NUL.
    const char* formula = parsed.operands[0].data();
    const char* x = sources.empty() ? "0" : sources[0].text.c_str();
    if (settings.explain) return explainOnce(x, formula);
    if (!listed) return evaluateOnce(x, formula);
    return evaluateAll(settings.points, formula);
}
