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
