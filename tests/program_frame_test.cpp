// The routine's frame: start-up state, lines 1-9, counted loops and point tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "harness.h"
#include "program.h"

using namespace winding_scheme;

namespace {

std::vector<float> loop_values(Ext start, Ext end, int max_passes = 100) {
    std::vector<float> values;
    float v = -99;
    CountedLoop loop(v, start, end);
    for (; loop.next(); loop.advance()) {
        values.push_back(v);
        if (static_cast<int>(values.size()) == max_passes) break;
    }
    values.push_back(v);  // the value after the loop (or at the cut)
    return values;
}

TEST(CountedLoopTest, PassesAndTheValueLeftBehind) {
    EXPECT_EQ(loop_values(1, 3), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(loop_values(1, 0), (std::vector<float>{1}));                 // end below start
    EXPECT_EQ(loop_values(1, Ext(20) / 3), (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));  // 6.666667
    EXPECT_EQ(loop_values(0, 4), (std::vector<float>{0, 1, 2, 3, 4, 5}));
}

TEST(CountedLoopTest, EndsThatNeverEndTheLoop) {
    for (Ext end : {Ext(INFINITY), Ext(NAN), Ext(16777217), Ext(1e30)}) {
        float v = 16777214;
        CountedLoop loop(v, 16777214, end);
        int passes = 0;
        for (; loop.next() && passes < 10; loop.advance()) ++passes;
        EXPECT_EQ(passes, 10) << static_cast<double>(end);
        EXPECT_EQ(v, 16777216.0f);  // the 2^24 plateau
    }
    // An end of exactly 2^24 is reached: the loop ends with the counter at 2^24 + 1.
    float v = 0;
    CountedLoop loop(v, 16777214, 16777216);
    int passes = 0;
    for (; loop.next(); loop.advance()) ++passes;
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(v, 16777216.0f);
}

TEST(PointTableTest, StoresAreSkippedAndNotEvaluatedWhileAnErrorIsPending) {
    testing_support::HeadlessRun run;
    Program& p = run.program;
    bool evaluated = false;
    p.store_point(p.v.point_x, 101, [&] { evaluated = true; return Ext(5); });
    EXPECT_FALSE(evaluated);
    EXPECT_EQ(p.v.point_x[0], 0);
    EXPECT_EQ(run.rt.flags.error_pending.load(), 9);
    // A later store of the same statement is skipped too, even at a good index.
    p.store_point(p.v.point_x, 3, [&] { evaluated = true; return Ext(5); });
    EXPECT_FALSE(evaluated);
    run.rt.flags.error_pending.store(0);
    p.v.point_y[0] = 42;
    EXPECT_EQ(p.v.point_y[p.index(-1)], 42);  // a read at a bad index gives element 0
    run.rt.flags.error_pending.store(0);
    p.store_point(p.v.point_x, 100.5L, [] { return Ext(1) / 3; });
    EXPECT_EQ(p.v.point_x[100], 1.0f / 3);
}

TEST(ProgramFrameTest, SetUpLinesRunBeforeTheStages) {
    testing_support::HeadlessRun run;
    run.host.time_limit_ms = 1000;
    run.run();
    EXPECT_EQ(run.rt.screen.mode, 12);
    EXPECT_EQ(run.rt.window.scaling_mode.load(), 2);
    EXPECT_TRUE(run.rt.window.resize_allowed.load());
    ASSERT_NE(run.rt.window.title(), nullptr);
    EXPECT_EQ(*run.rt.window.title(), "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING");
}

}  // namespace
