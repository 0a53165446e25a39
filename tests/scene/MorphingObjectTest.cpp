// The morphing kinds: the pulse timeline with its two pauses, an inactive
// object holding still, the double kind's own picture, the two-picture
// kind's turns, the hit box, the two-picture switch's bytes, and the
// cross-fade drawn half way.
#include "app/BaseBuffer.h"
#include "graphics/GraphicsFixture.h"
#include "scene/ImageSwitcher.h"
#include "scene/MorphingObject.h"
#include "scene/MorphingObject2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class T> void ReadMorph(T& o, const std::string& xml, const std::string& folder = "")
{
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    o.LoadDescription(doc.RootElement(), folder);
}

void ExpectAlphas(TMorphingObject& o, float dt, const std::vector<float>& want, const char* what)
{
    for (size_t i = 0; i < want.size(); ++i)
    {
        o.Update(dt);
        EXPECT_NEAR(o.mMorph.mAlpha, want[i], 1e-4f) << what << " update " << i + 1;
    }
}

TEST(MorphingObject, DescriptionAndPlacement)
{
    TMorphingObject o;
    EXPECT_TRUE(o.mActive);
    EXPECT_EQ(o.GetKind(), 51);
    ReadMorph(o, "<o mname='glow' x='12.6' y='7.2'/>", "rooms/r/");
    EXPECT_EQ(o.mMorphName, "rooms/r/glow");
    EXPECT_FLOAT_EQ(o.mFadeTime, 2.0f);
    EXPECT_FLOAT_EQ(o.mMinAlpha, 0.0f);
    EXPECT_FLOAT_EQ(o.mMaxAlpha, 1.0f);
    ASSERT_TRUE(o.mPauses);
    EXPECT_FLOAT_EQ(o.mPauses->mPause, 0.0f);
    EXPECT_FLOAT_EQ(o.mPauses->mPause2, 0.0f);
    EXPECT_FLOAT_EQ(o.mMorph.GetX(), 12.0f);
    EXPECT_FLOAT_EQ(o.mMorph.GetY(), 7.0f);
    TMorphingObject at;
    ReadMorph(at, "<o mx='40' my='50' pause='1.5' active='0'/>");
    EXPECT_FALSE(at.mActive);
    EXPECT_FLOAT_EQ(at.mMorph.GetX(), 40.0f);
    EXPECT_FLOAT_EQ(at.mPauses->mPause2, 1.5f);
    TMorphingObject half;
    ReadMorph(half, "<o mx='40'/>");
    EXPECT_FLOAT_EQ(half.mMorph.GetX(), 0.0f);

    // A new description replaces the pause record; the old one goes.
    TMorphPauses* first = o.mPauses.Get();
    ReadMorph(o, "<o pause='2'/>");
    EXPECT_NE(o.mPauses.Get(), first);
    EXPECT_EQ(SharedPtr<TMorphPauses>::mAllPtrs().count(first), 0u);

    // The hit box holds both rectangles, without an alpha test.
    TMorphingObject box;
    ReadMorph(box, "<o x='10' y='10' w='20' h='20' mx='100' my='5'/>");
    EXPECT_TRUE(box.ContainsPoint(10, 10));
    EXPECT_TRUE(box.ContainsPoint(60, 25));
    EXPECT_FALSE(box.ContainsPoint(60, 30));
    EXPECT_FALSE(box.ContainsPoint(9, 12));
}

TEST(MorphingObject, Timelines)
{
    struct Case
    {
        const char* name;
        const char* xml;
        std::vector<float> alphas; // after each update of 0.25 s
    };
    const Case cases[] = {
        // Pause 0.5, rise 1 s to 0.8, pause 2, fall 1 s, pause 0.5, rise. The
        // first update finds the picture at rest and starts the first pause.
        {"pauses 0.5 and 2",
         "<o min_alpha='0.2' max_alpha='0.8' time='1' pause='0.5' pause2='2'/>",
         {0.2f, 0.2f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.65f, 0.5f,
          0.35f, 0.2f, 0.2f, 0.2f, 0.35f}},
        {"no pauses", "<o time='0.5'/>", {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f}},
        {"inactive", "<o min_alpha='0.3' active='0' mx='5' my='6' time='0.5'/>", {0.3f, 0.3f, 0.3f, 0.3f}},
    };
    for (const Case& c : cases)
    {
        TMorphingObject o;
        ReadMorph(o, c.xml);
        EXPECT_FLOAT_EQ(o.mMorph.mAlpha, c.alphas.front()) << c.name;
        ExpectAlphas(o, 0.25f, c.alphas, c.name);
    }
    // Inactive, it also stays where it was placed; activated, it follows the object.
    TMorphingObject still;
    ReadMorph(still, "<o active='0' mx='5' my='6' x='30' y='40' time='0.5'/>");
    still.Update(0.25f);
    EXPECT_FLOAT_EQ(still.mMorph.GetX(), 5.0f);
    still.Activate(0, 0, 0);
    ExpectAlphas(still, 0.25f, {0.0f, 0.5f}, "activated later");
    EXPECT_FLOAT_EQ(still.mMorph.GetX(), 30.0f);
    EXPECT_FLOAT_EQ(still.mMorph.GetY(), 40.0f);
}

