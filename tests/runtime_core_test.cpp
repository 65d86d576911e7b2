// Run-time errors, the statement check and the numeric operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "errors.h"
#include "headless_host.h"
#include "runtime.h"

using namespace platform;
using testing_support::HeadlessHost;
using testing_support::ProcessExited;
using testing_support::ProgramParked;

namespace {

// The host is attached in the constructor body, which runs after both members exist. rt is
// declared after host, so rt{host} always receives a host that is already constructed.
struct Fixture : ::testing::Test {
    Fixture() { host.attach(rt); }
    HeadlessHost host;
    Runtime rt{host};
};

using ErrorsTest = Fixture;

TEST_F(ErrorsTest, FirstErrorOfAStatementWinsAndNumbersBelowOneBecomeFive) {
    // A second raise while an error is pending leaves the first number in place and returns it, so
    // 6 is dropped and 9 comes back.
    EXPECT_EQ(raise_error(rt, 9), 9);
    EXPECT_EQ(raise_error(rt, 6), 9);
    EXPECT_EQ(rt.flags.error_pending.load(), 9);
    EXPECT_EQ(rt.flags.event_pending.load(), 1);
    // line_check shows the pending error in one box, then clears both error_pending and
    // event_pending so the next statement starts with nothing pending.
    line_check(rt, 309);
    ASSERT_EQ(host.error_dialogs.size(), 1u);
    EXPECT_EQ(host.error_dialogs[0].caption, "Unhandled Error #9");
    EXPECT_EQ(host.error_dialogs[0].text, "Line:309\nSubscript out of range\nContinue?");
    EXPECT_EQ(rt.flags.error_pending.load(), 0);
    EXPECT_EQ(rt.flags.event_pending.load(), 0);

    // Any number below one is reported as error 5, Illegal function call, in both the caption and
    // the text.
    for (int n : {0, -3}) {
        raise_error(rt, n);
        line_check(rt, 208);
        EXPECT_EQ(host.error_dialogs.back().caption, "Unhandled Error #5");
        EXPECT_EQ(host.error_dialogs.back().text, "Line:208\nIllegal function call\nContinue?");
    }
}

TEST_F(ErrorsTest, MessagesTable) {
    EXPECT_EQ(error_message(5), "Illegal function call");
    EXPECT_EQ(error_message(6), "Overflow");
    EXPECT_EQ(error_message(9), "Subscript out of range");
    // A number with no entry in the message table is shown as Unprintable error, not as an empty
    // message.
    EXPECT_EQ(error_message(77), "Unprintable error");
    raise_error(rt, 77);
    line_check(rt, 1);
    EXPECT_EQ(host.error_dialogs.back().text, "Line:1\nUnprintable error\nContinue?");
}

TEST_F(ErrorsTest, NoEndsTheProgramAndParks) {
    // With No queued as the answer, line_check marks the program ended and sets the program-thread
    // bit in threads_stopped. It then parks, which this host reports by throwing ProgramParked.
    host.answers.push_back(DialogAnswer::no);
    raise_error(rt, 5);
    EXPECT_THROW(line_check(rt, 118), ProgramParked);
    EXPECT_EQ(rt.flags.program_ended.load(), 1);
    EXPECT_EQ(rt.flags.threads_stopped.load() & program_thread_stopped, program_thread_stopped);
}

// The numbers listed here skip the pending flag. raise_error shows an OK box at once and exits the
// process with code 0, so no error box is ever recorded. 501 and 519 fall outside the fatal set.
TEST_F(ErrorsTest, FatalErrorsShowTheirBoxAndEndTheProcessWithZero) {
    const struct {
        int number;
        const char* caption;
        const char* text;
    } cases[] = {{11, "Critical Error", "Division by zero"},
                 {257, "Critical Error #1", "Out of memory"},
                 {502, "Critical Error #2", "Out of memory"},
                 {516, "Critical Error #16", "Out of memory"},
                 {518, "Critical Error #18", "Out of memory"}};
    for (const auto& c : cases) {
        try {
            raise_error(rt, c.number);
            // Reached only if raise_error returned instead of exiting.
            FAIL() << c.number;
        } catch (const ProcessExited& e) {
            EXPECT_EQ(e.code, 0);
        }
        EXPECT_EQ(host.ok_dialogs.back().caption, c.caption);
        EXPECT_EQ(host.ok_dialogs.back().text, c.text);
    }
    EXPECT_TRUE(host.error_dialogs.empty());
    EXPECT_FALSE(is_fatal_error(501));
    EXPECT_FALSE(is_fatal_error(519));
}

TEST_F(ErrorsTest, PauseEndsBeforeTheDialogIsShown) {
    rt.flags.paused.store(1);
    // The host runs this action when its virtual clock reaches 500 ms, and the box's time shows
    // when the hold ended.
    host.actions.push_back({500, [](Runtime& r) { r.flags.paused.store(0); }});
    raise_error(rt, 5);
    line_check(rt, 208);
    ASSERT_EQ(host.error_dialogs.size(), 1u);
    EXPECT_EQ(host.error_dialogs[0].at_ms, 500);  // held in 10 ms sleeps until the pause ended
}

TEST_F(ErrorsTest, AStopRequestIsServedBeforeAPendingError) {
    rt.flags.paused.store(1);
    // A stop request wins over the pending error, so no box appears. program_ended stays 0 because
    // the program did not end itself, and only the program-thread bit is set.
    host.actions.push_back({100, [](Runtime& r) { request_stop(r); }});
    raise_error(rt, 5);
    EXPECT_THROW(line_check(rt, 208), ProgramParked);
    EXPECT_TRUE(host.error_dialogs.empty());
    EXPECT_EQ(rt.flags.program_ended.load(), 0);
    EXPECT_EQ(rt.flags.threads_stopped.load(), program_thread_stopped);
}

TEST_F(ErrorsTest, StatementCheckRunsOnlyWhenTheServiceFlagIsSet) {
    raise_error(rt, 5);
    // statement_done checks for errors only when event_pending is set; it also records the
    // finished line in current_line.
    rt.flags.event_pending.store(0);  // as if already served
    statement_done(rt, 10);
    EXPECT_TRUE(host.error_dialogs.empty());
    rt.flags.event_pending.store(1);
    statement_done(rt, 11);
    ASSERT_EQ(host.error_dialogs.size(), 1u);
    EXPECT_EQ(rt.flags.current_line.load(), 11u);
}

TEST_F(ErrorsTest, TableIndexCheck) {
    EXPECT_EQ(check_array_index(rt, 0, 101), 0u);
    EXPECT_EQ(check_array_index(rt, 100, 101), 100u);
    // check_array_index returns the offset when it is below the size. Otherwise it returns 0 and
    // raises error 9.
    EXPECT_FALSE(rt.error_is_pending());
    // -0.5 and 100.5 round to valid indexes; -1, 100.6 and 101 do not.
    const struct {
        long double index;
        std::uint32_t expected;
        bool error;
    } cases[] = {{-0.5L, 0, false}, {100.5L, 100, false}, {-1.0L, 0, true}, {100.6L, 0, true}, {101.0L, 0, true}};
    for (const auto& c : cases) {
        // Rounding is half to even: -0.5 gives 0 and 100.5 gives 100. -1 cast to uint32 becomes
        // 4294967295, which is out of range, and 100.6 rounds to 101.
        const auto offset = static_cast<std::uint32_t>(round_to_int64(c.index));
        EXPECT_EQ(check_array_index(rt, offset, 101), c.expected) << static_cast<double>(c.index);
        EXPECT_EQ(rt.error_is_pending(), c.error) << static_cast<double>(c.index);
        if (c.error) {
            line_check(rt, 309);
            EXPECT_EQ(host.error_dialogs.back().caption, "Unhandled Error #9");
        }
    }
}

TEST_F(ErrorsTest, SixteenBitRounding) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x;
        int expected;
        bool overflow;
    } cases[] = {{0.5, 0, false},      {1.5, 2, false},          {2.5, 2, false},       {-0.5, 0, false},
                 {-1.5, -2, false},    {-2.5, -2, false},        {-32768.5, -32768, false},
                 {std::nextafter(32767.5, 0.0), 32767, false},  {32767.5, 0, true},    {-32768.6, 0, true},
                 {nan, 0, true},       {INFINITY, 0, true},      {-INFINITY, 0, true}};
    for (const auto& c : cases) {
        // Halves round to even: 2.5 gives 2 and -32768.5 gives -32768. 32767.5 would give 32768,
        // which does not fit, so the result is 0 with error 6, as for NaN and the infinities.
        EXPECT_EQ(round_to_int16(rt, c.x), c.expected) << c.x;
        EXPECT_EQ(rt.flags.error_pending.load(), c.overflow ? 6 : 0) << c.x;
        rt.flags.error_pending.store(0);
    }
}

