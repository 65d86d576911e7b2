// What another client or a hostile desktop does to the program's window: the
// window destroyed from outside at every stage; unmapped, mapped and resized
// while the picture is frozen by Pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "window_fixtures.h"

using namespace e2e;

namespace {

using Picture = std::vector<std::uint32_t>;

// Something is drawn in the columns of a text row of a 640 x 480 picture.
bool row_drawn(const Picture& shot, int row, int first_column, int last_column) {
    if (shot.size() != 640u * 480u) return false;
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (first_column - 1) * 8; x < last_column * 8; ++x)
            if (shot[static_cast<std::size_t>(y) * 640 + x] != 0) return true;
    return false;
}

std::size_t lit_pixels(const Picture& shot) {
    return static_cast<std::size_t>(std::count_if(shot.begin(), shot.end(), [](std::uint32_t p) { return p != 0; }));
}

}  // namespace

enum class Stage;

class OutsideEventsTest : public WindowTest {
protected:
    // Brings the program to the stage from its start; false if it did not get there.
    bool reach(Stage stage);

    // The scheme of Z = 3, p' = 1, y1 = 1 drawn at full speed, the speed hint
    // erased: the silent final key wait.
    bool reach_the_final_wait() {
        type("3\r1\r1\r");
        key(std::vector<std::string>(15, "plus"));
        return wait_until_shown([](const Picture& shot) { return shot.size() == 640u * 480u && !row_drawn(shot, 2, 8, 73); },
                                30s);
    }
};

// The stages at which the program waits for the user or draws.
enum class Stage { prompt, drawing, pause, error_box, final_wait, end_prompt };

bool OutsideEventsTest::reach(Stage stage) {
    if (stage == Stage::error_box) {
        start_scenario("error");
        if (!wait_for_output("ready")) return false;
        std::this_thread::sleep_for(500ms);  // the box is up
        return true;
    }
    start(WINDING_SCHEME_PATH);
    if (!client->wait_for_size(window, 640, 480, 5s)) return false;
    switch (stage) {
        case Stage::drawing:
        case Stage::pause:
            type("48\r4\r10\r");
            std::this_thread::sleep_for(1000ms);
            if (stage == Stage::pause) key({"Pause"});
            std::this_thread::sleep_for(200ms);
            return true;
        case Stage::final_wait: return reach_the_final_wait();
        case Stage::end_prompt:
            if (!reach_the_final_wait()) return false;
            key({"space"});
            return wait_until_shown([](const Picture& shot) { return row_drawn(shot, 30, 1, 25); }, 5s);
        default: return true;
    }
}

std::string name_of(Stage stage) {
    static const char* const names[] = {"Prompt", "Drawing", "Pause", "ErrorBox", "FinalWait", "EndPrompt"};
    return names[static_cast<int>(stage)];
}

class WindowDestroyedTest : public OutsideEventsTest, public ::testing::WithParamInterface<Stage> {};

// The process ends at once with exit code 0, as the close button ends it, and
// without X errors on standard error.
TEST_P(WindowDestroyedTest, TheProcessEndsWithExitCodeZeroWithoutAWord) {
    ASSERT_TRUE(reach(GetParam())) << "did not get there";
    ASSERT_TRUE(program->running());
    ASSERT_TRUE(xdotool(server.display_name(), {"windowclose", std::to_string(window)}));
    EXPECT_EQ(program->wait_exit(2s), 0);
    EXPECT_EQ(program->err(), "");
}

INSTANTIATE_TEST_SUITE_P(Stages, WindowDestroyedTest,
                         ::testing::Values(Stage::prompt, Stage::drawing, Stage::pause, Stage::error_box,
                                           Stage::final_wait, Stage::end_prompt),
                         [](const auto& info) { return name_of(info.param); });

