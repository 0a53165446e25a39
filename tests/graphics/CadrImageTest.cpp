// TCadrImage and TTimeCadrImage: frame layout (with the mended column count),
// the step table with loops and stay-on-last, the strip element's keys, the
// per-step durations, and the play-state saves.
#include "GraphicsFixture.h"

#include "app/BaseBuffer.h"
#include "graphics/CadrImage.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

class CadrImageTest : public GraphicsTest
{
protected:
    // Parses one element; the document lives as long as the test.
    const TXmlElement* Element(const char* xml)
    {
        mDoc.Parse(xml);
        return mDoc.RootElement();
    }
    TXmlDocument mDoc;
};

struct Cycles : TCadrImageListener
{
    void OnCadrImageCycle(TCadrImage&) override { ++calls; }
    int calls = 0;
};

TEST_F(CadrImageTest, FrameLayoutWithAndWithoutAPicture)
{
    struct Case
    {
        const char* what;
        int32_t sheetWidth, frameW, frameH, count, index;
        TCadrFrame expected;
    };
    const Case cases[] = {
        {"256 wide sheet of 64 x 32 frames", 256, 64, 32, 8, 5, {64, 32, 64, 32}},
        {"no picture and no sheet width: one column", 0, 16, 16, 3, 2, {0, 32, 16, 16}},
        {"sheet narrower than a frame: one column", 10, 16, 8, 3, 1, {0, 8, 16, 8}},
        {"frame width 0: every frame at the corner", 100, 0, 8, 3, 2, {0, 0, 0, 8}},
    };
    for (const Case& c : cases)
    {
        TCadrImage strip;
        strip.mSheetWidth = c.sheetWidth;
        strip.Setup(0.1f, c.count, c.frameW, c.frameH);
        ASSERT_EQ(strip.mFrames.size(), size_t(c.count)) << c.what;
        const TCadrFrame& f = strip.mFrames[size_t(c.index)];
        EXPECT_EQ(f.x, c.expected.x) << c.what;
        EXPECT_EQ(f.y, c.expected.y) << c.what;
        EXPECT_EQ(f.w, c.expected.w) << c.what;
        EXPECT_EQ(f.h, c.expected.h) << c.what;
    }

    // A frame count from a damaged description does not size the layout;
    // tall frames far down the sheet do not overflow.
    TCadrImage huge;
    huge.Setup(0.1f, 2000000000, 16, 1000000000);
    EXPECT_EQ(huge.mFrames.size(), size_t(TCadrImage::kMaxLaidOutFrames));
    EXPECT_EQ(huge.mFrames.back().y, INT32_MAX);
    huge.Play(1);
    huge.mFrame = TCadrImage::kMaxLaidOutFrames + 5;
    EXPECT_FALSE(huge.Update(0.1f));

    // With a picture its width wins over "tw": the 64-wide strip holds 4 columns.
    CopyAsset("textures/demo/strip.png");
    TCadrImage strip;
    strip.mSheetWidth = 16;
    strip.mImage.SetImage("textures/demo/strip");
    strip.Setup(0.1f, 6, 16, 16);
    EXPECT_EQ(strip.mFrames[5].x, 16);
    EXPECT_EQ(strip.mFrames[5].y, 16);
}

TEST_F(CadrImageTest, StepTableWithLoopsAndStayOnLast)
{
    struct Case
    {
        bool stayOnLast;
        std::vector<int32_t> frames; // after each update
    };
    const Case cases[] = {{true, {1, 2, 2, 2}}, {false, {1, 2, 0, 1, 2, 0}}};
    for (const Case& c : cases)
    {
        TCadrImage strip;
        Cycles cycles;
        strip.mListener = &cycles;
        strip.mStayOnLast = c.stayOnLast;
        strip.mSheetWidth = 64;
        strip.Setup(0.1f, 3, 16, 16);
        strip.Play(2);
        EXPECT_EQ(strip.mFrame, 0);
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            // The update that ends the animation still answers false.
            EXPECT_FALSE(strip.Update(0.1f)) << i;
            EXPECT_EQ(strip.mFrame, c.frames[i]) << c.stayOnLast << " update " << i;
            EXPECT_FLOAT_EQ(strip.mImage.mParams.mSrcX, float(16 * c.frames[i]));
        }
        EXPECT_EQ(cycles.calls, 2);
        EXPECT_TRUE(strip.IsFinished());
        EXPECT_FALSE(strip.mPlaying);
        EXPECT_TRUE(strip.Update(0.1f));
        EXPECT_EQ(strip.mFrame, c.frames.back());
    }
}

