// A frame drawn from a small ring picture at each scale a desktop gives:
// its pieces meet on whole pixels (no pixel left out between two of them,
// none drawn twice) and the middle of the area is left alone.
#include "graphics/GraphicsFixture.h"

#include "graphics/EdgeRing.h"
#include "graphics/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kCorner = 12;
constexpr int kSide = 2 * kCorner + 2;

// Half-clear black over the corners and over the first `depth` pixels of
// the cross's profile from each side; clear elsewhere.
SDL_Surface* RingPicture(int depth)
{
    return GraphicsTest::MakePicture(kSide, kSide, [depth](int x, int y) {
        const bool cornerX = x < kCorner || x >= kSide - kCorner;
        const bool cornerY = y < kCorner || y >= kSide - kCorner;
        const int reach = std::min(std::min(x, kSide - 1 - x), std::min(y, kSide - 1 - y));
        return (cornerX && cornerY) || reach < depth ? 0x80000000u : 0u;
    });
}

class EdgeRingTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 311;
        mHeight = 173;
        GraphicsTest::SetUp();
    }
    TTextureRef Picture(int depth)
    {
        SDL_Surface* picture = RingPicture(depth);
        TTextureRef texture = TTexture::CreateFromSurface(picture, "ring");
        SDL_FreeSurface(picture);
        return texture;
    }
    // 0 untouched white, 1 darkened once, 2 more than once.
    int Coats(int x, int y) const
    {
        const int red = int((PixelAt(x, y) >> 16) & 0xFF);
        if (red == 255)
            return 0;
        return std::abs(red - 127) <= 2 ? 1 : 2;
    }
};

TEST_F(EdgeRingTest, TheRingIsMeasuredFromItsPicture)
{
    const struct
    {
        int depth;
        int corner;
        int measured;
    } cases[] = {{5, kCorner, 5}, {1, kCorner, 1}, {kCorner, kCorner, kCorner}};
    for (const auto& c : cases)
    {
        TTextureRef texture = Picture(c.depth);
        ASSERT_TRUE(texture);
        const TEdgeRing ring = MeasureEdgeRing(*texture);
        EXPECT_EQ(ring.corner, c.corner) << c.depth;
        EXPECT_EQ(ring.depth, c.measured) << c.depth;
    }
    // A picture that is no ring draws nothing.
    SDL_Surface* odd = MakePicture(kSide + 1, kSide, [](int, int) { return 0x80000000u; });
    TTextureRef oddTexture = TTexture::CreateFromSurface(odd, "odd");
    SDL_FreeSurface(odd);
    EXPECT_EQ(MeasureEdgeRing(*oddTexture).corner, 0);
}

TEST_F(EdgeRingTest, PiecesMeetOnWholePixelsAtEveryScale)
{
    constexpr int kDepth = 5;
    TTextureRef texture = Picture(kDepth);
    ASSERT_TRUE(texture);
    const TEdgeRing ring = MeasureEdgeRing(*texture);
    ASSERT_EQ(ring.depth, kDepth);
    // The canvas's sizes against the area give scales a desktop can have:
    // whole, the game's 0.75 x 1 at 1024 x 768, below and above one, uneven.
    const struct
    {
        float scaleX;
        float scaleY;
    } scales[] = {{1.0f, 1.0f}, {0.75f, 1.0f}, {0.5f, 0.5f}, {1.4055f, 1.40625f}, {0.6667f, 0.9f}, {2.3f, 1.7f}};
    for (const auto& s : scales)
    {
        SCOPED_TRACE(std::to_string(s.scaleX) + " x " + std::to_string(s.scaleY));
        Clear(255, 255, 255);
        SDL_RenderSetScale(mRenderer, s.scaleX, s.scaleY);
        DrawEdgeRing(*texture, ring, 0.0f, 0.0f, float(mWidth) / s.scaleX, float(mHeight) / s.scaleY, 1.0f);
        SDL_RenderFlush(mRenderer);
        SDL_RenderSetScale(mRenderer, 1.0f, 1.0f);
        int twice = 0;
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                twice += Coats(x, y) == 2 ? 1 : 0;
        EXPECT_EQ(twice, 0) << "pixels drawn by two pieces";
        // The outermost rows and columns run through every piece's edge.
        int gaps = 0;
        for (int x = 0; x < mWidth; ++x)
            gaps += (Coats(x, 0) != 1) + (Coats(x, mHeight - 1) != 1);
        for (int y = 0; y < mHeight; ++y)
            gaps += (Coats(0, y) != 1) + (Coats(mWidth - 1, y) != 1);
        EXPECT_EQ(gaps, 0) << "edge pixels no piece covered once";
        EXPECT_EQ(Coats(mWidth / 2, mHeight / 2), 0) << "the middle was drawn over";
    }
}

} // namespace
