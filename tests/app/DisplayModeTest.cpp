/*
 * Tests how the screen-mode set is ordered, how a windowed size is chosen from the modes, how the
 * real resolution is capped and swapped for portrait, and that the current mode size is fixed. All
 * of it works through the display globals. After each test, TearDown puts those globals back to a
 * 1366x768 landscape state, so cases do not leak into one another.
 */
#include "app/DisplayMode.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Builds a set through TScreenMode::Make; sizes the set sees as equal collapse into one.
TScreenModeSet Modes(std::initializer_list<std::pair<uint32_t, uint32_t>> sizes)
{
    TScreenModeSet modes;
    for (auto [w, h] : sizes)
        modes.insert(TScreenMode::Make(w, h));
    return modes;
}

class DisplayModeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        mWidthBeforeStart = mHeightBeforeStart = 0;
        mWindowedResolutionWidth = 1366;
        mWindowedResolutionHeight = 768;
        mRealResolutionWidth = mLargestModeWidth = 1366;
        mRealResolutionHeight = mLargestModeHeight = 768;
        mPortrait = false;
    }
};

TEST_F(DisplayModeTest, ModesAreOrderedByAreaOnePerArea)
{
    // Four distinct sizes but only three areas remain. 1440x900 and 1600x810 both cover 1296000
    // pixels, so only the first listed stays, with the largest area first.
    TScreenModeSet modes = Modes({{1280, 720}, {1920, 1080}, {1280, 720}, {1440, 900}, {1600, 810}});
    ASSERT_EQ(modes.size(), 3u);
    auto it = modes.begin();
    EXPECT_EQ(it->mWidth, 1920u);
    ++it;
    EXPECT_EQ(it->mWidth, 1440u) << "of two modes with one area the first listed stays";
    ++it;
    EXPECT_EQ(it->mWidth, 1280u);
    EXPECT_FLOAT_EQ(TScreenMode::Make(1024, 768).mAspect, 4.0f / 3.0f);
    // 600x800 also gives 4:3, so the aspect is the longer side over the shorter.
    EXPECT_FLOAT_EQ(TScreenMode::Make(600, 800).mAspect, 4.0f / 3.0f);
}

TEST_F(DisplayModeTest, ChooseWindowedResolution)
{
    struct Case
    {
        int expectedW, expectedH;
        int screenW, screenH;
        TScreenModeSet modes;
        const char* what;
    };
    // Both the exact-fit screen and the 4:3 screen land below the screen size. The netbook,
    // portrait and empty-list cases all end at the 800x600 fallback.
    const Case cases[] = {
        {1366, 768, 1920, 1080, Modes({{1920, 1080}, {1600, 900}, {1366, 768}, {1280, 720}, {1024, 768}}),
         "wide screen: the design size"},
        {1280, 720, 1366, 768, Modes({{1366, 768}, {1280, 720}, {1024, 768}}),
         "the screen's own size is not strictly smaller"},
        {800, 600, 1024, 768, Modes({{1024, 768}, {800, 600}}), "4:3 screen: 800x600 by the second pass"},
        {1024, 768, 1280, 1024, Modes({{1280, 1024}, {1024, 768}, {800, 600}}), "4:3 mode under a 5:4 screen"},
        {800, 600, 1024, 600, Modes({{1024, 600}}), "a small netbook screen: the fallback"},
        {800, 600, 768, 1366, Modes({{768, 1366}, {720, 1280}}), "portrait: no mode fits"},
        {800, 600, 1920, 1080, Modes({}), "no modes listed"},
    };
    for (const auto& c : cases)
    {
        mWidthBeforeStart = c.screenW;
        mHeightBeforeStart = c.screenH;
        // Setting -1 first makes a call that writes nothing fail its case.
        mWindowedResolutionWidth = mWindowedResolutionHeight = -1;
        ChooseWindowedResolution(c.modes);
        EXPECT_EQ(mWindowedResolutionWidth, c.expectedW) << c.what;
        EXPECT_EQ(mWindowedResolutionHeight, c.expectedH) << c.what;
    }
}

TEST_F(DisplayModeTest, RealResolutionIsCappedAtTheDesignSizeAndSwappedWhenPortrait)
{
    mWidthBeforeStart = 1920;
    mHeightBeforeStart = 1080;
    // A 1920x1080 screen is capped to 1366x768; the portrait 1080x1920 gets the same cap with the
    // sides swapped.
    InitScreenResolutionFrom(Modes({{1920, 1080}}));
    EXPECT_EQ(mRealResolutionWidth, 1366);
    EXPECT_EQ(mRealResolutionHeight, 768);
    EXPECT_FALSE(mPortrait);

    mWidthBeforeStart = 1080;
    mHeightBeforeStart = 1920;
    InitScreenResolutionFrom(Modes({{1080, 1920}}));
    EXPECT_TRUE(mPortrait);
    EXPECT_EQ(mRealResolutionWidth, 768);
    EXPECT_EQ(mRealResolutionHeight, 1366);
}

TEST_F(DisplayModeTest, ModeSizeIsAlwaysTheDesignSize)
{
    EXPECT_EQ(GetCurrentModeWidth(), 1366);
    EXPECT_EQ(GetCurrentModeHeight(), 768);
    EXPECT_EQ(GetCurrentModeName(), "");
}

} // namespace
