/*
 * Turns the command line into a PlotRequest through a table that pairs each option with a handler.
 * The shared parser applies the handlers, which store a value or return false with a problem text.
 * parsePlotRequest then makes the checks that need the whole command line: stray operands, a
 * missing output path and the picture format. The order of the bounds is left to boundsAccepted,
 * which the caller runs after a successful parse.
 */
#include "tools/vertlan-plot/plot_request.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/expr_text.h"
#include "platform/text_codec.h"
#include "plot/curve_item.h"
#include "tools/command_line/checked_output.h"
#include "tools/command_line/command_line.h"

namespace {

// Large enough for any screen; a larger picture would only exhaust memory.
constexpr std::int32_t MAX_SIDE = 8192;
// What a formula may hold: the engine's text buffer less its terminator.
constexpr std::size_t MAX_FORMULA_BYTES = EXPR_TEXT_SIZE - 1;

// The length test comes first, since the subtraction would wrap for a text shorter than the tail.
// Case matters: "a.PNG" does not end with ".png".
bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The whole text must be a number: "500px" stops early, and "+5" or " 5" does not parse at all. A
// number out of range, such as 8193, is still stored in `side`, so the result must be tested
// before the value is used.
bool parseSide(std::string_view text, std::int32_t& side) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, side);
    return error == std::errc() && stop == end && side >= 1 && side <= MAX_SIDE;
}

// Splits at the first 'x': "500x364" gives 500 and 364, while "5x3x2" fails because "3x2" is not a
// whole number.
bool parseSize(std::string_view text, PlotRequest& request) {
    const std::size_t cross = text.find('x');
    return cross != std::string_view::npos && parseSide(text.substr(0, cross), request.width) &&
           parseSide(text.substr(cross + 1), request.height);
}

// Each bound as the dialog's field gives it: at most 9 characters, read with atoi.
std::int32_t readBound(std::string_view field) {
    // Nine characters fit in 32 bits even when all are digits. The rest is dropped, so
    // "1234567890" reads as 123456789, and text that starts with no number reads as 0.
    const std::string text(field.substr(0, 9));
    return std::atoi(text.c_str());
}

// Exactly four fields: each of the first three must be followed by a colon and the last must
// contain none. "1:2:3" fails at the third field and "1:2:3:4:5" at the fourth. Fields read before
// a failure stay stored.
bool parseBounds(std::string_view text, PlotRequest& request) {
    std::int32_t* bounds[] = {&request.X1, &request.X2, &request.Y1, &request.Y2};
    for (int i = 0; i < 4; ++i) {
        const std::size_t colon = text.find(':');
        // For the last field there is no colon, so the substr below takes all the remaining text.
        if ((i < 3) != (colon != std::string_view::npos)) return false;
        *bounds[i] = readBound(text.substr(0, colon));
        if (i < 3) text.remove_prefix(colon + 1);
    }
    return true;
}

bool applySize(PlotRequest& request, std::string_view value, std::string& problem) {
    if (parseSize(value, request)) return true;
    problem =
        "--size " + cli::quoted(value) + ": wants WxH, each from 1 to " + std::to_string(MAX_SIDE);
    return false;
}

bool applyBounds(PlotRequest& request, std::string_view value, std::string& problem) {
    // Kept before parsing, because main quotes it when the bounds parse but are not accepted.
    request.boundsText = value;
    if (parseBounds(value, request)) return true;
    problem = "--bounds " + cli::quoted(value) + ": wants X1:X2:Y1:Y2";
    return false;
}

