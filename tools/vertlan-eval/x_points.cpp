/*
 * Collects the points at which a formula is evaluated, checking each --x or --range value as it is
 * read. A range is stored as its start, step and count rather than as a list, and the text of a
 * point is made when it is asked for. Both kinds of source pass through one check that keeps the
 * running total within the limit. A refused value leaves the collection as it was.
 */
#include "tools/vertlan-eval/x_points.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/command_line/command_line.h"

namespace eval {

namespace {

// A tolerance in steps, so that 0:0.3:0.1 ends at 0.3 although 0.3 / 0.1 is 2.9999999999999996.
constexpr double STEP_TOLERANCE = 1e-9;

// The whole text has to be consumed, so "1.5a" and " 1" fail, as does a leading '+', which
// from_chars does not take. It does accept "inf" and "nan"; isfinite turns those away.
bool parseNumber(std::string_view text, double& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && stop == end && std::isfinite(number);
}

bool addSource(XPoints& points, XSource source, std::uint64_t count, std::string_view given,
               std::string& problem) {
    // The total never exceeds MAX_POINTS, so this subtraction cannot wrap, whereas adding first
    // could overflow for a huge count.
    if (count > MAX_POINTS - points.count) {
        problem = std::string(source.isRange ? "--range " : "--x ") + cli::quoted(given) +
                  ": more than " + std::to_string(MAX_POINTS) + " values of x in all";
        return false;
    }
    points.count += count;
    points.sources.push_back(std::move(source));
    return true;
}

}  // namespace

bool parseXRange(std::string_view text, XRange& range, std::string& problem) {
    const auto refuse = [&](const char* why) {
        problem = "--range " + cli::quoted(text) + ": " + why;
        return false;
    };
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
        return refuse("wants FROM:TO:STEP");
    }
    const std::string_view fromText = text.substr(0, first);
    const std::string_view toText = text.substr(first + 1, second - first - 1);
    const std::string_view stepText = text.substr(second + 1);
    double to = 0.0;
    if (!parseNumber(fromText, range.from) || !parseNumber(toText, to) ||
        !parseNumber(stepText, range.step)) {
        return refuse("FROM, TO and STEP must be finite numbers such as -1.5 or 2e3");
    }
    if (range.step == 0.0) return refuse("STEP must not be 0");
    const double steps = (to - range.from) / range.step;
    if (steps < -STEP_TOLERANCE) return refuse("STEP goes away from TO");
    // Bounds the quotient before it is cast to an integer; a difference that overflows to infinity
    // is refused here too. Exactly MAX_POINTS steps still pass, but give one point more than that,
    // which addSource then refuses.
    if (!(steps <= double(MAX_POINTS))) {
        problem = "--range " + cli::quoted(text) + ": more than " + std::to_string(MAX_POINTS) +
                  " values of x";
        return false;
    }
    // Both ends count, hence the + 1: 0:0.3:0.1 gives floor(3.0000000009...) + 1 = 4 points, and
    // 0:1:0.3 gives 3 + 1 = 4, ending at 0.9.
    range.count = std::uint64_t(std::max(0.0, std::floor(steps + STEP_TOLERANCE))) + 1;
    return true;
}

// The text is not checked as a number here; reading it is left to the engine.
bool addXText(XPoints& points, std::string_view text, std::string& problem) {
    XSource source;
    source.text = text;
    return addSource(points, std::move(source), 1, text, problem);
}

bool addXRange(XPoints& points, std::string_view text, std::string& problem) {
    XSource source;
    source.isRange = true;
    if (!parseXRange(text, source.range, problem)) return false;
    const std::uint64_t count = source.range.count;
    return addSource(points, std::move(source), count, text, problem);
}

std::string rangePointText(const XRange& range, std::uint64_t index) {
    // Up to 309 digits before the point and 6 after.
    char text[320];
    // Multiplying anew for each index keeps rounding errors from piling up, as they would if STEP
    // were added repeatedly.
    std::snprintf(text, sizeof text, "%f", range.from + double(index) * range.step);
    return text;
}

}  // namespace eval
