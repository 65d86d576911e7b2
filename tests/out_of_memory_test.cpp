// Memory running out anywhere: the allocator's handler shows the fatal box of
// the place that failed and ends the process with 0; when not even the box can
// be made, the text goes to standard error and the process ends with 0 all the
// same. While the program starts, before any box can be shown, start-up fails
// with one line on standard error and exit code 1.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <thread>

#include "harness.h"
#include "out_of_memory.h"

using namespace platform;
using testing_support::HeadlessRun;
using testing_support::ProcessExited;

namespace {

// What happens when an allocation fails on a thread of its own (the place is
// the thread's own) while place is marked, or none.
int fail_an_allocation(Runtime& rt, std::int32_t place = 0) {
    int exit_code = -1;
    std::thread thread([&] {
        report_out_of_memory_in_boxes(rt);
        try {
            std::optional<AllocationPlace> marked;
            if (place != 0) marked.emplace(place);
            std::get_new_handler()();  // what the allocator does when memory runs out
        } catch (const ProcessExited& e) {
            exit_code = e.code;
        }
        std::set_new_handler(nullptr);
    });
    thread.join();
    return exit_code;
}

struct BoxThatCannotBeMade : testing_support::HeadlessHost {
    void ok_dialog(const std::string&, const std::string&) override { std::get_new_handler()(); }
};

}  // namespace

TEST(OutOfMemoryTest, TheBoxNamesThePlaceThatFailedAndTheProcessEndsWithZero) {
    const struct {
        std::int32_t place;
        const char* caption;
    } cases[] = {{0, "Critical Error #1"}, {516, "Critical Error #16"}, {517, "Critical Error #17"}};
    for (const auto& c : cases) {
        HeadlessRun run;
        EXPECT_EQ(fail_an_allocation(run.rt, c.place), 0) << c.caption;
        ASSERT_EQ(run.host.ok_dialogs.size(), 1u) << c.caption;
        EXPECT_EQ(run.host.ok_dialogs[0].caption, c.caption);
        EXPECT_EQ(run.host.ok_dialogs[0].text, "Out of memory");
    }
}

TEST(OutOfMemoryTest, WhenNotEvenTheBoxCanBeMadeTheTextGoesToStandardError) {
    BoxThatCannotBeMade host;
    Runtime rt(host);
    host.attach(rt);
    testing::internal::CaptureStderr();
    const int exit_code = fail_an_allocation(rt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Critical Error #1\nOut of memory\n");
    EXPECT_EQ(exit_code, 0);
}

TEST(OutOfMemoryDeathTest, BeforeBoxesCanBeShownStartUpFailsWithExitCodeOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            install_out_of_memory_handler();
            std::get_new_handler()();
        },
        testing::ExitedWithCode(1), "out of memory while starting\n");
}
