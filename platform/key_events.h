// Key presses from the window thread: the runtime's own keys (Pause, Break,
// Alt+Enter) and the key ring's entries from the enhanced-keyboard code table.
#pragma once

#include <cstdint>

#include "runtime.h"

namespace platform {

enum class KeyKind {
    character,    // code: the typed character 0-255 (Shift applied by the keyboard layout)
    extended,     // code: scan code times 256 (function and cursor keys)
    pause,
    break_key,
    num_lock,
    scroll_lock,
    modifier,     // Shift, Ctrl, Alt, Caps Lock
};

struct KeyPress {
    KeyKind kind = KeyKind::character;
    int code = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool repeat = false;  // the keyboard's automatic repeat of a key held down
    bool operator==(const KeyPress&) const = default;
};

enum class KeyOutcome {
    none,               // no entry (a modifier, a key the table drops)
    stored,             // one entry went into the ring
    dropped,            // the ring was full
    pause_started,
    pause_ended,        // the key that ends a pause does nothing else
    exit_requested,     // Ctrl+Break, Ctrl+Scroll Lock
    display_mode_step,  // Alt+Enter
};

// One key press on the window thread. Ctrl+Break (a break_key, or a pause with
// Ctrl) and Ctrl+Scroll Lock request the exit; Pause and Ctrl+Num Lock start a
// pause, and while it lasts the next key press only ends it (a plain modifier
// or lock key does not); Alt+Enter asks for the next display mode. Any other
// key goes through the code table into the key ring. Pause, Break, Scroll Lock
// and Num Lock act once a press: held down, their repeats do nothing, while a
// held typed key repeats as pressed again and again. A typed character may come
// as the window library reports it under Ctrl (1-26 for the letters, 10 for
// Enter, 127 for Delete): it is turned back into its key here.
KeyOutcome key_down_event(Runtime& rt, const KeyPress& press);

// Ctrl+Break (a break_key, or a pause with Ctrl) and Ctrl+Scroll Lock: the exit request.
bool ends_the_program(const KeyPress& press);
// Alt+Enter: the next display mode.
bool steps_the_display_mode(const KeyPress& press);

}  // namespace platform
