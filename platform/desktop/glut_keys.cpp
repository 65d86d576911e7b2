/*
 * Turns freeglut's keyboard reports into the runtime's keys and modifiers. For a press, the
 * modifiers come from glutGetModifiers together with the X server's modifier state, which is read
 * at that moment through the current GLX display. hear_repeats_as_presses is called once, on
 * freeglut's connection.
 */
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#undef KeyPress  // Xlib's event type; the runtime's key press is meant below

#include "glut_keys.h"

namespace platform::desktop {

std::optional<SpecialKey> special_key_of_glut(int key) {
    // The F keys map in order: GLUT_KEY_F3 gives the value of SpecialKey::f1 plus 2.
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12)
        return static_cast<SpecialKey>(static_cast<int>(SpecialKey::f1) + key - GLUT_KEY_F1);
    switch (key) {
        case GLUT_KEY_HOME: return SpecialKey::home;
        case GLUT_KEY_UP: return SpecialKey::up;
        case GLUT_KEY_PAGE_UP: return SpecialKey::page_up;
        case GLUT_KEY_LEFT: return SpecialKey::left;
        case GLUT_KEY_BEGIN: return SpecialKey::keypad_centre;
        case GLUT_KEY_RIGHT: return SpecialKey::right;
        case GLUT_KEY_END: return SpecialKey::end;
        case GLUT_KEY_DOWN: return SpecialKey::down;
        case GLUT_KEY_PAGE_DOWN: return SpecialKey::page_down;
        case GLUT_KEY_INSERT: return SpecialKey::insert;
        case GLUT_KEY_DELETE: return SpecialKey::delete_key;
        case GLUT_KEY_SHIFT_L: case GLUT_KEY_SHIFT_R: return SpecialKey::shift;
        case GLUT_KEY_CTRL_L: case GLUT_KEY_CTRL_R: return SpecialKey::ctrl;
        case GLUT_KEY_ALT_L: case GLUT_KEY_ALT_R: return SpecialKey::alt;
        case GLUT_KEY_SUPER_L: case GLUT_KEY_SUPER_R: return SpecialKey::super;
        case GLUT_KEY_NUM_LOCK: return SpecialKey::num_lock;
        default: return std::nullopt;
    }
}

Modifiers modifiers_of_glut(int glut_modifiers, unsigned int x_state) {
    const bool caps_lock = (x_state & LockMask) != 0;
    // With Caps Lock on and no Shift key held, freeglut reports Shift but ShiftMask is clear, so
    // shift is false. If a Shift key is also held, shift is true.
    const bool shift = (glut_modifiers & GLUT_ACTIVE_SHIFT) != 0 && (!caps_lock || (x_state & ShiftMask) != 0);
    return {shift, (glut_modifiers & GLUT_ACTIVE_CTRL) != 0, (glut_modifiers & GLUT_ACTIVE_ALT) != 0};
}

Modifiers modifiers_of_glut_press() {
    Display* display = glXGetCurrentDisplay();
    Window root = None, child = None;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned int state = 0;
    // The state mask gives the modifiers held at query time; the pointer positions are ignored.
    XQueryPointer(display, glXGetCurrentDrawable(), &root, &child, &root_x, &root_y, &x, &y, &state);
    return modifiers_of_glut(glutGetModifiers(), state);
}

// The null pointer means the call does not report whether the server supports this.
void hear_repeats_as_presses() { XkbSetDetectableAutoRepeat(glXGetCurrentDisplay(), True, nullptr); }

}  // namespace platform::desktop
