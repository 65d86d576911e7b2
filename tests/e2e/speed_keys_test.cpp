// The drawing's pace in a real window: "+" on the main keyboard and on the
// keypad halves the wait between two drawn items, Pause holds the drawing
// until the next key, and Ctrl+Scroll Lock ends a paused program with 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "x_session.h"

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

class SpeedKeysTest : public ::testing::Test, protected ProgramInWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(open(WINDING_SCHEME_PATH)) << (program ? program->err() : "Xvfb did not start");
        last_shot = client->screenshot(window);
    }

    // Watches the window for a while and returns the times at which its picture
    // changed; changes closer than 120 ms to the one before belong to the same item.
    std::vector<Clock::time_point> changes_during(std::chrono::milliseconds span) {
        std::vector<Clock::time_point> times;
        for (const auto until = Clock::now() + span; Clock::now() < until;) {
            auto shot = client->screenshot(window);
            const auto now = Clock::now();
            if (!shot.empty() && shot != last_shot) {
                if (times.empty() || now - times.back() > 120ms) times.push_back(now);
                last_shot = std::move(shot);
            }
            std::this_thread::sleep_for(10ms);
        }
        return times;
    }

    // The median time between the last few changes, in ms.
    static long median_step(const std::vector<Clock::time_point>& times, std::size_t last) {
        if (times.size() < last + 1) return -1;
        std::vector<long> steps;
        for (std::size_t i = times.size() - last; i < times.size(); ++i)
            steps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - times[i - 1]).count());
        std::sort(steps.begin(), steps.end());
        return steps[steps.size() / 2];
    }

    std::vector<std::uint32_t> last_shot;
};

TEST_F(SpeedKeysTest, PlusHalvesTheWaitPauseHoldsAndCtrlScrollLockEnds) {
    // Z = 24, p' = 4, y1 = 5: 30 items in the top-layer table, one a second.
    ASSERT_TRUE(key({"2", "4", "Return", "4", "Return", "5", "Return"}));
    auto seen = changes_during(4500ms);
    EXPECT_NEAR(median_step(seen, 2), 1000, 200) << seen.size() << " changes";

    ASSERT_TRUE(key({"plus"}));  // read at the next step: the waits after it last 500 ms
    seen = changes_during(3000ms);
    EXPECT_NEAR(median_step(seen, 3), 500, 150) << seen.size() << " changes";

    ASSERT_TRUE(key({"KP_Add"}));
    seen = changes_during(2000ms);
    EXPECT_NEAR(median_step(seen, 3), 250, 100) << seen.size() << " changes";

    ASSERT_TRUE(key({"Pause"}));
    std::this_thread::sleep_for(400ms);  // a frame on its way may still show
    last_shot = client->screenshot(window);
    EXPECT_TRUE(changes_during(2000ms).empty()) << "drawn while paused";
    EXPECT_TRUE(program->running());

    ASSERT_TRUE(key({"a"}));  // only ends the pause
    seen = changes_during(1500ms);
    EXPECT_GE(seen.size(), 3u) << "the drawing goes on at the same pace";
    EXPECT_NEAR(median_step(seen, 2), 250, 100);

    ASSERT_TRUE(key({"Pause"}));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(key({"ctrl+Scroll_Lock"}));
    EXPECT_EQ(program->wait_exit(5s), 0) << program->err();
}

}  // namespace
