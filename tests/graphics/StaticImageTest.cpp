// StaticImage and AlphaStaticImage: transforms, sizes, hit
// tests, drawing, fades; and the mended pivot of a centred source rectangle.
#include "GraphicsFixture.h"

#include "app/DisplayMode.h"
#include "graphics/AlphaStaticImage.h"
#include "graphics/StaticImage.h"

#include <cmath>

namespace {

// Each test writes hit.png anew into its own assets.
class StaticImageTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // 40 x 20, opaque except two pixels of alpha 63 and 62 for the hit tests.
        SDL_Surface* hit = MakePicture(40, 20, [](int x, int y) {
            if (x == 2 && y == 1)
                return 0x3F808080u;
            if (x == 3 && y == 1)
                return 0x3E808080u;
            return 0xFF808080u;
        });
        SavePicture(hit, "assets/pics/hit.png");
        SDL_FreeSurface(hit);
    }
};

// Centred at (100, 50) with scale 2, the 40 x 20 picture is drawn 80 x 40, so its top-left is (100
// - 40, 50 - 20) = (60, 30). The pivot is half the texture size, the scale sits in the matrix's
// diagonal terms, and a rebuild clears mDirty.
TEST_F(StaticImageTest, CentredImageWithoutSourceRectangle)
{
    StaticImage image;
    image.SetImage("pics/hit");
    ASSERT_NE(image.GetTexture(), nullptr);
    image.SetPosition(100, 50, 1);
    image.SetScale(2.0f);
    image.RebuildTransform();
    const DrawParams& p = image.mParams;
    EXPECT_FLOAT_EQ(p.mMatrix.GetTx(), 60.0f);
    EXPECT_FLOAT_EQ(p.mMatrix.GetTy(), 30.0f);
    EXPECT_FLOAT_EQ(p.mCentreX, 20.0f);
    EXPECT_FLOAT_EQ(p.mCentreY, 10.0f);
    EXPECT_TRUE(p.mFlags & kDrawCentrePivot);
    EXPECT_FLOAT_EQ(p.mMatrix.m[0], 2.0f);
    EXPECT_FLOAT_EQ(p.mMatrix.m[4], 2.0f);
    EXPECT_FALSE(image.mDirty);
}

// The rectangle (16, 4, 8, 6) has its centre at (16 + 4, 4 + 3) = (20, 7) in texture pixels. Drawn
// at (2, 3), it is 16 x 18, so the top-left is (92, 41). The pivot flag is left as it was in both
// runs.
TEST_F(StaticImageTest, CentredImageWithSourceRectangleKeepsFlag8AndPivotsOnTheRectanglesCentre)
{
    StaticImage image;
    image.SetImage("pics/hit");
    image.mParams.SetSourceRect(16, 4, 8, 6);
    image.SetPosition(100, 50, 1);
    image.SetScaleXY(2.0f, 3.0f);
    for (bool flag8 : {false, true})
    {
        if (flag8)
            image.mParams.mFlags |= kDrawCentrePivot;
        else
            image.mParams.mFlags &= ~kDrawCentrePivot;
        image.RebuildTransform();
        const DrawParams& p = image.mParams;
        EXPECT_EQ((p.mFlags & kDrawCentrePivot) != 0, flag8);
        // The pivot is a point in texture pixels: the rectangle's centre.
        EXPECT_FLOAT_EQ(p.mCentreX, 20.0f);
        EXPECT_FLOAT_EQ(p.mCentreY, 7.0f);
        // The drawn top-left is the position less half the drawn size.
        EXPECT_FLOAT_EQ(p.mMatrix.GetTx(), 100.0f - 4.0f * 2.0f);
        EXPECT_FLOAT_EQ(p.mMatrix.GetTy(), 50.0f - 3.0f * 3.0f);
    }
}

