// Keys as the window library reports them, into the key ring.
#include <GL/freeglut_std.h>
#include <GL/freeglut_ext.h>
#include <gtest/gtest.h>

#include "harness.h"
#include "key_feed.h"
#include "keys.h"

using namespace platform;

TEST(KeyFeedTest, SpecialKeysReachTheRingAsExtendedCodes) {
    struct Case {
        int key;
        Modifiers held;
        std::string expected;  // what the key read gives
    };
    const Case cases[] = {
        {GLUT_KEY_F1, {}, std::string{'\0', 59}},
        {GLUT_KEY_F1, {true, false, false}, std::string{'\0', 84}},  // Shift
        {GLUT_KEY_F10, {}, std::string{'\0', 68}},
        {GLUT_KEY_F11, {}, std::string{'\0', static_cast<char>(0x85)}},
        {GLUT_KEY_LEFT, {}, std::string{'\0', 75}},
        {GLUT_KEY_INSERT, {}, std::string{'\0', 82}},
        {GLUT_KEY_DELETE, {}, std::string{'\0', 83}},
    };
    for (const Case& c : cases) {
        testing_support::HeadlessRun run;
        const auto press = special_key(c.key, c.held);
        ASSERT_TRUE(press) << c.key;
        key_down_event(run.rt, *press);
        EXPECT_EQ(inkey_string(run.rt), c.expected) << c.key;
    }
}

TEST(KeyFeedTest, ModifierAndLockKeysGiveNoEntry) {
    testing_support::HeadlessRun run;
    for (int key : {GLUT_KEY_SHIFT_L, GLUT_KEY_SHIFT_R, GLUT_KEY_CTRL_L, GLUT_KEY_CTRL_R, GLUT_KEY_ALT_L, GLUT_KEY_ALT_R}) {
        const auto press = special_key(key, {});
        ASSERT_TRUE(press);
        EXPECT_EQ(press->kind, KeyKind::modifier);
        key_down_event(run.rt, *press);
    }
    const auto num_lock = special_key(GLUT_KEY_NUM_LOCK, {});
    ASSERT_TRUE(num_lock);
    EXPECT_EQ(num_lock->kind, KeyKind::num_lock);
    EXPECT_EQ(key_down_event(run.rt, *num_lock), KeyOutcome::none);
    EXPECT_EQ(keys_waiting(run.rt), 0);
}

TEST(KeyFeedTest, TypedCharactersCarryTheirModifiers) {
    testing_support::HeadlessRun run;
    key_down_event(run.rt, typed_key('+', {}));
    key_down_event(run.rt, typed_key('+', {false, false, true}));  // Alt+"+"
    key_down_event(run.rt, typed_key(127, {}));                   // Delete
    EXPECT_EQ(inkey_string(run.rt), "+");
    EXPECT_EQ(inkey_string(run.rt), (std::string{'\0', static_cast<char>(131)}));
    EXPECT_EQ(inkey_string(run.rt), (std::string{'\0', 83}));
}
