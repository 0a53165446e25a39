// The board's backdrop stepped with a fake dt: the first picture at once, the
// cross-fade of the next level, the hero picture's window in time.
#include "graphics/GraphicsFixture.h"

#include "game/BoardCrossFader.h"

namespace {

class CrossFaderTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        for (const char* name : {"back1", "back2", "hero1", "hero2"})
        {
            SDL_Surface* picture = MakePicture(4, 4, [](int, int) { return 0xFF808080u; });
            SavePicture(picture, std::string("assets/") + name + ".png");
            SDL_FreeSurface(picture);
        }
        mFader.mOverlayDelay = 60.0f;
        mFader.mOverlayStay = 90.0f;
    }

    // Steps of dt until the background timer reaches t (from where it is).
    void RunTo(float t, float dt = 0.1f)
    {
        while (mFader.mBackTimer + dt <= t + 1e-4f)
            mFader.Update(dt);
    }

    TBoardCrossFader mFader;
};

TEST_F(CrossFaderTest, TheFirstBackgroundShowsAtOnceWithoutACrossFade)
{
    mFader.ShowPictures("back1", "hero1");
    EXPECT_EQ(mFader.mState, 1);
    EXPECT_EQ(mFader.mBackA.mAlpha, 1.0f);
    EXPECT_EQ(mFader.mBackB.mAlpha, 0.0f);
    mFader.RequestSwitchIfBothLoaded();
    EXPECT_FALSE(mFader.mSwitchRequested) << "pair B has no picture";
}

TEST_F(CrossFaderTest, TheSecondLevelCrossFadesOverTenSeconds)
{
    mFader.ShowPictures("back1", "hero1");
    mFader.Update(3.0f);
    mFader.ShowPictures("back2", "hero2");
    EXPECT_EQ(mFader.mBackB.mAlpha, 0.0f);
    mFader.RequestSwitchIfBothLoaded();
    ASSERT_TRUE(mFader.mSwitchRequested);
    mFader.Update(0.0f);
    EXPECT_EQ(mFader.mState, 3);
    EXPECT_EQ(mFader.mBackTimer, -10.0f);
    EXPECT_EQ(mFader.mOverlayTimer, -10.0f);
    mFader.Update(5.0f);
    EXPECT_NEAR(mFader.mBackA.mAlpha, 0.5f, 1e-4);
    EXPECT_NEAR(mFader.mBackB.mAlpha, 0.5f, 1e-4);
    mFader.Update(5.0f);
    EXPECT_EQ(mFader.mBackA.mAlpha, 0.0f);
    EXPECT_EQ(mFader.mBackB.mAlpha, 1.0f);
    // The new hero picture comes 70 s after the switch.
    RunTo(59.4f);
    EXPECT_EQ(mFader.mOverlayB.mAlpha, 0.0f);
    RunTo(60.0f);
    RunTo(64.5f);
    EXPECT_NEAR(mFader.mOverlayB.mAlpha, 0.5f, 0.06f);
    EXPECT_EQ(mFader.mOverlayA.mAlpha, 0.0f);
}

TEST_F(CrossFaderTest, TheHeroPictureFadesInStaysAndFadesOut)
{
    // The fade starts on the first step within half a second of the delay (59.5 s here).
    mFader.ShowPictures("back1", "hero1");
    struct Point
    {
        float t;
        float alpha;
    };
    const Point points[] = {
        {59.3f, 0.0f}, {64.5f, 0.5f}, {69.6f, 1.0f}, {149.4f, 1.0f}, {154.5f, 0.5f}, {159.6f, 0.0f}, {300.0f, 0.0f},
    };
    for (const Point& p : points)
    {
        RunTo(p.t);
        EXPECT_NEAR(mFader.mOverlayA.mAlpha, p.alpha, 0.06f) << "at " << p.t << " s";
    }
}

TEST_F(CrossFaderTest, AStepOverTheWindowNeverShowsTheHero)
{
    mFader.ShowPictures("back1", "hero1");
    RunTo(59.0f, 0.5f);
    mFader.Update(2.0f);
    RunTo(200.0f, 0.5f);
    EXPECT_EQ(mFader.mOverlayA.mAlpha, 0.0f);
}

TEST_F(CrossFaderTest, ResetDropsThePicturesSoTheNextGameKeepsItsOwnBackdrop)
{
    mFader.ShowPictures("back1", "hero1");
    mFader.ShowPictures("back2", "hero2");
    mFader.Reset();
    mFader.ShowPictures("back1", "hero1");
    mFader.RequestSwitchIfBothLoaded();
    EXPECT_FALSE(mFader.mSwitchRequested);
    mFader.Update(0.1f);
    EXPECT_EQ(mFader.mState, 1);
    EXPECT_EQ(mFader.mBackA.mAlpha, 1.0f);
}

// Pictures asked for in the middle of a cross-fade wait for it to end and go
// into the pair that faded out; the next cross-fade then starts from the
// shown pair at full alpha.
TEST_F(CrossFaderTest, PicturesAskedForDuringACrossFadeWaitForItsEnd)
{
    mFader.ShowPictures("back1", "hero1");
    mFader.ShowPictures("back2", "hero2");
    mFader.RequestSwitchIfBothLoaded();
    mFader.Update(0.0f);
    mFader.Update(4.0f);
    ASSERT_NEAR(mFader.mBackA.mAlpha, 0.6f, 1e-4);
    mFader.ShowPictures("back1", "hero1");
    mFader.RequestSwitchIfBothLoaded();
    EXPECT_EQ(mFader.mBackA.mImageName, "back1") << "still fading out with its own picture";
    mFader.Update(3.0f);
    EXPECT_NEAR(mFader.mBackA.mAlpha, 0.3f, 1e-4);
    EXPECT_NEAR(mFader.mBackB.mAlpha, 0.7f, 1e-4);
    EXPECT_EQ(mFader.mState, 3);
    mFader.Update(3.0f);
    EXPECT_EQ(mFader.mBackA.mAlpha, 0.0f);
    EXPECT_EQ(mFader.mBackB.mAlpha, 1.0f);
    // The next frame loads the waiting pair and cross-fades to it.
    mFader.Update(5.0f);
    EXPECT_EQ(mFader.mState, 1);
    EXPECT_NEAR(mFader.mBackA.mAlpha, 0.5f, 1e-4);
    EXPECT_NEAR(mFader.mBackB.mAlpha, 0.5f, 1e-4);
    EXPECT_FALSE(mFader.mLoadPending);
}

} // namespace
