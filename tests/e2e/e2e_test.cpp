// The program in a real window on Xvfb: its title and size, its picture, the
// close button, the error box, the runtime's own keys and the exit codes.
#include <gtest/gtest.h>

#include <thread>

#include "errors.h"
#include "window_fixtures.h"

using namespace e2e;

// Waits up to 5 s each for the title, for 640 x 480, and for the window's picture to match the one
// screen_after_start_up gives; on failure the count of differing pixels is printed.
TEST_F(WindowTest, TitledSizedAndShowingTheScreenPixelForPixel) {
    const auto expected = screen_after_start_up();
    start(WINDING_SCHEME_PATH);
    EXPECT_TRUE(client->wait_for_title(window, program_title, 5s)) << client->title(window);
    EXPECT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    std::size_t differing = 0;
    EXPECT_TRUE(wait_for_picture(expected, 5s, &differing)) << differing << " pixels differ";
}

// The picture must come back after another window covers part of it for 200 ms, and again after a
// resize to 800 wide and back to 640 x 480.
TEST_F(WindowTest, PictureStaysRightAfterBeingCoveredAndResized) {
    const auto expected = screen_after_start_up();
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(expected, 10s));
    client->cover(100, 100, 300, 200, 200ms);
    EXPECT_TRUE(wait_for_picture(expected, 2s)) << "after being uncovered";
    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "800", "480"}));
    // The window keeps its aspect, so 800 x 480 is answered with 800 x 599: the height follows the
    // width.
    ASSERT_TRUE(client->wait_for_size(window, 800, 599, 3s));
    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "640", "480"}));
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 3s));
    EXPECT_TRUE(wait_for_picture(expected, 2s)) << "after a resize back to 640 x 480";
}

// The late_title scenario sets the title only after the first frame is shown, so the title reaches
// a window that already exists.
TEST_F(WindowTest, TitleSetOnceTheWindowExistsIsApplied) {
    start_scenario("late_title");
    EXPECT_TRUE(client->wait_for_title(window, program_title, 5s)) << client->title(window);
}

// When the height is the side changed, the width follows: 800 x 700 becomes 933 x 700, since 700 ×
// 4 / 3 is 933.33 with the fraction dropped.
TEST_F(WindowTest, AspectRuleAfterTheUserResizes) {
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "800", "480"}));
    EXPECT_TRUE(client->wait_for_size(window, 800, 599, 3s));
    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "800", "700"}));
    EXPECT_TRUE(client->wait_for_size(window, 933, 700, 3s));
}

TEST_F(WindowTest, CloseButtonEndsTheProgramWithExitCodeZero) {
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    client->send_close(window);
    EXPECT_EQ(program->wait_exit(5s), 0);
}

// The busy scenario spends 1500 ms in one statement. At 700 ms the close has not yet been served,
// so the process and window remain. "statement done" is never printed, so the stop takes effect at
// the statement's end.
TEST_F(WindowTest, WindowStaysUntilTheProgramHasStopped) {
    start_scenario("busy");
    ASSERT_TRUE(wait_for_output("ready"));
    client->send_close(window);
    std::this_thread::sleep_for(700ms);  // the routine is still in its long statement
    EXPECT_TRUE(program->running());
    EXPECT_TRUE(client->exists(window));
    EXPECT_EQ(program->wait_exit(5s), 0);
    EXPECT_EQ(program->out().find("statement done"), std::string::npos);
}

// The delay before the close grows by 37 ms each round, from 0 to 185 ms, so the close lands at
// different points of the drawing loop. Standard error must stay empty every time.
TEST_F(WindowTest, EndingTheProcessNeverCrashesOrHangs) {
    // Closed again and again while the routine draws flat out.
    for (int round = 0; round < 6; ++round) {
        start_scenario("draw");
        ASSERT_TRUE(wait_for_output("ready"));
        std::this_thread::sleep_for(std::chrono::milliseconds(37 * round));
        client->send_close(window);
        EXPECT_EQ(program->wait_exit(5s), 0) << "round " << round << ": " << program->err();
        EXPECT_EQ(program->err(), "");
    }
}

TEST_F(WindowTest, NormalEndAfterTheEndPromptGivesExitCodeZero) {
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(screen_after_start_up(), 10s));
    // Enters the three machine data answers, each ended by Return.
    type("12\r2\r5\r");
    // "+" halves the step delay at each drawing step, and at the end it is the
    // key that leaves the scheme and then the key after the end prompt.
    std::optional<int> code;
    // Up to 200 rounds of four "+" keys, each followed by a 100 ms look for the exit.
    for (int i = 0; i < 200 && !code; ++i) {
        type("++++");
        code = program->wait_exit(100ms);
    }
    EXPECT_EQ(code, 0);
}

