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

// A typed character. With Ctrl held, 10 becomes 13 and the control characters
// of the letters become the letters again (capitals with Shift); Backspace (8),
// Tab (9) and Enter (13) stay what they are, since the X keyboard gives them
// the same codes with and without Ctrl. 127 (Delete) becomes the extended Delete.
KeyPress typed_key(unsigned char c, Modifiers m);

// A special key by the window library's number (F1 = 1 ... F12 = 12, Left = 100 ...);
// nothing for the keys that the runtime hears elsewhere (Num Lock).
std::optional<KeyPress> special_key(int key, Modifiers m);

}  // namespace platform
