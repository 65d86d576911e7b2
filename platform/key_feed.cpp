#include "key_feed.h"

#include <GL/freeglut_std.h>
#include <GL/freeglut_ext.h>

namespace platform {

namespace {

KeyPress press_of(KeyKind kind, int code, Modifiers m) { return {kind, code, m.shift, m.ctrl, m.alt}; }

}  // namespace

KeyPress typed_key(unsigned char c, Modifiers m) { return press_of(KeyKind::character, c, m); }

std::optional<KeyPress> special_key(int key, Modifiers m) {
    int scan = 0;
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F10)
        scan = 0x3B + key - GLUT_KEY_F1;
    else {
        switch (key) {
            case GLUT_KEY_F11: scan = 0x85; break;
            case GLUT_KEY_F12: scan = 0x86; break;
            case GLUT_KEY_HOME: scan = 0x47; break;
            case GLUT_KEY_UP: scan = 0x48; break;
            case GLUT_KEY_PAGE_UP: scan = 0x49; break;
            case GLUT_KEY_LEFT: scan = 0x4B; break;
            case GLUT_KEY_BEGIN: scan = 0x4C; break;
            case GLUT_KEY_RIGHT: scan = 0x4D; break;
            case GLUT_KEY_END: scan = 0x4F; break;
            case GLUT_KEY_DOWN: scan = 0x50; break;
            case GLUT_KEY_PAGE_DOWN: scan = 0x51; break;
            case GLUT_KEY_INSERT: scan = 0x52; break;
            case GLUT_KEY_DELETE: scan = 0x53; break;
            case GLUT_KEY_SHIFT_L: case GLUT_KEY_SHIFT_R: case GLUT_KEY_CTRL_L: case GLUT_KEY_CTRL_R:
            case GLUT_KEY_ALT_L: case GLUT_KEY_ALT_R: case GLUT_KEY_SUPER_L: case GLUT_KEY_SUPER_R:
                return press_of(KeyKind::modifier, key, m);
            case GLUT_KEY_NUM_LOCK: return press_of(KeyKind::num_lock, 0, m);
            default: return std::nullopt;
        }
    }
    return press_of(KeyKind::extended, scan * 256, m);
}

}  // namespace platform