TEST_F(CadrImageTest, LoopCountsThatCanNeverBeReachedPlayEndlessly)
{
    // The count ends the play when the cycles reach it; 0 and negative
    // counts are never reached, as -1 is not.
    for (int32_t loops : {0, -1, -2, INT32_MIN})
    {
        TCadrImage strip;
        Cycles cycles;
        strip.mListener = &cycles;
        strip.Setup(0.1f, 3, 16, 16);
        strip.Play(loops);
        for (int i = 0; i < 30; ++i)
            EXPECT_FALSE(strip.Update(0.1f)) << "loops " << loops << " update " << i;
        EXPECT_EQ(cycles.calls, 10) << "loops " << loops;
        EXPECT_TRUE(strip.mPlaying) << "loops " << loops;
        EXPECT_FALSE(strip.IsFinished()) << "loops " << loops;
        EXPECT_EQ(strip.mFrame, 0) << "loops " << loops;
    }
}

TEST_F(CadrImageTest, OneFramePerUpdateDropsTheRestAndPauseResumes)
{
    TCadrImage strip;
    strip.Setup(0.1f, 4, 16, 16);
    strip.Play(-1);
    strip.Update(0.25f);
    EXPECT_EQ(strip.mFrame, 1);
    EXPECT_FLOAT_EQ(strip.mFrameElapsed, 0.0f);
    strip.Update(0.05f);
    EXPECT_EQ(strip.mFrame, 1);
    strip.Stop();
    strip.mPaused = true;
    strip.Play(1);
    EXPECT_EQ(strip.mFrame, 1);
    EXPECT_EQ(strip.mLoops, -1);
    EXPECT_FLOAT_EQ(strip.mFrameElapsed, 0.05f);

    // No frames: nothing to play.
    TCadrImage empty;
    empty.Setup(0.1f, 0, 16, 16);
    empty.Play(1);
    EXPECT_FALSE(empty.mPlaying);
    EXPECT_TRUE(empty.Update(1.0f));
}

