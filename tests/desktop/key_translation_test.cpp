// How the desktop layer turns what it hears into the runtime's keys: the key
// listener's X key presses, and freeglut's keys when the listener cannot run.
// Both give the same key for the same press; Caps Lock is never Shift.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/X.h>
#include <X11/keysym.h>

#include <cstring>
#undef KeyPress  // Xlib's event type; the runtime's key press is meant below

#include "glut_keys.h"
#include "harness.h"
#include "held_keys.h"
#include "key_listener.h"
#include "keys.h"

using namespace platform;
using namespace platform::desktop;

namespace {

// X modifier masks as they appear in an X event's state; Mod1Mask stands for Alt here.
constexpr unsigned int shift_held = ShiftMask, caps_lock = LockMask, ctrl_held = ControlMask, alt_held = Mod1Mask;

// The arguments follow KeyPress's fields: kind, code, then the Shift, Ctrl, Alt and repeat flags,
// all off by default.
KeyPress key(KeyKind kind, int code, bool shift = false, bool ctrl = false, bool alt = false, bool repeat = false) {
    return {kind, code, shift, ctrl, alt, repeat};
}

// What the key read gives for the press, in a fresh runtime.
std::string read_after(const KeyPress& press) {
    // A fresh runtime for each call keeps keys from earlier cases out of the key read.
    testing_support::HeadlessRun run;
    key_down_event(run.rt, press);
    return inkey_string(run.rt);
}

}  // namespace

TEST(KeyTranslationTest, TheListenersKeyForAnXKeyPress) {
    struct Case {
        const char* what;
        unsigned long base_keysym, keysym;
        const char* text;
        unsigned int state;
        bool repeat;
        std::optional<KeyPress> expected;
    };
    // Caps Lock gives a capital with the Shift flag unset, while a held Shift is reported; Ctrl
    // with Pause or Break gives break_key, and a key with no runtime counterpart gives nullopt.
    const Case cases[] = {
        {"Pause", XK_Pause, XK_Pause, "", 0, false, key(KeyKind::pause, 0)},
        {"Pause with Ctrl, as a synthetic press gives it", XK_Pause, XK_Pause, "", ctrl_held, false,
         key(KeyKind::break_key, 0, false, true)},
        {"Break, as a keyboard gives Ctrl+Pause", XK_Break, XK_Break, "", ctrl_held, false,
         key(KeyKind::break_key, 0, false, true)},
        {"Ctrl+Scroll Lock", XK_Scroll_Lock, XK_Scroll_Lock, "", ctrl_held, false,
         key(KeyKind::scroll_lock, 0, false, true)},
        {"Num Lock held down", XK_Num_Lock, XK_Num_Lock, "", 0, true,
         key(KeyKind::num_lock, 0, false, false, false, true)},
        {"a", XK_a, XK_a, "a", 0, false, key(KeyKind::character, 'a')},
        {"A with Shift", XK_a, XK_A, "A", shift_held, false, key(KeyKind::character, 'A', true)},
        {"A with Caps Lock", XK_a, XK_A, "A", caps_lock, false, key(KeyKind::character, 'A')},
        {"+ held down", XK_plus, XK_plus, "+", 0, true, key(KeyKind::character, '+', false, false, false, true)},
        {"keypad +", XK_KP_Add, XK_KP_Add, "+", 0, false, key(KeyKind::character, '+')},
        {"Alt+Enter", XK_Return, XK_Return, "\r", alt_held, false, key(KeyKind::character, '\r', false, false, true)},
        {"F1", XK_F1, XK_F1, "", 0, false, key(KeyKind::extended, 0x3B00)},
        {"F1 with Caps Lock", XK_F1, XK_F1, "", caps_lock, false, key(KeyKind::extended, 0x3B00)},
        {"Shift+F1", XK_F1, XK_F1, "", shift_held, false, key(KeyKind::extended, 0x3B00, true)},
        {"F12", XK_F12, XK_F12, "", 0, false, key(KeyKind::extended, 0x8600)},
        {"keypad Left", XK_KP_Left, XK_KP_Left, "", 0, false, key(KeyKind::extended, 0x4B00)},
        {"Delete", XK_Delete, XK_Delete, "\x7f", 0, false, key(KeyKind::character, 127)},
        {"Left Shift", XK_Shift_L, XK_Shift_L, "", shift_held, false, key(KeyKind::modifier, 0, true)},
        {"Menu: no key of the runtime's", XK_Menu, XK_Menu, "", 0, false, std::nullopt},
    };
    // The text length comes from strlen, so cases with empty text pass length 0, leaving only the
    // keysyms and state to tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(key_press_of(c.base_keysym, c.keysym, c.text, static_cast<int>(std::strlen(c.text)), c.state, c.repeat),
                  c.expected)
            << c.what;
}

