// The program in a real window on Xvfb: its title and size, its picture, the
// close button, the error box, the runtime's own keys and the exit codes.
#include <gtest/gtest.h>

#include <thread>

#include "dialog_box.h"
#include "errors.h"
#include "harness.h"
#include "x_session.h"

using namespace e2e;

namespace {

const std::string program_title = "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING";

// The screen as the routine leaves it after start-up, from an in-process run
// on the virtual clock, as 0xRRGGBB pixels.
std::vector<std::uint32_t> screen_after_start_up() {
    testing_support::HeadlessRun run;
    std::vector<std::uint32_t> pixels;
    run.host.actions.push_back({5000, [&pixels](platform::Runtime& rt) {
                                    pixels = rgb_pixels(rt.screen);
                                    platform::request_stop(rt);
                                }});
    run.run();
    return pixels;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << "Xvfb did not start";
        client.emplace(server.display_name());
    }

    // Starts a program and waits for its window, placed at the top left as a
    // window manager would place it (Xvfb has none).
    void start(const std::string& path, const std::vector<std::string>& env = {}) {
        std::vector<std::string> environment = env;
        environment.push_back("DISPLAY=" + server.display_name());
        program.emplace(std::vector<std::string>{path}, environment);
        window = client->wait_for_window(15s);
        ASSERT_NE(window, 0u) << program->err();
        client->move(window, 0, 0);
    }
    void start_scenario(const std::string& scenario) { start(E2E_PROGRAM_PATH, {"E2E_SCENARIO=" + scenario}); }

    bool key(const std::vector<std::string>& keys) {
        std::vector<std::string> args{"key", "--window", std::to_string(window)};
        args.insert(args.end(), keys.begin(), keys.end());
        return xdotool(server.display_name(), args);
    }
    bool type(const std::string& text) {
        return xdotool(server.display_name(), {"type", "--window", std::to_string(window), text});
    }

    // Waits until the program has written the line on its standard output.
    bool wait_for_output(const std::string& line, std::chrono::milliseconds timeout = 10s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (program->out().find(line + "\n") == std::string::npos) {
            if (std::chrono::steady_clock::now() >= until || !program->running()) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // Waits until the window shows the picture (few pixels may differ at most).
    bool wait_for_picture(const std::vector<std::uint32_t>& expected, std::chrono::milliseconds timeout,
                          std::size_t* last_difference = nullptr) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t d = differing_pixels(client->screenshot(window), expected);
            if (last_difference) *last_difference = d;
            if (d == 0) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(50ms);
        }
    }

    XServer server;
    std::optional<XClient> client;
    std::optional<Child> program;
    unsigned long window = 0;
};

}  // namespace

TEST_F(WindowTest, TitledSizedAndShowingTheScreenPixelForPixel) {
    const auto expected = screen_after_start_up();
    start(WINDING_SCHEME_PATH);
    EXPECT_TRUE(client->wait_for_title(window, program_title, 5s)) << client->title(window);
    EXPECT_TRUE(client->wait_for_size(window, 640, 480, 5s));
    std::size_t differing = 0;
    EXPECT_TRUE(wait_for_picture(expected, 5s, &differing)) << differing << " pixels differ";
}

TEST_F(WindowTest, PictureStaysRightAfterBeingCoveredAndResized) {
    const auto expected = screen_after_start_up();
    start(WINDING_SCHEME_PATH);
    ASSERT_TRUE(wait_for_picture(expected, 10s));
    client->cover(100, 100, 300, 200, 200ms);
    EXPECT_TRUE(wait_for_picture(expected, 2s)) << "after being uncovered";
    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "800", "480"}));
    ASSERT_TRUE(client->wait_for_size(window, 800, 599, 3s));
    ASSERT_TRUE(xdotool(server.display_name(), {"windowsize", std::to_string(window), "640", "480"}));
    ASSERT_TRUE(client->wait_for_size(window, 640, 480, 3s));
    EXPECT_TRUE(wait_for_picture(expected, 2s)) << "after a resize back to 640 x 480";
}

TEST_F(WindowTest, TitleSetOnceTheWindowExistsIsApplied) {
    start_scenario("late_title");
    EXPECT_TRUE(client->wait_for_title(window, program_title, 5s)) << client->title(window);
}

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
    type("12\r2\r5\r");
    // "+" halves the step delay at each drawing step, and at the end it is the
    // key that leaves the scheme and then the key after the end prompt.
    std::optional<int> code;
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

// A program that shows a box; where the box sits in the 640 x 480 window: centred.
class BoxTest : public WindowTest {
protected:
    BoxTest(platform::DialogKind kind, const char* caption, const char* text) : box(kind, caption, text) {}

    void open_box(const std::string& scenario) {
        start_scenario(scenario);
        ASSERT_TRUE(client->wait_for_size(window, 640, 480, 5s));
        ASSERT_TRUE(wait_for_output("ready"));
        ASSERT_TRUE(wait_for_box()) << "no box";
    }

    platform::DialogBox box;
    int box_left() const { return (640 - box.width()) / 2; }
    int box_top() const { return (480 - box.height()) / 2; }

    bool box_shown() {
        const auto shot = client->screenshot(window);
        if (shot.size() != 640u * 480u) return false;
        // The caption bar's colour just inside the box's top left corner, and
        // the box's own frame just outside it.
        const auto at = [&](int x, int y) { return shot[static_cast<std::size_t>(y) * 640 + x]; };
        return at(box_left() + 2, box_top() + 4) == 0x000080u && at(box_left(), box_top()) == 0x404040u;
    }
    bool wait_for_box(std::chrono::milliseconds timeout = 5s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!box_shown()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    void click(const platform::DialogButton& b) {
        const std::string x = std::to_string(box_left() + b.left + b.width / 2);
        const std::string y = std::to_string(box_top() + b.top + b.height / 2);
        xdotool(server.display_name(), {"mousemove", x, y, "click", "1"});
    }
};

class ErrorBoxTest : public BoxTest {
protected:
    ErrorBoxTest()
        : BoxTest(platform::DialogKind::yes_no, "Unhandled Error #5", "Line:208\nIllegal function call\nContinue?") {}
    void SetUp() override {
        BoxTest::SetUp();
        open_box("error");
    }
};

class CriticalErrorBoxTest : public BoxTest {
protected:
    CriticalErrorBoxTest() : BoxTest(platform::DialogKind::ok, "Critical Error", "Division by zero") {}
};

TEST_F(CriticalErrorBoxTest, OkEndsTheProcessWithExitCodeZero) {
    open_box("critical");
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(program->running());
    click(box.buttons()[0]);
    EXPECT_EQ(program->wait_exit(5s), 0);
    EXPECT_EQ(program->out().find("went on"), std::string::npos);
}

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

TEST_F(ErrorBoxTest, TabAndEnterChooseNo) {
    key({"Tab", "Return"});
    EXPECT_EQ(program->wait_exit(5s), 0);
}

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
    Child program({WINDING_SCHEME_PATH}, {}, {"DISPLAY"});
    EXPECT_EQ(program.wait_exit(10s), 1);
    EXPECT_NE(program.err().find("freeglut"), std::string::npos) << program.err();
    EXPECT_NE(program.err().find("failed to open display"), std::string::npos) << program.err();
}
