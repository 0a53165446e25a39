// The clouds and particle objects: strip offsets and their wraps, missing
// strips, the tiled and clipped picture; the particle object's points,
// emission types, activation and saved flag, and a burst at fixed times.
#include "app/BaseBuffer.h"
#include "graphics/GraphicsFixture.h"

#include "platform/Random.h"
#include "scene/CloudsObject.h"
#include "scene/ParticleObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class T> void ReadDecor(T& o, const std::string& xml, const std::string& folder = "")
{
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    o.LoadDescription(doc.RootElement(), folder);
}

class CloudsTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 160;
        mHeight = 96;
        GraphicsTest::SetUp();
        CopyAsset("textures/scene/clouds.png");
        CopyAsset("textures/demo/quad.png");
    }
};

TEST_F(CloudsTest, DescriptionNamesAndRectangle)
{
    TCloudsObject o;
    ReadDecor(o, "<o rect='1,2,3,4' imgback='sky' imgclouds='c1' imgclouds2='c2' speed='5' speed2='-6' up='1' "
                 "setcliprect='0'/>",
              "rooms/r/");
    EXPECT_EQ(o.GetKind(), 0);
    EXPECT_EQ(o.mBackName, "rooms/r/sky");
    EXPECT_EQ(o.mLayerNames[0], "rooms/r/c1");
    EXPECT_EQ(o.mLayerNames[1], "rooms/r/c2");
    EXPECT_EQ(o.mRunRect.x, 1);
    EXPECT_EQ(o.mRunRect.h, 4);
    EXPECT_FLOAT_EQ(o.mRunSpeeds[1], -6.0f);
    EXPECT_TRUE(o.mRunUp);
    EXPECT_FALSE(o.mClip);
    // udf off and no folder: the layers come from textures/.
    TCloudsObject t;
    ReadDecor(t, "<o rect='7,8' imgclouds='c1' udf='0' imgback='b'/>", "rooms/r/");
    EXPECT_EQ(t.mLayerNames[0], "textures/c1");
    EXPECT_EQ(t.mBackName, "rooms/r/b");
    EXPECT_EQ(t.mRunRect.x, 7);
    EXPECT_EQ(t.mRunRect.y, 8);
    EXPECT_EQ(t.mRunRect.w, 0);
    EXPECT_TRUE(t.mClip);
}

TEST_F(CloudsTest, OffsetsGrowAndWrap)
{
    struct Case
    {
        const char* xml;
        float dt;
        int steps;
        std::vector<float> seen; // offsets after each step
    };
    const Case cases[] = {
        // Speed 20 in a 300-wide rectangle with the 512-wide strip.
        {"<o rect='0,0,300,128' imgclouds='scene/clouds' speed='20'/>", 5.0f, 4, {100, 200, 300, -112}},
        {"<o rect='0,0,300,128' imgclouds='scene/clouds' speed='-20'/>", 5.0f, 2, {412, 312}},
        // Vertical: above the strip's height back by it; otherwise below it
        // forward by it.
        {"<o rect='0,0,300,100' imgclouds='scene/clouds' speed='30' up='1'/>", 2.0f, 3, {60, 120, 52}},
        {"<o rect='0,0,300,100' imgclouds='scene/clouds' speed='-30' up='1'/>", 1.0f, 2, {98, 196}},
        // A layer whose picture did not load neither moves nor wraps.
        {"<o rect='0,0,300,128' imgclouds='scene/none' speed='20'/>", 5.0f, 2, {0, 0}},
    };
    for (const Case& c : cases)
    {
        TCloudsObject o;
        ReadDecor(o, c.xml);
        o.LoadTextures();
        for (int i = 0; i < c.steps; ++i)
        {
            EXPECT_FALSE(o.Update(c.dt));
            EXPECT_NEAR(o.mOffsets[0], c.seen[size_t(i)], 1e-3f) << c.xml << " step " << i;
        }
        // Hidden, nothing moves.
        o.mVisible = false;
        const float before = o.mOffsets[0];
        o.Update(c.dt);
        EXPECT_EQ(o.mOffsets[0], before);
        o.ReleaseTextures();
    }
    // New settings keep the scroll position.
    TCloudsObject o;
    ReadDecor(o, "<o rect='0,0,300,128' imgclouds='scene/clouds' speed='20'/>");
    o.LoadTextures();
    o.Update(1.0f);
    o.mSpeeds[0] = 40.0f;
    o.ApplySettings();
    EXPECT_FLOAT_EQ(o.mOffsets[0], 20.0f);
    o.Update(1.0f);
    EXPECT_FLOAT_EQ(o.mOffsets[0], 60.0f);
    o.ReleaseTextures();
}

