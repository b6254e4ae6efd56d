// vertlan-eval as a user and a test driver run it: exit status, what goes to each stream, and
// the conversion between the terminal's UTF-8 and the program's code page 1251.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tests/tools/tool_process.h"

namespace {

using Outcome = ToolOutcome;

Outcome run(const std::vector<std::string>& arguments, const std::string& input = "") {
    return runTool(VERTLAN_EVAL_PATH, arguments, input);
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

// Each case's command line, traced by all its arguments.
void expectOutcomes(std::span<const Case> cases) {
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& argument : c.arguments) trace += argument + " ";
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << trace;
        EXPECT_EQ(outcome.out, c.out) << trace;
        EXPECT_EQ(outcome.err, c.err) << trace;
    }
}

TEST(ToolsVertlanEval, PrintsTheValueOrErrorAndItsMessages) {
    const Case cases[] = {
        {{"x^2"}, 0, "0.000000\n", ""},
        {{"--x", "2", "x^2"}, 0, "4.000000\n", ""},
        {{"--x", "-10.000000", "--", "-x^2"}, 0, "-100.000000\n", ""},
        {{"--x", "1 + 1", "x*2"}, 0, "4.000000\n", ""},
        {{"--x", "0.000000", "ln(x)"}, 1, "Ошибка\n", ""},
        {{"((x)"}, 1, "Ошибка\n", "Не соответсвие скобок\n"},
        {{"sin(1,2)"}, 1, "Ошибка\n", "Неправильное кол-во аргументов в функции sin\n"},
    };
    expectOutcomes(cases);
}

TEST(ToolsVertlanEval, LiteralEngineAnswersAsTheFastOne) {
    // --literal changes the engine, not one byte of what is printed or the exit status.
    const std::vector<std::string> commands[] = {
        {"--x", "2", "sin(x)^2+cos(x)^2"},
        {"--x", "-3.5", "--", "-x^2+round(x)*abs(x) mod 3"},
        {"--x", "0.000000", "ln(x)"},
        {"((x)"},
        {"sin(1,2)+cos1,2"},
        {"--range", "-1:1:0.5", "2^x/(x-0.5)"},
    };
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> literal = {"--literal"};
        literal.insert(literal.end(), command.begin(), command.end());
        const Outcome fast = run(command);
        const Outcome slow = run(literal);
        EXPECT_EQ(slow.status, fast.status) << command.back();
        EXPECT_EQ(slow.out, fast.out) << command.back();
        EXPECT_EQ(slow.err, fast.err) << command.back();
    }
}

TEST(ToolsVertlanEval, ConvertsTerminalTextToTheCodePage) {
    const Case cases[] = {
        // A character the code page lacks, or a byte that is no UTF-8, becomes '?': here the
        // sign of a number text.
        {{"2*中3"}, 0, "-6.000000\n", ""},
        {{"2*\xFF"
          "3"},
         0,
         "-6.000000\n",
         ""},
        {{"--x", "中2", "x"}, 0, "-2.000000\n", ""},
        // Each Cyrillic letter is one byte of the code page, so this fits the 1023-byte field
        // and the +5 at its end is still there.
        {{repeat("ж", 1000) + "+5"}, 0, "5.000000\n", ""},
    };
    expectOutcomes(cases);
}

