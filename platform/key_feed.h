// Key presses as the window library reports them, turned into the KeyPress
// that key_down_event takes: typed characters with the modifiers of the press,
// and the special keys as extended codes (scan code times 256).
#pragma once

#include <optional>

#include "key_events.h"

namespace platform {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// A typed character as the keyboard layout gave it; key_down_event turns the
// control characters typed with Ctrl back into their keys.
KeyPress typed_key(unsigned char c, Modifiers m);

// A special key by the window library's number (F1 = 1 ... F12 = 12, Left = 100 ...);
// nothing for a key the runtime does not know.
std::optional<KeyPress> special_key(int key, Modifiers m);

}  // namespace platform
