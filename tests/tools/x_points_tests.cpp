// The values of x from --x and --range, in-process.
#include "tools/vertlan-eval/x_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the printed form of a range's points in index order. A parse failure is recorded with
// its problem text but doesn't stop the test, and at most 20 points are taken, so a wrongly huge
// count can't make the loop run away.
std::vector<std::string> rangeTexts(const char* text) {
    eval::XRange range;
    std::string problem;
    EXPECT_TRUE(eval::parseXRange(text, range, problem)) << problem;
    std::vector<std::string> texts;
    for (std::uint64_t i = 0; i < range.count && i < 20; ++i) {
        texts.push_back(eval::rangePointText(range, i));
    }
    return texts;
}

// Stepping stops at the last point not past the end: 0:0.35:0.1 gives 0.3 as its last point. A
// start equal to the end gives one point whatever the step. Points are told apart by index, not by
// text, so 0:3e-7:1e-7 still has four points though each prints as 0.000000.
TEST(ToolsXPoints, ARangeEndsAtToWithinRounding) {
    const struct {
        const char* range;
        std::vector<std::string> texts;
    } cases[] = {
        {"0:0.3:0.1", {"0.000000", "0.100000", "0.200000", "0.300000"}},
        {"0:0.35:0.1", {"0.000000", "0.100000", "0.200000", "0.300000"}},
        {"1:-1:-1", {"1.000000", "0.000000", "-1.000000"}},
        {"-3:-3:5", {"-3.000000"}},
        {"0:1:0.25", {"0.000000", "0.250000", "0.500000", "0.750000", "1.000000"}},
        {"0.5:1:0.125", {"0.500000", "0.625000", "0.750000", "0.875000", "1.000000"}},
        {"0:3e-7:1e-7", {"0.000000", "0.000000", "0.000000", "0.000000"}},
        {"-0.0000004:0:0.0000002", {"-0.000000", "-0.000000", "0.000000"}},
        {"1e3:3e3:1e3", {"1000.000000", "2000.000000", "3000.000000"}},
    };
    for (const auto& c : cases) EXPECT_EQ(rangeTexts(c.range), c.texts) << c.range;
}

TEST(ToolsXPoints, CountsEveryXAgainstTheCap) {
    eval::XPoints points;
    std::string problem;
    // This range holds 9999999 points, so the single 0 added next makes exactly 10000000, which is
    // still accepted.
    EXPECT_TRUE(eval::addXRange(points, "1:9999999:1", problem));
    EXPECT_TRUE(eval::addXText(points, "0", problem));
    EXPECT_EQ(points.count, eval::MAX_POINTS);
    EXPECT_FALSE(eval::addXText(points, "1", problem));
    EXPECT_EQ(problem, "--x '1': more than 10000000 values of x in all");
    // At the cap even a range of one point is refused, and a refused addition changes neither the
    // count nor the list of sources.
    EXPECT_FALSE(eval::addXRange(points, "0:0:1", problem));
    EXPECT_EQ(points.count, eval::MAX_POINTS);
    EXPECT_EQ(points.sources.size(), 2u);
}

}  // namespace