TEST(ToolsVertlanEval, RefusesWrongUsageWithOneLineNamingTheArgument) {
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
    } cases[] = {
        {{}, "no formula given"},
        {{"--x"}, "option '--x' wants a value TEXT"},
        {{"--x", "1"}, "no formula given"},
        {{"1", "2"}, "one formula only, but also '2'"},
        {{"--batch", "1"},
         "--batch reads its requests from standard input and takes no other argument"},
        {{"--y", "1", "x"}, "unknown option '--y'"},
        {{"--no-such-option"}, "unknown option '--no-such-option'"},
        {{"-5*x"}, "unknown option '-5*x'"},
        {{"-"}, "unknown option '-'"},
        {{"--batch=1"}, "option '--batch' takes no value"},
        {{"--help=1", "x"}, "unknown option '--help=1'"},
        // Bytes that are no UTF-8, and control characters, are shown escaped: the line stays
        // one line of UTF-8.
        {{"--\xff\xfe\n\xd0", "x"}, "unknown option '--\\xff\\xfe\\x0a\\xd0'"},
        {{"--жук", "x"}, "unknown option '--жук'"},
        // A text longer than the engine's buffer is refused, not cut (the +1 would be lost).
        {{"--x", "5", "x" + std::string(1030, ' ') + "+1"},
         "formula 'x                       '... is 1033 bytes in code page 1251, more than the "
         "1023 the engine takes"},
        {{"--x", repeat("ж", 1024), "x"},
         "--x 'жжжжжжжжжжжж'... is 1024 bytes in code page 1251, more than the 1023 the engine "
         "takes"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.problem;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "vertlan-eval: " + c.problem + " (see vertlan-eval --help)\n");
    }
}

TEST(ToolsVertlanEval, DoubleDashEndsTheOptionsAndAValueMayBeginWithAMinus) {
    const Case cases[] = {
        {{"--", "-5*x"}, 0, "0.000000\n", ""},
        {{"--x", "2", "--", "-5*x"}, 0, "-10.000000\n", ""},
        {{"--x", "3", "--", "--x"}, 0, "-3.000000\n", ""},
        {{"--x", "-5.5", "x*2"}, 0, "-11.000000\n", ""},
        {{"--x=-5.5", "x*2"}, 0, "-11.000000\n", ""},
        {{"x*2", "--x", "3"}, 0, "6.000000\n", ""},
    };
    expectOutcomes(cases);
}

TEST(ToolsVertlanEval, PrintsOneLinePerXForManyX) {
    const Case cases[] = {
        {{"--x", "1", "--x", "-2", "x^2"}, 0, "1\t1.000000\n-2\t4.000000\n", ""},
        // The text of --x as given, in UTF-8; the engine reads it in the code page.
        {{"--x", "1 + 1", "--x", "中2", "x"}, 0, "1 + 1\t2.000000\n中2\t-2.000000\n", ""},
        {{"--x", "1", "--x", "0", "ln(x)"}, 1, "1\t0.000000\n0\tОшибка\n", ""},
        {{"--x", "1", "--x", "2", "(x"},
         1,
         "1\tОшибка\n2\tОшибка\n",
         "1\tНе соответсвие скобок\n2\tНе соответсвие скобок\n"},
        // A range lists its x as "%f" writes them, even when it has one x only.
        {{"--range", "0:0.3:0.1", "x*10"},
         0,
         "0.000000\t0.000000\n0.100000\t1.000000\n0.200000\t2.000000\n0.300000\t3.000000\n",
         ""},
        {{"--range", "2:-2:-2", "x"},
         0,
         "2.000000\t2.000000\n0.000000\t0.000000\n-2.000000\t-2.000000\n",
         ""},
        {{"--range", "5:5:1", "x"}, 0, "5.000000\t5.000000\n", ""},
        {{"--x", "7", "--range", "0:1:0.75", "x"},
         0,
         "7\t7.000000\n0.000000\t0.000000\n0.750000\t0.750000\n",
         ""},
    };
    expectOutcomes(cases);
}

