/*
 * Defines the options and help texts of vertlan-eval and checks its command line as a whole.
 * parseEvalRequest lets the option rows fill the request first, then tests the combinations that
 * no single row can see, and last converts the formula to code page 1251 and checks the lengths.
 * Parsing and help draw on the same option table, so a new row reaches both.
 */
#include "tools/vertlan-eval/eval_request.h"

#include <string_view>

#include "engine/expr_text.h"
#include "platform/text_codec.h"
#include "tools/command_line/checked_output.h"

namespace {

// What a formula or an x text may hold: the engine's text buffer less its terminator.
constexpr std::size_t MAX_TEXT_BYTES = EXPR_TEXT_SIZE - 1;

// One row per option; -h/--help and --version come with every tool.
const cli::Option<EvalRequest> OPTIONS[] = {
    {{nullptr, "--x", "TEXT", "evaluate at x = TEXT, read as the X= field reads it; repeatable"},
     [](EvalRequest& r, std::string_view v, std::string& p) { return addXText(r.points, v, p); }},
    {{nullptr, "--range", "FROM:TO:STEP", "evaluate at x = FROM, FROM+STEP, ... up to TO"},
     [](EvalRequest& r, std::string_view v, std::string& p) { return addXRange(r.points, v, p); }},
    {{nullptr, "--batch", nullptr, "answer the requests on standard input, one per line"},
     [](EvalRequest& r, std::string_view, std::string&) { return r.batch = true; }},
    {{nullptr, "--literal", nullptr,
      "evaluate with the literal engine: each rule step by step, slower, same answers"},
     [](EvalRequest& r, std::string_view, std::string&) { return r.literal = true; }},
    {{nullptr, "--explain", nullptr,
      "print each step of the literal engine, one a line, numbered, before the value"},
     [](EvalRequest& r, std::string_view, std::string&) { return r.explain = true; }},
};

// EVAL_PROGRAM keeps a span over this array, so the array must live as long as the program text
// does.
constexpr const char* USAGES[] = {
    "[--literal] [--x TEXT]... [--range FROM:TO:STEP]... [--] FORMULA",
    "--explain [--x TEXT] [--] FORMULA", "[--literal] --batch"};

}  // namespace

// helpText adds the line breaks after both paragraphs, so neither string ends with one. The byte
// limit and exit statuses are written out by hand here and must be changed together with the
// constants they describe.
const cli::ProgramText EVAL_PROGRAM = {
    "vertlan-eval", USAGES,
    "Evaluate FORMULA, a formula in x, as Vertlan's value calculator does, and print its value\n"
    "with six digits after the point, or \"Ошибка\" where it has none. Without --x, x is 0. With\n"
    "more than one x (--x repeated, or any --range) each line is \"X<TAB>VALUE\": X as given to\n"
    "--x, or for a range as \"%f\" writes it, which is the text evaluated. With --explain,\n"
    "the steps of the literal engine come first, numbered, one a line, in Russian. A formula\n"
    "that begins with '-' goes after \"--\". FORMULA and each --x TEXT may be at most 1023 bytes\n"
    "in code page 1251 (each Cyrillic letter is one); a longer one is refused, not cut.",
    "Exit status: 0 if every value was computed, 1 if any was not, 2 for a wrong command line,\n"
    "3 if standard input could not be read or standard output could not be written."};

std::vector<cli::OptionName> evalOptionNames() {
    return cli::optionNames(OPTIONS);
}

// The flags are only ever switched on, so the caller should pass a fresh request. After a refusal
// the request may be partly filled; the outcome decides whether it may be used.
cli::ParsedCommandLine parseEvalRequest(int argc, const char* const* argv, EvalRequest& request) {
    cli::ParsedCommandLine parsed = cli::parseCommandLine(OPTIONS, argc, argv, request);
    // Help and Version leave before the combination checks, so `--explain --batch --help` still
    // prints the help.
    if (parsed.outcome != cli::Outcome::Run) return parsed;
    const auto refuse = [&parsed](std::string problem) {
        parsed.outcome = cli::Outcome::Usage;
        parsed.problem = std::move(problem);
        return parsed;
    };
    const std::vector<eval::XSource>& sources = request.points.sources;
    // One `--x` is not a list, but a single range is, however few points it gives.
    const bool listed = sources.size() > 1 || (sources.size() == 1 && sources[0].isRange);
    // Tested before the batch branch, so `--explain --batch` gets this message. `--literal` may go
    // with either mode.
    if (request.explain && (request.batch || listed)) {
        return refuse(
            "--explain shows the steps at one x: one --x at most, and no --range or --batch");
    }
    if (request.batch) {
        if (!parsed.operands.empty() || !sources.empty()) {
            return refuse(
                "--batch reads its requests from standard input and takes no other "
                "argument");
        }
        // A batch run leaves request.formula untouched.
        return parsed;
    }
    if (parsed.operands.empty()) return refuse("no formula given");
    // Typically a formula the shell has split: `x + 1` without quotes arrives as three operands,
    // and the message names '+'.
    if (parsed.operands.size() > 1) {
        return refuse("one formula only, but also " + cli::quoted(parsed.operands[1]));
    }
    for (const eval::XSource& source : sources) {
        if (source.isRange) continue;
        // Converted only to count the bytes, because the limit applies to code page 1251: "Ошибка"
        // is 12 bytes in UTF-8 but 6 here.
        const std::size_t bytes = platform::utf8ToCp1251(source.text).size();
        if (bytes > MAX_TEXT_BYTES) {
            return refuse(cli::tooLongProblem("--x", source.text, bytes, MAX_TEXT_BYTES));
        }
    }
    request.formula = platform::utf8ToCp1251(parsed.operands[0]);
    // A formula of exactly MAX_TEXT_BYTES passes. The message quotes the operand as typed, in
    // UTF-8, but gives the size of the converted text.
    if (request.formula.size() > MAX_TEXT_BYTES) {
        return refuse(cli::tooLongProblem("formula", parsed.operands[0], request.formula.size(),
                                          MAX_TEXT_BYTES));
    }
    return parsed;
}
