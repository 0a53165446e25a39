// The shadow fader's cover and end reports and its dimming form, and the
// owner-driven dimming shadow.
#include "graphics/GraphicsFixture.h"

#include "ui/FaderShadow.h"
#include "ui/Shadow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FadeLog : TFaderListener
{
    void OnFadeStart(TFader*) override { events.push_back("start@" + std::to_string(tick)); }
    void OnFadeCovered(TFader*) override { events.push_back("covered@" + std::to_string(tick)); }
    void OnFadeEnd(TFader*) override { events.push_back("end@" + std::to_string(tick)); }
    std::vector<std::string> events;
    int tick = 0;
};

// Runs the fader in 0.1 s ticks and records at which tick each report came.
std::vector<std::string> RunTicks(TFaderShadow& fader, FadeLog& log, int ticks, std::vector<float>* values = nullptr)
{
    for (log.tick = 1; log.tick <= ticks; ++log.tick)
    {
        fader.Update(0.1f);
        if (values)
            values->push_back(fader.GetValue());
    }
    return log.events;
}

class FaderReloadTest : public GraphicsTest
{
};

// The start-up's screen-change fader reads its full-screen picture only when
// the first fade starts; from then on it draws exactly what a fader that
// read the picture at once draws.
TEST_F(FaderReloadTest, AFaderWaitingForItsFirstFadeDrawsTheSameShadowOnceItStarts)
{
    SDL_Surface* shadow = MakePicture(8, 8, [](int x, int) { return x < 4 ? 0xFF102030u : 0x80C04020u; });
    SavePicture(shadow, "assets/textures/gui/sh1.png");
    SDL_FreeSurface(shadow);
    TFaderShadow now;
    TFaderShadow later(TFaderShadow::kPictureOnFirstFade);
    ASSERT_NE(now.mImage.GetTexture(), nullptr);
    EXPECT_EQ(later.mImage.GetTexture(), nullptr) << "read before the first fade";
    later.Reload();
    EXPECT_EQ(later.mImage.GetTexture(), nullptr) << "a renderer reset reads it early";

    std::vector<Uint32> drawn[2];
    TFaderShadow* faders[2] = {&now, &later};
    for (int i = 0; i < 2; ++i)
    {
        faders[i]->Start();
        faders[i]->Update(0.25f);
        Clear(255, 255, 255);
        faders[i]->Draw();
        Present();
        for (int x = 0; x < 8; ++x)
            drawn[i].push_back(PixelAt(x, 3));
    }
    ASSERT_NE(later.mImage.GetTexture(), nullptr);
    EXPECT_NE(drawn[0][0], 0xFFFFFFFFu) << "the half-risen shadow shows";
    EXPECT_EQ(drawn[0], drawn[1]);
}

TEST_F(FaderReloadTest, ReloadTakesTheShadowPictureAgain)
{
    // Made before its picture can be read (as after a renderer reset), the
    // shadow has nothing to draw until it reloads.
    TFaderShadow fader;
    EXPECT_EQ(fader.mImage.GetTexture(), nullptr);
    SDL_Surface* shadow = MakePicture(8, 8, [](int, int) { return 0xFF204060u; });
    SavePicture(shadow, "assets/textures/gui/sh1.png");
    SDL_FreeSurface(shadow);
    fader.StartFade(1.0f, 1.0f, 0.0f);
    fader.Update(0.1f);
    Clear(255, 255, 255);
    fader.Draw();
    Present();
    EXPECT_EQ(PixelAt(3, 3), 0xFFFFFFFFu);
    fader.Reload();
    EXPECT_EQ(fader.mImage.mImageName, "textures/gui/sh1");
    ASSERT_NE(fader.mImage.GetTexture(), nullptr);
    Clear(255, 255, 255);
    fader.Draw();
    Present();
    EXPECT_EQ(PixelAt(3, 3), 0xFF204060u);
}

TEST(FaderShadowTest, DefaultFadeCoversAfterHalfASecondAndEndsAfterTheHold)
{
    TFaderShadow fader;
    FadeLog log;
    fader.mListener = &log;
    fader.Start();
    std::vector<float> values;
    const auto events = RunTicks(fader, log, 20, &values);
    // 0.5 s up, 0.5 s down, 0.2 s hold (float steps may finish a tick late).
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "start@0");
    EXPECT_TRUE(events[1] == "covered@5" || events[1] == "covered@6") << events[1];
    EXPECT_TRUE(events[2] == "end@12" || events[2] == "end@13") << events[2];
    EXPECT_NEAR(values[2], 0.6f, 1e-4f);
    EXPECT_NEAR(values[7], 0.6f, 0.21f);
    EXPECT_EQ(values[11], 0.0f);
    EXPECT_EQ(fader.mState, TFaderShadow::kIdle);
}

TEST(FaderShadowTest, WithoutHoldTheEndComesOnTheTickTheShadowIsGone)
{
    TFaderShadow fader;
    FadeLog log;
    fader.mListener = &log;
    fader.mHoldTime = 0.0f;
    fader.mFadeTime = 0.4f;
    fader.Start();
    std::vector<float> values;
    const auto events = RunTicks(fader, log, 10, &values);
    ASSERT_EQ(events.size(), 3u);
    const int end = std::stoi(events[2].substr(4));
    EXPECT_EQ(values[end - 1], 0.0f);
    EXPECT_GT(values[end - 2], 0.0f);
}

TEST(FaderShadowTest, StopWhenCoveredHoldsTheEndOpacityAndNeverReportsTheCover)
{
    TFaderShadow fader;
    FadeLog log;
    fader.mListener = &log;
    fader.mStopWhenCovered = true;
    fader.StartFade(0.0f, 0.7f, 0.2f);
    const auto events = RunTicks(fader, log, 10);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(fader.GetValue(), 0.7f);
    EXPECT_EQ(fader.mState, TFaderShadow::kCovering);
}

TEST(ShadowTest, HeldShadowRisesStaysFallsAndAnswersTrueOnce)
{
    TShadow shadow;
    shadow.mHold = true;
    shadow.mMaxAlpha = 0.6f;
    shadow.mTime = 0.3f;
    shadow.Show();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(shadow.Update(0.1f));
    EXPECT_FLOAT_EQ(shadow.mAlpha, 0.6f);
    shadow.Hide();
    int trues = 0;
    int firstTrue = -1;
    for (int i = 0; i < 10; ++i)
        if (shadow.Update(0.1f))
        {
            ++trues;
            firstTrue = i;
        }
    EXPECT_EQ(trues, 1);
    // 0.3 s of falling, then the tick that finds it at 0.
    EXPECT_EQ(firstTrue, 3);
    EXPECT_TRUE(shadow.mDone);
    EXPECT_EQ(shadow.mAlpha, 0.0f);
}

TEST(ShadowTest, UnheldShadowFallsByItselfAndAfterACycleShowOnlyRises)
{
    TShadow shadow;
    shadow.mTime = 0.2f;
    shadow.Show();
    int trues = 0;
    for (int i = 0; i < 10; ++i)
        trues += shadow.Update(0.1f) ? 1 : 0;
    EXPECT_EQ(trues, 1);
    shadow.Show();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(shadow.Update(0.1f));
    EXPECT_FLOAT_EQ(shadow.mAlpha, 1.0f);
}

} // namespace