// Pause freezes the picture; the window unmapped and mapped again, or
// resized, shows the frozen picture again, scaled to its size.
TEST_F(OutsideEventsTest, TheFrozenPictureComesBackAfterTheWindowWasUnmappedOrResized) {
    const auto typed = screen_after_typing("12");
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(screen_after_start_up(), 10s));
    type("12");
    ASSERT_TRUE(wait_for_picture(typed, 2s));
    key({"Pause"});
    std::this_thread::sleep_for(200ms);
    const std::string id = std::to_string(window);
    ASSERT_TRUE(xdotool(server.display_name(), {"windowunmap", "--sync", id}));
    ASSERT_TRUE(xdotool(server.display_name(), {"windowmap", "--sync", id}));
    std::size_t differing = 0;
    EXPECT_TRUE(wait_for_picture(typed, 2s, &differing)) << differing << " pixels differ after the window was mapped again";

    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", id, "800", "480"}));
    ASSERT_TRUE(client->wait_for_size(window, 800, 599, 3s));
    // Scaled smoothly, the picture lights about as many pixels as at 640 x 480, and more.
    const std::size_t lit_before = lit_pixels(typed);
    EXPECT_TRUE(wait_until_shown([&](const Picture& shot) { return lit_pixels(shot) >= lit_before; }, 2s))
        << "black after the resize";
    EXPECT_TRUE(program->running());
}

// Alt+Enter in bursts as fast as keys come, then slowly: within a second of
// the last press the window is full screen exactly when the display mode is,
// and back in the window mode it has its last window size.
TEST_F(OutsideEventsTest, AltEnterInBurstsKeepsTheWindowInStepWithTheDisplayMode) {
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "800", "480"}));
    ASSERT_TRUE(client->wait_for_size(window, 800, 599, 3s));  // the window's own size from here on
    int presses = 0;
    // A second after the last press: the mode cycles through four full-screen
    // modes and the window.
    const auto in_step = [&] {
        std::this_thread::sleep_for(1s);
        const auto g = client->geometry(window);
        const Geometry expected = presses % 5 != 0 ? Geometry{0, 0, 1280, 1024} : Geometry{0, 0, 800, 599};
        return g && g->width == expected.width && g->height == expected.height;
    };
    for (const int burst : {16, 17, 19, 20, 23}) {
        std::vector<std::string> keys{"--delay", "0"};
        keys.insert(keys.end(), burst, "alt+Return");
        ASSERT_TRUE(key(keys));
        presses += burst;
        EXPECT_TRUE(in_step()) << "after a burst of " << burst << ", " << presses << " presses in all";
    }
    for (int slow = 0; slow < 5; ++slow) {
        ASSERT_TRUE(key({"alt+Return"}));
        ++presses;
        std::this_thread::sleep_for(600ms);
    }
    EXPECT_TRUE(in_step()) << "after five slow presses, " << presses << " presses in all";
    EXPECT_TRUE(program->running());
}

// Pause held down for a while (the keyboard repeats it) pauses once: the next
// key only ends the pause. Pressed twice, quickly, it pauses and ends the
// pause. A held typed key repeats.
TEST_F(OutsideEventsTest, HeldPauseActsOnceAndAHeldDigitRepeats) {
    const auto prompt = screen_after_start_up();
    const auto one_seven = screen_after_typing("7");
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(prompt, 10s));
    // Keys through the server's keyboard, which repeats them, go where the pointer is.
    ASSERT_TRUE(xdotool(server.display_name(), {"mousemove", "320", "240"}));
    for (const int held_ms : {300, 740, 780, 1200}) {
        ASSERT_TRUE(xdotool(server.display_name(), {"keydown", "Pause", "sleep", std::to_string(held_ms / 1000.0),
                                                    "keyup", "Pause"}));
        ASSERT_TRUE(xdotool(server.display_name(), {"key", "7"}));  // only ends the pause
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(wait_for_picture(prompt, 1s)) << "Pause held " << held_ms << " ms: the 7 went to the program";
        ASSERT_TRUE(xdotool(server.display_name(), {"key", "BackSpace"}));
    }
    // Pressed twice as fast as keys come, Pause is two presses: paused, then not.
    ASSERT_TRUE(key({"--delay", "0", "Pause", "Pause"}));
    ASSERT_TRUE(xdotool(server.display_name(), {"key", "7"}));
    EXPECT_TRUE(wait_for_picture(one_seven, 2s)) << "Pause twice: the 7 did not reach the program";
    ASSERT_TRUE(xdotool(server.display_name(), {"key", "BackSpace"}));
    ASSERT_TRUE(wait_for_picture(prompt, 2s));

    ASSERT_TRUE(xdotool(server.display_name(), {"keydown", "7", "sleep", "1", "keyup", "7"}));
    std::this_thread::sleep_for(300ms);
    const auto shot = client->screenshot(window);
    EXPECT_NE(differing_pixels(shot, prompt), 0u) << "no 7 at all";
    EXPECT_NE(differing_pixels(shot, one_seven), 0u) << "one 7: the held key did not repeat";
}
