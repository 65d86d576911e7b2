// The timed wait on the virtual clock: its slices, the statement check between
// them, the range check and the clock going back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "errors.h"
#include "headless_host.h"
#include "runtime.h"
#include "waits.h"

using namespace platform;
using testing_support::HeadlessHost;
using testing_support::ProgramParked;

namespace {

// A virtual clock that can also jump: the n-th reading first moves the clock by jumps[n].
struct JumpingClockHost : HeadlessHost {
    std::vector<std::int64_t> jumps;
    std::size_t readings = 0;
    std::int64_t clock_ms() override {
        if (readings < jumps.size()) now_ms += jumps[readings];
        ++readings;
        return HeadlessHost::clock_ms();
    }
};

struct WaitsTest : ::testing::Test {
    WaitsTest() {
        host.attach(rt);
        host.record_sleeps = true;
    }
    JumpingClockHost host;
    Runtime rt{host};

    int slept() const { return std::accumulate(host.sleeps.begin(), host.sleeps.end(), 0); }
};

TEST_F(WaitsTest, SlicesOfShortWaits) {
    const struct {
        double seconds;
        std::vector<std::int64_t> jumps;
        std::vector<int> sleeps;
    } cases[] = {
        {0, {}, {}},
        {-0.0, {}, {}},
        {0.0005, {}, {1}},      // below 1 ms, the clock has not moved: 1 ms
        {0.0005, {0, 1}, {}},   // the clock moved since the start: no sleep
        {0.0095, {}, {9}},
        {0.010, {}, {9, 1}},
        {0.010, {0, 0, 1}, {9}},  // the clock ran on during the slice: nothing left
        {0.0189, {}, {9, 9}},
        {0.020, {}, {9, 9, 2}},
    };
    for (const auto& c : cases) {
        host.sleeps.clear();
        host.jumps = c.jumps;
        host.readings = 0;
        delay_seconds(rt, c.seconds);
        EXPECT_EQ(host.sleeps, c.sleeps) << c.seconds;
        EXPECT_FALSE(rt.error_is_pending()) << c.seconds;
    }
}

TEST_F(WaitsTest, OneSecondIsServedInNineMillisecondSlicesWithChecksBetween) {
    rt.flags.event_pending.store(1);
    delay_seconds(rt, 1.0);
    ASSERT_EQ(host.sleeps.size(), 112u);
    EXPECT_EQ(host.sleeps.back(), 1);
    EXPECT_EQ(slept(), 1000);
    EXPECT_EQ(host.now_ms, 1000);
    EXPECT_EQ(rt.flags.event_pending.load(), 0);  // the statement check ran between the slices
}

TEST_F(WaitsTest, TheLongestWaitIsAcceptedAndEndsOnTime) {
    // Stopped by the supervisor after a while: it was waiting, not refused.
    host.actions.push_back({1000, [](Runtime& r) { request_stop(r); }});
    EXPECT_THROW(delay_seconds(rt, longest_wait_seconds), ProgramParked);
    EXPECT_FALSE(rt.error_is_pending());
    EXPECT_GE(host.now_ms, 1000);

    // With the clock moved near its end, 2147483647 ms is what is left to wait for.
    const struct {
        std::int64_t jump;
        std::vector<int> sleeps;
    } ends[] = {{2147483640, {7}}, {2147483646, {1}}, {2147483647, {}}};
    for (const auto& e : ends) {
        host.sleeps.clear();
        host.jumps = {0, e.jump};
        host.readings = 0;
        delay_seconds(rt, longest_wait_seconds);
        EXPECT_EQ(host.sleeps, e.sleeps) << e.jump;
    }
    EXPECT_FALSE(rt.error_is_pending());
}

TEST_F(WaitsTest, WaitsOutOfRangeRaiseError5WithoutWaiting) {
    const double out_of_range[] = {std::nextafter(longest_wait_seconds, 1e300), 2147483.648, 4194304.0,
                                   -0.001, -std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (double seconds : out_of_range) {
        delay_seconds(rt, seconds);
        EXPECT_EQ(rt.flags.error_pending.load(), 5) << seconds;
        line_check(rt, 118);
        EXPECT_EQ(host.error_dialogs.back().text, "Line:118\nIllegal function call\nContinue?");
    }
    EXPECT_EQ(host.error_dialogs.size(), std::size(out_of_range));
    EXPECT_TRUE(host.sleeps.empty());
    EXPECT_EQ(host.now_ms, 0);
}

TEST_F(WaitsTest, APendingErrorSkipsTheWait) {
    raise_error(rt, 9);
    delay_seconds(rt, 5.0);
    delay_seconds(rt, -1.0);
    EXPECT_TRUE(host.sleeps.empty());
    EXPECT_EQ(rt.flags.error_pending.load(), 9);
}

TEST_F(WaitsTest, ClockGoingBackKeepsTheTimeMeasuredUpToThePreviousReading) {
    // Readings: the start (0), then one per slice: 0, 9, 18, 27; the sixth goes
    // back by 1000 ms. The 27 ms measured before still count, only the slice
    // from 27 to the jump is lost: 100 ms of waiting cost 109 ms of sleep.
    host.jumps = {0, 0, 0, 0, 0, -1000};
    delay_seconds(rt, 0.1);
    EXPECT_EQ(slept(), 109);
    EXPECT_EQ(host.sleeps.back(), 1);

    // The pass that sees the jump computes what is left from the uncorrected
    // elapsed time (more than 10 ms), so it sleeps a full slice.
    host.sleeps.clear();
    host.jumps = {0, -1000};
    host.readings = 0;
    delay_seconds(rt, 0.005);
    EXPECT_EQ(host.sleeps, std::vector<int>{9});
}

TEST_F(WaitsTest, APauseHoldsTheWaitAndItsTimeCounts) {
    host.actions.push_back({20, [](Runtime& r) {
                                r.flags.paused.store(1);
                                r.flags.event_pending.store(1);
                            }});
    host.actions.push_back({520, [](Runtime& r) { r.flags.paused.store(0); }});
    delay_seconds(rt, 0.1);
    std::vector<int> expected{9, 9, 9};
    expected.insert(expected.end(), 50, 10);  // held in 10 ms steps at the check after 27 ms
    EXPECT_EQ(host.sleeps, expected);  // and then done: the paused time counted
    EXPECT_EQ(host.now_ms, 527);
}

}  // namespace
