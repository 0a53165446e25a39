// TCadrImage2: element keys, the bundled leaf sequence, stepping with and
// without stay-on-last, offsets and alpha at draw time, extreme positions,
// and a sequence without items.
#include "GraphicsFixture.h"

#include "graphics/CadrImage2.h"

#include <climits>
#include <vector>

namespace {

class CadrImage2Test : public GraphicsTest
{
protected:
    // The document belongs to the fixture, so the returned element stays valid for the rest of the
    // test.
    const TXmlElement* Element(const char* xml)
    {
        mDoc.Parse(xml);
        return mDoc.RootElement();
    }
    TXmlDocument mDoc;
};

TEST_F(CadrImage2Test, BundledLeafSequenceLoadsAndDrawsOnlyAfterReset)
{
    // The sequence and its four leaf textures are copied into the test folder before loading.
    CopyAsset("anims/leaf.xml");
    for (int i = 0; i < 4; ++i)
        CopyAsset("textures/fx/leaf" + std::to_string(i) + ".png");
    TCadrImage2 seq;
    seq.LoadFile(true, "anims/leaf.xml");
    // Four frames at 0.16 s each; frame 2 carries its own offset of 2 and 1.
    ASSERT_EQ(seq.mSeqFrameCount, 4);
    EXPECT_FLOAT_EQ(seq.mSeqFrameTime, 0.16f);
    for (const auto& frame : seq.mSeqFrames)
        ASSERT_NE(frame->mImage.GetTexture(), nullptr) << frame->mName;
    EXPECT_EQ(seq.mSeqFrames[2]->mFrameOffsetX, 2);
    EXPECT_EQ(seq.mSeqFrames[2]->mFrameOffsetY, 1);

    seq.SetPosition(20, 20, 0);
    Clear(0, 0, 0);
    seq.Draw(1.0f);
    Present();
    // The cleared black pixel is still there after the first Draw; after Reset the same Draw
    // changes it, so Draw shows nothing until playback starts.
    EXPECT_EQ(PixelAt(32, 32), 0xFF000000u) << "drawn before Reset";
    seq.Reset();
    seq.Draw(1.0f);
    Present();
    EXPECT_NE(PixelAt(32, 32), 0xFF000000u);

    // ReleaseTextures drops the textures but keeps the frame names.
    seq.ReleaseTextures();
    EXPECT_EQ(seq.mSeqFrames[0]->mImage.GetTexture(), nullptr);
    EXPECT_EQ(seq.mSeqFrames[0]->mName, "textures/fx/leaf0");

    // A missing file leaves the sequence as it was.
    seq.LoadFile(true, "anims/none.xml");
    EXPECT_EQ(seq.mSeqFrames.size(), 4u);
}

TEST_F(CadrImage2Test, StepsWithAndWithoutStayOnLast)
{
    const char* xml = R"(<s><item name="a"/><item name="b"/><item name="c"/></s>)";
    // Three items step once per 0.2 s update while Update keeps answering false: with stay-on-last
    // the frame stops at 2, and without it, it wraps from 2 to 0.
    for (bool stay : {true, false})
    {
        TCadrImage2 seq;
        seq.Load(Element(xml), false);
        EXPECT_FLOAT_EQ(seq.mSeqFrameTime, 0.2f); // five frames a second
        seq.mSeqStayOnLast = stay;
        seq.Reset();
        std::vector<int32_t> frames;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_FALSE(seq.Update(0.2f));
            frames.push_back(seq.mSeqFrame);
        }
        EXPECT_EQ(frames, stay ? (std::vector<int32_t>{1, 2, 2, 2, 2}) : (std::vector<int32_t>{1, 2, 0, 1, 2}));
    }
}

TEST_F(CadrImage2Test, OffsetsAngleAndAlphaAtDrawTime)
{
    CopyAsset("textures/demo/badge.png");
    TCadrImage2 seq;
    // With time 1 and two items, 0.5 s still shows the first item, and Draw(0.5) scales alpha 0.5
    // to 0.25; the position 100.7, 100.2 is truncated to 100, 100 before the item offsets (10, 0)
    // and (20, 5) are added, giving 110, 100 and 120, 105.
    seq.Load(Element(R"(<s time="1" a="0.5" angle="90" additive="1">
        <item name="textures/demo/badge" x="10" y="0"/><item name="textures/demo/badge" x="20" y="5"/></s>)"),
             true);
    seq.SetPosition(100.7f, 100.2f, 1);
    seq.Reset();
    seq.Update(0.5f);
    seq.Draw(0.5f);
    const TCadrImage2Frame& first = *seq.mSeqFrames[0];
    EXPECT_FLOAT_EQ(first.mImage.mX, 110.0f);
    EXPECT_FLOAT_EQ(first.mImage.mY, 100.0f);
    EXPECT_TRUE(first.mImage.mCentred);
    EXPECT_FLOAT_EQ(first.mImage.mParams.mAlpha, 0.25f);
    EXPECT_FLOAT_EQ(first.mImage.mAngle, 90.0f * 0.017453292f);
    EXPECT_EQ(first.mImage.mParams.mBlend, kBlendAdd);
    // The second 0.5 s update reaches the 1 s mark and shows the second item.
    seq.Update(0.5f);
    seq.Draw(1.0f);
    const TCadrImage2Frame& second = *seq.mSeqFrames[1];
    EXPECT_FLOAT_EQ(second.mImage.mX, 120.0f);
    EXPECT_FLOAT_EQ(second.mImage.mY, 105.0f);
}

// Positions and offsets from a damaged description at the ends of the int
// range stay at those ends instead of wrapping to the other side.
TEST_F(CadrImage2Test, ExtremePositionsAndOffsetsDoNotWrap)
{
    TCadrImage2 seq;
    seq.Load(Element(R"(<s x="99999999999999" y="-99999999999999">
        <item name="a" x="2147483647" y="-2147483648"/></s>)"),
             false);
    const TCadrImage2Frame& frame = *seq.mSeqFrames[0];
    // The base takes the sequence position held to the int range; the item's extreme offsets are
    // added in float only at draw time, giving about 4.29e9 and -4.29e9 with no wrap.
    EXPECT_EQ(frame.mBaseX, INT32_MAX);
    EXPECT_EQ(frame.mBaseY, INT32_MIN);
    seq.Reset();
    seq.Draw(1.0f);
    EXPECT_GT(frame.mImage.mX, 4.0e9f);
    EXPECT_LT(frame.mImage.mY, -4.0e9f);

    // Float positions far beyond the int range are held at its ends as well.
    seq.SetPosition(-3.0e10f, 1.0e30f, 0);
    EXPECT_EQ(frame.mBaseX, INT32_MIN);
    EXPECT_EQ(frame.mBaseY, INT32_MAX);
}

TEST_F(CadrImage2Test, SequenceWithoutItemsHasNothingToPlay)
{
    TCadrImage2 seq;
    seq.Load(Element(R"(<s time="0.1"/>)"), true);
    // With no items the sequence never starts playing, every Update answers true, and Draw must
    // still run without touching a frame.
    seq.Reset();
    EXPECT_FALSE(seq.mSeqPlaying);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(seq.Update(0.1f));
    seq.Draw(1.0f);
}

} // namespace
