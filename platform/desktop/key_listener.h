// Pause, Break, Scroll Lock and Num Lock, which freeglut does not report: a
// display connection of our own, on a thread of its own, hears every key press
// on the program's window and passes these four on to the window thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "key_events.h"

namespace platform::desktop {

class KeyListener {
public:
    // Starts listening to key presses on the window of the current OpenGL
    // context (freeglut's); heard runs on the listener's thread after each key
    // it keeps. False when no connection could be made.
    bool start(std::function<void()> heard);
    // Window thread: the next key heard, if any.
    std::optional<KeyPress> next();

private:
    void listen();

    void* display_ = nullptr;  // the listener's own Xlib connection
    std::function<void()> heard_key_;
    std::mutex mutex_;
    std::deque<KeyPress> heard_;
};

// The runtime's key for an X key press (keysym and modifier state), if it is one of the four.
std::optional<KeyPress> lock_or_control_key(unsigned long keysym, unsigned int state);

}  // namespace platform::desktop