TEST(ToolsVertlanEval, RefusesABadRangeNamingIt) {
    const struct {
        std::string range;
        std::string problem;
    } cases[] = {
        {"0:1:0", "STEP must not be 0"},
        {"0:1:-0.5", "STEP goes away from TO"},
        {"1:0:0.5", "STEP goes away from TO"},
        {"0:1", "wants FROM:TO:STEP"},
        {"0:1:1:1", "wants FROM:TO:STEP"},
        {"a:1:1", "FROM, TO and STEP must be finite numbers such as -1.5 or 2e3"},
        {"0:1:", "FROM, TO and STEP must be finite numbers such as -1.5 or 2e3"},
        {"nan:1:1", "FROM, TO and STEP must be finite numbers such as -1.5 or 2e3"},
        {"0:inf:1", "FROM, TO and STEP must be finite numbers such as -1.5 or 2e3"},
        {"0:1 :1", "FROM, TO and STEP must be finite numbers such as -1.5 or 2e3"},
        {"0:1e9:1", "more than 10000000 values of x"},
        {"-1e308:1e308:1e300", "more than 10000000 values of x"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run({"--range", c.range, "x"});
        EXPECT_EQ(outcome.status, 2) << c.range;
        EXPECT_EQ(outcome.out, "") << c.range;
        EXPECT_EQ(outcome.err, "vertlan-eval: --range '" + c.range + "': " + c.problem +
                                   " (see vertlan-eval --help)\n");
    }
    // The cap counts every x of the command line.
    const Outcome outcome = run({"--range", "1:5e6:1", "--range", "1:5e6:1", "--x", "0", "x"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "vertlan-eval: --x '0': more than 10000000 values of x in all (see vertlan-eval "
              "--help)\n");
}

void expectBatchAnswers(const std::string& input, const std::string& expected) {
    const Outcome outcome = run({"--batch"}, input);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, expected);
    EXPECT_EQ(outcome.err, "");
}

TEST(ToolsVertlanEval, AnswersEachBatchLineAndGoesOnAfterAMalformedOne) {
    const std::string input =
        "flat\t\t2+3*4\n"
        "formula\t-10.000000\tx^2\n"
        "nope\t\t1\n"
        "brackets\t\t((1)\n"
        "flat\t\t0div0\n"
        "formula\t\\x50i\tx\n"
        "flat\t\t1\\t\n"
        "flat\t\t\\xe6+5\n"
        "flat\t\tsin(1,2)\n"
        "flat\t\t1+2";
    const std::string expected =
        "14\t0\t14.000000\t\n"
        "100\t0\tx^2\t\n"
        "error\tunknown stage\n"
        "0\t0\t((1)\t\\xcd\\xe5 \\xf1\\xee\\xee\\xf2\\xe2\\xe5\\xf2\\xf1\\xe2\\xe8\\xe5 "
        "\\xf1\\xea\\xee\\xe1\\xee\\xea\\n\n"
        "0\t1\t0.000000\t\n"
        "3.1415929999999999\t0\tx\t\n"
        "1\t0\t1\\t\t\n"
        "5\t0\t5.000000\t\n"
        "0\t0\tsin(1,2)\t\\xcd\\xe5\\xef\\xf0\\xe0\\xe2\\xe8\\xeb\\xfc\\xed\\xee\\xe5 "
        "\\xea\\xee\\xeb-\\xe2\\xee \\xe0\\xf0\\xe3\\xf3\\xec\\xe5\\xed\\xf2\\xee\\xe2 \\xe2 "
        "\\xf4\\xf3\\xed\\xea\\xf6\\xe8\\xe8 sin\\n\n"
        "3\t0\t3.000000\t\n";
    expectBatchAnswers(input, expected);
}

TEST(ToolsVertlanEval, TakesCrLfAsALineEndingInABatch) {
    const std::string input =
        "formula\t2\tx\r\n"
        "flat\t\t1\r+2\r\n"  // a CR inside a line is a byte of its text, here a space
        "flat\t\t3\r\r\n"    // only the CR just before the LF is the line's ending
        "nope\t\t1\r\n"
        "\r\n"
        "flat\t\t4\r";  // a last line without LF keeps its CR
    const std::string expected =
        "2\t0\tx\t\n"
        "3\t0\t3.000000\t\n"
        "3\t0\t3\\x0d\t\n"
        "error\tunknown stage\n"
        "error\texpected STAGE<TAB>XTEXT<TAB>TEXT\n"
        "4\t0\t4\\x0d\t\n";
    expectBatchAnswers(input, expected);
}

// A line far longer than the cut is answered as the same line cut by hand, whatever ends it.
TEST(ToolsVertlanEval, AnswersALongBatchLineAsTheLineCutByHand) {
    const std::string ones(5'000'000, '1');
    const std::string cut(1023, '1');
    const struct {
        std::string line;
        std::string cutByHand;
    } cases[] = {
        {"formula\t1\t" + ones + "\\", "formula\t1\t1\\"},
        {"formula\t" + ones + "\tx\r", "formula\t" + cut + "\tx\r"},
        {"formula\t" + repeat("\\x32", 1'000'000) + "\tx", "formula\t" + repeat("2", 1023) + "\tx"},
        {"flat" + ones + "\t\t1", "flatt\t\t1"},
        {"flat\t\t" + ones + "\r\r", "flat\t\t" + cut + "\r\r"},
        {"flat\t\t" + repeat("1\t", 2'500'000), "flat\t\t" + repeat("1\t", 512).substr(0, 1023)},
    };
    // The lines end with LF or CR LF, the last one with nothing.
    for (const char* end : {"\n", "\r\n"}) {
        std::string input = cases[0].line, cutInput = cases[0].cutByHand;
        for (const auto& c : std::span(cases).subspan(1)) {
            input += end + c.line;
            cutInput += end + c.cutByHand;
        }
        const Outcome cutOutcome = run({"--batch"}, cutInput);
        ASSERT_EQ(cutOutcome.status, 0);
        ASSERT_EQ(std::count(cutOutcome.out.begin(), cutOutcome.out.end(), '\n'), 6);
        expectBatchAnswers(input, cutOutcome.out);
    }
}

// Runs vertlan-eval in bash with `arguments` (shell words) and the shell code `around`, in which
// EVAL stands for the program; standard error is captured, and the status is the program's.
Outcome runInShell(const std::string& around) {
    const std::string err = testing::TempDir() + "vertlan_eval_shell_" + std::to_string(getpid());
    std::string command = around;
    for (std::size_t at = command.find("EVAL"); at != std::string::npos;
         at = command.find("EVAL", at)) {
        command.replace(at, 4, shellQuoted(VERTLAN_EVAL_PATH) + " 2>>" + shellQuoted(err));
    }
    const Outcome outcome = runTool("/bin/bash", {"-c", command});
    Outcome result{outcome.status, outcome.out, readWholeFile(err)};
    std::remove(err.c_str());
    return result;
}

// Nothing that fails to be read or written passes for success: the run ends with one line
// naming the failure and exit status 3, as coreutils end.
TEST(ToolsVertlanEval, FailsLoudlyWhenItsStreamsFail) {
    const struct {
        std::string shell;
        std::string problem;
    } cases[] = {
        {"EVAL --range 0:1000:1 x >/dev/full", "write error: No space left on device"},
        {"EVAL x >/dev/full", "write error: No space left on device"},
        {"EVAL x >&-", "write error: Bad file descriptor"},
        {"printf 'formula\\t1\\tx\\n' | EVAL --batch >/dev/full",
         "write error: No space left on device"},
        {"EVAL --help >/dev/full", "write error: No space left on device"},
        {"EVAL --version >/dev/full", "write error: No space left on device"},
        // A reader that has gone, with SIGPIPE ignored as many shells and services run their
        // children: the first failed write ends the run (the whole range would take seconds).
        {"trap '' PIPE; EVAL --range 0:9999999:1 'x^2' | head -c 1 >/dev/null; "
         "exit ${PIPESTATUS[0]}",
         "write error: Broken pipe"},
        {"trap '' PIPE; yes 'formula\t1\tx' | head -c 100000 | EVAL --batch | head -c 1 "
         ">/dev/null; exit ${PIPESTATUS[2]}",
         "write error: Broken pipe"},
        // A read error is no end of input.
        {"EVAL --batch </", "read error: Is a directory"},
        {"EVAL --batch <&-", "read error: Bad file descriptor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shell);
        const Outcome outcome = runInShell(c.shell);
        EXPECT_EQ(outcome.status, 3);
        EXPECT_EQ(outcome.err, "vertlan-eval: " + c.problem + "\n");
    }
}

}  // namespace
