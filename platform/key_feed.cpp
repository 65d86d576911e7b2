/*
 * Maps desktop key events to KeyPress values. Typed characters pass through with their modifiers.
 * Special keys become modifier or Num Lock presses, or extended presses whose code is the scan
 * code times 256, which is the form store_extended reads back.
 */
#include "key_feed.h"

namespace platform {

namespace {

KeyPress press_of(KeyKind kind, int code, Modifiers m) { return {kind, code, m.shift, m.ctrl, m.alt}; }

// The scan code of a function or cursor key; 0 for the others.
int scan_code_of(SpecialKey key) {
    // Relies on the enum order of f1 to f10: f1 gives 0x3B, f5 gives 0x3F, f10 gives 0x44.
    if (key >= SpecialKey::f1 && key <= SpecialKey::f10) return 0x3B + static_cast<int>(key) - static_cast<int>(SpecialKey::f1);
    switch (key) {
        case SpecialKey::f11: return 0x85;
        case SpecialKey::f12: return 0x86;
        case SpecialKey::home: return 0x47;
        case SpecialKey::up: return 0x48;
        case SpecialKey::page_up: return 0x49;
        case SpecialKey::left: return 0x4B;
        case SpecialKey::keypad_centre: return 0x4C;
        case SpecialKey::right: return 0x4D;
        case SpecialKey::end: return 0x4F;
        case SpecialKey::down: return 0x50;
        case SpecialKey::page_down: return 0x51;
        case SpecialKey::insert: return 0x52;
        case SpecialKey::delete_key: return 0x53;
        // Modifier keys and Num Lock are handled before special_key calls this.
        default: return 0;
    }
}

}  // namespace

KeyPress typed_key(unsigned char c, Modifiers m) { return press_of(KeyKind::character, c, m); }

KeyPress special_key(SpecialKey key, Modifiers m) {
    switch (key) {
        case SpecialKey::shift:
        case SpecialKey::ctrl:
        case SpecialKey::alt:
        case SpecialKey::super: return press_of(KeyKind::modifier, 0, m);
        case SpecialKey::num_lock: return press_of(KeyKind::num_lock, 0, m);
        // Up becomes 0x4800, whose high byte key_down_event reads back as scan 0x48.
        default: return press_of(KeyKind::extended, scan_code_of(key) * 256, m);
    }
}

}  // namespace platform
