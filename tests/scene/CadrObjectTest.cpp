// The frame-animation object: what its description sets up, playing by
// activation, the whole-point frame position, the saved record, the strip
// shared with another holder, descriptions without frames or strip, and a
// drawn frame of the pinwheel.
#include "app/BaseBuffer.h"
#include "graphics/GraphicsFixture.h"
#include "media/SoundManager.h"
#include "scene/CadrObject.h"
#include "scene/Tool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class CadrObjectTest : public ::testing::Test
{
protected:
    void Read(TCadrObject& o, const std::string& xml, const std::string& folder = "")
    {
        ASSERT_EQ(mDoc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        o.LoadDescription(mDoc.RootElement(), folder);
    }
    TXmlDocument mDoc;
};

bool Registered(TCadrImage* image)
{
    return SharedPtr<TCadrImage>::mAllPtrs().count(image) != 0;
}

TEST_F(CadrObjectTest, DescriptionDefaultsAndKeys)
{
    TCadrObject fresh;
    EXPECT_TRUE(fresh.mActive);
    EXPECT_EQ(fresh.mLoops, 1);
    EXPECT_EQ(fresh.GetKind(), 18);
    EXPECT_FALSE(fresh.mCadr);

    struct Case
    {
        const char* xml;
        const char* folder;
        bool active;
        int loops;
        const char* file;
    };
    const Case cases[] = {
        {"<o anim='wheel' frames='4' w='64' h='64'/>", "rooms/a/", true, -1, "rooms/a/wheel"},
        {"<o anim='wheel' frames='4' active='0' loop='3'/>", "rooms/a/", false, 3, "rooms/a/wheel"},
        {"<o anim='textures/scene/pinwheel' udf='0' frames='4'/>", "rooms/a/", true, -1, "textures/scene/pinwheel"},
        {"<o anim='wheel' frames='4'/>", "", true, -1, "wheel"},
    };
    for (const Case& c : cases)
    {
        TCadrObject o;
        Read(o, c.xml, c.folder);
        ASSERT_TRUE(o.mCadr) << c.xml;
        EXPECT_EQ(o.mActive, c.active) << c.xml;
        EXPECT_EQ(o.mLoops, c.loops) << c.xml;
        EXPECT_EQ(o.mCadr->mFileName, c.file) << c.xml;
    }

    TCadrObject o;
    Read(o, "<o anim='w' frames='6' tw='128' th='96' w='32' h='48' speed='0.25' anim_sound='whirr' "
            "stayonlastcadr='1' x='10' y='20' scale='2'/>");
    const TCadrImage& c = *o.mCadr;
    EXPECT_EQ(c.mFrameCount, 6);
    EXPECT_EQ(c.mFrameWidth, 32);
    EXPECT_EQ(c.mFrameHeight, 48);
    EXPECT_FLOAT_EQ(c.mFrameTime, 0.25f);
    EXPECT_TRUE(c.mStayOnLast);
    EXPECT_EQ(o.mAnimSound, "whirr");
    // Four frames of 32 in a 128-wide sheet: the fifth starts the second row.
    ASSERT_EQ(c.mFrames.size(), 6u);
    EXPECT_EQ(c.mFrames[4].x, 0);
    EXPECT_EQ(c.mFrames[4].y, 48);
    EXPECT_FLOAT_EQ(c.mImage.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(c.mImage.GetY(), 20.0f);
    EXPECT_FLOAT_EQ(c.mImage.mScaleX, 2.0f);

    TCadrObject timed;
    Read(timed, "<o anim='w' frames='3' timed='1' ctime='0.1,0.2,0.3'/>");
    auto* asTimed = dynamic_cast<TTimeCadrImage*>(timed.mCadr.Get());
    ASSERT_NE(asTimed, nullptr);
    EXPECT_EQ(asTimed->mFrameTimes.size(), 3u);
}

TEST_F(CadrObjectTest, ActivationPlaysAndDeactivationStops)
{
    TCadrObject o;
    Read(o, "<o anim='w' frames='4' w='16' h='16' speed='0.1'/>");
    o.OnAfterShow();
    EXPECT_TRUE(o.mCadr->mPlaying);
    EXPECT_EQ(o.mCadr->mLoops, -1);
    // Endless: it wraps from the last frame back to the first.
    for (int i = 0; i < 4; ++i)
        o.Update(0.1f);
    EXPECT_EQ(o.mCadr->mFrame, 0);
    o.Update(0.1f);
    o.Update(0.1f);
    EXPECT_EQ(o.mCadr->mFrame, 2);
    EXPECT_FALSE(o.Update(0.1f));

    o.Deactivate(0, 0, 0);
    EXPECT_FALSE(o.mActive);
    EXPECT_FALSE(o.mCadr->mPlaying);
    o.Update(0.1f);
    EXPECT_EQ(o.mCadr->mFrame, 3);

    // Showing an inactive object again leaves it still.
    o.OnAfterShow();
    EXPECT_FALSE(o.mCadr->mPlaying);
    o.Activate(0, 0, 0);
    EXPECT_TRUE(o.mActive);
    EXPECT_EQ(o.mCadr->mFrame, 0);

    // A counted loop ends on the first frame, or the last one when asked.
    TCadrObject once;
    Read(once, "<o anim='w' frames='2' w='16' h='16' speed='0.1' loop='1' stayonlastcadr='1'/>");
    once.Activate(0, 0, 0);
    once.Update(0.1f);
    once.Update(0.1f);
    EXPECT_FALSE(once.mCadr->mPlaying);
    EXPECT_EQ(once.mCadr->mFrame, 1);
}

// Scene code reaches the sound manager only when it exists: after shut-down
// has destroyed it an activation plays no sound and makes no new manager.
TEST_F(CadrObjectTest, ActivationAfterTheSoundManagerIsGonePlaysNothing)
{
    TSoundManager::DestroyInstance();
    TCadrObject o;
    Read(o, "<o anim='w' frames='4' w='16' h='16' anim_sound='whirr'/>");
    o.Activate(0, 0, 0);
    o.Deactivate(0, 0, 0);
    EXPECT_EQ(TSoundManager::Existing(), nullptr);
    TSoundManager::Reopen();
    o.Activate(0, 0, 0);
    EXPECT_TRUE(o.mCadr->mPlaying);
    EXPECT_EQ(TSoundManager::Existing(), nullptr);

    auto tool = std::make_unique<TTool>();
    tool->mTakeSound = "clink";
    tool->mApplySound = "clank";
    TSoundManager::DestroyInstance();
    tool->Take();
    tool->Apply(0, 0, 0);
    TSoundManager::Reopen();
    EXPECT_EQ(TSoundManager::Existing(), nullptr);
}

TEST_F(CadrObjectTest, FramePictureStandsOnWholePointsAndFollowsTheObject)
{
    TCadrObject o;
    Read(o, "<o anim='w' frames='4' w='16' h='16'/>");
    o.SetPosition(10.7f, 5.2f);
    EXPECT_FLOAT_EQ(o.mCadr->mImage.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(o.mCadr->mImage.GetY(), 5.0f);
    o.mStartX = 33.9f;
    o.mStartY = -2.5f;
    o.Update(0.0f);
    EXPECT_FLOAT_EQ(o.mCadr->mImage.GetX(), 33.0f);
    EXPECT_FLOAT_EQ(o.mCadr->mImage.GetY(), -2.0f);

    // A turned object turns its frames about their centre, the frame's
    // corner still on the object's corner.
    TCadrObject turned;
    Read(turned, "<o anim='w' frames='4' w='16' h='16' x='33.9' y='-2.5' angle='90'/>");
    turned.Update(0.0f);
    EXPECT_FLOAT_EQ(turned.mCadr->GetAngle(), turned.mAngle);
    EXPECT_TRUE(turned.mCadr->mImage.mCustomCentre);
    EXPECT_FLOAT_EQ(turned.mCadr->mImage.GetX(), 33.0f + 8.0f);
    EXPECT_FLOAT_EQ(turned.mCadr->mImage.GetY(), -2.0f + 8.0f);

    // A position drifted past int is held at its ends, not converted wild.
    o.SetPosition(1e30f, -1e30f);
    EXPECT_FLOAT_EQ(o.mCadr->mImage.GetX(), 2147483647.0f);
    EXPECT_FLOAT_EQ(o.mCadr->mImage.GetY(), -2147483648.0f);
    o.SetPosition(33.9f, -2.5f);

    // A hidden object keeps animating.
    o.mVisible = false;
    o.mCadr->mFrameTime = 0.1f;
    o.Activate(0, 0, 0);
    o.Update(0.1f);
    o.Update(0.1f);
    EXPECT_EQ(o.mCadr->mFrame, 2);
}

TEST_F(CadrObjectTest, SavedStateAppendsTheStripRecord)
{
    TCadrObject o;
    o.mName = "wheel";
    Read(o, "<o id='wheel' anim='w' frames='4' w='16' h='16' speed='0.1' loop='5'/>");
    o.Activate(0, 0, 0);
    o.Update(0.1f);
    o.Update(0.05f);
    TBaseBuffer saved;
    o.SaveState(saved);
    TObject plain;
    plain.mActive = true;
    TBaseBuffer base;
    plain.SaveState(base);
    ASSERT_EQ(saved.mData.size(), base.mData.size() + 17);
    const std::vector<uint8_t> tail(saved.mData.end() - 17, saved.mData.end());
    const std::vector<uint8_t> golden = {
        0x01,                   // playing
        0x32, 0x00, 0x00, 0x00, // 0.05 s into the frame
        0x01, 0x00, 0x00, 0x00, // frame 1
        0x00, 0x00, 0x00, 0x00, // no pass done
        0x05, 0x00, 0x00, 0x00, // five passes
    };
    EXPECT_EQ(tail, golden);

    TCadrObject back;
    Read(back, "<o id='wheel' anim='w' frames='4' w='16' h='16' speed='0.1' loop='5'/>");

    back.LoadState(saved);
    EXPECT_TRUE(saved.ReadAllExactly());
    EXPECT_TRUE(back.mCadr->mPlaying);
    EXPECT_EQ(back.mCadr->mFrame, 1);
    EXPECT_EQ(back.mCadr->mLoops, 5);
}

TEST_F(CadrObjectTest, SecondDescriptionReplacesTheStrip)
{
    TCadrObject o;
    Read(o, "<o anim='a' frames='2'/>");
    TCadrImage* first = o.mCadr.Get();
    SharedPtr<TCadrImage> other = o.mCadr;
    Read(o, "<o anim='b' frames='3'/>");
    EXPECT_NE(o.mCadr.Get(), first);
    EXPECT_EQ(o.mCadr->mFileName, "b");
    // Still held elsewhere, so still alive; gone with its last holder.
    ASSERT_TRUE(Registered(first));
    EXPECT_EQ(other->mFileName, "a");
    other = nullptr;
    EXPECT_FALSE(Registered(first));
    TCadrImage* second = o.mCadr.Get();
    {
        TCadrObject gone;
        Read(gone, "<o anim='c' frames='1'/>");
        second = gone.mCadr.Get();
    }
    EXPECT_FALSE(Registered(second));
}

// Descriptions without a frame count, with 0 frames, without a strip, and an
// object that never read one: each shows at most one still frame and no
// operation touches a missing strip.
TEST_F(CadrObjectTest, NoFramesOrNoStripIsOneStillFrame)
{
    const char* const cases[] = {
        "<o anim='w' w='16' h='16' speed='0.1'/>",
        "<o anim='w' frames='0' w='16' h='16'/>",
        "<o anim='w' frames='-1' w='16' h='16' speed='0'/>",
        "<o frames='4' w='16' h='16' speed='0.1'/>",
        "<o/>",
    };
    for (const char* xml : cases)
    {
        TCadrObject o;
        Read(o, xml, "rooms/a/");
        ASSERT_TRUE(o.mCadr) << xml;
        EXPECT_GE(o.mCadr->mFrameCount, 1) << xml;
        ASSERT_FALSE(o.mCadr->mFrames.empty()) << xml;
        o.LoadTextures();
        o.OnAfterShow();
        for (int i = 0; i < 5; ++i)
            o.Update(0.1f);
        o.Draw(1.0f);
        if (o.mCadr->mFrameCount == 1)
        {
            EXPECT_EQ(o.mCadr->mFrame, 0) << xml;
        }
        o.Deactivate(0, 0, 0);
        o.ReleaseTextures();
    }
    // No strip in the file name either.
    TCadrObject noStrip;
    Read(noStrip, "<o frames='4'/>", "rooms/a/");
    EXPECT_EQ(noStrip.mCadr->mFileName, "");

    TCadrObject bare;
    bare.SetPosition(3.0f, 4.0f);
    bare.LoadTextures();
    bare.OnAfterShow();
    EXPECT_FALSE(bare.Update(0.1f));
    bare.Draw(1.0f);
    bare.Deactivate(0, 0, 0);
    TBaseBuffer b;
    bare.SaveState(b);
    TObject plain;
    TBaseBuffer base;
    plain.SaveState(base);
    EXPECT_EQ(b.mData.size(), base.mData.size() + 17);

    TCadrObject bareBack;
    bareBack.LoadState(b);
    EXPECT_TRUE(b.ReadAllExactly());
    bare.ReleaseTextures();
}

class CadrObjectDrawTest : public GraphicsTest
{
};

TEST_F(CadrObjectDrawTest, ThirdPinwheelFrame)
{
    CopyAsset("textures/scene/pinwheel.png");
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse("<object type='cadrobj' anim='textures/scene/pinwheel' udf='0' frames='4' speed='0.1' "
                        "w='64' h='64' tw='256' th='64'/>"),
              tinyxml2::XML_SUCCESS);
    TCadrObject o;
    o.LoadDescription(doc.RootElement(), "");
    o.LoadTextures();
    o.OnAfterShow();
    o.Update(0.1f);
    o.Update(0.1f);
    ASSERT_EQ(o.mCadr->mFrame, 2);
    Clear(0x3D, 0x5A, 0x80);
    o.Draw(1.0f);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "cadrobj_frame", 2));

    // Hidden: neither the object nor its frames draw.
    o.mVisible = false;
    Clear(0x3D, 0x5A, 0x80);
    o.Draw(1.0f);
    Present();
    EXPECT_EQ(PixelAt(32, 32), 0xFF3D5A80u);
    o.ReleaseTextures();
}

} // namespace
