// The key ring, key presses turned into ring entries, the runtime's own keys
// (Pause, Ctrl+Break, Alt+Enter) and the key read's texts.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <utility>

#include "errors.h"
#include "headless_host.h"
#include "key_events.h"
#include "keys.h"
#include "runtime.h"

using namespace platform;
using testing_support::HeadlessHost;

namespace {

using Entry = std::pair<int, int>;  // character code, scan code

// Each test gets a fresh runtime bound to a headless host with nothing scripted. Keys go straight
// in through key_down_event and push_key_entry.
struct KeysTest : ::testing::Test {
    KeysTest() { host.attach(rt); }
    HeadlessHost host;
    // rt is declared after host, so it is built from a constructed host.
    Runtime rt{host};

    // The entry one press leaves in the (empty) ring, if any; the ring is emptied again.
    std::optional<Entry> entry_of(const KeyPress& press) {
        // The ring must be empty on entry, so the read position points at the entry this press
        // stores.
        EXPECT_EQ(keys_waiting(rt), 0);
        key_down_event(rt, press);
        if (keys_waiting(rt) == 0) return std::nullopt;
        // Each entry takes two bytes, the character code then the scan code, at index 2 *
        // position.
        const int read = rt.keys.read_position.load();
        const Entry entry{rt.keys.bytes[2 * read], rt.keys.bytes[2 * read + 1]};
        // Reading the key advances the read position, so the ring is empty again for the next
        // case.
        inkey_string(rt);
        EXPECT_EQ(keys_waiting(rt), 0);
        return entry;
    }
};

// Builds a typed character press from its code with the chosen modifiers held.
KeyPress typed(int code, bool shift = false, bool ctrl = false, bool alt = false) {
    return {KeyKind::character, code, shift, ctrl, alt};
}
// An extended key carries its scan code in the high byte, e.g. F1's 59 as 59 * 256.
KeyPress extended(int scan, bool shift = false, bool ctrl = false, bool alt = false) {
    return {KeyKind::extended, scan * 256, shift, ctrl, alt};
}
// A runtime or modifier key of the given kind, with only Ctrl optionally held.
KeyPress special(KeyKind kind, bool ctrl = false) { return {kind, 0, false, ctrl, false}; }

// Fifteen entries fit and a 16th is dropped. One read frees exactly one slot, so after 'y' is
// stored, 'x' is dropped again.
TEST_F(KeysTest, RingHoldsFifteenKeysAndDropsTheSixteenth) {
    for (int i = 0; i < 15; ++i) EXPECT_EQ(key_down_event(rt, typed('a' + i)), KeyOutcome::stored) << i;
    EXPECT_EQ(key_down_event(rt, typed('z')), KeyOutcome::dropped);
    EXPECT_EQ(keys_waiting(rt), 15);
    EXPECT_EQ(inkey_string(rt), "a");
    EXPECT_EQ(key_down_event(rt, typed('y')), KeyOutcome::stored);
    EXPECT_EQ(key_down_event(rt, typed('x')), KeyOutcome::dropped);
    std::string order;
    // Reading until the empty string drains the ring in arrival order.
    for (std::string key; !(key = inkey_string(rt)).empty();) order += key;
    EXPECT_EQ(order, "bcdefghijklmnoy");  // the ring wrapped past its last entry
}

// One thread stores 20000 keys, retrying whenever a key is dropped, while this thread reads.
// Correct order and a final empty ring show that no entry was lost or repeated across the many
// wrap-arounds.
TEST_F(KeysTest, WindowThreadAndProgramThreadShareTheRingWithoutALock) {
    constexpr int count = 20000;
    std::thread window_thread([this] {
        for (int i = 0; i < count; ++i) {
            const KeyPress press = typed('a' + i % 26);
            while (key_down_event(rt, press) == KeyOutcome::dropped) std::this_thread::yield();
        }
    });
    int received = 0;
    bool in_order = true;
    while (received < count) {
        const std::string key = inkey_string(rt);
        // An empty read only means the next key has not been stored yet, so the loop keeps
        // polling.
        if (key.empty()) continue;
        // Key i must be letter i mod 26; for example, key 27 is 'b'.
        in_order = in_order && key == std::string(1, static_cast<char>('a' + received % 26));
        ++received;
    }
    window_thread.join();
    EXPECT_TRUE(in_order);
    EXPECT_EQ(keys_waiting(rt), 0);
}

// Each case presses one key into an empty ring and expects the entry it leaves, or none at all.
// Shift is reported in the typed code itself (e.g. 'A'), and Ctrl letters as their control codes
// (Ctrl a as 1).
TEST_F(KeysTest, KeyPressesGiveTheEnhancedKeyboardEntries) {
    const struct {
        const char* key;
        KeyPress press;
        std::optional<Entry> entry;
    } cases[] = {
        {"+", typed('+'), Entry{43, 13}},  // also the keypad's "+"
        {"Shift +", typed('+', true), Entry{43, 13}},
        {"Ctrl +", typed('+', false, true), std::nullopt},
        {"Alt +", typed('+', false, false, true), Entry{0, 131}},
        {"Ctrl Alt +", typed('+', false, true, true), Entry{0, 131}},
        {"=", typed('='), Entry{61, 13}},
        {"-", typed('-'), Entry{45, 12}},
        {"Shift -", typed('-', true), Entry{45, 12}},
        {"Ctrl -", typed('-', false, true), Entry{31, 12}},
        {"Alt -", typed('-', false, false, true), Entry{0, 130}},
        {"Enter", typed('\r'), Entry{13, 28}},
        {"Shift Enter", typed('\r', true), Entry{13, 28}},
        {"Ctrl Enter", typed('\r', false, true), Entry{10, 28}},
        {"Ctrl Enter reported as 10", typed(10, false, true), Entry{10, 28}},
        {"Backspace", typed('\b'), Entry{8, 14}},
        {"Shift Backspace", typed('\b', true), Entry{8, 14}},
        {"Ctrl Backspace", typed('\b', false, true), Entry{127, 14}},
        {"Alt Backspace", typed('\b', false, false, true), Entry{0, 14}},
        {"Esc", typed(27), Entry{27, 1}},
        {"Ctrl Esc", typed(27, false, true), Entry{27, 1}},
        {"Alt Esc", typed(27, false, false, true), std::nullopt},
        {"Space", typed(' '), Entry{32, 57}},
        {"Ctrl Space", typed(' ', false, true), Entry{32, 57}},
        {"Alt Space", typed(' ', false, false, true), std::nullopt},
        {"Tab", typed('\t'), Entry{9, 15}},
        {"Shift Tab", typed('\t', true), Entry{0, 15}},
        {"a", typed('a'), Entry{97, 30}},
        {"Shift a", typed('A', true), Entry{65, 30}},
        {"Ctrl a (reported as 1)", typed(1, false, true), Entry{1, 30}},
        {"Ctrl Shift a", typed(1, true, true), Entry{1, 30}},
        {"Alt a", typed('a', false, false, true), Entry{0, 30}},
        {"Ctrl c", typed(3, false, true), Entry{3, 46}},
        {"m", typed('m'), Entry{109, 50}},
        {"Ctrl 2", typed('2', false, true), Entry{0, 3}},
        {"Alt 0", typed('0', false, false, true), Entry{0, 129}},
        {"a character off the table", typed(233), Entry{233, 0}},
        {"F1", extended(59), Entry{0, 59}},
        {"Shift F1", extended(59, true), Entry{0, 84}},
        {"Ctrl F1", extended(59, false, true), Entry{0, 94}},
        {"Alt F1", extended(59, false, false, true), Entry{0, 104}},
        {"F10", extended(68), Entry{0, 68}},
        {"F12", extended(0x86), Entry{0, 0x86}},
        {"Shift F12", extended(0x86, true), Entry{0, 0x88}},
        {"Left", extended(75), Entry{0, 75}},
        {"Shift Left", extended(75, true), Entry{0, 75}},
        {"Ctrl Left", extended(75, false, true), Entry{0, 115}},
        {"Alt Left", extended(75, false, false, true), Entry{0, 155}},
        {"Delete (typed as 127)", typed(127), Entry{0, 83}},
        {"Delete", extended(83), Entry{0, 83}},
        {"Ctrl Delete", typed(127, false, true), Entry{0, 147}},
        {"an extended key off the table", extended(0x4A), Entry{0, 0x4A}},
        {"Shift", special(KeyKind::modifier), std::nullopt},
        {"Shift with Ctrl held", special(KeyKind::modifier, true), std::nullopt},
        {"Num Lock", special(KeyKind::num_lock), std::nullopt},
        {"Scroll Lock", special(KeyKind::scroll_lock), std::nullopt},
    };
    // entry_of checks the ring is empty before and after each case. The key name is printed so a
    // failure names its case.
    for (const auto& c : cases) {
        EXPECT_EQ(entry_of(c.press), c.entry) << c.key;
        // None of these keys is a runtime key, so the pause and exit flags must stay clear.
        EXPECT_EQ(rt.flags.paused.load(), 0) << c.key;
        EXPECT_FALSE(rt.flags.exit_requested.load()) << c.key;
    }
}

// A plain entry reads as its character alone, even with scan 0. A character code of 0 reads as NUL
// followed by the scan code, e.g. (0, 59) gives NUL ';'. The entry (0, 0) reads as a single NUL.
TEST_F(KeysTest, KeyReadTexts) {
    using namespace std::string_literals;
    const struct {
        Entry entry;
        std::string text;
    } cases[] = {{{43, 13}, "+"},          {{31, 12}, "\x1f"},        {{0, 131}, "\0\x83"s},
                 {{0, 59}, "\0;"s},        {{0, 83}, "\0S"s},         {{0, 0}, "\0"s},
                 {{233, 0}, "\xe9"}};
    for (const auto& c : cases) {
        push_key_entry(rt, static_cast<std::uint8_t>(c.entry.first), static_cast<std::uint8_t>(c.entry.second));
        EXPECT_EQ(inkey_string(rt), c.text) << c.entry.first << "," << c.entry.second;
    }
    // Once the ring is drained, the read gives the empty string.
    EXPECT_EQ(inkey_string(rt), "");

    // The read gives up its time slice, even when no key waits.
    host.record_sleeps = true;
    inkey_string(rt);
    // One read records exactly one sleep, of 0 ms.
    EXPECT_EQ(host.sleeps, std::vector<int>{0});

    // While an error is pending the read yields nothing and leaves the key waiting.
    push_key_entry(rt, 43, 13);
    raise_error(rt, 5);
    EXPECT_EQ(inkey_string(rt), "");
    EXPECT_EQ(keys_waiting(rt), 1);
    // Clearing the pending code by hand lets the same key be read.
    rt.flags.error_pending.store(0);
    EXPECT_EQ(inkey_string(rt), "+");
}

// chr_string accepts 0-255, including NUL and 255. Outside that range it returns empty and raises
// error 5; exchange reads and clears that error before the next value.
TEST_F(KeysTest, OneCharacterTextsAndComparison) {
    EXPECT_EQ(chr_string(rt, 45), "-");
    EXPECT_EQ(chr_string(rt, 43), "+");
    EXPECT_EQ(chr_string(rt, 0), std::string(1, '\0'));
    EXPECT_EQ(chr_string(rt, 255), "\xff");
    EXPECT_FALSE(rt.error_is_pending());
    for (int bad : {256, -1}) {
        EXPECT_EQ(chr_string(rt, bad), "") << bad;
        EXPECT_EQ(rt.flags.error_pending.exchange(0), 5) << bad;
    }
    // strings_equal gives -1 for equal and 0 for different. It compares length and embedded NULs,
    // so NUL '+' differs from '+' and a single NUL differs from empty.
    EXPECT_EQ(strings_equal("+", "+"), -1);
    EXPECT_EQ(strings_equal("", ""), -1);
    EXPECT_EQ(strings_equal("+", "-"), 0);
    EXPECT_EQ(strings_equal("", "+"), 0);
    EXPECT_EQ(strings_equal(std::string("\0+", 2), "+"), 0);
    EXPECT_EQ(strings_equal(std::string(1, '\0'), ""), 0);
}

// Pause and Ctrl+Num Lock both start a pause. event_pending is cleared before each start, so the
// check sees the value that start sets.
TEST_F(KeysTest, PauseHoldsUntilTheNextKeyWhichOnlyEndsIt) {
    for (const KeyPress& start : {special(KeyKind::pause), special(KeyKind::num_lock, true)}) {
        rt.flags.event_pending.store(0);
        EXPECT_EQ(key_down_event(rt, start), KeyOutcome::pause_started);
        EXPECT_EQ(rt.flags.paused.load(), 1);
        EXPECT_EQ(rt.flags.event_pending.load(), 1);  // the program thread stops at its next check

        // Modifiers and plain lock keys leave the pause on.
        EXPECT_EQ(key_down_event(rt, special(KeyKind::modifier)), KeyOutcome::none);
        EXPECT_EQ(key_down_event(rt, special(KeyKind::num_lock)), KeyOutcome::none);
        EXPECT_EQ(rt.flags.paused.load(), 1);

        // The first typed key after a pause only ends it and is not stored. The next one reaches
        // the ring.
        EXPECT_EQ(key_down_event(rt, typed('+')), KeyOutcome::pause_ended);
        EXPECT_EQ(rt.flags.paused.load(), 0);
        EXPECT_EQ(keys_waiting(rt), 0);
        EXPECT_EQ(key_down_event(rt, typed('+')), KeyOutcome::stored);
        EXPECT_EQ(inkey_string(rt), "+");
    }
    // Pause pressed again, or Alt+Enter, while paused only ends the pause.
    for (const KeyPress& next : {special(KeyKind::pause), typed('\r', false, false, true)}) {
        // A fresh pause is started each pass, so next always meets a paused state.
        key_down_event(rt, special(KeyKind::pause));
        EXPECT_EQ(key_down_event(rt, next), KeyOutcome::pause_ended);
        EXPECT_EQ(rt.flags.paused.load(), 0);
    }
}

// Held down, Pause, Break, Scroll Lock and Num Lock act once, however often
// the keyboard repeats them; a held typed key repeats.
TEST_F(KeysTest, HeldRuntimeKeysActOnceAPressWhileTypedKeysRepeat) {
    // Copies the press with repeat set, as keyboard auto-repeat sends it.
    const auto repeated = [](KeyPress press) {
        press.repeat = true;
        return press;
    };
    // A repeated Pause or Ctrl+Num Lock neither toggles nor ends the pause. Only a fresh press
    // ends it.
    for (const KeyPress& held : {special(KeyKind::pause), special(KeyKind::num_lock, true)}) {
        EXPECT_EQ(key_down_event(rt, held), KeyOutcome::pause_started);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(key_down_event(rt, repeated(held)), KeyOutcome::none);
        EXPECT_EQ(rt.flags.paused.load(), 1) << "still paused";
        EXPECT_EQ(key_down_event(rt, held), KeyOutcome::pause_ended) << "pressed again";
    }
    // exit_requested is cleared first so an earlier pass cannot leak in. A repeat-flagged Break or
    // Ctrl+Scroll Lock must not request the exit.
    for (const KeyPress& held : {special(KeyKind::break_key), special(KeyKind::scroll_lock, true)}) {
        rt.flags.exit_requested.store(false);
        EXPECT_EQ(key_down_event(rt, repeated(held)), KeyOutcome::none);
        EXPECT_FALSE(rt.flags.exit_requested.load());
    }
    // Repeats of a typed key are each stored, giving three entries.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(key_down_event(rt, repeated(typed('+'))), KeyOutcome::stored);
    EXPECT_EQ(keys_waiting(rt), 3);
}

TEST_F(KeysTest, CtrlBreakAndCtrlScrollLockRequestTheExitEvenWhilePaused) {
    // Break, Ctrl+Pause and Ctrl+Scroll Lock each request the exit during a pause and store
    // nothing.
    const KeyPress ends[] = {special(KeyKind::break_key), special(KeyKind::pause, true),
                             special(KeyKind::scroll_lock, true)};
    for (const KeyPress& press : ends) {
        rt.flags.exit_requested.store(false);
        key_down_event(rt, special(KeyKind::pause));
        EXPECT_EQ(key_down_event(rt, press), KeyOutcome::exit_requested);
        EXPECT_TRUE(rt.flags.exit_requested.load());
        EXPECT_EQ(keys_waiting(rt), 0);
        // The held program thread parks at its check once the supervisor stops it.
        request_stop(rt);
        // With a stop requested, line_check parks, which the headless host turns into a
        // ProgramParked exception on this thread.
        EXPECT_THROW(line_check(rt, 0), testing_support::ProgramParked);
        // Stop and pause are reset so the next case starts unpaused.
        rt.flags.stop_requested.store(0);
        rt.flags.paused.store(0);
    }
}

TEST_F(KeysTest, AltEnterStepsTheDisplayModeAndNeverReachesTheRing) {
    // Alt+Enter steps the display mode whichever other modifiers are also held.
    EXPECT_EQ(key_down_event(rt, typed('\r', false, false, true)), KeyOutcome::display_mode_step);
    EXPECT_EQ(key_down_event(rt, typed('\r', true, true, true)), KeyOutcome::display_mode_step);
    EXPECT_EQ(keys_waiting(rt), 0);
}

}  // namespace
