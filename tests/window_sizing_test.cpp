// The window's aspect rule, its fit to a new frame size, and where the frame
// is drawn for each display mode.
#include <gtest/gtest.h>

#include "window_sizing.h"

using namespace platform;

namespace {

constexpr Size screen{640, 480};

// A window already fitted to the 640 x 480 screen.
WindowSizing fitted() {
    WindowSizing s;
    EXPECT_EQ(s.pass({640, 400}, screen, 2, true), (Size{640, 480}));  // the first mode-12 frame
    EXPECT_EQ(s.pass({640, 480}, screen, 2, true), std::nullopt);
    return s;
}

}  // namespace

TEST(WindowSizingTest, StartUpWindowBecomes640x480AtTheFirstModeChangeFrame) {
    WindowSizing s;
    EXPECT_EQ(s.pass({640, 400}, {640, 400}, 0, true), std::nullopt);  // the start-up screen
    EXPECT_EQ(s.pass({640, 400}, screen, 0, true), (Size{640, 480}));
    EXPECT_EQ(s.pass({640, 480}, screen, 0, true), std::nullopt);
}

TEST(WindowSizingTest, AspectRuleFigures) {
    struct Case {
        const char* what;
        Size dragged_to;
        Size expected;
    };
    const Case cases[] = {
        {"only the width to 800", {800, 480}, {800, 599}},
        {"only the height to 600", {640, 600}, {800, 600}},
        {"both, the width more", {900, 500}, {900, 674}},
        {"both, the height more", {700, 700}, {933, 700}},
        {"both by the same amount: the height stays", {740, 580}, {773, 580}},
        {"shrunk in width: 239.99998 truncated", {320, 480}, {320, 239}},
    };
    for (const Case& c : cases) {
        WindowSizing s = fitted();
        EXPECT_EQ(s.pass(c.dragged_to, screen, 2, true), c.expected) << c.what;
        EXPECT_EQ(s.last_reshape_aspect(), static_cast<float>(c.expected.width) / c.expected.height) << c.what;
        // The reshaped size is then kept.
        EXPECT_EQ(s.pass(c.expected, screen, 2, true), std::nullopt) << c.what;
    }
}

TEST(WindowSizingTest, FirstResizeToTheCreationAspectIsKept) {
    WindowSizing s = fitted();
    EXPECT_EQ(s.pass({768, 480}, screen, 2, true), std::nullopt);  // 1.6, the aspect at creation
    EXPECT_EQ(s.pass({800, 480}, screen, 2, true), (Size{800, 599}));
    // Once the rule has acted, 1.6 is no longer special.
    EXPECT_EQ(s.pass({768, 480}, screen, 2, true), (Size{768, 575}));
}

TEST(WindowSizingTest, WithoutScalingOrWithResizingForbidden) {
    WindowSizing s = fitted();
    EXPECT_EQ(s.pass({800, 480}, screen, 0, true), std::nullopt);  // the user's size stays
    EXPECT_EQ(s.pass({800, 480}, screen, 0, false), (Size{640, 480}));
    EXPECT_EQ(s.pass({640, 480}, screen, 0, false), std::nullopt);
    EXPECT_EQ(s.pass({900, 675}, screen, 2, false), (Size{640, 480}));  // right aspect, still refused
}

// Two resizes by the user in flight at once: each gets its answer, and the
// answers, when they arrive, are the window's own doing and ask for nothing
// more. The window ends at the answer to the last resize.
TEST(WindowSizingTest, OverlappingResizesSettle) {
    WindowSizing s = fitted();
    EXPECT_EQ(s.pass({800, 480}, screen, 2, true), (Size{800, 599}));
    EXPECT_EQ(s.pass({900, 500}, screen, 2, true), (Size{900, 674}));
    EXPECT_EQ(s.pass({800, 599}, screen, 2, true), std::nullopt);  // 1.3355 is neither 4:3 nor the last aspect
    EXPECT_EQ(s.pass({900, 674}, screen, 2, true), std::nullopt);
    // A later resize by the user is served as ever.
    EXPECT_EQ(s.pass({700, 674}, screen, 2, true), (Size{700, 524}));
}

