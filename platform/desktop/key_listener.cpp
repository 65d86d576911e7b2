// The key listener's thread: every key press of the window, as its own display
// connection hears it, turned into the runtime's KeyPress in the order pressed.
#include <GL/freeglut.h>
#include <GL/glx.h>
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

// The window library's number of a key without a character, as it reports
// the keysym; -1 for a key it does not report.
int special_key_number(unsigned long keysym) {
    if (keysym >= XK_F1 && keysym <= XK_F12) return GLUT_KEY_F1 + static_cast<int>(keysym - XK_F1);
    switch (keysym) {
        case XK_KP_Left: case XK_Left: return GLUT_KEY_LEFT;
        case XK_KP_Right: case XK_Right: return GLUT_KEY_RIGHT;
        case XK_KP_Up: case XK_Up: return GLUT_KEY_UP;
        case XK_KP_Down: case XK_Down: return GLUT_KEY_DOWN;
        case XK_KP_Prior: case XK_Prior: return GLUT_KEY_PAGE_UP;
        case XK_KP_Next: case XK_Next: return GLUT_KEY_PAGE_DOWN;
        case XK_KP_Home: case XK_Home: return GLUT_KEY_HOME;
        case XK_KP_End: case XK_End: return GLUT_KEY_END;
        case XK_KP_Insert: case XK_Insert: return GLUT_KEY_INSERT;
        case XK_KP_Begin: return GLUT_KEY_BEGIN;
        case XK_KP_Delete: return GLUT_KEY_DELETE;
        case XK_Shift_L: return GLUT_KEY_SHIFT_L;
        case XK_Shift_R: return GLUT_KEY_SHIFT_R;
        case XK_Control_L: return GLUT_KEY_CTRL_L;
        case XK_Control_R: return GLUT_KEY_CTRL_R;
        case XK_Alt_L: return GLUT_KEY_ALT_L;
        case XK_Alt_R: return GLUT_KEY_ALT_R;
        case XK_Meta_L: case XK_Super_L: return GLUT_KEY_SUPER_L;
        case XK_Meta_R: case XK_Super_R: return GLUT_KEY_SUPER_R;
        default: return -1;
    }
}

}  // namespace

std::optional<KeyPress> key_press_of(unsigned long base_keysym, unsigned long keysym, const char* text,
                                     int text_length, unsigned int state) {
    const Modifiers held{(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0};
    if (auto press = lock_or_control_key(base_keysym, held)) return press;
    if (text_length > 0) return typed_key(static_cast<unsigned char>(text[0]), held);
    const int special = special_key_number(keysym);
    if (special < 0) return std::nullopt;
    return special_key(special, held);
}

KeyListener::Start KeyListener::start(std::function<void()> heard) {
    Display* display = XOpenDisplay(DisplayString(glXGetCurrentDisplay()));
    if (!display) return Start::no_connection;
    heard_key_ = std::move(heard);
    XSelectInput(display, glXGetCurrentDrawable(), KeyPressMask);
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
        if (event.type != x_key_press_event) continue;
        char text[32];
        KeySym keysym = NoSymbol;
        const int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
        const auto press = key_press_of(XLookupKeysym(&event.xkey, 0), keysym, text, length, event.xkey.state);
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
