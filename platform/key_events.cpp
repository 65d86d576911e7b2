#include "key_events.h"

#include <array>

#include "errors.h"
#include "keys.h"

namespace platform {

namespace {

// One row of the code table: the key's scan code (0: none) and what it
// produces normally, with Shift, with Ctrl and with Alt. A code of 0 gives no
// entry; a code of 256 or more is an extended key (character 0, scan code in
// the high byte).
struct KeyCodeRow {
    std::uint8_t scan = 0;
    std::array<std::uint16_t, 4> codes{};
};

enum Column { normal_column, shift_column, ctrl_column, alt_column };

constexpr int extended_rows = 256;

struct TwoCharacterKey {
    char plain, shifted;
    std::uint8_t scan;
    std::uint16_t ctrl, alt;
};

// The keys of the main keyboard that type a character and another one with
// Shift; both characters share the key's Ctrl and Alt codes.
constexpr TwoCharacterKey two_character_keys[] = {
    {'1', '!', 0x02, 0, 0x7800},      {'2', '@', 0x03, 0x0300, 0x7900}, {'3', '#', 0x04, 0, 0x7A00},
    {'4', '$', 0x05, 0, 0x7B00},      {'5', '%', 0x06, 0, 0x7C00},      {'6', '^', 0x07, 0x1E, 0x7D00},
    {'7', '&', 0x08, 0, 0x7E00},      {'8', '*', 0x09, 0, 0x7F00},      {'9', '(', 0x0A, 0, 0x8000},
    {'0', ')', 0x0B, 0, 0x8100},      {'-', '_', 0x0C, 0x1F, 0x8200},   {'=', '+', 0x0D, 0, 0x8300},
    {'[', '{', 0x1A, 0x1B, 0x1A00},   {']', '}', 0x1B, 0x1D, 0x1B00},   {';', ':', 0x27, 0, 0x2700},
    {'\'', '"', 0x28, 0, 0x2800},     {'`', '~', 0x29, 0, 0x2900},      {'\\', '|', 0x2B, 0x1C, 0x2B00},
    {',', '<', 0x33, 0, 0x3300},      {'.', '>', 0x34, 0, 0x3400},      {'/', '?', 0x35, 0, 0x3500},
};

// Letters in the order of their keys' scan codes, three runs.
struct LetterRun {
    const char* letters;
    std::uint8_t first_scan;
};
constexpr LetterRun letter_runs[] = {{"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}};

struct ExtendedKey {
    std::uint8_t scan;
    std::uint16_t normal, shift, ctrl, alt;
};

constexpr ExtendedKey cursor_keys[] = {
    {0x47, 0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x48, 0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x49, 0x4900, 0x4900, 0x8400, 0x9900},  // Page Up
    {0x4B, 0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4C, 0x4C00, 0x4C00, 0x8F00, 0},       // keypad centre
    {0x4D, 0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4F, 0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x50, 0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x51, 0x5100, 0x5100, 0x7600, 0xA100},  // Page Down
    {0x52, 0x5200, 0x5200, 0x9200, 0xA200},  // Insert
    {0x53, 0x5300, 0x5300, 0x9300, 0xA300},  // Delete
    {0x85, 0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x86, 0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
};

// The PC BIOS enhanced-keyboard codes: rows 0-255 by typed character (Shift
// already applied, so a character's normal and Shift codes are itself), rows
// 256-511 by the scan code of an extended key.
constexpr std::array<KeyCodeRow, 512> make_key_code_table() {
    std::array<KeyCodeRow, 512> table{};
    auto typed = [&table](char c, std::uint8_t scan, std::uint16_t ctrl, std::uint16_t alt) {
        const auto code = static_cast<std::uint8_t>(c);
        table[code] = {scan, {code, code, ctrl, alt}};
    };
    for (const auto& key : two_character_keys) {
        typed(key.plain, key.scan, key.ctrl, key.alt);
        typed(key.shifted, key.scan, key.ctrl, key.alt);
    }
    for (const auto& run : letter_runs) {
        for (int i = 0; run.letters[i] != 0; ++i) {
            const char lower = run.letters[i];
            const auto scan = static_cast<std::uint8_t>(run.first_scan + i);
            const auto control = static_cast<std::uint16_t>(lower - 'a' + 1);
            typed(lower, scan, control, static_cast<std::uint16_t>(scan << 8));
            typed(static_cast<char>(lower - 'a' + 'A'), scan, control, static_cast<std::uint16_t>(scan << 8));
        }
    }
    table[' '] = {0x39, {32, 32, 32, 0}};
    table['\r'] = {0x1C, {13, 13, 10, 0x1C00}};  // Alt+Enter never gets here
    table['\b'] = {0x0E, {8, 8, 127, 0x0E00}};
    table['\t'] = {0x0F, {9, 0x0F00, 0x9400, 0xA500}};
    table[27] = {0x01, {27, 27, 27, 0}};  // Esc

    for (int i = 0; i < 10; ++i) {  // F1-F10
        const int scan = 0x3B + i;
        table[extended_rows + scan] = {static_cast<std::uint8_t>(scan),
                                       {static_cast<std::uint16_t>(scan << 8), static_cast<std::uint16_t>((0x54 + i) << 8),
                                        static_cast<std::uint16_t>((0x5E + i) << 8),
                                        static_cast<std::uint16_t>((0x68 + i) << 8)}};
    }
    for (const auto& key : cursor_keys)
        table[extended_rows + key.scan] = {key.scan, {key.normal, key.shift, key.ctrl, key.alt}};
    return table;
}

constexpr std::array<KeyCodeRow, 512> key_code_table = make_key_code_table();

constexpr int extended_delete = 0x5300;

// Alt wins over Ctrl, Ctrl over Shift.
Column column_of(const KeyPress& press) {
    if (press.alt) return alt_column;
    if (press.ctrl) return ctrl_column;
    if (press.shift) return shift_column;
    return normal_column;
}

// The code the window library reports with Ctrl held, turned back into the
// key: 10 (Ctrl+Enter) into 13, the letters' control characters into letters,
// capitals with Shift. Backspace, Tab and Enter keep their codes, as the X
// keyboard gives them the same code with and without Ctrl.
int typed_code(const KeyPress& press) {
    const int c = press.code;
    if (!press.ctrl) return c;
    if (c == 10) return 13;
    if (c >= 1 && c <= 26 && c != '\b' && c != '\t' && c != '\r') return (press.shift ? 'A' : 'a') + c - 1;
    return c;
}

KeyOutcome store_entry(Runtime& rt, std::uint8_t character, std::uint8_t scan) {
    return push_key_entry(rt, character, scan) ? KeyOutcome::stored : KeyOutcome::dropped;
}

// A row's code for the press: no entry, an extended key, or a character with
// the row's scan code.
KeyOutcome store_code(Runtime& rt, const KeyCodeRow& row, const KeyPress& press) {
    const std::uint16_t code = row.codes[column_of(press)];
    if (code == 0) return KeyOutcome::none;
    if (code >= 256) return store_entry(rt, 0, static_cast<std::uint8_t>(code >> 8));
    return store_entry(rt, static_cast<std::uint8_t>(code), row.scan);
}

KeyOutcome store_extended(Runtime& rt, int code, const KeyPress& press) {
    const auto scan = static_cast<std::uint8_t>(code >> 8);
    const KeyCodeRow& row = key_code_table[extended_rows + scan];
    if (row.codes[normal_column] == 0) return store_entry(rt, 0, scan);
    return store_code(rt, row, press);
}

KeyOutcome store_typed(Runtime& rt, int c, const KeyPress& press) {
    if (c < 0 || c > 255) return KeyOutcome::none;
    const KeyCodeRow& row = key_code_table[c];
    if (row.scan == 0) return store_entry(rt, static_cast<std::uint8_t>(c), 0);
    return store_code(rt, row, press);
}

bool starts_a_pause(const KeyPress& press) {
    return press.kind == KeyKind::pause || (press.ctrl && press.kind == KeyKind::num_lock);
}

// Shift, Ctrl, Alt, Caps Lock, and Num Lock or Scroll Lock without Ctrl, only
// change the keyboard state: no entry, and a pause goes on.
bool only_changes_the_state(const KeyPress& press) {
    const bool lock = press.kind == KeyKind::num_lock || press.kind == KeyKind::scroll_lock;
    return press.kind == KeyKind::modifier || (lock && !press.ctrl);
}

bool acts_once_a_press(const KeyPress& press) {
    return press.kind == KeyKind::pause || press.kind == KeyKind::break_key || press.kind == KeyKind::scroll_lock ||
           press.kind == KeyKind::num_lock;
}

}  // namespace

bool ends_the_program(const KeyPress& press) {
    return press.kind == KeyKind::break_key || (press.ctrl && press.kind == KeyKind::pause) ||
           (press.ctrl && press.kind == KeyKind::scroll_lock);
}

bool steps_the_display_mode(const KeyPress& press) {
    return press.kind == KeyKind::character && typed_code(press) == '\r' && press.alt;
}

KeyOutcome key_down_event(Runtime& rt, const KeyPress& press) {
    auto& flags = rt.flags;
    if (press.repeat && acts_once_a_press(press)) return KeyOutcome::none;
    if (ends_the_program(press)) {
        // A stop request, served like the close button: the program thread parks
        // at its next check (even while paused, but only once an open error
        // dialog is answered), then the process ends with 0 and no end prompt.
        request_exit(rt);
        return KeyOutcome::exit_requested;
    }
    if (only_changes_the_state(press)) return KeyOutcome::none;
    if (flags.paused.load(std::memory_order_acquire) != 0) {
        flags.paused.store(0, std::memory_order_release);
        rt.wakes.program.advance();
        return KeyOutcome::pause_ended;
    }
    if (starts_a_pause(press)) {
        flags.paused.store(1, std::memory_order_release);
        flags.event_pending.store(1, std::memory_order_release);
        rt.wakes.program.advance();
        return KeyOutcome::pause_started;
    }

    if (press.kind == KeyKind::extended) return store_extended(rt, press.code, press);
    const int c = typed_code(press);
    if (c == 127) return store_extended(rt, extended_delete, press);
    if (steps_the_display_mode(press)) return KeyOutcome::display_mode_step;
    return store_typed(rt, c, press);
}

}  // namespace platform