TEST(WindowSizingTest, NeverAsksForTheSizeTheWindowHasOrOneAlreadyAskedFor) {
    WindowSizing s = fitted();
    EXPECT_EQ(s.pass({800, 480}, screen, 0, false), (Size{640, 480}));
    EXPECT_EQ(s.pass({820, 480}, screen, 0, false), std::nullopt);  // 640 x 480 is on its way
    EXPECT_EQ(s.pass({640, 480}, screen, 0, false), std::nullopt);  // arrived: it has it
}

// The aspect rule never asks for a side of 0 pixels (an X error that ends the
// program): a window made 1 pixel wide or high becomes 1 x 1, and made large
// again it keeps the screen's aspect as before.
TEST(WindowSizingTest, ATinyWindowKeepsAtLeastOnePixelASide) {
    for (const Size tiny : {Size{1, 480}, Size{640, 1}, Size{1, 400}}) {
        WindowSizing s = fitted();
        EXPECT_EQ(s.pass(tiny, screen, 2, true), (Size{1, 1})) << tiny.width << " x " << tiny.height;
        EXPECT_EQ(s.pass({1, 1}, screen, 2, true), std::nullopt);
        EXPECT_EQ(s.pass({640, 480}, screen, 2, true), std::nullopt);
        EXPECT_EQ(s.pass({800, 480}, screen, 2, true), (Size{800, 599}));
    }
}

// X takes no side above 32767 pixels: a window made huge is asked for the
// largest 4:3 size within that, never for more (an X error that ends the program).
TEST(WindowSizingTest, AHugeWindowIsAskedForNoSideAbove32767) {
    const struct {
        Size dragged_to;
        Size expected;
    } cases[] = {
        {{30000, 30000}, {32767, 24575}},  // the height stays: 40000 wide would be refused
        {{640, 32767}, {32767, 24575}},    // only the height changed
        {{32767, 480}, {32767, 24575}},    // only the width changed: fits as it is
        {{24000, 18100}, {24000, 17999}},  // large but within the limit: the rule as usual
    };
    for (const auto& c : cases) {
        WindowSizing s = fitted();
        EXPECT_EQ(s.pass(c.dragged_to, screen, 2, true), c.expected) << c.dragged_to.width << " x " << c.dragged_to.height;
        EXPECT_EQ(s.pass(c.expected, screen, 2, true), std::nullopt);
    }
}

TEST(WindowSizingTest, FramePlacement) {
    struct Case {
        const char* what;
        Size client;
        int scaling;
        DisplayMode mode;
        Placement expected;
    };
    const Case cases[] = {
        {"exact size: pixel for pixel", {640, 480}, 2, DisplayMode::window, {0, 0, 640, 480, false}},
        {"stretched smoothly", {800, 599}, 2, DisplayMode::window, {0, 0, 800, 599, true}},
        {"no scaling: unstretched", {800, 599}, 0, DisplayMode::window, {0, 0, 640, 480, false}},
        {"full screen stretched", {1280, 1024}, 2, DisplayMode::full_stretched, {0, 0, 1280, 1024, false}},
        {"full screen smoothed", {1280, 1024}, 2, DisplayMode::full_stretched_smooth, {0, 0, 1280, 1024, true}},
        {"aspect kept: bars above and below", {1280, 1024}, 2, DisplayMode::full_aspect, {0, 32, 1280, 960, false}},
        {"aspect kept: bars left and right", {1920, 1080}, 2, DisplayMode::full_aspect_smooth, {240, 0, 1440, 1080, true}},
    };
    for (const Case& c : cases) {
        const Placement p = place_frame(c.client, screen, c.scaling, c.mode);
        EXPECT_EQ(p.left, c.expected.left) << c.what;
        EXPECT_EQ(p.top, c.expected.top) << c.what;
        EXPECT_EQ(p.width, c.expected.width) << c.what;
        EXPECT_EQ(p.height, c.expected.height) << c.what;
        EXPECT_EQ(p.smooth, c.expected.smooth) << c.what;
    }
}

TEST(WindowSizingTest, AltEnterCycle) {
    DisplayMode m = DisplayMode::window;
    const DisplayMode expected[] = {DisplayMode::full_stretched, DisplayMode::full_stretched_smooth,
                                    DisplayMode::full_aspect, DisplayMode::full_aspect_smooth, DisplayMode::window};
    for (DisplayMode e : expected) EXPECT_EQ(m = next_display_mode(m), e);
}
