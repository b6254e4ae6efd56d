// The command line of every tool, read as Unix users expect: each tool lists its options in a
// table, one row per option, and this reads argv against it. -h/--help and --version are every
// tool's own and need no row.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit status of a command line that is not a request.
constexpr int EXIT_USAGE = 2;

// How an option is written and explained; also what --help lists.
struct OptionName {
    const char* shortName;  // "-f", or nullptr
    const char* longName;   // "--out", or nullptr
    const char* valueName;  // "FILE" for an option that takes a value, nullptr for a flag
    const char* help;       // one line for --help
};

// What an option does with its value (empty for a flag). False, with `problem` set to a reason
// that names the value, when the value is wrong.
template <class Settings>
using ApplyOption = bool (*)(Settings& settings, std::string_view value, std::string& problem);

template <class Settings>
struct Option {
    OptionName name;
    ApplyOption<Settings> apply;
};

// The texts of --help besides the options.
struct ProgramText {
    const char* name;                     // "vertlan-eval"
    std::span<const char* const> usages;  // what follows the name on each "Usage:" line
    const char* description;              // a paragraph before the options
    const char* epilogue;                 // a paragraph after them (exit status), or ""
};

enum class Outcome { Run, Help, Version, Usage };

struct ParsedCommandLine {
    Outcome outcome = Outcome::Run;
    std::string problem;                     // for Usage: one line naming the argument at fault
    std::vector<std::string_view> operands;  // the arguments that are no options, in order
};

// Reads argv[1..argc). An argument that begins with '-' is an option, unless it is "--", which
// ends the options: every argument after it is an operand. Options and operands may come in any
// order. A value follows its option as the next argument whatever it begins with (`--x -5.5`),
// or after '=' in the same one (`--x=-5.5`). The options are applied in command-line order;
// the first wrong one stops the reading, as do -h/--help and --version.
ParsedCommandLine parseCommandLine(std::span<const OptionName> options, int argc,
                                   const char* const* argv,
                                   const std::function<bool(std::size_t row, std::string_view value,
                                                            std::string& problem)>& apply);

template <class Settings, std::size_t N>
std::vector<OptionName> optionNames(const Option<Settings> (&table)[N]) {
    std::vector<OptionName> names;
    for (const Option<Settings>& option : table) names.push_back(option.name);
    return names;
}

template <class Settings, std::size_t N>
ParsedCommandLine parseCommandLine(const Option<Settings> (&table)[N], int argc,
                                   const char* const* argv, Settings& settings) {
    return parseCommandLine(optionNames(table), argc, argv,
                            [&](std::size_t row, std::string_view value, std::string& problem) {
                                return table[row].apply(settings, value, problem);
                            });
}

// The whole --help text, in the form that help2man reads.
std::string helpText(const ProgramText& program, std::span<const OptionName> options);
// "NAME VERSION\n".
std::string versionText(const char* name);
// "NAME: PROBLEM (see NAME --help)\n".
std::string usageErrorText(const char* name, std::string_view problem);

// An argument as a message shows it: in single quotes, its valid UTF-8 as it stands and every
// other byte, control characters included, as \xHH, so that the message stays one line of UTF-8.
std::string quoted(std::string_view argument);

// For the tools' main(): writes what a Help, Version or Usage outcome asks for and gives the exit
// status; -1 for Run.
int finishUnlessRun(const ParsedCommandLine& parsed, const ProgramText& program,
                    std::span<const OptionName> options);

}  // namespace cli