TEST(RoundingTest, SixtyFourBitRounding) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_EQ(round_to_int64(2.5L), 2);
    EXPECT_EQ(round_to_int64(-2.5L), -2);
    EXPECT_EQ(round_to_int64(3.5L), 4);
    EXPECT_EQ(round_to_int64(31.5L), 32);
    // NaN and out-of-range values give INT64_MIN and raise no error. Its low 32 bits are 0, so a
    // NaN index cast to uint32 becomes the valid index 0.
    EXPECT_EQ(round_to_int64(nan), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(static_cast<std::uint32_t>(round_to_int64(nan)), 0u);
    EXPECT_EQ(round_to_int64(1e30L), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(round_to_int64(-INFINITY), std::numeric_limits<std::int64_t>::min());
}

TEST_F(ErrorsTest, SquareRootAndPower) {
    // A negative square root, or a negative base with a fractional or NaN exponent, returns 0 and
    // raises error 5. An integral exponent such as 2 works.
    EXPECT_EQ(square_root(rt, -1), 0);
    EXPECT_EQ(rt.flags.error_pending.exchange(0), 5);
    EXPECT_EQ(raise_to_power(rt, -8, 1.0L / 3), 0);
    EXPECT_EQ(rt.flags.error_pending.exchange(0), 5);
    EXPECT_EQ(raise_to_power(rt, -2, std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(rt.flags.error_pending.exchange(0), 5);
    EXPECT_EQ(raise_to_power(rt, -2, 2), 4);
    EXPECT_EQ(square_root(rt, 16), 4);
    // NaN passes through the square root without an error, and -0.0 keeps its sign.
    EXPECT_TRUE(std::isnan(static_cast<double>(square_root(rt, NAN))));
    EXPECT_TRUE(std::signbit(static_cast<double>(square_root(rt, -0.0))));
    EXPECT_FALSE(rt.error_is_pending());
}

}  // namespace
