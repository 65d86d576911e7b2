// Frame slots and the frame builder: the newest frame wins, the builder never
// waits for the window, unchanged screens give no frame, and no frame is built
// from a screen that a mode change is replacing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "frame_builder.h"
#include "frame_slots.h"
#include "harness.h"
#include "screen.h"

using namespace platform;

namespace {

void hand_over(FrameSlots& slots, int tag) {
    Frame* f = slots.begin_write();
    ASSERT_NE(f, nullptr);
    f->width = tag;
    slots.finish_write(f);
}

}  // namespace

TEST(FrameSlotsTest, NewestReadyFrameWinsAndOlderOnesAreNeverShownAfterIt) {
    FrameSlots slots;
    EXPECT_EQ(slots.take_newest(), nullptr);
    hand_over(slots, 1);
    hand_over(slots, 2);
    EXPECT_TRUE(slots.newer_ready());
    const Frame* f = slots.take_newest();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, 2);
    EXPECT_EQ(slots.shown_number(), 2u);
    // Frame 1 is still ready but older than the one shown.
    EXPECT_FALSE(slots.newer_ready());
    EXPECT_EQ(slots.take_newest(), nullptr);
}

TEST(FrameSlotsTest, BuilderNeverWaitsForTheWindow) {
    FrameSlots slots;
    hand_over(slots, 1);
    ASSERT_NE(slots.take_newest(), nullptr);  // frame 1 shown, two slots left
    for (int tag = 2; tag <= 10; ++tag) hand_over(slots, tag);  // reuses the older ready slot
    EXPECT_EQ(slots.last_number(), 10u);
    const Frame* f = slots.take_newest();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, 10);
    // The slot shown before is free again: two more frames fit beside the shown one.
    hand_over(slots, 11);
    hand_over(slots, 12);
    EXPECT_EQ(slots.take_newest()->width, 12);
}

TEST(FrameSlotsTest, ConcurrentBuilderAndWindowSeeIncreasingCompleteFrames) {
    FrameSlots slots;
    constexpr int frames = 20000;
    std::thread builder([&] {
        for (int n = 1; n <= frames; ++n) {
            Frame* f = slots.begin_write();
            ASSERT_NE(f, nullptr);
            f->width = n;
            f->pixels.assign(16, static_cast<std::uint32_t>(n));
            slots.finish_write(f);
        }
    });
    int last = 0;
    while (last < frames) {
        const Frame* f = slots.take_newest();
        if (!f) continue;
        ASSERT_GT(f->width, last);
        for (auto p : f->pixels) ASSERT_EQ(p, static_cast<std::uint32_t>(f->width));
        last = f->width;
    }
    builder.join();
}

class FrameBuilderTest : public ::testing::Test {
protected:
    testing_support::HeadlessRun run;
    FrameBuilder builder;
};

TEST_F(FrameBuilderTest, BuildsOnlyWhenTheScreenChanged) {
    auto& rt = run.rt;
    EXPECT_TRUE(builder.pass(rt));  // the first frame: the black 640 x 400 start-up screen
    const Frame* f = rt.frames.take_newest();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, 640);
    EXPECT_EQ(f->height, 400);
    EXPECT_EQ(f->pixels[0], 0xFF000000u);
    EXPECT_FALSE(builder.pass(rt));

    set_screen_mode(rt, 12, 1);
    EXPECT_TRUE(builder.pass(rt));
    rt.screen.set_pixel(3, 2, 6);
    EXPECT_TRUE(builder.pass(rt));
    EXPECT_FALSE(builder.pass(rt));
    f = rt.frames.take_newest();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, 640);
    EXPECT_EQ(f->height, 480);
    EXPECT_EQ(f->pixels[2 * 640 + 3], 0xFFAA5500u);  // brown
    EXPECT_EQ(f->pixels[2 * 640 + 4], 0xFF000000u);
    EXPECT_EQ(rt.frames.shown_number(), 3u);
}

TEST_F(FrameBuilderTest, HoldIsAcknowledgedAndNoFrameIsBuiltUntilReleased) {
    auto& rt = run.rt;
    rt.fence.hold = true;
    EXPECT_FALSE(builder.pass(rt));
    EXPECT_TRUE(rt.fence.acknowledged);
    EXPECT_EQ(rt.frames.last_number(), 0u);
    rt.fence.hold = false;
    EXPECT_TRUE(builder.pass(rt));
}

// A builder running flat out while the program changes the mode: every frame
// is wholly the old screen (colour 1, 640 x 400) or wholly the new one (black
// 640 x 480), never a mixture.
TEST(FrameBuilderFenceTest, NoFrameFromAHalfChangedScreen) {
    for (int round = 0; round < 100; ++round) {
        testing_support::HeadlessRun run;
        auto& rt = run.rt;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x) rt.screen.set_pixel(x, y, 1);
        rt.fence.builder_running = true;
        std::atomic<bool> done{false};
        std::thread supervisor([&] {
            FrameBuilder builder;
            while (!done) builder.pass(rt);
        });
        std::thread window([&] {
            while (!done) {
                const Frame* f = rt.frames.take_newest();
                if (!f) continue;
                const bool old_screen = f->width == 640 && f->height == 400;
                const bool new_screen = f->width == 640 && f->height == 480;
                ASSERT_TRUE(old_screen || new_screen);
                ASSERT_EQ(f->pixels.size(), 640u * f->height);
                const std::uint32_t expected = old_screen ? rt.palette[1] : rt.palette[0];
                for (auto p : f->pixels) ASSERT_EQ(p, expected);
            }
        });
        set_screen_mode(rt, 12, 1);
        // The builder's next pass sees the new screen.
        const std::uint64_t after_change = rt.frames.last_number();
        while (rt.frames.last_number() == after_change) std::this_thread::yield();
        done = true;
        supervisor.join();
        window.join();
    }
}
