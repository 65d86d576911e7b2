// The runtime's message box: its answers by key and by mouse, and its layout.
#include <gtest/gtest.h>

#include "dialog_box.h"

using namespace platform;

TEST(DialogBoxTest, ErrorBoxAnswersByKey) {
    struct Case {
        const char* keys;  // typed in order; 'L'/'R' stand for the arrow keys
        std::optional<DialogAnswer> expected;
    };
    const Case cases[] = {
        {"y", DialogAnswer::yes}, {"Y", DialogAnswer::yes}, {"n", DialogAnswer::no}, {"N", DialogAnswer::no},
        {"\r", DialogAnswer::yes},        // Yes has the focus at first
        {" ", DialogAnswer::yes},
        {"\t\r", DialogAnswer::no},       // Tab moves to No
        {"\t\t ", DialogAnswer::yes},     // and round again
        {"R\r", DialogAnswer::no},
        {"RL\r", DialogAnswer::yes},
        {"L ", DialogAnswer::no},         // Left from Yes wraps to No
        {"\x1b", std::nullopt},           // Escape does nothing
        {"xq0", std::nullopt},
    };
    for (const Case& c : cases) {
        DialogBox box(DialogKind::yes_no, "Unhandled Error #5", "Line:208\nIllegal function call\nContinue?");
        std::optional<DialogAnswer> answer;
        for (const char* k = c.keys; *k && !answer; ++k) {
            if (*k == 'L' || *k == 'R')
                box.key(*k == 'L' ? DialogKey::left : DialogKey::right);
            else
                answer = box.character(static_cast<unsigned char>(*k));
        }
        EXPECT_EQ(answer, c.expected) << c.keys;
    }
}

TEST(DialogBoxTest, OkBoxIgnoresYesAndNo) {
    DialogBox box(DialogKind::ok, "Alert", "gluBuild2DMipmaps failed");
    EXPECT_EQ(box.character('y'), std::nullopt);
    EXPECT_EQ(box.character('n'), std::nullopt);
    EXPECT_EQ(box.character('\r'), DialogAnswer::yes);
    ASSERT_EQ(box.buttons().size(), 1u);
    EXPECT_EQ(box.buttons()[0].label, "OK");
}

TEST(DialogBoxTest, MouseAnswersOnReleaseOverThePressedButton) {
    DialogBox box(DialogKind::yes_no, "Unhandled Error #9", "Line:309\nSubscript out of range\nContinue?");
    const DialogButton& yes = box.buttons()[0];
    const DialogButton& no = box.buttons()[1];
    // Pressed on No, released on Yes: nothing, but No has the focus.
    EXPECT_EQ(box.mouse(true, no.left + 1, no.top + 1), std::nullopt);
    EXPECT_EQ(box.mouse(false, yes.left + 1, yes.top + 1), std::nullopt);
    EXPECT_EQ(box.focused(), 1);
    EXPECT_EQ(box.mouse(true, 2, 2), std::nullopt);  // the caption
    EXPECT_EQ(box.mouse(false, 2, 2), std::nullopt);
    EXPECT_EQ(box.mouse(true, yes.left + yes.width - 1, yes.top + yes.height - 1), std::nullopt);
    EXPECT_EQ(box.mouse(false, yes.left, yes.top), DialogAnswer::yes);
}

TEST(DialogBoxTest, LayoutHoldsTheTextAndButtonsInside) {
    DialogBox box(DialogKind::yes_no, "Unhandled Error #5", "Line:208\nIllegal function call\nContinue?");
    EXPECT_EQ(box.lines(), (std::vector<std::string>{"Line:208", "Illegal function call", "Continue?"}));
    const auto image = box.render();
    ASSERT_EQ(image.size(), static_cast<std::size_t>(box.width()) * box.height());
    for (const auto& b : box.buttons()) {
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.left + b.width, box.width());
        EXPECT_LE(b.top + b.height, box.height());
    }
    EXPECT_LT(box.buttons()[0].left + box.buttons()[0].width, box.buttons()[1].left);
}
