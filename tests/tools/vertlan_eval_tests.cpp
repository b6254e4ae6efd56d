// vertlan-eval as a user and a test driver run it: exit status, what goes to each stream, and
// the conversion between the terminal's UTF-8 and the program's code page 1251.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& argument) {
    std::string out = "'";
    for (const char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Outcome run(const std::vector<std::string>& arguments, const std::string& input = "") {
    // CTest runs each test as its own process, side by side: the files carry the test's name.
    const std::string dir = testing::TempDir() + "vertlan_eval_" +
                            testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
    const std::string in = dir + "in", out = dir + "out", err = dir + "err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = quoted(VERTLAN_EVAL_PATH);
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    command += " <" + quoted(in) + " >" + quoted(out) + " 2>" + quoted(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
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

TEST(ToolsVertlanEval, PrintsTheValueOrErrorAndItsMessages) {
    const Case cases[] = {
        {{"x^2"}, 0, "0.000000\n", ""},
        {{"--x", "2", "x^2"}, 0, "4.000000\n", ""},
        {{"--x", "-10.000000", "-x^2"}, 0, "-100.000000\n", ""},
        {{"--x", "1 + 1", "x*2"}, 0, "4.000000\n", ""},
        {{"--x", "0.000000", "ln(x)"}, 1, "Ошибка\n", ""},
        {{"((x)"}, 1, "Ошибка\n", "Не соответсвие скобок\n"},
        {{"sin(1,2)"}, 1, "Ошибка\n", "Неправильное кол-во аргументов в функции sin\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments.back();
        EXPECT_EQ(outcome.out, c.out) << c.arguments.back();
        EXPECT_EQ(outcome.err, c.err) << c.arguments.back();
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
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments.back();
        EXPECT_EQ(outcome.out, c.out) << c.arguments.back();
        EXPECT_EQ(outcome.err, c.err) << c.arguments.back();
    }
}

TEST(ToolsVertlanEval, RefusesWrongUsageWithOneLine) {
    const std::vector<std::string> wrong[] = {
        {}, {"--x"}, {"--x", "1"}, {"1", "2"}, {"--batch", "1"}, {"--y", "1", "x"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "usage: vertlan-eval [--x TEXT] FORMULA | vertlan-eval --batch\n");
    }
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
    const Outcome outcome = run({"--batch"}, input);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, expected);
    EXPECT_EQ(outcome.err, "");
}

}  // namespace
