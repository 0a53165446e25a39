// The board's effects: the caption's phases, the pulse picture and the ring.
#include "game/EffectChange3One.h"
#include "game/EffectGo.h"
#include "game/EffectOneBomb.h"
#include "graphics/GraphicsFixture.h"
#include "platform/Random.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

class EffectsTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        orv::SeedRand(1);
        CopyAsset("textures/loc/loselevel.png");
        CopyAsset("textures/bomb.png");
        for (const char* ring : {"ringyellow", "ringblue", "ringgreen"})
            CopyAsset(std::string("textures/rings/") + ring + ".png");
        CopyAsset("textures/effect/rings/ringwhite.png");
    }
};

class GoRecorder : public EffectGoListener
{
public:
    void OnEffectGoFinished(EffectGo*) override { mEvents.push_back("finished@" + std::to_string(mTime)); }
    void OnEffectGoHoldEnd(EffectGo*) override { mEvents.push_back("hold@" + std::to_string(mTime)); }
    std::vector<std::string> mEvents;
    int mTime = 0;
};

// Runs an effect in 10 ms steps; answers the step (in ms) at which it finished.
int RunMs(DrawObject& effect, int limitMs, GoRecorder* clock = nullptr)
{
    for (int ms = 10; ms <= limitMs; ms += 10)
    {
        if (clock)
            clock->mTime = ms;
        if (effect.Update(0.01f))
            return ms;
    }
    return -1;
}

TEST_F(EffectsTest, CaptionFadesInHoldsGrowsAndFadesOut)
{
    GoRecorder recorder;
    EffectGo go("textures/loc/loselevel", 683, 384, 0.5f, &recorder, 4, 1.5f);
    // Before its first update the caption is drawn at scale 1 with alpha 0.
    EXPECT_FLOAT_EQ(go.mAlphaRun.mCurrent, 0.0f);
    EXPECT_FLOAT_EQ(go.mScaleRun.mCurrent, 1.0f);
    Clear(0, 0, 0);
    go.Draw(1.0f);
    EXPECT_EQ(PixelAt(683 % 64, 384 % 64) & 0x00FFFFFF, 0u);
    // Steps of 10 ms; recorder times are the milliseconds since creation.
    auto runTo = [&](int ms) {
        while (recorder.mTime < ms)
        {
            recorder.mTime += 10;
            go.Update(0.01f);
        }
    };
    runTo(200);
    EXPECT_NEAR(go.mAlphaRun.mCurrent, 0.5f, 0.01f);
    runTo(450);
    EXPECT_NEAR(go.mAlphaRun.mCurrent, 1.0f, 1e-4);
    EXPECT_EQ(go.mPhase, 0);
    runTo(520);
    EXPECT_EQ(go.mPhase, 1);
    EXPECT_NEAR(go.mAlphaRun.mCurrent, 1.0f, 1e-4);
    runTo(4000);
    ASSERT_EQ(recorder.mEvents.size(), 2u);
    EXPECT_EQ(recorder.mEvents[0].substr(0, 5), "hold@");
    EXPECT_NEAR(std::stoi(recorder.mEvents[0].substr(5)), 1000, 20);
    // Held to 1.0 s, then the 1.5 s fade: finished 2.5 s after creation.
    EXPECT_EQ(recorder.mEvents[1].substr(0, 9), "finished@");
    EXPECT_NEAR(std::stoi(recorder.mEvents[1].substr(9)), 2500, 20);
    // The growth ended before the fade and kept its 1.1.
    EXPECT_FLOAT_EQ(go.mScaleRun.mCurrent, 1.1f);
    EXPECT_FLOAT_EQ(go.mScaleRun.mDuration, 0.75f);
    EXPECT_TRUE(go.mFinished);
}

TEST_F(EffectsTest, CaptionWithALongStayAndNoListener)
{
    EffectGo go("textures/loc/loselevel", 10, 10, 2.0f, nullptr, 1, 1.5f);
    for (int ms = 10; ms <= 1950; ms += 10)
        go.Update(0.01f);
    EXPECT_EQ(go.mPhase, 0);
    for (int i = 0; i < 10 && go.mPhase == 0; ++i)
        go.Update(0.01f);
    EXPECT_EQ(go.mPhase, 1);
    // The timer is already past 1.0 s: the hold ends on the next update.
    go.Update(0.01f);
    EXPECT_EQ(go.mPhase, 2);
    EXPECT_GT(RunMs(go, 2000), 0);
}

