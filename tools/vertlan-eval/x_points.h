// The values of x that vertlan-eval evaluates a formula at: texts given with --x and ranges
// given with --range, in command-line order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eval {

// More lines than a shell pipeline would want; the cap keeps a mistyped range from running for
// hours.
constexpr std::uint64_t MAX_POINTS = 10'000'000;

// FROM, FROM + STEP, ... while not past TO; each x computed as FROM + i * STEP.
struct XRange {
    double from = 0.0;
    double step = 1.0;
    std::uint64_t count = 0;
};

struct XSource {
    bool isRange = false;
    std::string text;  // an --x, as given (UTF-8)
    XRange range;      // a --range
};

struct XPoints {
    std::vector<XSource> sources;
    std::uint64_t count = 0;
};

// Each false, with `problem` naming the argument, for a value that is wrong or one that would
// bring the count of x past MAX_POINTS.
bool addXText(XPoints& points, std::string_view text, std::string& problem);
bool addXRange(XPoints& points, std::string_view text, std::string& problem);

// FROM:TO:STEP, each a finite decimal number; STEP is not 0 and goes from FROM towards TO.
bool parseXRange(std::string_view text, XRange& range, std::string& problem);

// The text of the range's `index`-th x as "%f" writes it: six digits after the point, as the
// engine reads an x and as the dialog writes numbers.
std::string rangePointText(const XRange& range, std::uint64_t index);

}  // namespace eval
