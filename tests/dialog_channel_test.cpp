// Message boxes asked for on any thread and shown by the window thread: the
// asking thread gets the answer; a box that no window can show counts as
// answered with its first button (Yes, OK), and its text goes to standard error.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "dialog_channel.h"

using namespace platform;

TEST(DialogChannelTest, TheWindowThreadShowsTheBoxAndTheAskingThreadGetsTheAnswer) {
    std::atomic<int> wakes{0};
    DialogChannel channel([&] { wakes++; });
    DialogAnswer answer = DialogAnswer::yes;
    std::thread program([&] { answer = channel.ask(DialogKind::yes_no, "Unhandled Error #5", "Line:208"); });
    std::shared_ptr<DialogRequest> shown;
    while (!(shown = channel.next())) std::this_thread::yield();  // the window thread, woken
    EXPECT_EQ(shown->caption, "Unhandled Error #5");
    channel.answer(shown, DialogAnswer::no);
    program.join();
    EXPECT_EQ(answer, DialogAnswer::no);
    EXPECT_GE(wakes.load(), 1);
}

TEST(DialogChannelTest, ABoxNoWindowCanShowCountsAsAnsweredWithItsFirstButton) {
    DialogChannel channel([] {});
    channel.close();
    testing::internal::CaptureStderr();
    EXPECT_EQ(channel.ask(DialogKind::yes_no, "Unhandled Error #5", "Line:118\nIllegal function call\nContinue?"),
              DialogAnswer::yes);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unhandled Error #5\nLine:118\nIllegal function call\nContinue?\n");
}

// A box asked for on the window thread before the window can run its loop
// (while it opens) is not lost without a word: its text goes to standard error.
TEST(DialogChannelTest, ABoxAskedOnTheWindowThreadBeforeItsLoopCanRunGoesToStandardError) {
    DialogChannel channel([] {});
    channel.set_window_thread(std::this_thread::get_id());
    testing::internal::CaptureStderr();
    EXPECT_EQ(channel.ask(DialogKind::ok, "Critical Error #1", "Out of memory"), DialogAnswer::yes);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Critical Error #1\nOut of memory\n");
    EXPECT_EQ(channel.next(), nullptr) << "nor is it shown later";
}