bool addCurve(PlotRequest& request, std::string_view formula, std::int32_t mode,
              std::string& problem) {
    // The dialog ignores an empty formula; here it can only be a mistake.
    if (formula.empty()) {
        problem = std::string("empty formula after ") + (mode == CURVE_FUNCTION ? "-f" : "-d");
        return false;
    }
    // Measured after conversion, as the limit is in engine bytes: a Cyrillic letter takes two
    // bytes in UTF-8 but one in code page 1251. The curve keeps the UTF-8 text.
    const std::size_t bytes = platform::utf8ToCp1251(formula).size();
    if (bytes > MAX_FORMULA_BYTES) {
        problem = cli::tooLongProblem(mode == CURVE_FUNCTION ? "-f" : "-d", formula, bytes,
                                      MAX_FORMULA_BYTES);
        return false;
    }
    request.curves.push_back({std::string(formula), mode});
    return true;
}

bool applyFormat(PlotRequest& request, std::string_view value, std::string& problem) {
    if (value == "png" || value == "ppm") {
        request.format = std::string(value);
        return true;
    }
    problem = "--format " + cli::quoted(value) + ": wants png or ppm";
    return false;
}

// One row per option; -h/--help and --version come with every tool.
const cli::Option<PlotRequest> PLOT_OPTIONS[] = {
    {{nullptr, "--out", "FILE", "write the picture to FILE, a .png or a .ppm (binary P6)"},
     [](PlotRequest& r, std::string_view v, std::string&) { return r.outPath = v, true; }},
    {{nullptr, "--format", "png|ppm",
      "write this format whatever FILE's name (/dev/stdout, a pipe)"},
     applyFormat},
    {{nullptr, "--size", "WxH", "the plot's size in pixels (default 500x364, the dialog's)"},
     applySize},
    {{nullptr, "--bounds", "X1:X2:Y1:Y2", "the grid's whole-number bounds (default -10:10:-10:10)"},
     applyBounds},
    {{"-f", nullptr, "FORMULA", "draw the graph of FORMULA, a formula in x; repeatable"},
     [](PlotRequest& r, std::string_view v, std::string& p) {
         return addCurve(r, v, CURVE_FUNCTION, p);
     }},
    {{"-d", nullptr, "FORMULA", "draw the graph of FORMULA's numerical derivative; repeatable"},
     [](PlotRequest& r, std::string_view v, std::string& p) {
         return addCurve(r, v, CURVE_DERIVATIVE, p);
     }},
};

}  // namespace

std::vector<cli::OptionName> plotOptionNames() {
    return cli::optionNames(PLOT_OPTIONS);
}

cli::ParsedCommandLine parsePlotRequest(int argc, const char* const* argv, PlotRequest& request) {
    cli::ParsedCommandLine parsed = cli::parseCommandLine(PLOT_OPTIONS, argc, argv, request);
    if (parsed.outcome != cli::Outcome::Run) return parsed;
    // Changes `parsed` through the reference and returns a copy, so a refusal can be returned in
    // one statement.
    const auto refuse = [&parsed](std::string problem) {
        parsed.outcome = cli::Outcome::Usage;
        parsed.problem = std::move(problem);
        return parsed;
    };
    if (!parsed.operands.empty()) {
        return refuse("unexpected argument " + cli::quoted(parsed.operands[0]) +
                      " (a formula goes after -f or -d)");
    }
    // An empty path given with --out is refused just like a missing option.
    if (request.outPath.empty()) return refuse("no --out FILE given");
    // The name says the format unless --format does: a device or a pipe has no such name.
    if (!request.format.empty()) {
        // The file's name is not looked at in this case, so "--out a.ppm --format png" writes a
        // PNG.
        request.png = request.format == "png";
        return parsed;
    }
    request.png = endsWith(request.outPath, ".png");
    if (!request.png && !endsWith(request.outPath, ".ppm")) {
        return refuse("--out " + cli::quoted(request.outPath) +
                      ": wants a name ending in .png or .ppm, or --format");
    }
    return parsed;
}

// Both comparisons are strict, so a range of zero width or height is refused.
bool boundsAccepted(const PlotRequest& request) {
    return request.X1 < request.X2 && request.Y1 < request.Y2;
}
