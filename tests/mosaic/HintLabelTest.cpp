// The hovered clue's hint label: drawn every frame, set only when it shows
// another number.
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/UserInfo.h"
#include "ui/SimpleTextImage.h"

#include <gtest/gtest.h>

namespace {

TEST(MosaicHintLabel, SteadyHoverLeavesTheLabelTextAlone)
{
    TMosaicLayoutInfo look;
    look.mDrawNumberHints = true;
    MosaicRun_t run;
    run.width = 12;
    run.height = 1;
    MosaicRun_t other;
    other.width = 3;
    other.height = 1;
    TSimpleTextImage label;
    TMosaicNumberItem number(&run, nullptr, &label, false, look, 200, 100, 28, 40);
    TMosaicNumberItem second(&other, nullptr, &label, false, look, 228, 100, 28, 40);
    TUserInfo::Instance()->mDifficulty = 1;
    number.mHovered = true;
    // A text past the short-string buffer lives on the heap: setting it
    // again would put it in a new block.
    number.mText = "1234567890";
    number.Draw(1.0f);
    ASSERT_EQ(label.mText, u"1234567890");
    const char16_t* block = label.mText.data();
    for (int frame = 0; frame < 3; ++frame)
        number.Draw(1.0f);
    EXPECT_EQ(label.mText.data(), block);
    EXPECT_EQ(label.mText, u"1234567890");
    // Another clue hovered: its number is shown.
    number.mHovered = false;
    second.mHovered = true;
    second.Draw(1.0f);
    EXPECT_EQ(label.mText, u"3");
    TUserInfo::Destroy();
}

} // namespace
