// AnimObject2: the bundled sprite animation, the list rules, delta angles
// (including the mended step 0 and an empty frame list), colours, the
// playback flags and CopyFrom.
#include "support/TestFolders.h"

#include "app/IniFile.h"
#include "graphics/AnimObject2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Read parses INI text held in memory and hands it to LoadIni under a made-up file name, so the
// list rules can be tested without writing files.
class AnimObject2Test : public TestFolders
{
protected:
    static void Read(AnimObject2& anim, const std::string& text)
    {
        IniFile_t ini;
        ini.Parse(text.data(), text.size(), true);
        anim.LoadIni(ini, "test.ini");
    }
};

// Rounds to whole degrees so comparisons ignore float error: a quarter of pi gives 45.
std::vector<float> Degrees(const std::vector<float>& radians)
{
    std::vector<float> out;
    for (float r : radians)
        out.push_back(std::round(r * 180.0f / 3.1415927f));
    return out;
}

TEST_F(AnimObject2Test, BundledSparkleAnimation)
{
    // The bundled file is written under assets/, while LoadFile is given the path without that
    // prefix.
    WriteFile("assets/anims/sparkle.ini", ReadFile(SourceDir() + "/assets/anims/sparkle.ini"));
    AnimObject2 anim;
    // Before anything loads, a default object already counts as ended and stay-on-last, and is not
    // playing.
    EXPECT_TRUE(anim.HasEnded());
    EXPECT_TRUE(anim.IsStayOnLast());
    EXPECT_FALSE(anim.IsPlaying());
    anim.LoadFile("anims/sparkle.ini");
    EXPECT_EQ(anim.mFrameCount, 8);
    EXPECT_EQ(anim.mFrameDelays, std::vector<int32_t>(8, 60));
    EXPECT_EQ(anim.mScales.size(), 8u);
    EXPECT_FLOAT_EQ(anim.mScales[3], 1.3f);
    EXPECT_EQ(Degrees(anim.mAngles), (std::vector<float>{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_TRUE(anim.mAdditive);
    EXPECT_TRUE(anim.mStayOnLast);
    EXPECT_FALSE(anim.mNeverEnding);
    EXPECT_EQ(uint32_t(anim.mStartColor), 0xFFF2CC8Fu);
    EXPECT_EQ(anim.mColors.size(), 3u);
    EXPECT_EQ(anim.mColorDelay, 400);
    EXPECT_FLOAT_EQ(anim.mSpriteOffsetX, 4.0f);
    anim.Reset();
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_FALSE(anim.HasEnded());
    // Finish ends playback that Reset started, so CheckFinished turns true.
    anim.Finish();
    EXPECT_TRUE(anim.CheckFinished());
}

TEST_F(AnimObject2Test, ListRules)
{
    AnimObject2 anim;
    // Three frames set the length: the single FrameDelay fills three entries, Scales keeps all
    // five, the one Angle is padded with zeros and the one Color fills all three.
    Read(anim, "[Main]\nFrames=1, 2 ,3\nFrameDelay=100\nScales=1,2,3,4,5\nAngles=90\nColor=ff00ff00\n");
    EXPECT_EQ(anim.mFrames, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(anim.mFrameDelays, (std::vector<int32_t>{100, 100, 100}));
    EXPECT_EQ(anim.mScales.size(), 5u);
    EXPECT_EQ(Degrees(anim.mAngles), (std::vector<float>{90, 0, 0}));
    EXPECT_EQ(anim.mColors, std::vector<int32_t>(3, int32_t(0xFF00FF00u)));

    AnimObject2 delays;
    // FrameDelays wins over FrameDelay and is cut to the three frames; Scale fills like Color,
    // while a Colors list shorter than the frames gives all zeros.
    Read(delays, "[Main]\nFrames=0,1,2\nFrameDelays=5,6,7,8\nFrameDelay=100\nScale=2\nColors=1,2\n");
    EXPECT_EQ(delays.mFrameDelays, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(delays.mScales, (std::vector<float>{2, 2, 2}));
    EXPECT_EQ(delays.mColors, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(AnimObject2Test, DeltaAngles)
{
    struct Case
    {
        const char* ini;
        std::vector<float> degrees;
    };
    // The negative step leaves angles unwrapped down to -260, while the positive case comes back
    // into range: 200, 290, then 20 rather than 380.
    const Case cases[] = {
        {"[Main]\nFrames=0,1,2,3\nUseDeltaAngle=-1\nAngle=10\n", {10, -80, -170, -260}},
        {"[Main]\nFrames=0,1,2,3\nUseDeltaAngle=3\nAngle=200\n", {200, 290, 20, 110}},
        // A step value of 0 has no direction: every frame keeps the first angle.
        {"[Main]\nFrames=0,1,2\nUseDeltaAngle=0\nAngle=30\n", {30, 30, 30}},
        // No frames: no angle step is taken at all.
        {"[Main]\nUseDeltaAngle=1\nAngle=30\n", {}},
    };
    // The NaN check runs on every case, the zero step and the empty frame list included.
    for (const Case& c : cases)
    {
        AnimObject2 anim;
        Read(anim, c.ini);
        EXPECT_EQ(Degrees(anim.mAngles), c.degrees) << c.ini;
        for (float a : anim.mAngles)
            EXPECT_FALSE(std::isnan(a)) << c.ini;
    }
}

TEST_F(AnimObject2Test, MissingMainSectionSetsOnlyTheDefaultsAndNoFramesPlaysNothing)
{
    AnimObject2 anim;
    // The preset offset shows that LoadIni resets fields even without a Main section: it returns
    // to 0, and with no frames the object becomes never-ending.
    anim.mSpriteOffsetX = 9.0f;
    Read(anim, "[Other]\nFrames=1,2\nX=5\n");
    EXPECT_EQ(anim.mFrameCount, 0);
    EXPECT_TRUE(anim.mFrames.empty());
    EXPECT_FLOAT_EQ(anim.mSpriteOffsetX, 0.0f);
    EXPECT_TRUE(anim.mNeverEnding);
    // Reset, Update and Draw on zero frames must run without touching any frame.
    anim.Reset();
    anim.Update(0.1f);
    anim.Draw(1.0f);

    AnimObject2 untouched;
    untouched.mSpriteOffsetX = 9.0f;
    // Unlike a missing section, a missing file leaves the fields alone, so the offset stays 9.
    untouched.LoadFile("anims/missing.ini");
    EXPECT_FLOAT_EQ(untouched.mSpriteOffsetX, 9.0f);
}

TEST_F(AnimObject2Test, CopyFromAndOffsets)
{
    // Counts OnOffsetChanged calls to show which operations fire the hook.
    struct Heard : AnimObject2
    {
        void OnOffsetChanged() override { ++changes; }
        int changes = 0;
    };
    AnimObject2 source;
    Read(source, "[Main]\nFrames=4,5\nStartFrame=1\nStartColor=ff000000\nX=3\n");
    source.Reset();
    Heard copy;
    // CopyFrom takes the frames, start frame, offset and playing state, and fires the offset hook
    // once.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.changes, 1);
    EXPECT_EQ(copy.mFrames, source.mFrames);
    EXPECT_EQ(copy.mStartFrame, 1);
    EXPECT_FLOAT_EQ(copy.mSpriteOffsetX, 3.0f);
    EXPECT_TRUE(copy.IsPlaying());
    // Copying from itself leaves the hook count at 1.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.changes, 1);
    // SetOffsetInt stores the ints as floats and fires the hook again.
    copy.SetOffsetInt(7, 8);
    EXPECT_FLOAT_EQ(copy.mSpriteOffsetY, 8.0f);
    EXPECT_EQ(copy.changes, 2);
    // SetScale sets the uniform scale only; mScaleX keeps its 1.
    copy.SetScale(2.0f);
    EXPECT_FLOAT_EQ(copy.mScale, 2.0f);
    EXPECT_FLOAT_EQ(copy.mScaleX, 1.0f);
}

} // namespace