TEST_F(CadrImageTest, ElementKeys)
{
    CopyAsset("textures/fx/sparkle_sheet.png");
    TCadrImage strip;
    strip.Load(Element(R"(<s filename="sparkle_sheet" x="30" y="40" frames="8" speed="0.05" cadrw="16"
        cadrh="16" startcadr="5" additive="1" scale="0" scalex="2" angle="90" centerx="10"/>)"),
               true, "textures/fx/");
    EXPECT_EQ(strip.mFileName, "textures/fx/sparkle_sheet");
    ASSERT_NE(strip.mImage.GetTexture(), nullptr);
    EXPECT_EQ(strip.mFrame, 5);
    // 64 wide: frame 5 is in the second row.
    EXPECT_FLOAT_EQ(strip.mImage.mParams.mSrcX, 16.0f);
    EXPECT_FLOAT_EQ(strip.mImage.mParams.mSrcY, 16.0f);
    EXPECT_EQ(strip.mImage.mParams.mBlend, kBlendAdd);
    EXPECT_FLOAT_EQ(strip.mImage.mScaleX, 2.0f);
    EXPECT_FLOAT_EQ(strip.mImage.mScaleY, 1.0f);
    EXPECT_FLOAT_EQ(strip.GetAngle(), 90.0f * 0.017453292f);
    EXPECT_TRUE(strip.mImage.mCustomCentre);
    EXPECT_FLOAT_EQ(strip.mImage.mParams.mCentreX, 10.0f);
    EXPECT_FLOAT_EQ(strip.mImage.mParams.mCentreY, 0.0f);
    EXPECT_FLOAT_EQ(strip.GetX(), 30.0f);

    struct Case
    {
        const char* xml;
        float sx, sy;
        bool pivot;
    };
    const Case cases[] = {
        {R"(<s scalex="2"/>)", 1.0f, 1.0f, false}, // without "scale" the pair is ignored
        {R"(<s scale="3" centerx="0" centery="0"/>)", 3.0f, 3.0f, false},
        {R"(<s scale="0" scaley="0.5"/>)", 1.0f, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        TCadrImage s;
        s.Load(Element(c.xml), false, "");
        EXPECT_FLOAT_EQ(s.mImage.mScaleX, c.sx) << c.xml;
        EXPECT_FLOAT_EQ(s.mImage.mScaleY, c.sy) << c.xml;
        EXPECT_EQ(s.mImage.mCustomCentre, c.pivot) << c.xml;
        EXPECT_EQ(s.mImage.mParams.mBlend, kBlendAlpha);
    }
}

TEST_F(CadrImageTest, SetAngleFixesThePivotOnTheFrameShownNow)
{
    TCadrImage strip;
    strip.mSheetWidth = 64;
    strip.Setup(0.1f, 4, 16, 10);
    strip.SetFrame(2);
    strip.SetAngle(1.0f);
    EXPECT_FLOAT_EQ(strip.mImage.mParams.mCentreX, 40.0f);
    EXPECT_FLOAT_EQ(strip.mImage.mParams.mCentreY, 5.0f);
    strip.SetFrame(3);
    EXPECT_FLOAT_EQ(strip.mImage.mParams.mCentreX, 40.0f);
}

TEST_F(CadrImageTest, SaveLayoutAndRoundTrip)
{
    TCadrImage strip;
    strip.Setup(0.5f, 4, 16, 16);
    strip.Play(3);
    strip.Update(0.5f);
    strip.Update(0.2345f);
    TBaseBuffer buffer;
    strip.SaveState(buffer);
    const std::vector<uint8_t> expected = {1, 0xEA, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(buffer.mData, expected);
    TCadrImage back;
    back.mSheetWidth = 64;
    back.Setup(0.5f, 4, 16, 16);
    back.LoadState(buffer);
    EXPECT_TRUE(back.mPlaying);
    EXPECT_EQ(back.mFrame, 1);
    EXPECT_EQ(back.mLoops, 3);
    EXPECT_FLOAT_EQ(back.mFrameElapsed, 0.234f);
    EXPECT_FLOAT_EQ(back.mImage.mParams.mSrcX, 16.0f);
    // A frame beyond the strip is kept but shows nothing new.
    buffer.mReadPos = 0;
    buffer.mData[5] = 40;
    TCadrImage far;
    far.Setup(0.5f, 4, 16, 16);
    far.LoadState(buffer);
    EXPECT_EQ(far.mFrame, 40);
    EXPECT_FLOAT_EQ(far.mImage.mParams.mSrcX, 0.0f);
}

struct StepTimes : TTimerListener
{
    void OnTimerStart() override { ++starts; }
    void OnTimerEnd() override { ++ends; }
    int starts = 0;
    int ends = 0;
};

TEST_F(CadrImageTest, TimedStripFollowsItsDurations)
{
    TTimeCadrImage strip;
    StepTimes heard;
    strip.mTimer.mListener = &heard;
    strip.mSheetWidth = 64;
    strip.Setup(0.0f, 3, 16, 16);
    strip.Load(Element(R"(<s ctime="0.5, 0, 0.25"/>)"));
    ASSERT_EQ(strip.mFrameTimes, (std::vector<float>{0.5f, 0.0f, 0.25f}));
    for (int round = 0; round < 2; ++round)
    {
        strip.Play(1);
        EXPECT_EQ(strip.mTimeFrame, 0);
        EXPECT_FALSE(strip.Update(0.25f));
        EXPECT_EQ(strip.mTimeFrame, 0);
        EXPECT_FALSE(strip.Update(0.25f)); // 0.5 s: step two, which lasts one update
        EXPECT_EQ(strip.mTimeFrame, 1);
        EXPECT_FALSE(strip.Update(0.01f));
        EXPECT_EQ(strip.mTimeFrame, 2);
        EXPECT_FLOAT_EQ(strip.mImage.mParams.mSrcX, 32.0f);
        EXPECT_FALSE(strip.Update(0.2f));
        EXPECT_TRUE(strip.Update(0.06f)); // the last pass ends
        EXPECT_FALSE(strip.mTimePlaying);
        EXPECT_TRUE(strip.Update(0.05f));
    }
    EXPECT_EQ(heard.starts, 4);
    EXPECT_EQ(heard.ends, 4);
}

TEST_F(CadrImageTest, TimedStripWithoutDurationsHasNothingToPlay)
{
    TTimeCadrImage strip;
    strip.Setup(0.0f, 3, 16, 16);
    strip.Load(Element(R"(<s ctime=""/>)"));
    strip.Play(-1);
    EXPECT_FALSE(strip.mTimePlaying);
    EXPECT_TRUE(strip.Update(0.1f));

    // Loops 0: the first pass makes the count -1, then it runs endlessly.
    TTimeCadrImage zero;
    zero.Setup(0.0f, 2, 16, 16);
    zero.Load(Element(R"(<s ctime="0.1,0.1"/>)"));
    zero.Play(0);
    for (int i = 0; i < 50; ++i)
        ASSERT_FALSE(zero.Update(0.1f));
    EXPECT_EQ(zero.mTimeLoops, -1);
}

TEST_F(CadrImageTest, TimedStripSaveAndDamagedCursor)
{
    TTimeCadrImage strip;
    strip.Setup(0.0f, 3, 16, 16);
    strip.Load(Element(R"(<s ctime="0.5,0.5,0.5"/>)"));
    strip.Play(2);
    strip.Update(0.5f);
    strip.Update(0.2f);
    TBaseBuffer buffer;
    strip.SaveState(buffer);
    // The strip's five fields (not playing: the timed strip keeps its own
    // flags; the frame is the one shown), then frame 1, two passes left,
    // playing, cursor 1.
    const std::vector<uint8_t> golden = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                         1, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 0};
    ASSERT_EQ(buffer.mData, golden);
    TTimeCadrImage back;
    back.Setup(0.0f, 3, 16, 16);
    back.Load(Element(R"(<s ctime="0.5,0.5,0.5"/>)"));
    back.LoadState(buffer);
    EXPECT_TRUE(back.mTimePlaying);
    EXPECT_EQ(back.mTimeFrame, 1);
    EXPECT_EQ(back.mTimeCursor, 1u);
    EXPECT_EQ(back.mTimeLoops, 2);
    // The time spent in the step is not saved: the step starts afresh.
    EXPECT_FALSE(back.Update(0.4f));
    EXPECT_EQ(back.mTimeFrame, 1);
    EXPECT_FALSE(back.Update(0.1f));
    EXPECT_EQ(back.mTimeFrame, 2);

    buffer.mReadPos = 0;
    buffer.mData[26] = 99; // cursor
    TTimeCadrImage damaged;
    damaged.Setup(0.0f, 3, 16, 16);
    damaged.Load(Element(R"(<s ctime="0.5,0.5,0.5"/>)"));
    damaged.LoadState(buffer);
    EXPECT_EQ(damaged.mTimeCursor, 0u);
    for (int i = 0; i < 10; ++i)
        damaged.Update(0.5f);
}

// Counters restored at the ends of int are held on load so that stepping
// on neither overflows nor plays a strip past its frames.
TEST_F(CadrImageTest, SavedCountersAtTheEndsOfIntAreHeld)
{
    auto put = [](std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    TTimeCadrImage source;
    source.Setup(0.5f, 3, 16, 16);
    source.Load(Element(R"(<s ctime="0.5,0.5,0.5"/>)"));
    source.TCadrImage::Play(2);
    source.Play(2);
    TBaseBuffer saved;
    source.SaveState(saved);
    ASSERT_EQ(saved.mData.size(), 30u);
    // Offsets: frame 5, loop count 9, loops 13, timed frame 17, loops left 21.
    std::vector<uint8_t> bytes = saved.mData;
    put(bytes, 5, INT32_MAX);
    put(bytes, 9, INT32_MAX);
    put(bytes, 17, INT32_MAX);
    put(bytes, 21, uint32_t(INT32_MIN));
    TTimeCadrImage strip;
    strip.Setup(0.5f, 3, 16, 16);
    strip.Load(Element(R"(<s ctime="0.5,0.5,0.5"/>)"));
    TBaseBuffer buffer;
    buffer.mData = bytes;
    strip.LoadState(buffer);
    EXPECT_EQ(buffer.Remaining(), 0u);
    EXPECT_FALSE(buffer.mOverrun);
    EXPECT_EQ(strip.mFrame, 0);
    EXPECT_EQ(strip.mLoopCount, 0);
    EXPECT_EQ(strip.mTimeFrame, 0);
    EXPECT_EQ(strip.mTimeLoops, -1);
    for (int i = 0; i < 20; ++i)
    {
        strip.TCadrImage::Update(0.5f);
        strip.Update(0.5f);
    }
    EXPECT_GE(strip.mTimeFrame, 0);
    EXPECT_LT(strip.mTimeFrame, 3);
    EXPECT_TRUE(strip.mTimePlaying);

    // A loop count past the loops, and the largest frame a strip can hold.
    TCadrImage plain;
    plain.Setup(0.5f, 4, 16, 16);
    plain.Play(3);
    TBaseBuffer two;
    plain.SaveState(two);
    put(two.mData, 5, uint32_t(TCadrImage::kMaxLaidOutFrames));
    put(two.mData, 9, 4);
    TCadrImage back;
    back.Setup(0.5f, 4, 16, 16);
    back.LoadState(two);
    EXPECT_EQ(back.mFrame, TCadrImage::kMaxLaidOutFrames);
    EXPECT_EQ(back.mLoopCount, 0);
    EXPECT_FALSE(back.Update(0.5f));
    EXPECT_EQ(back.mFrame, 0);
    EXPECT_EQ(back.mLoopCount, 1);
}

} // namespace
