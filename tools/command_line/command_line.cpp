/*
 * Reads argv against a tool's option table and turns the result into help, version or error text
 * and an exit status. parseCommandLine walks the arguments once, passes each matched option to the
 * caller's callback by row index, and returns an outcome together with the operands.
 * finishUnlessRun then deals with the outcomes other than Run, building its text with the
 * functions above it and writing it out. The operands are views into argv, so argv must outlive
 * the parsed result.
 */
#include "tools/command_line/command_line.h"

#include <algorithm>
#include <cstdio>

#include "tools/command_line/checked_output.h"
#include "vertlan_version.h"

namespace cli {

namespace {

// Both are tried before the caller's table in parseCommandLine and listed after its rows by
// helpText.
const OptionName HELP = {"-h", "--help", nullptr, "print this help and exit"};
const OptionName VERSION = {nullptr, "--version", nullptr, "print the version and exit"};

// The whole name must match, so abbreviations are not accepted. The null tests come first because
// a string_view cannot be compared with a null pointer.
bool isNamed(const OptionName& option, std::string_view name) {
    return (option.shortName != nullptr && name == option.shortName) ||
           (option.longName != nullptr && name == option.longName);
}

// The length of the well-formed UTF-8 sequence at `text[i]` that is no control character, or 0.
std::size_t printableUtf8Length(std::string_view text, std::size_t i) {
    // Past the end this gives 0, which lies in none of the ranges below, so a sequence cut short
    // by the end of the text is refused without a bounds check of its own.
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    const auto inRange = [&](std::size_t k, unsigned low, unsigned high) {
        return byte(k) >= low && byte(k) <= high;
    };
    // Other bytes below 0x80, stray continuation bytes, C0 and C1 match no branch and reach the
    // `return 0` below.
    if (lead >= 0x20 && lead < 0x7F) return 1;
    // C2 80..9F are the C1 control characters.
    if (lead == 0xC2) return inRange(1, 0xA0, 0xBF) ? 2 : 0;
    // D0 9E, the letter О, gives 2; D0 before a space gives 0.
    if (lead >= 0xC3 && lead <= 0xDF) return inRange(1, 0x80, 0xBF) ? 2 : 0;
    // The second byte's range excludes overlong forms (E0, F0), surrogates (ED) and code points
    // beyond U+10FFFF (F4).
    unsigned low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Only the second byte's range depends on the lead. E2 82 AC gives 3, while E2 82 at the end
    // of the text gives 0.
    if (!inRange(1, low, high)) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!inRange(k, 0x80, 0xBF)) return 0;
    }
    return length;
}

// Spaces stand in for a missing short name, so that long names line up: `--help` after "  -h, "
// and `--version` after six spaces both start at column 6.
std::string leftColumn(const OptionName& option) {
    std::string left = option.shortName != nullptr ? std::string("  ") + option.shortName : "    ";
    if (option.longName != nullptr) {
        left += option.shortName != nullptr ? ", " : "  ";
        left += option.longName;
    }
    if (option.valueName != nullptr) left += std::string(" ") + option.valueName;
    return left;
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const OptionName> options, int argc,
                                   const char* const* argv,
                                   const std::function<bool(std::size_t row, std::string_view value,
                                                            std::string& problem)>& apply) {
    ParsedCommandLine parsed;
    // Options applied before the refusal stay applied to the caller's settings; nothing is rolled
    // back.
    const auto refuse = [&parsed](std::string problem) {
        parsed.outcome = Outcome::Usage;
        parsed.problem = std::move(problem);
        return parsed;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The test for an empty argument must precede argument[0]. An empty argument is an
        // operand.
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            parsed.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A long option may carry its value after '='.
        std::string_view name = argument;
        std::string_view attached;
        // Kept apart from `attached` because `--x=` gives a value that is present but empty. Only
        // the first '=' splits, so `--x=a=b` has the value "a=b".
        bool hasAttached = false;
        const std::size_t equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            attached = argument.substr(equals + 1);
            hasAttached = true;
        }
        // `--help=x` is not a request for help; it goes on to the table lookup like any other
        // name.
        if (!hasAttached && isNamed(HELP, name)) {
            parsed.outcome = Outcome::Help;
            return parsed;
        }
        if (!hasAttached && isNamed(VERSION, name)) {
            parsed.outcome = Outcome::Version;
            return parsed;
        }
        // The first row that matches wins if two rows share a name.
        const auto row = std::find_if(options.begin(), options.end(),
                                      [&](const OptionName& o) { return isNamed(o, name); });
        if (row == options.end()) {
            return refuse("unknown option " + quoted(argument));
        }
        std::string_view value;
        if (row->valueName == nullptr) {
            if (hasAttached) return refuse("option " + quoted(name) + " takes no value");
        } else if (hasAttached) {
            value = attached;
        } else if (i + 1 < argc) {
            // The increment keeps the loop from reading the value again as an argument: in `--x --
            // 5` the value is "--" and 5 is an operand.
            value = argv[++i];
        } else {
            return refuse("option " + quoted(name) + " wants a value " + row->valueName);
        }
        std::string problem;
        // The index is the row's place in `options`, so the caller's own table must keep the same
        // order.
        if (!apply(static_cast<std::size_t>(row - options.begin()), value, problem)) {
            return refuse(problem);
        }
    }
    return parsed;
}

