// StaticImage::HitsDrawnPixel against the picture as the software renderer
// really draws it: for hidden, centred, pivoted, turned, scaled, framed,
// flipped and shifted pictures, every canvas pixel that lies clear of the
// drawn outline is hit exactly when the picture covered it.
#include "GraphicsFixture.h"

#include "graphics/StaticImage.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// The canvas is square, 128 pixels each way, and the scans below skip its one-pixel border.
constexpr int kCanvas = 128;

class DrawnPixelHitTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = kCanvas;
        mHeight = kCanvas;
        GraphicsTest::SetUp();
        // 16 x 12, an L of opaque white (the left 5 columns and the bottom 4
        // rows), transparent elsewhere: any turn, mirror or shift shows.
        SDL_Surface* ell = MakePicture(16, 12, [](int x, int y) { return x < 5 || y >= 8 ? 0xFFFFFFFFu : 0u; });
        // The picture is saved under assets/pics, so SetImage("pics/ell") finds it by name without
        // an extension.
        SavePicture(ell, "assets/pics/ell.png");
        SDL_FreeSurface(ell);
    }
};

// Each case pairs a label, used in failure messages, with a function that places and transforms a
// fresh image.
struct DrawnCase
{
    const char* what;
    std::function<void(StaticImage&)> place;
};

} // namespace

TEST_F(DrawnPixelHitTest, HitsAreWhereThePictureIsDrawn)
{
    // SetPosition's third argument is 0 for the "by its corner" cases and 1 for the "centred"
    // ones.
    const DrawnCase cases[] = {
        {"by its corner", [](StaticImage& i) { i.SetPosition(20, 30, 0); }},
        {"centred", [](StaticImage& i) { i.SetPosition(64, 64, 1); }},
        {"scaled 3 by its corner", [](StaticImage& i) {
             i.SetPosition(10, 20, 0);
             i.SetScale(3.0f);
         }},
        {"scaled unevenly, centred", [](StaticImage& i) {
             i.SetPosition(64, 64, 1);
             i.SetScaleXY(2.5f, 4.0f);
         }},
        {"turned about its corner", [](StaticImage& i) {
             i.SetPosition(60, 30, 0);
             i.SetScale(3.0f);
             i.SetAngle(0.5f);
         }},
        {"turned a quarter, centred", [](StaticImage& i) {
             i.SetPosition(64, 64, 1);
             i.SetScale(4.0f);
             i.SetAngle(float(M_PI / 2));
         }},
        {"turned about a pivot off its middle", [](StaticImage& i) {
             i.SetPosition(64, 64, 0);
             // The pivot at texel (3, 9) counts only with mCustomCentre set; the 2.2 radian turn
             // then happens about that texel.
             i.mParams.SetCentre(3, 9);
             i.mCustomCentre = true;
             i.SetScale(3.0f);
             i.SetAngle(2.2f);
         }},
        {"one frame of the strip, centred", [](StaticImage& i) {
             // The source rectangle takes a 10 x 8 region starting at row 4 of the 16 x 12
             // picture, so only part of the L is drawn.
             i.mParams.SetSourceRect(0, 4, 10, 8);
             i.SetPosition(64, 64, 1);
             i.SetScale(4.0f);
         }},
        {"mirrored both ways", [](StaticImage& i) {
             i.SetPosition(30, 30, 0);
             i.SetScale(4.0f);
             // Both flip flags are ORed into the draw parameters, so the picture is mirrored on
             // both axes at once.
             i.mParams.mFlags |= kDrawFlipX | kDrawFlipY;
         }},
        {"shifted by its description", [](StaticImage& i) {
             i.SetPosition(20, 20, 1);
             // The offsets shift the drawn picture by (40, 50) beyond its set position.
             i.mOffsetX = 40;
             i.mOffsetY = 50;
             i.SetScale(2.0f);
         }},
        {"hidden", [](StaticImage& i) {
             i.SetPosition(64, 64, 1);
             i.SetScale(4.0f);
             i.SetVisible(false);
         }},
    };
    for (const DrawnCase& c : cases)
    {
        // A fresh image for each case, so no transform from an earlier case carries over.
        StaticImage image;
        image.SetImage("pics/ell");
        ASSERT_NE(image.GetTexture(), nullptr);
        c.place(image);
        // Clearing to black before each draw means any white read back must come from this
        // picture.
        Clear(0, 0, 0);
        image.Draw(1.0f);
        Present();
        int hits = 0;
        int misses = 0;
        int disagreements = 0;
        for (int y = 1; y < kCanvas - 1; ++y)
            for (int x = 1; x < kCanvas - 1; ++x)
            {
                // Every interior pixel is asked with the default threshold and compared with what
                // the renderer actually drew.
                const bool hit = image.HitsDrawnPixel(x, y);
                (hit ? hits : misses)++;
                const int drawn = mCanvas.WhiteOverBlack(x, y);
                // Only pixels clear of the drawn outline, as SettledWhiteOverBlack reports them,
                // are judged; every disagreement is counted, but only the first three are
                // reported.
                if (mCanvas.SettledWhiteOverBlack(x, y) && hit != (drawn == 1) && ++disagreements <= 3)
                    ADD_FAILURE() << c.what << ": (" << x << ", " << y << ") drawn " << drawn << ", hit " << hit;
            }
        EXPECT_EQ(disagreements, 0) << c.what;
        // A visible case must hit more than 20 pixels and a hidden one none; every case must also
        // miss somewhere.
        if (image.IsVisible())
            EXPECT_GT(hits, 20) << c.what;
        else
            EXPECT_EQ(hits, 0) << c.what;
        EXPECT_GT(misses, 0) << c.what;
    }
}

TEST_F(DrawnPixelHitTest, TheThresholdDecidesAndNothingHitsWithoutAPicture)
{
    StaticImage image;
    image.SetImage("pics/ell");
    // With the corner at (10, 10) and no scale, canvas pixel (x, y) maps to texel (x - 10, y -
    // 10).
    image.SetPosition(10, 10, 0);
    // Texel (10, 2) is transparent: only a threshold of 0 takes it.
    EXPECT_FALSE(image.HitsDrawnPixel(20, 12));
    EXPECT_TRUE(image.HitsDrawnPixel(20, 12, 0));
    // Canvas (10, 10) is texel (0, 0), in the opaque stem, so even threshold 255 takes it.
    EXPECT_TRUE(image.HitsDrawnPixel(10, 10, 255));
    // Canvas (26, 12) maps to texel column 16, one past the 16-wide picture, so even threshold 0
    // misses.
    EXPECT_FALSE(image.HitsDrawnPixel(26, 12, 0)) << "beyond the picture";
    image.SetScale(0.0f);
    EXPECT_FALSE(image.HitsDrawnPixel(10, 10));
    // An image with no picture set never hits, at any threshold.
    StaticImage empty;
    empty.SetPosition(10, 10, 0);
    EXPECT_FALSE(empty.HitsDrawnPixel(10, 10, 0));
}
