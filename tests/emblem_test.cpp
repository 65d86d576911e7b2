// The emblem at the top left: exactly its 160 pixels, all bright white, after
// the set-up, the header and the emblem's statements.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "harness.h"
#include "stages.h"

namespace {

// For each y, the x of the pixels the emblem sets.
const std::map<int, std::vector<int>> emblem_pixels = {
    {1, {10, 13, 44}},
    {2, {9, 11, 12, 40, 43, 45, 50}},
    {3, {7, 8, 10, 11, 12, 13, 21, 22, 23, 31, 32, 33, 42, 46}},
    {4, {6, 9, 14, 23, 26, 27, 28, 31, 41, 47}},
    {5, {5, 8, 15, 23, 25, 29, 31, 40, 48}},
    {6, {5, 8, 15, 23, 24, 30, 31, 40, 48, 50}},
    {7, {5, 8, 15, 23, 24, 30, 31, 40, 48}},
    {8, {5, 8, 15, 23, 24, 30, 31, 40, 48}},
    {9, {5, 8, 15, 23, 25, 29, 31, 40, 48}},
    {10, {5, 8, 15, 23, 26, 27, 28, 31, 40, 48, 50}},
    {11, {5, 8, 15, 23, 25, 29, 31, 40, 48}},
    {12, {5, 8, 15, 23, 24, 30, 31, 40, 48}},
    {13, {5, 8, 15, 23, 24, 30, 31, 40, 48}},
    {14, {5, 8, 15, 23, 24, 30, 31, 40, 48, 50}},
    {15, {5, 8, 15, 23, 25, 29, 31, 40, 48}},
    {16, {9, 14, 23, 26, 27, 28, 31}},
    {17, {10, 13, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
    {18, {10, 12, 40, 50}},
    {19, {11}},
};

// Runs the set-up, header and emblem statements headless, then checks every pixel from (0, 0) to
// (55, 19): 15 where the table lists it, 0 elsewhere.
TEST(Emblem, SetsExactlyItsPixels) {
    testing_support::HeadlessRun run;
    winding_scheme::run_setup(run.program);
    winding_scheme::run_header(run.program);
    winding_scheme::run_emblem(run.program);

    // In the set of (x, y) pairs, a duplicated x in a row would collapse into one entry. The count
    // of 160 therefore catches both duplicates and a mistyped table.
    std::set<std::pair<int, int>> expected;
    for (const auto& [y, xs] : emblem_pixels)
        for (int x : xs) expected.insert({x, y});
    ASSERT_EQ(expected.size(), 160u);

    // The ranges are inclusive. They cover the largest listed x, 50, and all rows 1 to 19, so row
    // 0 and columns 51 to 55 must stay 0.
    for (int y = 0; y <= 19; ++y)
        for (int x = 0; x <= 55; ++x)
            EXPECT_EQ(run.pixel(x, y), expected.count({x, y}) ? 15 : 0) << "at (" << x << ", " << y << ")";
    EXPECT_TRUE(run.host.error_dialogs.empty());
    // The two variables the statements leave set are checked as well.
    EXPECT_EQ(run.program.v.emblem_left, -10);
    EXPECT_EQ(run.program.v.pole_index, 10);
}

}  // namespace
