// Hint and glint effects with a reseeded generator: the glint's delay and
// end, the XO hint's spark limit and replacement, the hint's rings, the
// rolling dot, the time text, and reference images of a glint and the rings.
#include "graphics/GraphicsFixture.h"

#include "app/Termins.h"
#include "platform/Random.h"
#include "scene/HintEffects.h"
#include "scene/HintStore.h"
#include "scene/RollingParticle.h"
#include "scene/TimeValue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

class HintEffects : public GraphicsTest
{
protected:
    void SetUp() override
    {
        // The size is set before the base SetUp runs, so that set-up sees a 180 x 180 canvas.
        mWidth = 180;
        mHeight = 180;
        GraphicsTest::SetUp();
        // Each name becomes a path such as textures/effect/particles.png, copied so the effects
        // below can load their images.
        for (const char* name : {"single_particle", "particles", "adot_alpha"})
            CopyAsset(std::string("textures/effect/") + name + ".png");
        // Seeding with 1 gives every test the same sequence of Rand() draws, which the glint delay
        // test relies on to predict a draw.
        orv::SeedRand(1);
    }
};

} // namespace

TEST_F(HintEffects, GlintWaitsItsDelayThenPulsesTwoDurations)
{
    // Skip draws until one gives a delay of a second or more, then replay
    // the same skips so that the glint makes that draw.
    orv::SeedRand(1);
    int skipped = 0;
    float expectedDelay = 0.0f;
    // Each draw maps Rand() % 32767 into [0, 5): for example 16383 gives 16383 / 32767 * 5, about
    // 2.5. The loop counts the draws that fall below 1.0 and keeps the first one that does not.
    while ((expectedDelay = static_cast<float>(orv::Rand() % 32767) / 32767.0f * 5.0f) < 1.0f)
        ++skipped;
    // Reseeding and throwing away the counted draws leaves the generator so that the glint's own
    // draw is the one stored in expectedDelay.
    orv::SeedRand(1);
    for (int i = 0; i < skipped; ++i)
        orv::Rand();
    EffectBlink glint(50, 50, 2.0f, "textures/effect/single_particle", 5.0f);
    EXPECT_FLOAT_EQ(glint.mDelayLeft, expectedDelay);
    EXPECT_FALSE(glint.IsFinished());
    // The glint is still 0.25 s short of its delay, so it has neither ended nor started.
    EXPECT_FALSE(glint.Update(expectedDelay - 0.25f));
    EXPECT_FALSE(glint.IsFinished());

    float total = expectedDelay - 0.25f;
    bool ended = false;
    // The 20 s cap stops the loop if the glint never ends. The 0.05 s steps then cover the last
    // 0.25 s of delay and both pulses.
    while (!ended && total < 20.0f)
    {
        ended = glint.Update(0.05f);
        total += 0.05f;
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(glint.IsFinished());
    // The glint ends at the delay plus two durations of 2.0, so 4.0 s after the delay. The 0.11
    // margin allows for the 0.05 s step size and the float error summed over about 85 additions.
    EXPECT_NEAR(total, expectedDelay + 4.0f, 0.11f);

    // Without a delay the glint starts in its construction.
    EffectBlink at_once(50, 50, 2.0f, "textures/effect/single_particle", 0.0f);
    // With a delay of 0 the pulse and the turn are both active before the first Update.
    EXPECT_FALSE(at_once.mAlphaPulse.mFinished);
    EXPECT_TRUE(at_once.mTurn.mRunning);
}

TEST_F(HintEffects, XoHintKeepsItsSparkLimitAndReplacesFinishedSparks)
{
    TEffectRoomXoHint hint(0, 0, 100, 100);
    EXPECT_EQ(hint.mSparkLimit, 15);
    // Forty steps of 0.01 s (0.4 s) fill the cloud. Update keeps returning false because the hint
    // itself never ends.
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(hint.Update(0.01f));
    EXPECT_EQ(hint.mSparks.mItems.size(), 15u);
    for (const ObjectsManagerItem& item : hint.mSparks.mItems)
    {
        const auto* spark = static_cast<TEffectRoomXoItemHint*>(item.mEffect);
        // Every spark's start x lies in [left, right) of the 0..100 rectangle.
        EXPECT_GE(spark->mStartX, 0);
        EXPECT_LT(spark->mStartX, 100);
    }
    // Every spark ends within 3 seconds (delay up to 1, pulse 2): replaced.
    for (int i = 0; i < 320; ++i)
        hint.Update(0.01f);
    EXPECT_EQ(hint.mSparks.mItems.size(), 15u);
    for (const ObjectsManagerItem& item : hint.mSparks.mItems)
        EXPECT_LT(static_cast<TEffectRoomXoItemHint*>(item.mEffect)->mElapsed, 3.5f);

    // A wider, flatter rectangle keeps the same limit of 15; the limit does not grow with the
    // area.
    EXPECT_EQ(TEffectRoomXoHint(0, 0, 200, 50).mSparkLimit, 15);
    // Empty or inverted rectangles make no spark (and take no modulo of 0 or less).
    for (const auto& r : {std::array<int, 4>{10, 10, 10, 90}, std::array<int, 4>{100, 100, 0, 0},
                          std::array<int, 4>{0, 100, 100, 0}})
    {
        TEffectRoomXoHint empty(r[0], r[1], r[2], r[3]);
        for (int i = 0; i < 5; ++i)
            empty.Update(0.1f);
        EXPECT_TRUE(empty.mSparks.mItems.empty()) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
    }
}

TEST_F(HintEffects, HintMakesTwentyRingsThenFinishes)
{
    EffectHint hint(64, 64, nullptr);
    // A zero-time first update already lays the first ring of six sparks.
    EXPECT_FALSE(hint.Update(0.0f));
    ASSERT_EQ(hint.mSparks.mItems.size(), 6u);
    const auto* spark = static_cast<RollingParticle*>(hint.mSparks.mItems[0].mEffect);
    // The first spark's dot starts at the centre plus (50, 50), that is (114, 114).
    EXPECT_EQ(spark->mDotX, 64 + 50);
    EXPECT_EQ(spark->mDotY, 64 + 50);
    for (int i = 1; i < 25; ++i)
        hint.Update(0.0f);
    EXPECT_EQ(hint.mRingsLeft, 0);
    EXPECT_EQ(hint.mSparks.mItems.size(), 120u);
    int updates = 0;
    // The loop is capped at 100 steps. About 25 steps of 0.1 s (roughly 2.5 s) finish the hint,
    // close to the rolling dot's 2.5 s life measured in the next test.
    while (!hint.Update(0.1f) && updates < 100)
        ++updates;
    EXPECT_TRUE(hint.IsFinished());
    EXPECT_NEAR(updates, 25, 1);
}

TEST_F(HintEffects, RollingDotCirclesAndFadesIn2_5Seconds)
{
    // With radius 0 about (10, 10) the dot never leaves its centre, whatever its angle.
    RollingParticle still(10, 10, 10, 10, 0, 1.0f);
    // The dot circles (100, 100) at radius 20. At angle 0 the check below places it at (120, 120).
    RollingParticle dot(0, 0, 100, 100, 20, 0.0f);
    float t = 0.0f;
    bool finished = false;
    while (!finished)
    {
        // A step exact in binary: the fade ends on 2.5 s, not a rounding later.
        finished = dot.Update(0.125f);
        still.Update(0.125f);
        t += 0.125f;
        if (t < 2.5f)
        {
            ASSERT_FALSE(finished) << t;
        }
        EXPECT_EQ(still.mDotX, 10);
        EXPECT_EQ(still.mDotY, 10);
    }
    EXPECT_FLOAT_EQ(t, 2.5f);
    // The end position is (20, 20) turned by minus the roll angle and truncated, then moved onto
    // the centre (100, 100).
    const float s = std::sin(-dot.mRollAngle) * 20.0f;
    const float c = std::cos(-dot.mRollAngle) * 20.0f;
    EXPECT_EQ(dot.mDotX, static_cast<int>(c + s) + 100);
    EXPECT_EQ(dot.mDotY, static_cast<int>(c - s) + 100);
}

TEST_F(HintEffects, TimeSpanText)
{
    CopyAsset("termins.xml");
    // The loaded terms supply the hour, minute and second words. Destroy at the end frees the
    // singleton so later tests start without it.
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    struct Case
    {
        float seconds;
        int h, m, s;
        const char* plain;
        const char* japanese;
    };
    // 3725 s is 3600 + 120 + 5, giving 1 h 2 min 5 s. 59.9 truncates to 59 s. 90061.5 is 90000 +
    // 61.5, giving 25 h 1 min 1 s.
    const Case cases[] = {
        {3725.0f, 1, 2, 5, "1 hours, 2 minutes, 5 seconds", "1 hours 2 minutes 5 seconds"},
        {59.9f, 0, 0, 59, "0 hours, 0 minutes, 59 seconds", "0 hours 0 minutes 59 seconds"},
        {36000.0f, 10, 0, 0, "10 hours, 0 minutes, 0 seconds", "10 hours 0 minutes 0 seconds"},
        // Past a day the hours keep counting: there is no days field.
        {90061.5f, 25, 1, 1, "25 hours, 1 minutes, 1 seconds", "25 hours 1 minutes 1 seconds"},
    };
    for (const Case& c : cases)
    {
        const TTimeValue time{c.seconds};
        const std::string plain = WStrToStr(FormatTimeSpan(time, false));
        // The hour count is read back as the first word of the plain text, since the case checks
        // it only through the formatted string.
        EXPECT_EQ(plain.substr(0, plain.find(' ')), std::to_string(c.h));
        EXPECT_EQ(time.GetMinutes(), c.m);
        EXPECT_EQ(time.GetSeconds(), c.s);
        EXPECT_EQ(WStrToStr(FormatTimeSpan(time, false)), c.plain);
        EXPECT_EQ(WStrToStr(FormatTimeSpan(time, true)), c.japanese);
    }
    // Called without the flag, FormatTimeSpan gives the plain, comma-separated form.
    EXPECT_EQ(WStrToStr(FormatTimeSpan(TTimeValue{3725.0f})), cases[0].plain);
    TTermins::Destroy();
}

TEST_F(HintEffects, GlintReferenceImage)
{
    EffectBlink glint(90, 90, 2.0f, "textures/effect/single_particle", 0.0f);
    glint.Update(1.0f);  // half way: full size, full alpha
    Clear(40, 45, 66);
    glint.Draw(1.0f);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "scene_glint", 2));
}

TEST_F(HintEffects, HintRingsReferenceImage)
{
    EffectHint hint(90, 90, nullptr);
    // Twenty steps of 0.05 s run the hint for 1 s before its rings are drawn.
    for (int i = 0; i < 20; ++i)
        hint.Update(0.05f);
    Clear(40, 45, 66);
    hint.Draw(1.0f);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "scene_hint_rings", 2));
}

TEST_F(HintEffects, ObjectsMakeTheseEffectsByDefault)
{
    // The makers return owned objects, held here in unique_ptr. The dynamic_cast confirms the
    // concrete type each one makes by default.
    std::unique_ptr<DrawObject> xo(gMakeXoHint(0, 0, 100, 100, nullptr));
    auto* cloud = dynamic_cast<TEffectRoomXoHint*>(xo.get());
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->mSparkLimit, 15);
    std::unique_ptr<DrawObject> glint(gMakeGlint(10, 20, nullptr));
    auto* blink = dynamic_cast<EffectBlink*>(glint.get());
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->mImage.mImageName, "textures/effect/single_particle");
    EXPECT_FLOAT_EQ(blink->mDuration, 2.0f);
    // The default glint draws its delay from [0, 5].
    EXPECT_LE(blink->mDelayLeft, 5.0f);
}
