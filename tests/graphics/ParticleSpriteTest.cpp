// Particle (the single fading sprite) and the particle groups TParticleItem
// and TParticleVectors with the bundled burst group.
#include "GraphicsFixture.h"

#include "graphics/Particle.h"
#include "graphics/ParticleSystem.h"
#include "graphics/ParticleVectors.h"

#include <vector>

namespace {

// Adds a helper that parses inline XML into the fixture's own document. The returned element
// belongs to mDoc and lasts only until the next Parse.
class ParticleSpriteTest : public GraphicsTest
{
protected:
    const TXmlElement* Element(const char* xml)
    {
        mDoc.Parse(xml);
        return mDoc.RootElement();
    }
    TXmlDocument mDoc;
};

TEST_F(ParticleSpriteTest, DefaultFadeEndsOnTheTenthUpdateAndIsDrawnBefore)
{
    CopyAsset("textures/demo/badge.png");
    Particle p(16, 16, 0.0f, "textures/demo/badge");
    // Additive blending is turned off for the pixel check that follows.
    p.mAdditive = false;
    for (int update = 1; update <= 10; ++update)
    {
        const bool ended = p.Update(0.016f);
        EXPECT_EQ(ended, update == 10) << update;
        EXPECT_EQ(p.IsFinished(), update == 10) << update;
        Clear(0, 0, 0);
        p.Draw(1.0f);
        Present();
        // On updates 1–9 the centre pixel differs from black. On the tenth update the fade has
        // ended and nothing is drawn.
        EXPECT_EQ(PixelAt(32, 32) != 0xFF000000u, update < 10) << update;
    }
    // Updating after the end still reports finished, and the tick count stays at 10.
    EXPECT_TRUE(p.Update(0.016f));
    EXPECT_EQ(p.mTicks, 10);
}

TEST_F(ParticleSpriteTest, MovesPerUpdateRunsItsFramesAndNegativeFadeLivesOn)
{
    Particle p(10, 20, 2.0f, "", 4, 8, 16, 12);
    p.mVelocityX = -1.0f;
    p.mSpriteFrameCount = 3;
    p.mFadeStep = -0.1f;
    std::vector<int32_t> frames;
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_FALSE(p.Update(5.0f));
        frames.push_back(p.mSpriteFrame);
    }
    // The frame advances on every second update and wraps after the third frame: 0, 1, 1, 2, 2, 0,
    // 0.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 2, 0, 0}));
    // A negative fade step never uses up the life, so it stays at 1.0 and no update reports an
    // end.
    EXPECT_FLOAT_EQ(p.mLife, 1.0f);
    // The particle moves per update, not per dt. Seven updates with vx −1 take x from 10 to 3, and
    // the 2.0 per update takes y from 20 to 34.
    EXPECT_FLOAT_EQ(p.mPosX, 3.0f);
    EXPECT_FLOAT_EQ(p.mPosY, 34.0f);
    p.mColour.Set(255, 0, 51, 128);
    p.mSpriteAngle = 0.5f;
    p.Draw(1.0f);
    const DrawParams& d = p.mImage.mParams;
    EXPECT_FLOAT_EQ(d.mSrcX, 16.0f * 0 + 4.0f);
    EXPECT_FLOAT_EQ(d.mSrcY, 8.0f);
    // Blending is additive unless switched off. Blue 51/255 gives 0.2, and the image angle is the
    // sprite angle negated.
    EXPECT_EQ(d.mBlend, kBlendAdd);
    EXPECT_FLOAT_EQ(d.mBlue, 0.2f);
    EXPECT_FLOAT_EQ(p.mImage.mAngle, -0.5f);
}

TEST_F(ParticleSpriteTest, BundledGroupDrawsLayerByLayer)
{
    CopyAsset("particles/burst.xml");
    CopyAsset("particles/trail.ini");
    CopyAsset("particles/sparkle.ini");
    CopyAsset("textures/fx/particles.png");
    TParticleVectors group;
    group.Load(XmlLoadShared("particles/burst.xml"));
    XmlFreeShared();
    ASSERT_EQ(group.mItems.size(), 2u);
    // burst.xml lists two items. The first sits on layer −1, and the second has a y offset of −4.
    EXPECT_EQ(group.mItems[0]->mLayer, -1);
    EXPECT_EQ(group.mItems[1]->mItemY, -4);
    for (const auto& item : group.mItems)
    {
        ASSERT_NE(item->mSystem, nullptr);
        EXPECT_FALSE(item->mSystem->mStopped); // "active"
        EXPECT_NE(item->mSystem->mInfo.mImageRef.Get(), nullptr);
    }
    // Both endless items update every frame; the group never reports an end.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(group.Update(0.033f));
    EXPECT_GT(group.mItems[0]->mSystem->mLiveCount, 0);
    EXPECT_GT(group.mItems[1]->mSystem->mLiveCount, 0);
    // A zero dt changes nothing.
    const int32_t live = group.mItems[0]->mSystem->mLiveCount;
    group.Update(0.0f);
    EXPECT_EQ(group.mItems[0]->mSystem->mLiveCount, live);

    group.SetPosition(32, 32, 0);
    EXPECT_FLOAT_EQ(group.mItems[1]->mPosX, 32.0f);
    Clear(0, 0, 0);
    // Drawing an empty layer leaves every pixel black. Layer 0 then lights at least one pixel.
    group.DrawLayer(1, 1.0f); // no item has layer 1
    Present();
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            ASSERT_EQ(PixelAt(x, y), 0xFF000000u);
    group.DrawLayer(0, 1.0f);
    Present();
    int lit = 0;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            lit += PixelAt(x, y) != 0xFF000000u;
    EXPECT_GT(lit, 0);
}

TEST_F(ParticleSpriteTest, ItemWithoutZSitsOnLayerZeroAndFiniteItemsEnd)
{
    CopyAsset("textures/fx/particles.png");
    WriteFile("assets/particles/short.ini", "[Default]\nfLifetime=0.1\nnEmission=10\n");
    TParticleVectors group;
    // Only `<object>` children become items, so `<other>` is skipped. The first item has no z and
    // lands on layer 0. Only the first is active.
    group.Load(Element(R"(<g><object particle="particles/short.ini" active="1"/>
        <object particle="particles/short.ini"/><other particle="x"/></g>)"));
    ASSERT_EQ(group.mItems.size(), 2u);
    EXPECT_EQ(group.mItems[0]->mLayer, 0);
    // The second item was not fired: it reports stopped from the start.
    EXPECT_FALSE(group.Update(0.05f));
    // With a lifetime of 0.1, the fired item has stopped after two updates of 0.05. The group then
    // reports its end.
    EXPECT_TRUE(group.Update(0.05f));
    // Reset restarts the group, so the next update reports it running again.
    group.Reset();
    EXPECT_FALSE(group.Update(0.05f));

    // A default item with nothing loaded updates as unfinished and can be drawn without effect.
    TParticleItem empty;
    EXPECT_FALSE(empty.Update(0.1f));
    empty.Draw(1.0f);
}

} // namespace