TEST_F(CloudsTest, TiledAndClipped)
{
    TCloudsObject o;
    ReadDecor(o, "<o rect='16,8,128,80' imgclouds='scene/clouds' speed='40' a='0.9'/>");
    o.LoadTextures();
    for (int i = 0; i < 5; ++i)
        o.Update(0.5f);
    ASSERT_FLOAT_EQ(o.mOffsets[0], 100.0f);
    Clear(0x3D, 0x5A, 0x80);
    o.Draw(1.0f);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "clouds_tiled_clipped", 2));
    // Outside the rectangle nothing is drawn.
    EXPECT_EQ(PixelAt(8, 40), 0xFF3D5A80u);
    EXPECT_EQ(PixelAt(150, 40), 0xFF3D5A80u);

    // Without the clip the strip reaches past the rectangle's left edge.
    ReadDecor(o, "<o rect='16,8,128,80' imgclouds='scene/clouds' speed='40' setcliprect='0'/>");
    o.LoadTextures();
    Clear(0x3D, 0x5A, 0x80);
    o.Draw(1.0f);
    Present();
    bool outside = false;
    for (int y = 8; y < 88 && !outside; ++y)
        for (int x = 0; x < 16 && !outside; ++x)
            outside = PixelAt(x, y) != 0xFF3D5A80u;
    EXPECT_TRUE(outside);
    o.ReleaseTextures();
}

TEST_F(CloudsTest, MissingStripStillDrawsTheBackground)
{
    TCloudsObject o;
    ReadDecor(o, "<o rect='10,10,32,32' imgback='demo/quad' imgclouds='scene/none' speed='20' a='0.2'/>");
    o.LoadTextures();
    Clear(0, 0, 0);
    o.Draw(0.5f);
    Present();
    // The background ignores both alphas.
    EXPECT_EQ(PixelAt(12, 12) >> 24, 0xFFu);
    EXPECT_NE(PixelAt(12, 12) & 0xFFFFFFu, 0u);
    o.ReleaseTextures();
}

class ParticleObjectTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 96;
        mHeight = 96;
        GraphicsTest::SetUp();
        CopyAsset("particles/sparkle.ini");
        CopyAsset("textures/fx/particles.png");
        WriteFile("assets/particles/short.ini", "[Default]\nnEmission=20\nfLifetime=0.5\n");
    }
};