TEST_F(WindowTest, CtrlBreakEndsTheProgramWithExitCodeZero) {
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    key({"ctrl+Pause"});
    EXPECT_EQ(program->wait_exit(5s), 0);
}

// The 7 only ends the pause, so the prompt's picture is unchanged. The 3 that follows reaches the
// program and changes the picture.
TEST_F(WindowTest, PauseHoldsTheProgramAndTheNextKeyOnlyEndsIt) {
    const auto prompt = screen_after_start_up();
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(prompt, 10s));
    key({"Pause"});
    std::this_thread::sleep_for(200ms);
    type("7");  // ends the pause and goes nowhere else
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(wait_for_picture(prompt, 1s));
    type("3");
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(wait_for_picture(prompt, 1s)) << "the 3 is echoed";
}

// The first Alt+Enter gives 1280 x 1024. After three more the width is still 1280, and the fifth
// press brings back 640 x 480.
TEST_F(WindowTest, AltEnterCyclesThroughFullScreenAndBack) {
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    key({"alt+Return"});
    EXPECT_TRUE(client->wait_for_size(window, 1280, 1024, 3s));
    key({"alt+Return", "alt+Return", "alt+Return"});
    std::this_thread::sleep_for(300ms);
    const auto g = client->geometry(window);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 1280);  // still full screen, aspect kept and smoothed
    key({"alt+Return"});
    EXPECT_TRUE(client->wait_for_size(window, 640, 480, 3s));
}

TEST_F(CriticalErrorBoxTest, OkEndsTheProcessWithExitCodeZero) {
    open_box("critical");
    std::this_thread::sleep_for(200ms);
    // Still running 200 ms after the box opened: the process waits for the answer.
    EXPECT_TRUE(program->running());
    ok_ends_the_process_with_zero();
}

// Letters and Escape typed while the box is open leave it shown. After Yes the scenario reports 0
// keys waiting, so none of them were queued for the program.
TEST_F(ErrorBoxTest, YesGoesOnAndKeysTypedMeanwhileNeverReachTheProgram) {
    type("abc");
    key({"Escape"});  // does nothing
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(box_shown());
    key({"y"});
    EXPECT_TRUE(wait_for_output("continued with 0 keys"));
    EXPECT_FALSE(box_shown());
    EXPECT_TRUE(program->running());
}

TEST_F(ErrorBoxTest, NoEndsTheProgramWithExitCodeZero) {
    key({"n"});
    EXPECT_EQ(program->wait_exit(5s), 0);
    EXPECT_EQ(program->out().find("continued"), std::string::npos);
}

// Tab moves to No and Return chooses it, so the process ends.
TEST_F(ErrorBoxTest, TabAndEnterChooseNo) {
    key({"Tab", "Return"});
    EXPECT_EQ(program->wait_exit(5s), 0);
}

// Right and then Left come back to Yes, and space chooses it.
TEST_F(ErrorBoxTest, RightLeftAndSpaceChooseYes) {
    key({"Right", "Left", "space"});
    EXPECT_TRUE(wait_for_output("continued with 0 keys"));
}

TEST_F(ErrorBoxTest, MouseClickOnYes) {
    click(box.buttons()[0]);
    EXPECT_TRUE(wait_for_output("continued with 0 keys"));
}

TEST_F(ErrorBoxTest, MouseClickOnNo) {
    click(box.buttons()[1]);
    EXPECT_EQ(program->wait_exit(5s), 0);
}

// A close sent while the box is open leaves both the process and the window in place; it is served
// only once the box is answered.
TEST_F(ErrorBoxTest, CloseWhileTheBoxIsOpenIsServedAfterTheAnswer) {
    client->send_close(window);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program->running());
    EXPECT_TRUE(client->exists(window));
    EXPECT_TRUE(box_shown());
    key({"y"});
    EXPECT_EQ(program->wait_exit(5s), 0);
}

TEST(NoDisplayTest, ExitCodeOneAfterFreeglutsMessage) {
    // Starts the program with DISPLAY removed from its environment, so freeglut cannot open a
    // display and the process exits with 1.
    Child program({WINDING_SCHEME_PATH}, {}, {"DISPLAY"});
    EXPECT_EQ(program.wait_exit(10s), 1);
    EXPECT_NE(program.err().find("freeglut"), std::string::npos) << program.err();
    EXPECT_NE(program.err().find("failed to open display"), std::string::npos) << program.err();
}
