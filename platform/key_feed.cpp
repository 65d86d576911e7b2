#include "key_feed.h"

namespace platform {

namespace {

KeyPress press_of(KeyKind kind, int code, Modifiers m) { return {kind, code, m.shift, m.ctrl, m.alt}; }

// freeglut's special-key numbers.
enum : int {
    key_f1 = 1, key_f10 = 10, key_f11 = 11, key_f12 = 12,
    key_left = 100, key_up, key_right, key_down, key_page_up, key_page_down, key_home, key_end, key_insert,
    key_num_lock, key_begin, key_delete,
    key_shift_l, key_shift_r, key_ctrl_l, key_ctrl_r, key_alt_l, key_alt_r, key_super_l, key_super_r,
};

}  // namespace

KeyPress typed_key(unsigned char c, Modifiers m) { return press_of(KeyKind::character, c, m); }

std::optional<KeyPress> special_key(int key, Modifiers m) {
    int scan = 0;
    if (key >= key_f1 && key <= key_f10)
        scan = 0x3B + key - key_f1;
    else {
        switch (key) {
            case key_f11: scan = 0x85; break;
            case key_f12: scan = 0x86; break;
            case key_home: scan = 0x47; break;
            case key_up: scan = 0x48; break;
            case key_page_up: scan = 0x49; break;
            case key_left: scan = 0x4B; break;
            case key_begin: scan = 0x4C; break;
            case key_right: scan = 0x4D; break;
            case key_end: scan = 0x4F; break;
            case key_down: scan = 0x50; break;
            case key_page_down: scan = 0x51; break;
            case key_insert: scan = 0x52; break;
            case key_delete: scan = 0x53; break;
            case key_shift_l: case key_shift_r: case key_ctrl_l: case key_ctrl_r:
            case key_alt_l: case key_alt_r: case key_super_l: case key_super_r:
                return press_of(KeyKind::modifier, key, m);
            case key_num_lock: return press_of(KeyKind::num_lock, 0, m);
            default: return std::nullopt;
        }
    }
    return press_of(KeyKind::extended, scan * 256, m);
}

}  // namespace platform
