// The window's full screen follows the display mode one change at a time:
// Alt+Enter pressed while a change is on its way is served once it has arrived.
#include <gtest/gtest.h>

#include "full_screen_changes.h"

using namespace platform;
using Ask = FullScreenChanges::Ask;

namespace {

constexpr Size window{640, 480};
constexpr Size screen{1280, 1024};

}  // namespace

TEST(FullScreenChangesTest, OneChangeAtATimeEachOnceTheOneBeforeHasArrived) {
    FullScreenChanges changes;
    EXPECT_EQ(changes.next(DisplayMode::window, false, window, screen), Ask::nothing);
    EXPECT_EQ(changes.next(DisplayMode::full_stretched, false, window, screen), Ask::enter);
    // A burst goes on meanwhile: back to the window and on into full screen
    // again. Nothing more is asked while entering is on its way.
    EXPECT_EQ(changes.next(DisplayMode::window, true, window, screen), Ask::nothing);
    EXPECT_TRUE(changes.reshaped({800, 600})) << "a size on the way is not the user's";
    EXPECT_EQ(changes.next(DisplayMode::window, true, window, screen), Ask::nothing) << "800 x 600 is not the screen";
    EXPECT_TRUE(changes.reshaped(screen));
    EXPECT_FALSE(changes.changing());
    // Arrived: the mode is the window again, so full screen is left, back to
    // the size the window had before.
    EXPECT_EQ(changes.next(DisplayMode::window, true, screen, screen), Ask::leave);
    EXPECT_EQ(changes.next(DisplayMode::full_aspect, true, screen, screen), Ask::nothing);
    EXPECT_TRUE(changes.reshaped(window));
    EXPECT_EQ(changes.next(DisplayMode::full_aspect, false, window, screen), Ask::enter);
}

TEST(FullScreenChangesTest, AChangeThatBringsNoSizeIsGivenUpAndTheUsersSizesCountAgain) {
    FullScreenChanges changes;
    // The window already has the screen's size: entering changes nothing.
    EXPECT_EQ(changes.next(DisplayMode::full_stretched, false, screen, screen), Ask::enter);
    changes.give_up();
    EXPECT_FALSE(changes.reshaped({1000, 750})) << "no change on its way: the user's size";
    EXPECT_EQ(changes.next(DisplayMode::full_stretched, true, screen, screen), Ask::nothing);
    EXPECT_EQ(changes.next(DisplayMode::window, true, screen, screen), Ask::leave);
    EXPECT_TRUE(changes.reshaped(screen));  // the size before full screen: the screen's own
    EXPECT_FALSE(changes.changing());
}