// freeglut counts Caps Lock as Shift; the server's state tells them apart, so
// F1 and Tab give the same entries through freeglut as through the listener.
TEST(KeyTranslationTest, FreeglutsKeysGiveWhatTheListenerGives) {
    struct Case {
        const char* what;
        int glut_key;  // a key without a character, or -1 for Tab
        int glut_modifiers;
        unsigned int state;
        unsigned long keysym;
        const char* read;  // what the key read gives
    };
    // Extended keys read as two bytes, a zero and then a code: F1 reads 0 and 0x3B, the high byte
    // of its 0x3B00 code, while Shift+F1 and Ctrl+Left read other codes.
    const Case cases[] = {
        {"F1", GLUT_KEY_F1, 0, 0, XK_F1, "\0\x3b"},
        {"F1 with Caps Lock", GLUT_KEY_F1, GLUT_ACTIVE_SHIFT, caps_lock, XK_F1, "\0\x3b"},
        {"Shift+F1 with Caps Lock", GLUT_KEY_F1, GLUT_ACTIVE_SHIFT, shift_held | caps_lock, XK_F1, "\0\x54"},
        {"Shift+F1", GLUT_KEY_F1, GLUT_ACTIVE_SHIFT, shift_held, XK_F1, "\0\x54"},
        {"Ctrl+Left", GLUT_KEY_LEFT, GLUT_ACTIVE_CTRL, ctrl_held, XK_Left, "\0\x73"},
        {"Tab with Caps Lock", -1, GLUT_ACTIVE_SHIFT, caps_lock, XK_Tab, "\t"},
    };
    for (const Case& c : cases) {
        // The X state is passed along with freeglut's modifiers, so that Caps Lock, which freeglut
        // reports as GLUT_ACTIVE_SHIFT, can be told apart from a held Shift.
        const Modifiers held = modifiers_of_glut(c.glut_modifiers, c.state);
        std::optional<KeyPress> through_freeglut;
        std::optional<KeyPress> through_listener;
        // Tab is a typed character rather than a freeglut special key, so it goes through
        // typed_key with the same held modifiers.
        if (c.glut_key < 0) {
            through_freeglut = typed_key('\t', held);
            through_listener = key_press_of(c.keysym, c.keysym, "\t", 1, c.state, false);
        } else {
            const auto special = special_key_of_glut(c.glut_key);
            ASSERT_TRUE(special) << c.what;
            through_freeglut = special_key(*special, held);
            through_listener = key_press_of(c.keysym, c.keysym, "", 0, c.state, false);
        }
        // Requiring a key from the listener first stops the comparison from passing when both
        // sides are empty.
        ASSERT_TRUE(through_listener) << c.what;
        EXPECT_EQ(through_freeglut, through_listener) << c.what;
        // A std::string built from a C string stops at its first zero, so the length is given: 2
        // when the reading starts with a zero, 1 otherwise.
        EXPECT_EQ(read_after(*through_freeglut), std::string(c.read, c.read[0] == '\0' ? 2 : 1)) << c.what;
    }
}

// press reports whether the code is already held. The first press is fresh and a second press
// before release is a repeat. release and release_all clear that state, and the code
// HeldKeys::count, past the keys it keeps, never counts as a repeat.
TEST(KeyTranslationTest, AKeyPressedWhileHeldIsARepeatUntilReleased) {
    HeldKeys held;
    EXPECT_FALSE(held.press(127));
    EXPECT_TRUE(held.press(127));
    EXPECT_FALSE(held.press(38)) << "another key";
    held.release(127);
    EXPECT_FALSE(held.press(127));
    held.release_all();
    EXPECT_FALSE(held.press(38));
    EXPECT_FALSE(held.press(HeldKeys::count)) << "beyond the keys it keeps: never a repeat";
}