TEST(MorphingObject, DoubleKindShowsItsOwnPictureUntilTheFirstFade)
{
    TDoubleMorphingObject o;
    ReadMorph(o, "<o min_alpha='0.1' max_alpha='0.9' time='1' pause='0.5'/>");
    o.LoadTextures();
    ASSERT_NE(o.mImage, nullptr);
    o.Update(0.25f);
    EXPECT_FLOAT_EQ(o.mImage->mAlpha, 0.9f);
    o.Update(0.25f);
    EXPECT_FLOAT_EQ(o.mImage->mAlpha, 0.9f);
    // The pause ends: the morph picture rises and the own one falls.
    o.Update(0.25f);
    o.Update(0.5f);
    EXPECT_NEAR(o.mMorph.mAlpha, 0.5f, 1e-4f);
    EXPECT_LT(o.mImage->mAlpha, 0.9f);
    EXPECT_GT(o.mImage->mAlpha, 0.1f);
    o.ReleaseTextures();
}

TEST(MorphingObject, SecondKindTakesTurns)
{
    TMorphingObject2 o;
    EXPECT_EQ(o.GetKind(), 52);
    ReadMorph(o, "<o mname1='a' mname2='b' time='1' pause='3' x1='4' y1='5'/>", "r/");
    EXPECT_EQ(o.mFirstName, "r/a");
    EXPECT_FLOAT_EQ(o.mFirst.GetX(), 4.0f);
    EXPECT_FLOAT_EQ(o.mSecond.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(o.mFirst.mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(o.mSecond.mAlpha, 0.0f);
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 10; ++i)
    {
        o.Update(0.5f);
        seen.emplace_back(o.mFirst.mAlpha, o.mSecond.mAlpha);
    }
    const std::vector<std::pair<float, float>> want = {
        {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
        // 3 s: the second fades in over 1 s, then out, and the pause runs again.
        {0.0f, 0.5f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f},
    };
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_NEAR(seen[i].first, want[i].first, 1e-4f) << "update " << i + 1;
        EXPECT_NEAR(seen[i].second, want[i].second, 1e-4f) << "update " << i + 1;
    }
    // Not active: the first picture still starts fading out at the first update.
    TMorphingObject2 idle;
    ReadMorph(idle, "<o time='1' pause='0' active='0'/>");
    idle.Update(0.25f);
    idle.Update(0.25f);
    EXPECT_NEAR(idle.mFirst.mAlpha, 0.75f, 1e-4f);
}

TEST(ImageSwitcher, StateBytesAndCentre)
{
    // The description is read by the text switch that holds the switcher.
    TImageSwitcher s;
    s.mShown = true;
    s.mImages[0].SetPosition(10, 20, 0);
    EXPECT_TRUE(s.Toggle());
    EXPECT_FALSE(s.mShown);
    s.SetFlag(true);
    TBaseBuffer b;
    s.SaveState(b);
    EXPECT_EQ(b.mData, (std::vector<uint8_t>{0x00, 0x01}));
    TImageSwitcher back;
    back.LoadState(b);
    EXPECT_FALSE(back.mShown);
    EXPECT_TRUE(back.GetFlag());
    const TIntPoint c = s.GetCentre();
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 20);
}

class MorphDrawTest : public GraphicsTest
{
};

TEST_F(MorphDrawTest, PairHalfWayThroughTheCrossFade)
{
    CopyAsset("textures/scene/bud.png");
    CopyAsset("textures/scene/bloom.png");
    TDoubleMorphingObject o;
    ReadMorph(o, "<o name='bud' mname='bloom' time='1' pause='0'/>", "textures/scene/");
    o.LoadTextures();
    o.Update(0.25f);
    o.Update(0.25f);
    o.Update(0.25f);
    ASSERT_NEAR(o.mMorph.mAlpha, 0.5f, 1e-4f);
    Clear(0xF4, 0xF1, 0xEA);
    o.Draw(1.0f);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "morph_pair_midfade", 2));
    o.ReleaseTextures();
}

TEST_F(MorphDrawTest, SecondKindTakesItsSizeFromTheFirstPicture)
{
    CopyAsset("textures/scene/bud.png");
    CopyAsset("textures/scene/bloom.png");
    TMorphingObject2 o;
    ReadMorph(o, "<o mname1='bud' mname2='bloom' x1='3' y1='4' x2='40' y2='4'/>", "textures/scene/");
    o.LoadTextures();
    EXPECT_FLOAT_EQ(o.mStartX, 3.0f);
    EXPECT_FLOAT_EQ(o.mW, 64.0f);
    EXPECT_TRUE(o.ContainsPoint(103, 67));
    EXPECT_FALSE(o.ContainsPoint(104, 67));
    EXPECT_FALSE(o.ContainsPoint(2, 10));
    o.ReleaseTextures();
}

} // namespace
