// Every key press on the program's window, in the order pressed: a display
// connection of our own, on a thread of its own, hears them (X lets several
// clients hear the key presses of one window) and turns each into the
// runtime's KeyPress. freeglut reports neither Pause, Break nor Scroll Lock,
// and keys heard on two connections could not be put back in order, so the
// window's keys all come from here while the listener runs. It hears the
// releases as well, to tell the keyboard's automatic repeats from presses.
#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <optional>

#include "held_keys.h"
#include "key_events.h"

namespace platform::desktop {

class KeyListener {
public:
    enum class Start { listening, no_connection, no_thread };
    // Starts listening to key presses on the window of the current OpenGL
    // context (freeglut's); heard runs on the listener's thread after each key
    // it keeps.
    Start start(std::function<void()> heard);
    // Window thread: the next key heard, if any.
    std::optional<KeyPress> next();

private:
    void listen();

    void* display_ = nullptr;  // the listener's own Xlib connection
    std::function<void()> heard_key_;
    HeldKeys held_;  // by key code; the listener's thread only
    // Keys heard and not yet taken. Each key's entry is made before the lock
    // is taken: memory running out raises a box, which the window thread can
    // only show if it never waits for this lock meanwhile.
    std::mutex mutex_;
    std::list<KeyPress> heard_;
};

// The runtime's key for an X key press: its keysym without modifiers, the
// keysym and text the keyboard layout gives with them, the modifier state
// (Shift, Ctrl and Alt count; Caps Lock does not) and whether the key was held
// down already. Nothing for a key the runtime does not know.
std::optional<KeyPress> key_press_of(unsigned long base_keysym, unsigned long keysym, const char* text,
                                     int text_length, unsigned int state, bool repeat);

}  // namespace platform::desktop