// Not centred and no custom centre: the position is the top-left, and any pivot or pivot flag set
// earlier is wiped.
TEST_F(StaticImageTest, NotCentredWithoutCustomCentreClearsThePivot)
{
    StaticImage image;
    image.SetImage("pics/hit");
    image.SetPosition(10, 20, 0);
    image.mParams.mCentreX = 5;
    image.mParams.mCentreY = 6;
    image.mParams.mFlags |= kDrawCentrePivot;
    image.RebuildTransform();
    EXPECT_EQ(image.mParams.mCentreX, 0.0f);
    EXPECT_EQ(image.mParams.mCentreY, 0.0f);
    EXPECT_FALSE(image.mParams.mFlags & kDrawCentrePivot);
    EXPECT_EQ(image.mParams.mMatrix.GetTx(), 10.0f);
    EXPECT_EQ(image.mParams.mMatrix.GetTy(), 20.0f);
}

// The centre (18, 5) sits (2, 1) texture pixels into the rectangle. At scale 2 that is (4, 2)
// drawn pixels, so the top-left is (96, 48). For the second image the custom centre (4, 2) wins
// over half the size: (30 - 4, 30 - 2).
TEST_F(StaticImageTest, CustomCentreLandsOnThePosition)
{
    StaticImage image;
    image.SetImage("pics/hit");
    image.mParams.SetSourceRect(16, 4, 8, 6);
    image.mParams.SetCentre(18, 5); // texture pixels
    image.mCustomCentre = true;
    image.SetPosition(100, 50, 0);
    image.SetScale(2.0f);
    image.RebuildTransform();
    EXPECT_FLOAT_EQ(image.mParams.mMatrix.GetTx(), 100.0f - (18 - 16) * 2.0f);
    EXPECT_FLOAT_EQ(image.mParams.mMatrix.GetTy(), 50.0f - (5 - 4) * 2.0f);
    EXPECT_TRUE(image.mParams.mFlags & kDrawCentrePivot);
    // Centred with a custom centre and no source rectangle: the centre stays.
    StaticImage centred;
    centred.SetImage("pics/hit");
    centred.mParams.SetCentre(4, 2);
    centred.mCustomCentre = true;
    centred.SetPosition(30, 30, 1);
    centred.RebuildTransform();
    EXPECT_FLOAT_EQ(centred.mParams.mCentreX, 4.0f);
    EXPECT_FLOAT_EQ(centred.mParams.mMatrix.GetTx(), 26.0f);
    EXPECT_FLOAT_EQ(centred.mParams.mMatrix.GetTy(), 28.0f);
}

// Tx = 10 + 3 + 100 = 113 and Ty = 20 - 4 + 200 = 216. The global offsets are zeroed right after
// the rebuild so they do not reach other tests.
TEST_F(StaticImageTest, OffsetsAreAddedToThePosition)
{
    StaticImage image;
    image.SetImage("pics/hit");
    image.SetPosition(10, 20, 0);
    image.mOffsetX = 3;
    image.mOffsetY = -4;
    offsetx = 100;
    offsety = 200;
    image.RebuildTransform();
    offsetx = 0;
    offsety = 0;
    EXPECT_EQ(image.mParams.mMatrix.GetTx(), 113.0f);
    EXPECT_EQ(image.mParams.mMatrix.GetTy(), 216.0f);
}

TEST_F(StaticImageTest, GetXAndSizes)
{
    StaticImage image;
    EXPECT_EQ(image.GetWidth(), 0);
    image.SetImage("pics/hit");
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetHeight(), 20);
    // Fractional source sizes are expected to be truncated: 64.7 gives 64 and 16.2 gives 16.
    image.mParams.SetSourceRect(64, 0, 64.7f, 16.2f);
    EXPECT_EQ(image.GetWidth(), 64);
    EXPECT_EQ(image.GetHeight(), 16);
    image.SetScale(3.0f); // not applied
    EXPECT_EQ(image.GetWidth(), 64);
    image.mParams.mSrcW = 64;
    image.SetPosition(100, 10, 1);
    EXPECT_EQ(image.GetX(), 132.0f);
    image.SetPosition(100, 10, 0);
    EXPECT_EQ(image.GetX(), 100.0f);
}

