// The window thread's wake-up request: whatever is handed over before a
// request is either seen by the window thread's look after it marks the
// request served, or the request sends a new wake-up. Never both missed.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "wake_request.h"

using platform::WakeRequest;

TEST(WakeRequestTest, TheFirstAskSendsAndLaterOnesWaitUntilServed) {
    WakeRequest request;
    EXPECT_TRUE(request.ask());
    EXPECT_FALSE(request.ask());
    request.served();
    EXPECT_TRUE(request.ask());
}

// Store buffering, round after round: a wake-up is on its way; the handing
// thread hands over the round's number and asks, while the window thread marks
// the request served and looks. In no round may both miss.
TEST(WakeRequestTest, AHandOverRacingTheServedMarkIsNeverMissed) {
    constexpr int rounds = 400'000;
    WakeRequest request;
    std::atomic<int> handed{0};
    std::atomic<int> go{0};        // the round both threads may run
    std::atomic<int> done{0};      // threads done with the round
    std::atomic<bool> sent{false};
    int missed = 0;

    std::thread hander([&] {
        for (int r = 1; r <= rounds; ++r) {
            while (go.load(std::memory_order_acquire) != r) {
            }
            handed.store(r, std::memory_order_release);
            sent.store(request.ask(), std::memory_order_relaxed);
            done.fetch_add(1, std::memory_order_acq_rel);
        }
    });
    for (int r = 1; r <= rounds; ++r) {
        request.ask();  // a wake-up on its way
        done.store(0, std::memory_order_relaxed);
        go.store(r, std::memory_order_release);
        request.served();
        const bool seen = handed.load(std::memory_order_acquire) == r;
        while (done.load(std::memory_order_acquire) != 1) {
        }
        if (!seen && !sent.load(std::memory_order_relaxed)) ++missed;
    }
    hander.join();
    EXPECT_EQ(missed, 0) << "rounds in which the hand-over was neither seen nor woken for";
}
