// The bounds zoom and pan lead to: the ladder of spans, the point under the pointer kept, the
// limits of what a bound field holds, and drags rounded to whole units.
#include <gtest/gtest.h>

#include "ui/view_bounds.h"

namespace {

TEST(ViewBounds, SpansClimbAndDescendOneLadderAndStopAtOne) {
    struct Case {
        std::int64_t span;
        int steps;
        std::int64_t expected;
    };
    const Case cases[] = {
        {20, 1, 15},
        {15, 1, 12},
        {12, 1, 10},
        {10, 1, 8},
        {8, 1, 6},
        {2, 1, 1},
        {1, 1, 1},
        {1, 5, 1},
        {20, -1, 25},
        {80, -1, 100},
        {8, -1, 10},
        {1, -1, 2},
        {37, 1, 30},
        {37, -1, 40},
        {20, 3, 10},
        {10, -3, 20},
        {7, 1, 6},
        {7, -1, 8},
        {1000000, -1, 1200000},
        {150000000, -1, 199999998 + 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoomedSpan(c.span, c.steps), c.expected) << c.span << " " << c.steps;
    }
    // In and out again comes back to every span on the ladder.
    for (std::int64_t span : {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100})
        EXPECT_EQ(zoomedSpan(zoomedSpan(span, -1), 1), span) << span;
}

TEST(ViewBounds, ZoomKeepsThePointAndTheFieldsLimits) {
    // About x = 5 of -10..10, three quarters along: three quarters along the new span too.
    EXPECT_TRUE(boundsEqual(zoomedBounds({-10, 10, -10, 10}, 1, 5, 0), {-6, 9, -8, 7}));
    // A span of 1 stays; so does a span the limits could not hold.
    EXPECT_TRUE(boundsEqual(zoomedBounds({3, 4, 0, 1}, 1, 3.5, 0.5), {3, 4, 0, 1}));
    const TableBounds widest{-VIEW_BOUND_LIMIT, VIEW_BOUND_LIMIT, 0, 10};
    EXPECT_TRUE(
        boundsEqual(zoomedBounds(widest, -1, 0, 5), {-VIEW_BOUND_LIMIT, VIEW_BOUND_LIMIT, -1, 11}));
    // Near a limit the new bounds move back inside it.
    const TableBounds nearEdge{VIEW_BOUND_LIMIT - 20, VIEW_BOUND_LIMIT, 0, 20};
    const TableBounds out = zoomedBounds(nearEdge, -1, VIEW_BOUND_LIMIT, 10);
    EXPECT_EQ(out.X2, VIEW_BOUND_LIMIT);
    EXPECT_EQ(out.X2 - out.X1, 25);
}

TEST(ViewBounds, DragsAndShiftsMoveByWholeUnitsWithinTheLimits) {
    const TableBounds start{-10, 10, -10, 10};
    // 50 of 500 columns at 20 units: 2 units; 45 of 364 rows: 2.47, so 2.
    EXPECT_TRUE(boundsEqual(draggedBounds(start, 50, 45, 500, 364), {-12, 8, -8, 12}));
    EXPECT_TRUE(boundsEqual(draggedBounds(start, -12, 0, 500, 364), {-10, 10, -10, 10}));  // 0.48
    EXPECT_TRUE(boundsEqual(draggedBounds(start, 0, 0, 0, 0), start));
    EXPECT_TRUE(
        boundsEqual(shiftedBounds({VIEW_BOUND_LIMIT - 5, VIEW_BOUND_LIMIT - 1, 0, 1}, 10, 0),
                    {VIEW_BOUND_LIMIT - 4, VIEW_BOUND_LIMIT, 0, 1}));
}

}  // namespace
