// What the end-to-end tests share: the program in a window on an X server of
// the test's own, with keys, pictures and its output, and the boxes it shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "dialog_box.h"
#include "harness.h"
#include "x_session.h"

namespace e2e {

inline const std::string program_title = "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING";

// The screen after the keys are typed at the first prompt, from an in-process
// run on the virtual clock, as 0xRRGGBB pixels.
inline std::vector<std::uint32_t> screen_after_typing(const std::string& keys) {
    testing_support::HeadlessRun run;
    run.type(keys);
    std::vector<std::uint32_t> pixels;
    run.host.actions.push_back({5000, [&pixels](platform::Runtime& rt) {
                                    pixels = rgb_pixels(rt.screen);
                                    platform::request_stop(rt);
                                }});
    run.run();
    return pixels;
}

// The screen as the routine leaves it after start-up.
inline std::vector<std::uint32_t> screen_after_start_up() { return screen_after_typing(""); }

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

    // Waits until the window's picture shows what is asked for.
    bool wait_until_shown(const std::function<bool(const std::vector<std::uint32_t>&)>& shown,
                          std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!shown(client->screenshot(window))) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }
    // Waits until the window shows the picture, pixel for pixel.
    bool wait_for_picture(const std::vector<std::uint32_t>& expected, std::chrono::milliseconds timeout,
                          std::size_t* last_difference = nullptr) {
        return wait_until_shown(
            [&](const std::vector<std::uint32_t>& shot) {
                const std::size_t d = differing_pixels(shot, expected);
                if (last_difference) *last_difference = d;
                return d == 0;
            },
            timeout);
    }

    XServer server;
    std::optional<XClient> client;
    std::optional<Child> program;
    unsigned long window = 0;
};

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
    // A fatal box: its OK ends the process with 0, and the program never goes on.
    void ok_ends_the_process_with_zero() {
        click(box.buttons()[0]);
        EXPECT_EQ(program->wait_exit(5s), 0);
        EXPECT_EQ(program->out().find("went on"), std::string::npos);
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

}  // namespace e2e