std::string helpText(const ProgramText& program, std::span<const OptionName> options) {
    std::string text;
    // Both prefixes are seven characters wide, which lines up the program names.
    for (std::size_t i = 0; i < program.usages.size(); ++i) {
        text += i == 0 ? "Usage: " : "  or:  ";
        text += program.name;
        text += ' ';
        text += program.usages[i];
        text += '\n';
    }
    text += program.description;
    text += "\n\nOptions:\n";
    std::vector<OptionName> all(options.begin(), options.end());
    all.push_back(HELP);
    all.push_back(VERSION);
    std::size_t width = 0;
    // The width must be known before any row is written. It covers every row of `all`, so the
    // unsigned subtraction below cannot wrap: with widths 12 and 15, the padding is 5 and 2
    // spaces.
    for (const OptionName& option : all) width = std::max(width, leftColumn(option).size());
    for (const OptionName& option : all) {
        const std::string left = leftColumn(option);
        text += left + std::string(width + 2 - left.size(), ' ') + option.help + '\n';
    }
    // The first character is read without a null test, so a program with no epilogue gives "" and
    // not nullptr.
    if (program.epilogue[0] != '\0') {
        text += '\n';
        text += program.epilogue;
        text += '\n';
    }
    return text;
}

std::string versionText(const char* name) {
    return std::string(name) + " " + VERTLAN_VERSION + "\n";
}

std::string usageErrorText(const char* name, std::string_view problem) {
    return std::string(name) + ": " + std::string(problem) + " (see " + name + " --help)\n";
}

// Quotes and backslashes inside the argument are printable and copied unchanged, so the result is
// for reading, not for parsing back.
std::string quoted(std::string_view argument) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < argument.size();) {
        const std::size_t length = printableUtf8Length(argument, i);
        if (length > 0) {
            out += argument.substr(i, length);
            i += length;
            continue;
        }
        // Just one byte is consumed, and the next is tried as a new lead: FF 41 becomes \xffA.
        const auto byte = static_cast<unsigned char>(argument[i++]);
        out += "\\x";
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
    return out + "'";
}

int finishUnlessRun(const ParsedCommandLine& parsed, const ProgramText& program,
                    std::span<const OptionName> options) {
    if (parsed.outcome == Outcome::Run) return -1;
    if (parsed.outcome == Outcome::Usage) {
        std::fputs(usageErrorText(program.name, parsed.problem).c_str(), stderr);
        return EXIT_USAGE;
    }
    CheckedOutput out(stdout);
    // The result can be ignored here, since CheckedOutput keeps the first failure and flush
    // reports it too.
    out.write(parsed.outcome == Outcome::Help ? helpText(program, options)
                                              : versionText(program.name));
    // Text may still sit in the stream's buffer, so a full disk may show only at this flush.
    if (out.flush()) return 0;
    std::fputs(streamErrorText(program.name, "write error", out.error()).c_str(), stderr);
    return EXIT_IO;
}

}  // namespace cli