// An empty name drops the texture but keeps the previous name. A name with no file stores the new
// name and leaves the texture null, and HitTest then reports no hit.
TEST_F(StaticImageTest, SetImageWithEmptyNameReleasesButKeepsTheName)
{
    StaticImage image;
    image.SetImage("pics/hit");
    ASSERT_NE(image.GetTexture(), nullptr);
    image.SetImage("");
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_EQ(image.mImageName, "pics/hit");
    image.SetImage("pics/none");
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_EQ(image.mImageName, "pics/none");
    EXPECT_FALSE(image.HitTest(0, 0));
}

// The copy and CopyTexture each add a holder of the same texture, so the count goes 2, then 3.
// ReleaseTexture drops it back to 2.
TEST_F(StaticImageTest, CopySharesTheTexture)
{
    StaticImage a;
    a.SetImage("pics/hit");
    a.SetPosition(5, 6, 1);
    a.mParams.mBlend = kBlendAdd;
    StaticImage b(a);
    EXPECT_EQ(b.GetTexture(), a.GetTexture());
    EXPECT_EQ(a.mTextureRef.UseCount(), 2);
    EXPECT_EQ(b.mImageName, "pics/hit");
    EXPECT_TRUE(b.mCentred);
    EXPECT_EQ(b.mParams.mBlend, kBlendAdd);
    StaticImage c;
    c.CopyTexture(a);
    EXPECT_EQ(a.mTextureRef.UseCount(), 3);
    EXPECT_EQ(c.GetTextureHandle().Get(), a.GetTexture());
    c.ReleaseTexture();
    EXPECT_EQ(a.mTextureRef.UseCount(), 2);
}

TEST_F(StaticImageTest, HitTestThroughTheAlphaMap)
{
    StaticImage image;
    image.SetImage("pics/hit");
    struct Case
    {
        bool hit;
        float scale;
        int x, y;
    };
    // At scale 2 the point is halved and truncated: (4, 2) becomes (2, 1), a hit; (6, 3) becomes
    // (3, 1), a miss; (79, 39) becomes (39, 19), a hit; (80, 0) becomes (40, 0), past the edge.
    for (const Case& c : {
             Case{true, 1, 2, 1},   // alpha 63
             Case{false, 1, 3, 1},  // alpha 62
             Case{true, 1, 39, 19}, // last pixel
             Case{false, 1, 40, 0}, // one past the right edge
             Case{false, 1, 0, 20}, // one past the bottom
             Case{false, 1, -1, 0},
             Case{true, 2, 4, 2},   // scale 2: the point is unscaled first
             Case{false, 2, 6, 3},
             Case{true, 2, 79, 39},
             Case{false, 2, 80, 0},
             Case{false, 0, 0, 0}, // a scale of 0 has nothing to hit
             Case{false, 0, 5, 5},
         })
    {
        image.SetScale(c.scale);
        EXPECT_EQ(image.HitTest(c.x, c.y), c.hit) << c.scale << " " << c.x << "," << c.y;
    }
    // A zero scale on one axis alone also leaves nothing to hit.
    image.SetScaleXY(1.0f, 0.0f);
    EXPECT_FALSE(image.HitTest(1, 1));
}

TEST_F(StaticImageTest, HitTestWithCustomCentreTurnsThePointBack)
{
    StaticImage image;
    image.SetImage("pics/hit");
    image.mCustomCentre = true;
    image.mParams.SetCentre(20, 10);
    image.SetPosition(100, 100, 0);
    // Unturned: the point (100, 100) is the picture's centre (20, 10).
    EXPECT_TRUE(image.HitTest(100, 100));
    // Screen (82, 91) is picture (20 - 18, 10 - 9) = (2, 1).
    EXPECT_TRUE(image.HitTest(100 - 18, 100 - 9)); // (2, 1): alpha 63
    EXPECT_FALSE(image.HitTest(100 - 17, 100 - 9)); // (3, 1): alpha 62
    EXPECT_FALSE(image.HitTest(100 + 21, 100));
    // A quarter turn clockwise: the picture's x axis points down the screen.
    image.SetAngle(float(M_PI / 2));
    // Turned a quarter, screen dy maps to picture dx and screen dx to minus picture dy. (100, 119)
    // becomes picture (39, 10), inside; (119, 119) becomes (39, -9), outside; (91, 100) becomes
    // (20, 19), inside.
    EXPECT_TRUE(image.HitTest(100, 100 + 19));
    EXPECT_FALSE(image.HitTest(100 + 19, 100 + 19));
    EXPECT_TRUE(image.HitTest(100 - 9, 100));
    EXPECT_FALSE(image.HitTest(100 + 11, 100)); // beyond the turned height
    image.SetScale(0.0f);
    EXPECT_FALSE(image.HitTest(100, 100));
}

