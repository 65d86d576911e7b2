// The key listener's thread: every key press of the window, as its own display
// connection hears it, turned into the runtime's KeyPress in the order pressed.
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

// Xlib names its key-press event type KeyPress, as the runtime names a key press.
constexpr int x_key_press_event = KeyPress;
#undef KeyPress

#include "key_feed.h"
#include "key_listener.h"
#include "start_up.h"

namespace platform::desktop {

namespace {

// Pause, Break, Scroll Lock and Num Lock, which the runtime serves itself.
std::optional<KeyPress> lock_or_control_key(unsigned long keysym, Modifiers held) {
    KeyPress press{KeyKind::character, 0, held.shift, held.ctrl, held.alt};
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

// The runtime's key for a keysym of a key without a character.
std::optional<SpecialKey> special_key_of(unsigned long keysym) {
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return static_cast<SpecialKey>(static_cast<int>(SpecialKey::f1) + static_cast<int>(keysym - XK_F1));
    switch (keysym) {
        case XK_KP_Left: case XK_Left: return SpecialKey::left;
        case XK_KP_Right: case XK_Right: return SpecialKey::right;
        case XK_KP_Up: case XK_Up: return SpecialKey::up;
        case XK_KP_Down: case XK_Down: return SpecialKey::down;
        case XK_KP_Prior: case XK_Prior: return SpecialKey::page_up;
        case XK_KP_Next: case XK_Next: return SpecialKey::page_down;
        case XK_KP_Home: case XK_Home: return SpecialKey::home;
        case XK_KP_End: case XK_End: return SpecialKey::end;
        case XK_KP_Insert: case XK_Insert: return SpecialKey::insert;
        case XK_KP_Begin: return SpecialKey::keypad_centre;
        case XK_KP_Delete: return SpecialKey::delete_key;
        case XK_Shift_L: case XK_Shift_R: return SpecialKey::shift;
        case XK_Control_L: case XK_Control_R: return SpecialKey::ctrl;
        case XK_Alt_L: case XK_Alt_R: return SpecialKey::alt;
        case XK_Meta_L: case XK_Super_L: case XK_Meta_R: case XK_Super_R: return SpecialKey::super;
        default: return std::nullopt;
    }
}

// A release followed at once by a press of the same key at the same time is
// the keyboard repeating a key held down, where the server does not report
// repeats as presses alone.
bool followed_by_its_repeat(Display* display, const XKeyEvent& release) {
    // Keys sent by another client (with no time of their own) never repeat.
    if (release.send_event || XEventsQueued(display, QueuedAfterReading) == 0) return false;
    XEvent next;
    XPeekEvent(display, &next);
    return next.type == x_key_press_event && next.xkey.keycode == release.keycode && next.xkey.time == release.time;
}

}  // namespace

std::optional<KeyPress> key_press_of(unsigned long base_keysym, unsigned long keysym, const char* text,
                                     int text_length, unsigned int state, bool repeat) {
    const Modifiers held{(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0};
    std::optional<KeyPress> press = lock_or_control_key(base_keysym, held);
    if (!press && text_length > 0) press = typed_key(static_cast<unsigned char>(text[0]), held);
    if (!press) {
        const auto special = special_key_of(keysym);
        if (!special) return std::nullopt;
        press = special_key(*special, held);
    }
    press->repeat = repeat;
    return press;
}

KeyListener::Start KeyListener::start(std::function<void()> heard) {
    Display* display = XOpenDisplay(DisplayString(glXGetCurrentDisplay()));
    if (!display) return Start::no_connection;
    heard_key_ = std::move(heard);
    XSelectInput(display, glXGetCurrentDrawable(), KeyPressMask | KeyReleaseMask | FocusChangeMask);
    XkbSetDetectableAutoRepeat(display, True, nullptr);  // repeats as presses alone, where the server can
    XFlush(display);
    display_ = display;
    if (start_named_thread("key listener", small_stack_bytes, [this] { listen(); })) return Start::listening;
    XCloseDisplay(display);
    display_ = nullptr;
    return Start::no_thread;
}

void KeyListener::listen() {
    auto* display = static_cast<Display*>(display_);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);  // the keys' characters changed
            continue;
        }
        if (event.type == FocusOut) held_.release_all();  // releases go elsewhere now
        if (event.type == KeyRelease && !followed_by_its_repeat(display, event.xkey))
            held_.release(static_cast<int>(event.xkey.keycode));
        if (event.type != x_key_press_event) continue;
        const bool repeat = held_.press(static_cast<int>(event.xkey.keycode));
        char text[32];
        KeySym keysym = NoSymbol;
        const int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
        const auto press =
            key_press_of(XLookupKeysym(&event.xkey, 0), keysym, text, length, event.xkey.state, repeat);
        if (!press) continue;
        std::list<KeyPress> entry{*press};
        {
            std::lock_guard lock(mutex_);
            heard_.splice(heard_.end(), entry);
        }
        heard_key_();
    }
}

std::optional<KeyPress> KeyListener::next() {
    std::list<KeyPress> taken;
    {
        std::lock_guard lock(mutex_);
        if (heard_.empty()) return std::nullopt;
        taken.splice(taken.end(), heard_, heard_.begin());
    }
    return taken.front();
}

}  // namespace platform::desktop
