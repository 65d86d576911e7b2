// Keys as the desktop layer hears them, into the key ring.
#include <gtest/gtest.h>

#include "harness.h"
#include "key_feed.h"
#include "keys.h"

using namespace platform;

TEST(KeyFeedTest, SpecialKeysReachTheRingAsExtendedCodes) {
    struct Case {
        SpecialKey key;
        Modifiers held;
        std::string expected;  // what the key read gives
    };
    // Each case uses a fresh run, so the ring starts empty. An extended key reads as NUL followed
    // by its code, and Shift turns F1's 59 into 84.
    const Case cases[] = {
        {SpecialKey::f1, {}, std::string{'\0', 59}},
        {SpecialKey::f1, {true, false, false}, std::string{'\0', 84}},  // Shift
        {SpecialKey::f10, {}, std::string{'\0', 68}},
        {SpecialKey::f11, {}, std::string{'\0', static_cast<char>(0x85)}},
        {SpecialKey::left, {}, std::string{'\0', 75}},
        {SpecialKey::insert, {}, std::string{'\0', 82}},
        {SpecialKey::delete_key, {}, std::string{'\0', 83}},
    };
    for (const Case& c : cases) {
        testing_support::HeadlessRun run;
        key_down_event(run.rt, special_key(c.key, c.held));
        // The key's enum value is printed to name the failing case.
        EXPECT_EQ(inkey_string(run.rt), c.expected) << static_cast<int>(c.key);
    }
}

TEST(KeyFeedTest, ModifierAndLockKeysGiveNoEntry) {
    testing_support::HeadlessRun run;
    // The modifier keys go through key_down_event without leaving anything in the ring, which the
    // final count confirms.
    for (const SpecialKey key : {SpecialKey::shift, SpecialKey::ctrl, SpecialKey::alt, SpecialKey::super}) {
        const KeyPress press = special_key(key, {});
        EXPECT_EQ(press.kind, KeyKind::modifier);
        key_down_event(run.rt, press);
    }
    const KeyPress num_lock = special_key(SpecialKey::num_lock, {});
    EXPECT_EQ(num_lock.kind, KeyKind::num_lock);
    // Num Lock is a kind of its own and reports no outcome when no pause is on.
    EXPECT_EQ(key_down_event(run.rt, num_lock), KeyOutcome::none);
    EXPECT_EQ(keys_waiting(run.rt), 0);
}

TEST(KeyFeedTest, TypedCharactersCarryTheirModifiers) {
    testing_support::HeadlessRun run;
    key_down_event(run.rt, typed_key('+', {}));
    // Alt with '+' is stored as extended code 131, and character 127 as Delete's extended code 83.
    // They are read back in the order pressed.
    key_down_event(run.rt, typed_key('+', {false, false, true}));  // Alt+"+"
    key_down_event(run.rt, typed_key(127, {}));                   // Delete
    EXPECT_EQ(inkey_string(run.rt), "+");
    EXPECT_EQ(inkey_string(run.rt), (std::string{'\0', static_cast<char>(131)}));
    EXPECT_EQ(inkey_string(run.rt), (std::string{'\0', 83}));
}