TEST_F(EffectsTest, PulsePictureGrowsWhileItFades)
{
    EffectOneBomb bomb(20.0f, 30.0f, 1.0f, 0.5f, 1.0f, nullptr, "textures/bomb");
    EXPECT_EQ(bomb.mPicture.mParams.mBlend, kBlendAlpha);
    bomb.Update(0.5f);
    EXPECT_NEAR(bomb.mAlphaRun.mCurrent, 0.5f, 1e-4);
    EXPECT_GT(bomb.mScaleRun.mCurrent, 0.5f);
    const int end = RunMs(bomb, 3000);
    EXPECT_GE(500 + end, 1000);
    EXPECT_LE(500 + end, 1110);

    // Equal scales: the scale run is done at once, the effect at its first update.
    EffectOneBomb still(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, nullptr, "textures/bomb");
    EXPECT_TRUE(still.Update(0.001f));

    // Repeat 2: back to full alpha and the start scale once, then finished.
    EffectOneBomb twice(0.0f, 0.0f, 0.2f, 1.0f, 1.5f, nullptr, "textures/bomb");
    twice.mRepeatCount = 2;
    int cycles = 0;
    for (int i = 0; i < 100 && !twice.Update(0.01f); ++i)
        if (twice.mCyclesDone == 1 && cycles == 0)
        {
            cycles = 1;
            EXPECT_FLOAT_EQ(twice.mScaleRun.mFrom, 1.0f);
            EXPECT_GT(twice.mAlphaRun.mCurrent, 0.9f);
        }
    EXPECT_EQ(cycles, 1);
    EXPECT_TRUE(twice.mFinished);
    EXPECT_EQ(twice.mCyclesDone, 2);
}

TEST_F(EffectsTest, RingPulsesOnceOrForever)
{
    EffectChange3One ring(100, 100, 0, 0, 2.0f, 0.7f);
    EXPECT_FLOAT_EQ(ring.mAlphaRun.mCurrent, 1.0f);
    EXPECT_GE(ring.mScaleRun.mFrom, 0.35f);
    EXPECT_LE(ring.mScaleRun.mFrom, 0.40f);
    EXPECT_EQ(ring.mPicture.mParams.mBlend, kBlendAlpha);
    ring.Draw(1.0f);
    EXPECT_EQ(ring.mPicture.mParams.mBlend, kBlendAdd);
    const int end = RunMs(ring, 3000);
    EXPECT_GE(end, 700);
    EXPECT_LE(end, 810);

    EffectChange3One endless(100, 100, 0, 0, 2.0f, 0.1f);
    endless.mRepeatCount = -1;
    EXPECT_EQ(RunMs(endless, 3000), -1);
    EXPECT_GT(endless.mCyclesDone, 10);
}

TEST_F(EffectsTest, RingColoursComeOnlyFromTheThreeRingsUnlessFixed)
{
    EffectChange3One ring(0, 0, 0, 0, 1.0f, 0.05f);
    ring.mRepeatCount = -1;
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i)
    {
        ring.Update(0.01f);
        seen.insert(ring.mPicture.mImageName);
    }
    EXPECT_EQ(seen, (std::set<std::string>{kRingPictures[0], kRingPictures[1], kRingPictures[2]}));

    // Once every colour has shown, the ring reads no picture again: with the
    // files gone it still shows each colour.
    for (const char* picture : kRingPictures)
        std::filesystem::remove(std::filesystem::path(mRoot) / "assets" / (std::string(picture) + ".png"));
    std::set<std::string> drawnAfter;
    for (int i = 0; i < 400; ++i)
    {
        ring.Update(0.01f);
        ASSERT_NE(ring.mPicture.GetTexture(), nullptr) << ring.mPicture.mImageName;
        drawnAfter.insert(ring.mPicture.mImageName);
    }
    EXPECT_EQ(drawnAfter, seen);

    EffectChange3One white(5.0f, 5.0f, 0.05f, 1.0f, 0.0f, true);
    white.mRepeatCount = -1;
    for (int i = 0; i < 100; ++i)
        white.Update(0.01f);
    EXPECT_EQ(white.mPicture.mImageName, kWhiteRingPicture);
    EXPECT_GT(white.mCyclesDone, 3);
    // Start alpha 0: nothing is seen, the cycles still run.
    EXPECT_FLOAT_EQ(white.mAlphaRun.mCurrent, 0.0f);

    EffectChange3One owned(0, 0, 0, 0, 1.0f, 0.05f);
    owned.SetImage("textures/bomb");
    owned.mRepeatCount = 3;
    EXPECT_GT(RunMs(owned, 1000), 0);
    EXPECT_EQ(owned.mPicture.mImageName, "textures/bomb");
}

} // namespace
