// The program at its edges, in a real window on Xvfb: keys that end the
// program or step the display while an error box is open, Pause followed at
// once by a key, resizes that overlap, a window 1 pixel wide, and memory
// running out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <dirent.h>
#include <fstream>
#include <thread>

#include "window_fixtures.h"

using namespace e2e;

namespace {

// Processor time of every thread of the process so far, in ns.
double processor_ns(int pid) {
    double total = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream in(dir + "/" + e->d_name + "/schedstat");
            double ns = 0;
            if (in >> ns) total += ns;
        }
        closedir(d);
    }
    return total;
}

// The screen's aspect as the window can have it: one side follows the other,
// truncated to whole pixels.
bool four_to_three(const Geometry& g) { return std::abs(g.width * 3 - g.height * 4) <= 4; }

}  // namespace

// Ctrl+Break and Ctrl+Scroll Lock while an error box is open: the box stays,
// and once it is answered, either way, the process ends with 0.
class StopKeyDuringBoxTest : public ErrorBoxTest,
                             public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(StopKeyDuringBoxTest, BoxStaysThenTheProcessEndsWithZero) {
    const auto [stop_key, answer] = GetParam();
    key({stop_key});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program->running());
    EXPECT_TRUE(box_shown());
    key({answer});
    EXPECT_EQ(program->wait_exit(5s), 0);
    if (std::string(answer) == "y") {
        EXPECT_TRUE(wait_for_output("continued with 0 keys"));
    }
}

INSTANTIATE_TEST_SUITE_P(StopKeys, StopKeyDuringBoxTest,
                         ::testing::Combine(::testing::Values("ctrl+Pause", "ctrl+Scroll_Lock"),
                                            ::testing::Values("y", "n")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == std::string("ctrl+Pause") ? "CtrlBreak"
                                                                                                   : "CtrlScrollLock") +
                                    (std::get<1>(info.param) == std::string("y") ? "ThenYes" : "ThenNo");
                         });

TEST_F(ErrorBoxTest, AltEnterStepsTheDisplayModeAndTheBoxStays) {
    key({"alt+Return"});
    EXPECT_TRUE(client->wait_for_size(window, 1280, 1024, 3s));
    key({"alt+Return", "alt+Return", "alt+Return", "alt+Return"});
    EXPECT_TRUE(client->wait_for_size(window, 640, 480, 3s));
    EXPECT_TRUE(wait_for_box()) << "the box is still open";
    EXPECT_EQ(program->out().find("continued"), std::string::npos);
    key({"y"});
    EXPECT_TRUE(wait_for_output("continued with 0 keys"));
}

// The key right after Pause only ends the pause, every time.
TEST_F(WindowTest, AKeyRightAfterPauseOnlyEndsThePause) {
    const auto prompt = screen_after_start_up();
    const auto seven = screen_after_typing("7");
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(prompt, 10s));
    for (int round = 0; round < 5; ++round) {
        key({"--delay", "0", "Pause", "5", "7"});
        EXPECT_TRUE(wait_for_picture(seven, 2s)) << "round " << round << ": the 5 went to the program";
        key({"BackSpace"});
        ASSERT_TRUE(wait_for_picture(prompt, 2s));
    }
}

// Two resizes in flight at once: the window settles at one 4:3 size within a
// second and the process goes quiet.
TEST_F(WindowTest, OverlappingResizesSettle) {
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    std::this_thread::sleep_for(200ms);
    for (int round = 0; round < 3; ++round) {
        std::vector<pid_t> resizers;
        for (const char* width : {"800", "700"}) {
            const pid_t pid = fork();
            if (pid == 0) {
                setenv("DISPLAY", server.display_name().c_str(), 1);
                execlp("xdotool", "xdotool", "windowsize", std::to_string(window).c_str(), width,
                       round == 1 ? "700" : "480", static_cast<char*>(nullptr));
                _exit(127);
            }
            resizers.push_back(pid);
        }
        for (pid_t pid : resizers) waitpid(pid, nullptr, 0);
        std::this_thread::sleep_for(1s);
        const auto settled = client->geometry(window);
        ASSERT_TRUE(settled);
        const double busy_ns = processor_ns(program->pid());
        std::this_thread::sleep_for(500ms);
        const auto later = client->geometry(window);
        ASSERT_TRUE(later);
        EXPECT_EQ(later->width, settled->width) << "round " << round;
        EXPECT_EQ(later->height, settled->height) << "round " << round;
        EXPECT_TRUE(four_to_three(*later)) << later->width << " x " << later->height;
        EXPECT_LT(processor_ns(program->pid()) - busy_ns, 5e6) << "round " << round << ": still busy";
    }
    EXPECT_TRUE(program->running());
}

TEST_F(WindowTest, AWindowOnePixelWideLivesAndShowsThePictureWhenLargeAgain) {
    const auto prompt = screen_after_start_up();
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(prompt, 10s));
    for (const char* height : {"480", "1"}) {
        ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "1", height}));
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(program->running()) << program->err();
        ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "640", "480"}));
        ASSERT_TRUE(client->wait_for_size(window, 640, 480, 3s));
        EXPECT_TRUE(wait_for_picture(prompt, 2s));
    }
}

class OutOfMemoryBoxTest : public BoxTest {
protected:
    OutOfMemoryBoxTest() : BoxTest(platform::DialogKind::ok, "Critical Error #1", "Out of memory") {}
};

// An allocation that fails outside the numeric input: the box, and OK ends the
// process with 0.
TEST_F(OutOfMemoryBoxTest, OkEndsTheProcessWithExitCodeZero) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's allocator ends the process itself when memory runs out";
#endif
    open_box("out_of_memory");
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(program->running());
    ok_ends_the_process_with_zero();
}

// Memory running out inside a place that hands something to the window under
// a lock (a box, a key heard, the title): the box still comes up, and OK ends
// the process with 0.
class OutOfMemoryUnderALockTest : public OutOfMemoryBoxTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutOfMemoryUnderALockTest, TheBoxComesUpAndOkEndsTheProcessWithZero) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the failure is injected through allocation functions of the program's own, which the address "
                    "sanitizer's would be mixed with";
#endif
    const std::string scenario = GetParam();
    start_scenario(scenario);
    ASSERT_TRUE(wait_for_output("ready"));
    if (scenario == "out_of_memory_in_the_keys") key({"a"});
    ASSERT_TRUE(wait_for_box()) << "no box";
    ok_ends_the_process_with_zero();
}

INSTANTIATE_TEST_SUITE_P(Places, OutOfMemoryUnderALockTest,
                         ::testing::Values("out_of_memory_in_a_box", "out_of_memory_in_the_title",
                                           "out_of_memory_in_the_keys"),
                         [](const auto& info) { return std::string(info.param).substr(std::string("out_of_memory_").size()); });
