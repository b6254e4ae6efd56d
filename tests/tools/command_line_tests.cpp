// Reading a command line against a table of options, in-process.
#include "tools/command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vertlan_version.h"

namespace {

struct Settings {
    std::vector<std::string> values;  // "name=value" for each option applied, in order
};

// Shared by the handlers in OPTIONS. A refused value sets `problem` and is not added to `values`,
// so a case can tell the options applied before a failure from the one that caused it.
bool record(Settings& s, const char* name, std::string_view value, std::string& problem) {
    if (value == "wrong") {
        problem = std::string(name) + " " + cli::quoted(value) + ": wrong";
        return false;
    }
    s.values.push_back(std::string(name) + "=" + std::string(value));
    return true;
}

// The three shapes an option can take: long name with a value, short name with a value, and both
// names without one, where the value's name is null. The last handler records "--quiet" for either
// spelling, so `-q` shows up as "--quiet=" with an empty value.
const cli::Option<Settings> OPTIONS[] = {
    {{nullptr, "--x", "TEXT", "x"},
     [](Settings& s, std::string_view v, std::string& p) { return record(s, "--x", v, p); }},
    {{"-f", nullptr, "FORMULA", "f"},
     [](Settings& s, std::string_view v, std::string& p) { return record(s, "-f", v, p); }},
    {{"-q", "--quiet", nullptr, "q"},
     [](Settings& s, std::string_view v, std::string& p) { return record(s, "--quiet", v, p); }},
};

struct Case {
    std::vector<const char*> arguments;  // after the program's name
    cli::Outcome outcome;
    // What was applied before parsing ended, also when it ended in help or an error.
    std::vector<std::string> applied;
    std::vector<std::string> operands;
    std::string problem;
};

TEST(ToolsCommandLine, ReadsOptionsAndOperandsAsUnixToolsDo) {
    using cli::Outcome;
    // An option that wants a value takes the next argument whatever it looks like, so in `--x --`
    // the dashes are the value and do not end the options. `--x=a=b` splits at the first equals
    // sign only. Arguments are handled from left to right and the first help, version or error
    // decides: `--help --nonsense` is Help, while `--nonsense --help` is Usage. Short options do
    // not join with their value, so `-fx` is unknown.
    const Case cases[] = {
        {{}, Outcome::Run, {}, {}, ""},
        {{"a", "--x", "1", "b"}, Outcome::Run, {"--x=1"}, {"a", "b"}, ""},
        {{"--x", "-5.5", "-f", "-x", "--x", "--"},
         Outcome::Run,
         {"--x=-5.5", "-f=-x", "--x=--"},
         {},
         ""},
        {{"--x=-1", "--x=", "--x=a=b"}, Outcome::Run, {"--x=-1", "--x=", "--x=a=b"}, {}, ""},
        {{"-q", "--quiet"}, Outcome::Run, {"--quiet=", "--quiet="}, {}, ""},
        {{"--", "-5*x", "--x", "--"}, Outcome::Run, {}, {"-5*x", "--x", "--"}, ""},
        {{"", "--x", ""}, Outcome::Run, {"--x="}, {""}, ""},
        {{"--x", "1", "--help", "--nonsense"}, Outcome::Help, {"--x=1"}, {}, ""},
        {{"-h"}, Outcome::Help, {}, {}, ""},
        {{"--version", "-h"}, Outcome::Version, {}, {}, ""},
        {{"--", "--help"}, Outcome::Run, {}, {"--help"}, ""},
        {{"--nonsense", "--help"}, Outcome::Usage, {}, {}, "unknown option '--nonsense'"},
        {{"-x"}, Outcome::Usage, {}, {}, "unknown option '-x'"},
        {{"-"}, Outcome::Usage, {}, {}, "unknown option '-'"},
        {{"-f"}, Outcome::Usage, {}, {}, "option '-f' wants a value FORMULA"},
        {{"-fx"}, Outcome::Usage, {}, {}, "unknown option '-fx'"},
        {{"--quiet=1"}, Outcome::Usage, {}, {}, "option '--quiet' takes no value"},
        {{"--version=1"}, Outcome::Usage, {}, {}, "unknown option '--version=1'"},
        {{"--x", "1", "--x", "wrong", "--x", "2"},
         Outcome::Usage,
         {"--x=1"},
         {},
         "--x 'wrong': wrong"},
    };
    for (const Case& c : cases) {
        // The program's name fills the first slot, which the parser skips. Unlike the argv of
        // main, this array has no null pointer after its end, so the parser must stop by the
        // count.
        std::vector<const char*> argv = {"tool"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        Settings settings;
        const cli::ParsedCommandLine parsed =
            cli::parseCommandLine(OPTIONS, int(argv.size()), argv.data(), settings);
        const std::string trace = c.arguments.empty() ? "" : c.arguments[0];
        EXPECT_EQ(parsed.outcome, c.outcome) << trace;
        EXPECT_EQ(settings.values, c.applied) << trace;
        // Copied into strings so that the operands are compared by their text.
        EXPECT_EQ(std::vector<std::string>(parsed.operands.begin(), parsed.operands.end()),
                  c.operands)
            << trace;
        EXPECT_EQ(parsed.problem, c.problem) << trace;
    }
}

TEST(ToolsCommandLine, QuotesAnArgumentAsOneLineOfUtf8) {
    // Valid printable UTF-8 is shown as it stands; otherwise each byte is escaped by itself. The
    // refused sequences sit at the edges of the encoding: ed a0 80 would be U+D800, the first
    // surrogate, and f4 90 80 80 would be U+110000. The last two cases mark the end of the C1
    // controls: U+0085 is escaped, U+00A0 is kept.
    const struct {
        std::string argument;
        std::string shown;
    } cases[] = {
        {"", "''"},
        {"sin(x)", "'sin(x)'"},
        {"жук中😀", "'жук中😀'"},
        {"a\tb\nc\x7f", "'a\\x09b\\x0ac\\x7f'"},
        {"\xff\xfe.png", "'\\xff\\xfe.png'"},
        {"\xd0", "'\\xd0'"},                             // cut short
        {"\xc0\xaf", "'\\xc0\\xaf'"},                    // overlong
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},           // a surrogate
        {"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},  // past U+10FFFF
        {"\xc2\x85", "'\\xc2\\x85'"},                    // a C1 control character
        {"\xc2\xa0", "'\xc2\xa0'"},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::quoted(c.argument), c.shown) << c.shown;
}

TEST(ToolsCommandLine, HelpListsEveryOptionAndVersionNamesTheProgram) {
    constexpr const char* USAGES[] = {"[OPTION]... FORMULA", "--other"};
    const cli::ProgramText program = {"tool", USAGES, "Does things.", "Exit status: 0."};
    // The help and version lines are not in OPTIONS; helpText adds them. Descriptions start two
    // columns after the longest entry, here `--version`: 6 columns of indent, 9 of name and 2 of
    // gap make 17. An option without a short name is indented so that its long name lines up with
    // the others.
    EXPECT_EQ(cli::helpText(program, cli::optionNames(OPTIONS)),
              "Usage: tool [OPTION]... FORMULA\n"
              "  or:  tool --other\n"
              "Does things.\n"
              "\n"
              "Options:\n"
              "      --x TEXT   x\n"
              "  -f FORMULA     f\n"
              "  -q, --quiet    q\n"
              "  -h, --help     print this help and exit\n"
              "      --version  print the version and exit\n"
              "\n"
              "Exit status: 0.\n");
    EXPECT_EQ(cli::versionText("tool"), std::string("tool ") + VERTLAN_VERSION + "\n");
    EXPECT_EQ(cli::usageErrorText("tool", "it is wrong"), "tool: it is wrong (see tool --help)\n");
}

}  // namespace