TEST_F(StaticImageTest, DrawsOnlyWithTextureWhileVisible)
{
    CopyAsset("textures/demo/badge.png");
    StaticImage image;
    // With no texture, Draw is expected to do nothing.
    image.Draw(1.0f); // no texture: nothing, no crash
    image.SetImage("textures/demo/badge");
    image.SetPosition(32, 32, 1);
    image.SetVisible(false);
    image.Draw(1.0f);
    Present();
    EXPECT_EQ(PixelAt(32, 32), 0xFF000000u);
    image.SetVisible(true);
    image.mAlpha = 0.5f;
    image.SetScale(1.5f);
    Clear(96, 96, 96);
    // The drawn alpha is mAlpha times the argument: 0.5 × 0.8 = 0.4.
    image.Draw(0.8f);
    Present();
    EXPECT_FLOAT_EQ(image.mParams.mAlpha, 0.4f);
    EXPECT_TRUE(MatchesReference(mSurface, "image_badge_centred_scaled_alpha", 2));
}

// The fault: a centred image with a source rectangle got its pivot in
// source-rectangle space (half the rectangle's size) while the draw call
// takes a point in texture pixels, so a turned frame of a strip turned about
// the wrong point (here 24 pixels to the left and outside the picture).
TEST_F(StaticImageTest, TurnedFrameOfAStripTurnsAboutItsOwnCentre)
{
    CopyAsset("textures/demo/strip.png");
    StaticImage frame;
    frame.SetImage("textures/demo/strip");
    ASSERT_NE(frame.GetTexture(), nullptr);
    // The pivot must be the rectangle's centre in texture pixels, (40, 8), not its half size, (8,
    // 8).
    frame.mParams.SetSourceRect(32, 0, 16, 16); // the third frame (sun)
    frame.mParams.mFlags |= kDrawCentrePivot;   // as frame animations set it
    frame.SetPosition(32, 32, 1);
    frame.SetAngle(float(M_PI / 2));
    frame.Draw(1.0f);
    Present();
    // The frame covers the 16 x 16 square centred on (32, 32).
    int minX = 64, minY = 64, maxX = -1, maxY = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (PixelAt(x, y) != 0xFF000000u)
            {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    // The limits 24 and 39 are 32 - 8 and 32 + 7, the inclusive bounds of a 16-pixel square
    // centred on 32.
    EXPECT_GE(minX, 24);
    EXPECT_GE(minY, 24);
    EXPECT_LE(maxX, 39);
    EXPECT_LE(maxY, 39);
    // The dot at the bottom of the sun frame turned a quarter clockwise sits on the left.
    EXPECT_EQ(PixelAt(28, 32) & 0xFFFFFFu, 0x2B2D42u);
    EXPECT_TRUE(MatchesReference(mSurface, "image_strip_frame_turned", 2));
}

// ---------------------------------------------------------------- AlphaStaticImage

struct FadeListener : AlphaStaticImageListener
{
    // Counts how many times the delay ended.
    void OnAlphaDelayEnd() override { ++delayEnds; }
    // Records the alpha at each loop end. Returning stopAtLoop as true ends the fade, as the last
    // test shows.
    bool OnAlphaFadeLoop(float alpha) override
    {
        loops.push_back(alpha);
        return stopAtLoop;
    }
    int delayEnds = 0;
    std::vector<float> loops;
    bool stopAtLoop = false;
};

// Update returns true once nothing is running, even on an untouched image. SetAlpha stops any
// fade, sets both the shown and the fade value, and turns looping off.
TEST(AlphaStaticImageTest, IdleAfterConstructionAndSetAlpha)
{
    AlphaStaticImage image;
    EXPECT_TRUE(image.IsFinished());
    EXPECT_TRUE(image.Update(0.1f));
    image.mLoopMode = 1;
    image.SetAlpha(0.7f);
    EXPECT_EQ(image.mLoopMode, 0);
    EXPECT_EQ(image.mAlpha, 0.7f);
    EXPECT_EQ(image.mFade.mCurrent, 0.7f);
    EXPECT_TRUE(image.IsFinished());
    EXPECT_FALSE(image.mFade.mRunning);
}

TEST(AlphaStaticImageTest, FadeToTheSameValueEndsAtOnce)
{
    AlphaStaticImage image;
    // From and to are equal, so the fade finishes at once.
    image.Fade(0.3f, 0.3f, 1.0f);
    EXPECT_TRUE(image.IsFinished());
    EXPECT_EQ(image.mAlpha, 0.3f);
    EXPECT_TRUE(image.Update(0.1f));
}

TEST(AlphaStaticImageTest, FadeOnceRunsToTheEnd)
{
    AlphaStaticImage image;
    // A negative duration is stored as its magnitude, 2. After 1 second the alpha is halfway; 1.5
    // more seconds overshoots, clamps at 0 and reports finished.
    image.Fade(1.0f, 0.0f, -2.0f);
    EXPECT_EQ(image.mFade.mDuration, 2.0f);
    EXPECT_EQ(image.mAlpha, 1.0f);
    EXPECT_FALSE(image.Update(1.0f));
    EXPECT_FLOAT_EQ(image.mAlpha, 0.5f);
    EXPECT_TRUE(image.Update(1.5f));
    EXPECT_EQ(image.mAlpha, 0.0f);
    EXPECT_TRUE(image.IsFinished());
}

TEST(AlphaStaticImageTest, DelayRunsOutInTheThirdUpdateAndTheFadeMovesInTheFourth)
{
    AlphaStaticImage image;
    FadeListener listener;
    image.mListener = &listener;
    // With a 0.5 delay, elapsed time reaches 0.2, then 0.4, then 0.6. The third update ends the
    // delay, but its leftover 0.1 does not move the alpha. The fourth adds 0.2 of the one-second
    // fade.
    image.Fade(0.0f, 1.0f, 1.0f);
    image.mDelay = 0.5f;
    EXPECT_FALSE(image.Update(0.2f));
    EXPECT_FALSE(image.Update(0.2f));
    EXPECT_EQ(listener.delayEnds, 0);
    EXPECT_FALSE(image.Update(0.2f));
    EXPECT_EQ(listener.delayEnds, 1);
    EXPECT_EQ(image.mAlpha, 0.0f);
    EXPECT_FALSE(image.Update(0.2f));
    EXPECT_FLOAT_EQ(image.mAlpha, 0.2f);
    EXPECT_EQ(listener.delayEnds, 1);
}

TEST(AlphaStaticImageTest, BackAndForthWithoutListenerNeverFinishes)
{
    AlphaStaticImage image;
    image.Fade(0.0f, 1.0f, 1.0f);
    image.mLoopMode = 1;
    // Loop mode 1 runs back and forth: 0 to 1 in two steps, back to 0, then up again. With no
    // listener, nothing ever stops it.
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    for (float e : expected)
    {
        EXPECT_FALSE(image.Update(0.5f));
        EXPECT_FLOAT_EQ(image.mAlpha, e);
    }
    EXPECT_FALSE(image.IsFinished());
}

TEST(AlphaStaticImageTest, LoopListenerCanStopTheFadeAtAnEnd)
{
    AlphaStaticImage image;
    FadeListener listener;
    listener.stopAtLoop = true;
    image.mListener = &listener;
    image.mLoopMode = 1;
    image.Fade(0.0f, 1.0f, 1.0f);
    // One update of 1.0 reaches the end. The listener is called once with 1.0, and its true return
    // finishes the fade.
    EXPECT_TRUE(image.Update(1.0f));
    ASSERT_EQ(listener.loops.size(), 1u);
    EXPECT_EQ(listener.loops[0], 1.0f);
    EXPECT_TRUE(image.IsFinished());
}

} // namespace
