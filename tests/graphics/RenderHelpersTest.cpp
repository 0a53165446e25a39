// Render helpers and the clipping image, under a render scale
// other than 1: SDL multiplies viewport and clip rectangles by the scale in
// force when they are set.
#include "GraphicsFixture.h"

#include "app/DisplayMode.h"
#include "graphics/ClippingImage.h"
#include "graphics/ColorARGB.h"
#include "graphics/RenderHelpers.h"

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Opaque black, the colour the canvas starts as; any other pixel value counts as painted in
// Painted and in the frame cases below.
constexpr Uint32 kBlack = 0xFF000000u;

class RenderHelpersTest : public GraphicsTest
{
protected:
    // The canvas is 32 x 16 pixels at scale 2, so 16 x 8 design points. scalex and scaley keep the
    // same scale that SDL gets, and the first test expects ResetViewport to return to exactly this
    // (2, 2).
    void SetUp() override
    {
        mWidth = 32;
        mHeight = 16;
        GraphicsTest::SetUp();
        scalex = 2.0f;
        scaley = 2.0f;
        SDL_RenderSetScale(mRenderer, scalex, scaley);
    }

    // The bounding box of every pixel that is not black.
    SDL_Rect Painted() const
    {
        // The minimums start past the far edge and the maximums at -1, so the first painted pixel
        // sets all four. A single painted pixel at (3, 4) gives {3, 4, 1, 1}.
        int minX = mWidth, minY = mHeight, maxX = -1, maxY = -1;
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                if (PixelAt(x, y) != kBlack)
                {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
        // maxX still at -1 means no pixel was painted, and an all-zero rectangle stands for that.
        if (maxX < 0)
            return SDL_Rect{0, 0, 0, 0};
        return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
};

// Each field is checked on its own, so a failure names the field that differs.
void ExpectRect(const SDL_Rect& r, int x, int y, int w, int h)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

TEST_F(RenderHelpersTest, ZoomViewportMovesTheOriginInDesignPointsAndMultipliesTheScale)
{
    // The fractional origin (4.7, 2.2) is expected to drop to whole design points (4, 2). The zoom
    // (2, 1) multiplies the base scale (2, 2), giving (4, 2).
    SetZoomViewport(4.7f, 2.2f, 2.0f, 1.0f);
    EXPECT_EQ(gRenderer->mViewportX, 4);
    EXPECT_EQ(gRenderer->mViewportY, 2);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(mRenderer, &sx, &sy);
    EXPECT_EQ(sx, 4.0f);
    EXPECT_EQ(sy, 2.0f);
    gRenderer->FillRect(1, 1, 1, 1, 1, 0, 0, 1);
    Present();
    // Origin (4, 2) design points = (8, 4) pixels; the point (1, 1) at scale (4, 2).
    ExpectRect(Painted(), 12, 6, 4, 2);

    // Reset puts the origin back at zero and the scale back to the fixture's (2, 2). The point (1,
    // 1) then covers pixels 2 to 3 on both axes.
    ResetViewport();
    EXPECT_EQ(gRenderer->mViewportX, 0);
    EXPECT_EQ(gRenderer->mViewportY, 0);
    SDL_RenderGetScale(mRenderer, &sx, &sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 2.0f);
    // Painted boxes every non-black pixel, so without this clear the red square from before would
    // widen the result.
    Clear(0, 0, 0);
    gRenderer->FillRect(1, 1, 1, 1, 0, 1, 0, 1);
    Present();
    ExpectRect(Painted(), 2, 2, 2, 2);
}

TEST_F(RenderHelpersTest, ZoomViewportLeftOverFromAnUnpairedCallDoesNotMoveTheNextOrigin)
{
    // This zoom is never reset. The chained call must start from the plain mapping rather than
    // compose with it: origin (4, 2) × 2 = (8, 4) pixels and scale (2×2, 2×1) = (4, 2). Composing
    // with the open zoom would move the origin and triple the scale.
    SetZoomViewport(2, 0, 3, 3);
    TRenderer& chained = SetZoomViewportChained(*gRenderer, 4, 2, 2, 1);
    EXPECT_EQ(&chained, gRenderer);
    gRenderer->FillRect(0, 0, 1, 1, 1, 1, 1, 1);
    Present();
    ExpectRect(Painted(), 8, 4, 4, 2);
    // This returns gRenderer to the plain mapping so the zoom set above does not stay in force.
    ResetViewport();
}

// The quad covers design points 1 to 8 by 1 to 4 (see the next test). The clip, 3 to 6 by 1 to 2,
// lies inside it, so the painted box is exactly the clip, scaled by 2.
TEST_F(RenderHelpersTest, ClippingImageClipsInRendererCoordinates)
{
    CopyAsset("textures/demo/quad.png");
    TClippingImage image;
    image.SetImage("textures/demo/quad");
    ASSERT_NE(image.GetTexture(), nullptr);
    // With no blending, the drawn pixels do not depend on the texture's alpha.
    image.mParams.mBlend = kBlendNone;
    image.SetPosition(1, 1, 0);
    image.mClipX = 3;
    image.mClipY = 1;
    image.mClipW = 4;
    image.mClipH = 2;
    image.DrawClipped();
    Present();
    // Clip (3, 1, 4, 2) at scale 2: pixels (6, 2) to (13, 5).
    ExpectRect(Painted(), 6, 2, 8, 4);
    // DrawClipped must leave no clip rectangle enabled, or later draws on the same renderer would
    // be cut.
    EXPECT_FALSE(SDL_RenderIsClipEnabled(mRenderer));
    EXPECT_TRUE(MatchesReference(mSurface, "clip_image_scale2", 0));
}

// With no clip field set, the whole 8 x 4 point picture lands at (1, 1) design points, which is
// (2, 2) across 16 x 8 pixels.
TEST_F(RenderHelpersTest, ClippingImageWithoutClipDrawsWhole)
{
    CopyAsset("textures/demo/quad.png");
    TClippingImage image;
    image.SetImage("textures/demo/quad");
    image.SetPosition(1, 1, 0);
    image.DrawClipped();
    Present();
    ExpectRect(Painted(), 2, 2, 16, 8);
}

// Only the width is set and the height stays zero. The test expects this to count as a clip that
// lets nothing through, not as "no clip".
TEST_F(RenderHelpersTest, ClippingImageWithOnlyAWidthClipsToAnEmptyRectangle)
{
    CopyAsset("textures/demo/quad.png");
    TClippingImage image;
    image.SetImage("textures/demo/quad");
    image.mClipW = 100; // the rectangle (0, 0, 100, 0): nothing inside it
    image.DrawClipped();
    Present();
    ExpectRect(Painted(), 0, 0, 0, 0);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(mRenderer));
}

TEST_F(RenderHelpersTest, RectFrameSkipsEdgesStartingAtNegativeCoordinates)
{
    // At scale 1 the frame coordinates are pixels. scalex and scaley change along with SDL's scale
    // so both agree.
    scalex = scaley = 1.0f;
    SDL_RenderSetScale(mRenderer, 1, 1);
    struct Case
    {
        int x, y, w, h;
        std::vector<SDL_Point> painted; // every painted pixel
    };
    // Lists every pixel of the inclusive box from (x0, y0) to (x1, y1). For a horizontal or
    // vertical edge that is just the edge.
    auto line = [](int x0, int y0, int x1, int y1) {
        std::vector<SDL_Point> out;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                out.push_back({x, y});
        return out;
    };
    std::vector<SDL_Point> frame;
    // The four edges share their corners. The duplicates are harmless, because a pixel is looked
    // up by any match.
    for (auto& part : {line(2, 3, 6, 3), line(2, 6, 6, 6), line(2, 3, 2, 6), line(6, 3, 6, 6)})
        frame.insert(frame.end(), part.begin(), part.end());
    // Worked cases: (-1, 5, 10, 10) loses the top, bottom and left edges, which start at x = -1,
    // and keeps the right edge at x = 8 from y 5 to 14. (3, -2, 4, 5) loses every edge but the
    // bottom one at y = 2, from x 3 to 6.
    for (const Case& c : {Case{-1, 5, 10, 10, line(8, 5, 8, 14)}, Case{0, 0, 1, 1, line(0, 0, 0, 0)},
                          Case{2, 3, 5, 4, frame}, Case{3, -2, 4, 5, line(3, 2, 6, 2)}})
    {
        Clear(0, 0, 0);
        DrawRectFrame(c.x, c.y, c.w, c.h, 1, 1, 1, 1);
        Present();
        int expectedCount = 0;
        // Every canvas pixel is checked both ways: painted where listed, black everywhere else.
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
            {
                bool want = false;
                for (const SDL_Point& p : c.painted)
                    want = want || (p.x == x && p.y == y);
                expectedCount += want;
                EXPECT_EQ(PixelAt(x, y) != kBlack, want) << c.x << "," << c.y << " at " << x << "," << y;
            }
        // This guards against a case whose list lies wholly off the canvas, which would pass while
        // checking nothing.
        EXPECT_GT(expectedCount, 0);
    }
}

// At most window sizes the whole screen is no whole number of design points
// (1024 pixels at 1024/1366 are 1365.33 points): every way back to the plain
// mapping, and a zoom of 1 at the origin, still reaches the screen's last
// pixel column and row.
TEST(RenderHelpersScreenTest, TheLastColumnAndRowAreDrawnAtEveryScale)
{
    struct Case
    {
        const char* name;
        int w, h;
        float sx, sy;
    };
    const Case cases[] = {
        {"1024x768 at 0.75 x 1", 1024, 768, 0.75f, 1.0f},
        {"1024x768", 1024, 768, 1024.0f / 1366.0f, 1.0f},
        {"800x600", 800, 600, 800.0f / 1366.0f, 600.0f / 768.0f},
        {"1280x720", 1280, 720, 1280.0f / 1366.0f, 720.0f / 768.0f},
        {"1920x1080", 1920, 1080, 1920.0f / 1366.0f, 1080.0f / 768.0f},
        {"1366x768 at 1366/1024 x 1", 1366, 768, 1366.0f / 1024.0f, 1.0f},
        {"1366x768", 1366, 768, 1.0f, 1.0f},
    };
    // Each way reaches the plain mapping or a zoom of 1 at the origin by a different route. These
    // cover drawing between two resets and undoing an earlier zoom.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"reset", [] { ResetViewport(); }},
        {"reset, drawing, reset", [] {
             ResetViewport();
             gRenderer->FillRect(0, 0, 10, 10, 0, 0, 1, 1);
             ResetViewport();
         }},
        {"reset after a zoom", [] {
             SetZoomViewport(10, 5, 2, 2);
             ResetViewport();
         }},
        {"zoom of 1 at the origin", [] {
             ResetViewport();
             SetZoomViewport(0, 0, 1, 1);
         }},
    };
    // Seven sizes times four ways gives 28 runs, each on a freshly opened canvas.
    for (const Case& c : cases)
        for (const auto& [way, step] : ways)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + way);
            TestCanvas canvas;
            ASSERT_TRUE(canvas.Open(c.w, c.h));
            scalex = c.sx;
            scaley = c.sy;
            SDL_RenderSetScale(canvas.renderer, scalex, scaley);
            step();
            // Filling the whole design area must whiten every pixel of the last column and row,
            // whatever rounding the fractional scale brings.
            gRenderer->FillRect(0, 0, mDesignWidth, mDesignHeight, 1, 1, 1, 1);
            SDL_RenderPresent(canvas.renderer);
            int column = 0;
            int row = 0;
            // Each count must equal the full side length, so even one missed pixel fails.
            for (int y = 0; y < c.h; ++y)
                column += canvas.PixelAt(c.w - 1, y) == 0xFFFFFFFFu;
            for (int x = 0; x < c.w; ++x)
                row += canvas.PixelAt(x, c.h - 1) == 0xFFFFFFFFu;
            EXPECT_EQ(column, c.h) << "pixels of the last column drawn";
            EXPECT_EQ(row, c.w) << "pixels of the last row drawn";
            // Reset and close so the next run starts from the plain mapping on a new canvas.
            ResetViewport();
            canvas.Close();
        }
}

