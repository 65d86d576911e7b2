// What the end-to-end tests need around the program: an X server of their own,
// the program as a child process, and a look at its window through Xlib.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen_page.h"

namespace e2e {

using namespace std::chrono_literals;

// A child process with its standard output and error kept in files.
class Child {
public:
    // Starts the program with the environment given (NAME=value entries) on top of ours,
    // less the variables named in unset.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::vector<std::string>& unset = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit code once the process has ended within the time; nothing if it
    // is still running (or ended by a signal: then -signal).
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);
    bool running();
    void kill();
    std::string out() const;
    std::string err() const;
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    std::optional<int> status_;
    std::string out_path_, err_path_;
};

// An Xvfb of the test's own on a free display number.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    std::string display_name() const { return std::string(":").append(std::to_string(number_)); }
    bool ok() const { return number_ >= 0; }

private:
    int pid_ = -1;
    int number_ = -1;
};

struct Geometry {
    int x, y, width, height;
};

// A client connection to the test's X server.
class XClient {
public:
    explicit XClient(const std::string& display_name);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // The first top-level window with a name, waiting up to the timeout; 0 if none.
    unsigned long wait_for_window(std::chrono::milliseconds timeout);
    std::string title(unsigned long window);
    bool exists(unsigned long window);
    std::optional<Geometry> geometry(unsigned long window);
    // Waits until the window has the size; the last size seen otherwise.
    bool wait_for_size(unsigned long window, int width, int height, std::chrono::milliseconds timeout);
    bool wait_for_title(unsigned long window, const std::string& title, std::chrono::milliseconds timeout);
    void move(unsigned long window, int x, int y);
    // The window's pixels as 0xRRGGBB, row by row; empty if the window cannot be read.
    std::vector<std::uint32_t> screenshot(unsigned long window);
    // Puts a window of its own over the area for a while, then removes it.
    void cover(int x, int y, int width, int height, std::chrono::milliseconds duration);
    // What a window manager sends when the close button is clicked.
    void send_close(unsigned long window);

private:
    void* display_;
};

// The program on an X server of its own, in its window.
struct ProgramInWindow {
    // Starts the program and waits for its window, places it at the top left as
    // a window manager would (Xvfb has none) and waits until it has the 640 x 480
    // size of the program's screen; false if it did not come up so.
    bool open(const std::string& path);
    // The keys, in order, with xdotool's pause between two of them (its default 12 ms).
    bool key(const std::vector<std::string>& keys, int delay_ms = 12);

    XServer server;
    std::optional<XClient> client;
    std::optional<Child> program;
    unsigned long window = 0;
};

// A screen page as the window shows it: 0xRRGGBB pixels, row by row.
std::vector<std::uint32_t> rgb_pixels(const platform::ScreenPage& page);
// How many pixels of two pictures differ (every one when the sizes differ).
std::size_t differing_pixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

// Runs xdotool against the display (its "focused window of 1" noise discarded).
bool xdotool(const std::string& display_name, const std::vector<std::string>& args);

}  // namespace e2e
