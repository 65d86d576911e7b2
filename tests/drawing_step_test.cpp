// One drawing step: the key read, the "-" and "+" tests on the step delay, and
// the wait that follows; keys pressed during a wait act at the next step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "headless_host.h"
#include "keys.h"
#include "program.h"
#include "runtime.h"
#include "stages.h"

using namespace winding_scheme;
using testing_support::HeadlessHost;

namespace {

constexpr StepLines top_table_step{114, 115, 116, 118};

// The clock can run faster than the sleeps, so that waits of days pass in a
// few hundred slices.
struct FastClockHost : HeadlessHost {
    std::int64_t clock_factor = 1;
    std::int64_t clock_ms() override { return HeadlessHost::clock_ms() * clock_factor; }
};

struct DrawingStepTest : ::testing::Test {
    DrawingStepTest() {
        host.attach(rt);
        p.v.step_delay = 1;
    }
    FastClockHost host;
    platform::Runtime rt{host};
    Program p{rt};

    void key(std::uint8_t character, std::uint8_t scan = 0) { platform::push_key_entry(rt, character, scan); }
    // One step; how long its wait lasted on the host's own time.
    std::int64_t step() {
        const std::int64_t before = host.now_ms;
        drawing_step(p, top_table_step);
        return host.now_ms - before;
    }
    std::vector<int> dialog_lines() const {
        std::vector<int> lines;
        for (const auto& d : host.error_dialogs) {
            EXPECT_EQ(d.caption, "Unhandled Error #5");
            lines.push_back(std::stoi(d.text.substr(5)));
        }
        return lines;
    }
};

TEST_F(DrawingStepTest, MinusDoublesAndPlusHalvesBeforeTheWait) {
    key('-', 12);
    EXPECT_EQ(step(), 2000);
    EXPECT_EQ(p.v.step_delay, 2.0f);
    key('+', 13);
    EXPECT_EQ(step(), 1000);
    key('+', 13);
    EXPECT_EQ(step(), 500);
    EXPECT_EQ(p.v.step_delay, 0.5f);
    EXPECT_EQ(p.v.key_text, "+");
    EXPECT_EQ(step(), 500);
    EXPECT_EQ(p.v.key_text, "");
}

TEST_F(DrawingStepTest, KeysPressedDuringAWaitActAtTheFollowingStepsOneEach) {
    host.pressed_keys.push_back({100, '+', 13});
    host.pressed_keys.push_back({200, '+', 13});
    EXPECT_EQ(step(), 1000);  // not shortened
    EXPECT_EQ(step(), 500);
    EXPECT_EQ(step(), 250);
    EXPECT_EQ(step(), 250);
}

TEST_F(DrawingStepTest, OtherKeysAreConsumedWithoutEffect) {
    const struct {
        std::uint8_t character, scan;
    } others[] = {{'a', 30}, {0, 72}, {0, 131}, {31, 12}, {' ', 57}, {0, 0}, {'=', 13}};
    for (const auto& k : others) key(k.character, k.scan);
    key('-', 12);
    for (std::size_t i = 0; i < std::size(others); ++i) EXPECT_EQ(step(), 1000) << i;
    EXPECT_EQ(step(), 2000);
    EXPECT_EQ(platform::keys_waiting(rt), 0);
}

TEST_F(DrawingStepTest, HalvingUnderflowsToZeroAndMinusCannotBringItBack) {
    for (int k = 1; k <= 150; ++k) {
        key('+', 13);
        step();
        if (k == 148) host.record_sleeps = true;
        if (k == 149) {
            EXPECT_EQ(p.v.step_delay, std::numeric_limits<float>::denorm_min());
        }
    }
    EXPECT_EQ(p.v.step_delay, 0.0f);
    // Each step's key read yields (0); the last wait above 0 sleeps 1 ms, the wait of 0 not at all.
    EXPECT_EQ(host.sleeps, (std::vector<int>{0, 1, 0}));

    host.sleeps.clear();
    key('-', 12);
    key('-', 12);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(p.v.step_delay, 0.0f);
    EXPECT_EQ(host.sleeps, (std::vector<int>{0, 0}));  // only the key reads' yields
    EXPECT_TRUE(host.error_dialogs.empty());
}

TEST_F(DrawingStepTest, TwentyTwoDoublingsMakeEveryWaitAnErrorUntilPlusBringsItBack) {
    host.clock_factor = 1'000'000;  // one slept millisecond is 1000 s of the clock
    for (int k = 1; k <= 21; ++k) {
        key('-', 12);
        EXPECT_GT(step(), 0) << k;
    }
    EXPECT_EQ(p.v.step_delay, 2097152.0f);
    EXPECT_TRUE(host.error_dialogs.empty());

    key('-', 12);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(dialog_lines(), (std::vector<int>{118, 118}));  // the wait's line, at every step
    EXPECT_EQ(host.error_dialogs[0].text, "Line:118\nIllegal function call\nContinue?");

    key('+', 13);
    EXPECT_GT(step(), 0);
    EXPECT_EQ(host.error_dialogs.size(), 2u);

    // After 128 net doublings the delay is infinite, and "+" cannot bring it back.
    for (int k = 22; k <= 128; ++k) {
        key('-', 12);
        step();
    }
    EXPECT_TRUE(std::isinf(p.v.step_delay));
    key('+', 13);
    EXPECT_EQ(step(), 0);
    EXPECT_TRUE(std::isinf(p.v.step_delay));
    EXPECT_EQ(host.error_dialogs.size(), 2u + 107u + 1u);
}

TEST_F(DrawingStepTest, EachUseShowsItsOwnWaitLine) {
    const StepLines uses[] = {{114, 115, 116, 118}, {141, 142, 143, 145}, {191, 192, 193, 195},
                              {247, 248, 249, 251}, {377, 378, 379, 381}};
    p.v.step_delay = 4194304.0f;  // 2^22 s: refused
    for (const auto& lines : uses) drawing_step(p, lines);
    EXPECT_EQ(dialog_lines(), (std::vector<int>{118, 145, 195, 251, 381}));
}

}  // namespace