TEST(RenderHelpersPlainTest, UnionRectColourWordSqrtAndDegrees)
{
    // The zero rectangle is not skipped: the union with (10, 10, 5, 5) runs from 0 to 15 on both
    // axes.
    const SDL_Rect u = UnionRect(SDL_Rect{10, 10, 5, 5}, SDL_Rect{0, 0, 0, 0});
    EXPECT_EQ(u.x, 0);
    EXPECT_EQ(u.y, 0);
    EXPECT_EQ(u.w, 15);
    EXPECT_EQ(u.h, 15);
    // x runs from min(-5, 1) = -5 to max(-2, 3) = 3, so w = 8. y runs from min(2, 1) = 1 to max(5,
    // 11) = 11, so h = 10.
    const SDL_Rect v = UnionRect(SDL_Rect{-5, 2, 3, 3}, SDL_Rect{1, 1, 2, 10});
    EXPECT_EQ(v.x, -5);
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(v.w, 8);
    EXPECT_EQ(v.h, 10);

    TColorARGB c;
    // A red of 511 is expected to clamp to 0xFF. The value packs alpha into the top byte, then
    // red, green and blue.
    c.Set(511, 0, 0, 255);
    EXPECT_EQ(c.mValue, 0xFFFF0000u);
    c.Set(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c.mValue, 0x78123456u);
    EXPECT_EQ(c.A(), 0x78);
    EXPECT_EQ(c.B(), 0x56);

    // Exact equality: Sqrtf must match the double root rounded to float, and DegToRad must match
    // the same float product.
    EXPECT_EQ(Sqrtf(2.0f), float(std::sqrt(2.0)));
    EXPECT_EQ(DegToRad(180.0f), 180.0f * 0.017453292f);
    EXPECT_EQ(DegToRad(-90.0f), -90.0f * 0.017453292f);
}

} // namespace