TEST_F(ParticleObjectTest, PointsAndEmissionTypes)
{
    struct Case
    {
        const char* xml;
        int type;
        float x, y, w, h;
        size_t points;
    };
    const Case cases[] = {
        {"<o points='10.20;30.40'/>", 4, 10, 20, 21, 21, 3},
        {"<o points='10.20' x='5' y='6'/>", 4, 5, 6, 0, 0, 1},
        // First and last share an x: nothing appended.
        {"<o points='10.20; 30.30 ;10.40'/>", 4, 10, 20, 21, 21, 3},
        {"<o points='10.20;5.5.5;x;-3.7'/>", 4, -3, 7, 14, 14, 3},
        {"<o w='40' h='10' particletype='3'/>", 1, 0, 0, 40, 10, 0},
        {"<o w='40' particletype='0'/>", 0, 0, 0, 40, 0, 0},
        {"<o/>", 3, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        TParticleObject o;
        ReadDecor(o, c.xml);
        EXPECT_EQ(o.mEmissionType, c.type) << c.xml;
        EXPECT_FLOAT_EQ(o.mStartX, c.x) << c.xml;
        EXPECT_FLOAT_EQ(o.mStartY, c.y) << c.xml;
        EXPECT_FLOAT_EQ(o.mW, c.w) << c.xml;
        EXPECT_FLOAT_EQ(o.mH, c.h) << c.xml;
        EXPECT_EQ(o.mPoints.size(), c.points) << c.xml;
    }
    TParticleObject o;
    ReadDecor(o, "<o points='10.20;30.40'/>");
    EXPECT_EQ(o.mPoints.back().x, 10);
    EXPECT_EQ(o.mPoints.back().y, 20);
    EXPECT_EQ(o.GetKind(), 47);
}

TEST_F(ParticleObjectTest, ActivationRunsOneEffect)
{
    TParticleObject o;
    ReadDecor(o, "<o particle='particles/short.ini' x='30' y='40' w='20' h='8'/>");
    EXPECT_FALSE(o.mActive);
    o.Update(0.1f);
    EXPECT_FALSE(o.mSystem);
    o.Activate(0, 0, 0);
    o.Update(0.0f);
    ASSERT_TRUE(o.mSystem);
    EXPECT_EQ(o.mSystem->mAreaType, ParticleSystem::kAreaRectangle);
    EXPECT_FLOAT_EQ(o.mSystem->mAreaSizeX, 20.0f);
    EXPECT_FLOAT_EQ(o.mSystem->mEmitterX, 30.0f);
    EXPECT_FLOAT_EQ(o.mSystem->mEmitterY, 40.0f);
    EXPECT_FALSE(o.mSystem->mStopped);
    EXPECT_FLOAT_EQ(o.mSystem->mAge, 0.0f);
    o.Update(0.2f);
    ASSERT_TRUE(o.mSystem);
    // Activating again starts from the beginning.
    o.Activate(0, 0, 0);
    EXPECT_FALSE(o.mSystem);
    o.Update(0.2f);
    ASSERT_TRUE(o.mSystem);
    EXPECT_FLOAT_EQ(o.mSystem->mAge, 0.2f);
    // A finished effect ends the activation.
    o.Update(0.2f);
    o.Update(0.2f);
    EXPECT_FALSE(o.mSystem);
    EXPECT_FALSE(o.mActive);

    // An endless one never finishes.
    TParticleObject endless;
    ReadDecor(endless, "<o particle='particles/sparkle.ini' points='10.20;30.40' active='1'/>");
    for (int i = 0; i < 50; ++i)
        endless.Update(0.1f);
    ASSERT_TRUE(endless.mSystem);
    EXPECT_TRUE(endless.mActive);
    EXPECT_EQ(endless.mSystem->mAreaType, ParticleSystem::kAreaPolygon);
    EXPECT_FLOAT_EQ(endless.mSystem->mAge, -1.0f);
    // A reset clears the flag and lets the running effect go on.
    endless.ResetKindState();
    EXPECT_FALSE(endless.mActive);
    endless.Update(0.1f);
    EXPECT_TRUE(endless.mSystem);
}

TEST_F(ParticleObjectTest, SavedStateIsTheActiveFlag)
{
    TParticleObject o;
    ReadDecor(o, "<o particle='particles/sparkle.ini' active='1'/>");
    TBaseBuffer b;
    o.SaveState(b);
    TObject plain;
    plain.mActive = true;
    TBaseBuffer base;
    plain.SaveState(base);
    ASSERT_EQ(b.mData.size(), base.mData.size() + 1);
    EXPECT_EQ(b.mData.back(), 1);
    TParticleObject back;
    back.LoadState(b);
    EXPECT_TRUE(b.ReadAllExactly());
    EXPECT_TRUE(back.mActive);
}

TEST_F(ParticleObjectTest, BurstAtFixedTimes)
{
    // Earlier tests of the program move the generator, the shared table and
    // the rectangle turn: start all three from a known point. The table is
    // made on its first use, so it is made before it is refilled.
    ParticleRandom::Cursor();
    orv::SeedRand(1);
    ParticleRandom::Fill();
    ParticleRandom::SetCursor(0);
    ParticleSystem::sRectCounter = 0;
    TParticleObject o;
    ReadDecor(o, "<o particle='particles/sparkle.ini' x='48' y='72' w='40' h='6' active='1'/>");
    for (int i = 0; i < 15; ++i)
        o.Update(0.04f);
    Clear(0x2B, 0x2D, 0x42);
    o.Draw(1.0f);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "particle_object_burst", 2));
    // Hidden, it draws nothing.
    o.mVisible = false;
    Clear(0x2B, 0x2D, 0x42);
    o.Draw(1.0f);
    Present();
    for (int y = 0; y < 96; y += 4)
        for (int x = 0; x < 96; x += 4)
            ASSERT_EQ(PixelAt(x, y), 0xFF2B2D42u);
}

} // namespace
