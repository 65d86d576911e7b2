#include <GL/glx.h>
#include <X11/keysym.h>

// Xlib names its key-press event type KeyPress, as the runtime names a key press.
constexpr int x_key_press_event = KeyPress;
#undef KeyPress

#include "key_listener.h"
#include "start_up.h"

namespace platform::desktop {

std::optional<KeyPress> lock_or_control_key(unsigned long keysym, unsigned int state) {
    KeyPress press;
    press.shift = (state & ShiftMask) != 0;
    press.ctrl = (state & ControlMask) != 0;
    press.alt = (state & Mod1Mask) != 0;
    switch (keysym) {
        // A keyboard gives Ctrl+Pause as Break; a synthetic press may give Pause with Ctrl held.
        case XK_Pause: press.kind = press.ctrl ? KeyKind::break_key : KeyKind::pause; break;
        case XK_Break: press.kind = KeyKind::break_key; press.ctrl = true; break;
        case XK_Scroll_Lock: press.kind = KeyKind::scroll_lock; break;
        case XK_Num_Lock: press.kind = KeyKind::num_lock; break;
        default: return std::nullopt;
    }
    return press;
}

bool KeyListener::start(std::function<void()> heard) {
    Display* display = XOpenDisplay(DisplayString(glXGetCurrentDisplay()));
    if (!display) return false;
    heard_key_ = std::move(heard);
    XSelectInput(display, glXGetCurrentDrawable(), KeyPressMask);
    XFlush(display);
    display_ = display;
    start_named_thread("key listener", [this] { listen(); });
    return true;
}

void KeyListener::listen() {
    auto* display = static_cast<Display*>(display_);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != x_key_press_event) continue;
        const auto press = lock_or_control_key(XLookupKeysym(&event.xkey, 0), event.xkey.state);
        if (!press) continue;
        {
            std::lock_guard lock(mutex_);
            heard_.push_back(*press);
        }
        heard_key_();
    }
}

std::optional<KeyPress> KeyListener::next() {
    std::lock_guard lock(mutex_);
    if (heard_.empty()) return std::nullopt;
    const KeyPress press = heard_.front();
    heard_.pop_front();
    return press;
}

}  // namespace platform::desktop
