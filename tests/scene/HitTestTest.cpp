// Hits on a picture of four alpha columns (0, 62, 63, 255): the threshold,
// no alpha test, scale 2, a rotated picture with and without its alpha map,
// and the order in which children are tried; a picture turned about a pivot
// off its middle, against where it is drawn.
#include "graphics/GraphicsFixture.h"

#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "scene/Object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ObjectHits : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        CopyAsset("textures/effect/adot_alpha.png");
    }
    // A 32 x 32 picture at (10, 10); columns 0-7 alpha 0, 8-15 62, 16-23 63, 24-31 255.
    void Make(TObject& object, int threshold, float scale = 1.0f, bool boundsOnly = false)
    {
        object.mImageName = "textures/effect/adot_alpha";
        object.mAlphaThreshold = threshold;
        object.mCheckOnlyBounds = boundsOnly;
        object.mScaleX = object.mScaleY = scale;
        object.SetPosition(10, 10);
        object.LoadTextures();
    }
};

} // namespace

TEST_F(ObjectHits, AlphaThresholdAndScale)
{
    struct Case
    {
        int threshold;
        float scale;
        int column;  // in texels
        bool hit;
    };
    const Case cases[] = {
        {63, 1, 20, true}, {63, 1, 12, false}, {63, 1, 2, false},  {63, 1, 28, true},
        {0, 1, 2, true},   {255, 1, 20, false}, {255, 1, 28, true}, {63, 1, 32, false},
        {63, 2, 20, true}, {63, 2, 12, false},  {0, 2, 31, true},   {63, 2, 32, false},
    };
    for (const Case& c : cases)
    {
        TObject object;
        Make(object, c.threshold, c.scale);
        const int x = 10 + static_cast<int>(c.column * c.scale + (c.scale > 1 ? 1 : 0));
        EXPECT_EQ(object.ContainsPoint(x, 20), c.hit)
            << "threshold " << c.threshold << " scale " << c.scale << " column " << c.column;
        EXPECT_EQ(object.HitTest(x, 20, true), c.hit);
    }
    TObject hidden;
    Make(hidden, 0);
    hidden.SetVisible(false);
    EXPECT_FALSE(hidden.ContainsPoint(20, 20));
    TObject locked;
    Make(locked, 0);
    locked.mLocked = true;
    EXPECT_FALSE(locked.HitTest(20, 20, true));
    EXPECT_TRUE(locked.HitTest(20, 20, false));
}

TEST_F(ObjectHits, RotatedPictureUsesTheImageTestOrItsRectangle)
{
    for (bool boundsOnly : {false, true})
    {
        TObject object;
        object.mTcx = 16;
        object.mTcy = 16;
        // 255 would refuse every texel but the last column: the rotated test keeps 63.
        Make(object, 255, 1.0f, boundsOnly);
        object.mAngle = 30.0f * 3.14159265f / 180.0f;
        object.SyncImage();
        const int cx = static_cast<int>(std::trunc(object.mImage->GetX()));
        const int cy = static_cast<int>(std::trunc(object.mImage->GetY()));
        // The centre texel (16, 16) has alpha 63; bounds-only objects have no
        // alpha map, so there the rotated rectangle decides.
        EXPECT_TRUE(object.ContainsPoint(cx, cy)) << boundsOnly;
        EXPECT_FALSE(object.ContainsPoint(cx + 40, cy)) << boundsOnly;
        // Texel (4, 16) lies in the transparent column: only the rectangle test hits it.
        const float a = object.mAngle;
        const int tx = cx + static_cast<int>(std::lround(-12.0f * std::cos(a)));
        const int ty = cy + static_cast<int>(std::lround(-12.0f * std::sin(a)));
        EXPECT_EQ(object.ContainsPoint(tx, ty), boundsOnly) << boundsOnly;
    }
}

TEST_F(ObjectHits, ChildrenLastToFirstForHitsFirstToLastForFindChildAt)
{
    TObject parent;
    parent.mCheckOnlyBounds = true;
    parent.SetPosition(0, 0);
    parent.mW = 5;
    parent.mH = 5;
    auto* first = new TObject;
    auto* second = new TObject;
    parent.AddChild(first);
    parent.AddChild(second);
    Make(*first, 0);
    Make(*second, 0);

    EXPECT_TRUE(parent.HitTest(20, 20, true));
    EXPECT_EQ(parent.GetDeepestHit(), second);
    EXPECT_FALSE(parent.GetLastHit(20, 20, true));
    EXPECT_EQ(parent.FindChildAt(20, 20, true), first);

    EXPECT_TRUE(parent.HitTest(2, 2, true));
    EXPECT_EQ(parent.GetDeepestHit(), &parent);
    EXPECT_TRUE(parent.GetLastHit(0, 0, true));

    second->mLocked = true;
    EXPECT_TRUE(parent.HitTest(20, 20, true));
    EXPECT_EQ(parent.GetDeepestHit(), first);
    EXPECT_FALSE(parent.HitTest(100, 100, true));
    EXPECT_EQ(parent.FindChildAt(100, 100, true), nullptr);
}

