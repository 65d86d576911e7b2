// Key presses as the desktop layer hears them, turned into the KeyPress that
// key_down_event takes: typed characters with the modifiers of the press, and
// the keys without a character as extended codes (scan code times 256).
#pragma once

#include "key_events.h"

namespace platform {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The keys without a character that the runtime knows.
enum class SpecialKey {
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    home, up, page_up, left, keypad_centre, right, end, down, page_down, insert, delete_key,
    shift, ctrl, alt, super,
    num_lock,
};

// A typed character as the keyboard layout gave it; key_down_event turns the
// control characters typed with Ctrl back into their keys.
KeyPress typed_key(unsigned char c, Modifiers m);

// A key without a character: function and cursor keys as extended codes,
// Shift, Ctrl, Alt and the logo keys as modifiers, Num Lock as itself.
KeyPress special_key(SpecialKey key, Modifiers m);

}  // namespace platform