TEST_F(ObjectHits, RotatedPictureWithoutAPivotIsTestedInPicturePoints)
{
    TObject object;
    Make(object, 63);
    object.mAngle = 30.0f * 3.14159265f / 180.0f;
    object.SyncImage();
    // Without a pivot the image's test takes a point from the picture's corner.
    EXPECT_TRUE(object.ContainsPoint(10 + 28, 10 + 16));
    EXPECT_TRUE(object.ContainsPoint(10 + 20, 10 + 16));
    EXPECT_FALSE(object.ContainsPoint(10 + 12, 10 + 16));
    EXPECT_FALSE(object.ContainsPoint(10 + 40, 10 + 16));
}

TEST_F(ObjectHits, EveryObjectThatAsksGetsTheSharedPicturesAlphaMapAndColourCopy)
{
    // The texture cache shares the picture: the first object loads it for
    // its bounds alone, without an alpha map or a colour copy.
    TObject boundsOnly;
    Make(boundsOnly, 63, 1.0f, true);
    ASSERT_NE(boundsOnly.mImage->GetTexture(), nullptr);
    EXPECT_TRUE(boundsOnly.mImage->GetTexture()->mAlphaMap.empty());

    TObject pixelExact;
    pixelExact.mKeepColourCopy = true;
    Make(pixelExact, 63);
    ASSERT_EQ(pixelExact.mImage->GetTexture(), boundsOnly.mImage->GetTexture()) << "one shared picture";
    EXPECT_TRUE(pixelExact.ContainsPoint(10 + 28, 20));
    EXPECT_TRUE(pixelExact.ContainsPoint(10 + 20, 20));
    EXPECT_FALSE(pixelExact.ContainsPoint(10 + 12, 20));
    TTexture::RGB colour;
    EXPECT_TRUE(pixelExact.mImage->GetTexture()->GetRGB(28, 20, colour));
    EXPECT_EQ(pixelExact.mImage->GetTexture()->mRGBCopy.size(), 32u * 32u);
    // The first object keeps answering by its bounds.
    EXPECT_TRUE(boundsOnly.ContainsPoint(10 + 2, 20));
}

namespace {

// A 96 x 96 canvas, and a 16 x 12 picture: an opaque L (the left 5 columns
// and the bottom 4 rows), transparent elsewhere.
class TurnedObjectHits : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = mHeight = 96;
        GraphicsTest::SetUp();
        SDL_Surface* ell = MakePicture(16, 12, [](int x, int y) { return x < 5 || y >= 8 ? 0xFFFFFFFFu : 0u; });
        SavePicture(ell, "assets/textures/ell.png");
        SDL_FreeSurface(ell);
    }
};

} // namespace

TEST_F(TurnedObjectHits, APictureTurnedAboutAPivotOffItsMiddleIsHitWhereItIsDrawn)
{
    // A clock hand's kind of pivot: near one end of the picture.
    for (bool boundsOnly : {false, true})
    {
        TObject object;
        object.mImageName = "textures/ell";
        object.mCheckOnlyBounds = boundsOnly;
        object.mTcx = 3;
        object.mTcy = 9;
        object.mScaleX = object.mScaleY = 2.0f;
        object.SetPosition(45, 39);
        object.LoadTextures();
        object.mAngle = 2.2f;
        object.SyncImage();
        Clear(0, 0, 0);
        object.Draw(1.0f);
        Present();
        int hits = 0;
        int wrong = 0;
        for (int y = 1; y < mHeight - 1; ++y)
            for (int x = 1; x < mWidth - 1; ++x)
            {
                const bool hit = object.ContainsPoint(x, y);
                hits += hit ? 1 : 0;
                // Bounds alone: every drawn pixel is hit (the rest of the
                // turned rectangle too).
                const int drawn = mCanvas.WhiteOverBlack(x, y);
                const bool settled = mCanvas.SettledWhiteOverBlack(x, y);
                const bool wrongHere = boundsOnly ? drawn == 1 && settled && !hit : settled && hit != (drawn == 1);
                if (wrongHere && ++wrong <= 3)
                    ADD_FAILURE() << boundsOnly << ": (" << x << ", " << y << ") drawn " << drawn << ", hit " << hit;
            }
        EXPECT_EQ(wrong, 0) << boundsOnly;
        EXPECT_GT(hits, 100) << boundsOnly;
        // Where nothing is drawn near the pivot's far side, nothing is hit.
        EXPECT_FALSE(object.ContainsPoint(2, 2)) << boundsOnly;
    }
}
