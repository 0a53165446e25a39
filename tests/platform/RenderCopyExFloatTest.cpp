// SDL_RenderCopyExFloat on SDL's software renderer, pixel by pixel against
// reference images under tests/reference/ (rcef_*.png).
#include "platform/RenderCopyExFloat.h"
#include "support/SoftwareRenderer.h"

#include <cmath>
#include <functional>

namespace {

// The 8 x 4 test picture of tools/make_pictures.py (textures/demo/quad.png),
// made in memory: 2 x 2 texel blocks, top row ink, accent, leaf, sky, bottom
// row sun, rose, plum, calm.
const Uint32 kBlocks[2][4] = {{0xFF2B2D42, 0xFFE07A5F, 0xFF81B29A, 0xFF98C1D9},
                              {0xFFF2CC8F, 0xFFD16BA5, 0xFF6D597A, 0xFF3D5A80}};

// Halving both coordinates picks the 2 x 2 block, so Texel(5, 3) reads kBlocks[1][2], the plum
// block; x must stay in 0..7 and y in 0..3.
Uint32 Texel(int x, int y)
{
    return kBlocks[y / 2][x / 2];
}

class RenderCopyExFloatTest : public SoftwareRendererTest
{
protected:
    void SetUp() override
    {
        // The screen is set to 24 x 16 ahead of the base SetUp; the largest copies below reach x =
        // 18 and y = 11.
        mWidth = 24;
        mHeight = 16;
        SoftwareRendererTest::SetUp();
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 4);
        ASSERT_NE(mTexture, nullptr);
        Uint32 pixels[32];
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                pixels[x + y * 8] = Texel(x, y);
        SDL_UpdateTexture(mTexture, nullptr, pixels, 8 * 4);
        // With no blending, the texel colours land unchanged, so the exact pixel checks need no
        // particular background; tests that blend switch the mode themselves.
        SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    }
    void TearDown() override
    {
        SDL_DestroyTexture(mTexture);
        SoftwareRendererTest::TearDown();
    }

    // Presents after the copy so the queued drawing reaches the surface before any pixel is read;
    // a failed call ends the helper with SDL's error.
    void Draw(float sx, float sy, float sw, float sh, float dx, float dy, float scx, float scy, double angle = 0.0,
              float cx = 0.0f, float cy = 0.0f, int flip = 0, bool pivot = false)
    {
        ASSERT_EQ(SDL_RenderCopyExFloat(mRenderer, mTexture, sx, sy, sw, sh, dx, dy, scx, scy, angle, cx, cy, flip,
                                        pivot),
                  0)
            << SDL_GetError();
        SDL_RenderPresent(mRenderer);
    }

    SDL_Texture* mTexture = nullptr;
};

TEST_F(RenderCopyExFloatTest, PlainDrawPutsTheSourceTopLeftAtTheDestination)
{
    Draw(0, 0, 8, 4, 3, 2, 1, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PixelAt(3 + x, 2 + y), Texel(x, y)) << x << "," << y;
    // The pixels just left and right of the span at x 3..10 stay black, so the copy is exactly
    // source-sized.
    EXPECT_EQ(PixelAt(2, 2), 0xFF000000u);
    EXPECT_EQ(PixelAt(11, 2), 0xFF000000u);
    EXPECT_TRUE(MatchesReference(mSurface, "rcef_plain", 0));
}

TEST_F(RenderCopyExFloatTest, FlipsMirrorInsideTheDrawnRectangle)
{
    struct Case
    {
        int flip;
        const char* reference;
    };
    for (const Case& c : {Case{SDL_FLIP_HORIZONTAL, "rcef_flip_h"}, Case{SDL_FLIP_VERTICAL, "rcef_flip_v"},
                          Case{SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, "rcef_flip_hv"}})
    {
        Clear(0, 0, 0);
        Draw(0, 0, 8, 4, 3, 2, 1, 1, 0.0, 0, 0, c.flip);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // Mirroring happens inside the rectangle: screen column x shows texel 7 - x, so
                // column 0 shows texel 7.
                const int tx = (c.flip & SDL_FLIP_HORIZONTAL) ? 7 - x : x;
                const int ty = (c.flip & SDL_FLIP_VERTICAL) ? 3 - y : y;
                EXPECT_EQ(PixelAt(3 + x, 2 + y), Texel(tx, ty)) << c.reference << " " << x << "," << y;
            }
        EXPECT_TRUE(MatchesReference(mSurface, c.reference, 0));
    }
}

TEST_F(RenderCopyExFloatTest, QuarterTurnClockwiseAboutThePivotInTexturePixels)
{
    // Pivot texel point (2, 2) lands at (5 + 2, 4 + 2) = (7, 6); a clockwise
    // quarter turn sends texel (x, y) to the screen pixel (7 - (y - 2) - 1, 6 + (x - 2)).
    Draw(0, 0, 8, 4, 5, 4, 1, 1, M_PI / 2, 2, 2, 0, true);
    // Traced: texel (0, 0) lands at (8, 4) and texel (7, 3) at (5, 11), so the picture turns 4
    // wide and 8 tall, spanning x 5..8 and y 4..11.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PixelAt(7 - (y - 2) - 1, 6 + (x - 2)), Texel(x, y)) << x << "," << y;
    EXPECT_TRUE(MatchesReference(mSurface, "rcef_rotate90_pivot", 0));
}

TEST_F(RenderCopyExFloatTest, FloatRadiansOfAQuarterTurnDrawAsAnExactQuarterTurn)
{
    // The float nearest to pi / 2, as DrawParams carries it.
    Draw(0, 0, 8, 4, 5, 4, 1, 1, double(float(M_PI / 2)), 2, 2, 0, true);
    // The rounded angle differs slightly from pi / 2, yet it must match the same reference image
    // as the exact quarter turn.
    EXPECT_TRUE(MatchesReference(mSurface, "rcef_rotate90_pivot", 0));
}

TEST_F(RenderCopyExFloatTest, ScaleTwoInXOnly)
{
    Draw(0, 0, 8, 4, 2, 3, 2, 1);
    // Screen offsets 2x and 2x + 1 both read texel x; (18, 3) and (2, 7) sit just past the right
    // and bottom edges.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(PixelAt(2 + x, 3 + y), Texel(x / 2, y)) << x << "," << y;
    EXPECT_EQ(PixelAt(18, 3), 0xFF000000u);
    EXPECT_EQ(PixelAt(2, 7), 0xFF000000u);
    EXPECT_TRUE(MatchesReference(mSurface, "rcef_scale2x", 0));
}

TEST_F(RenderCopyExFloatTest, FractionalSourceRectangleSamplesTheExactTexels)
{
    // Source (1.5, 0.5, 4, 3) at scale 2: each screen pixel centre samples the
    // texel at 1.5 + (i + 0.5) / 2, 0.5 + (j + 0.5) / 2.
    Draw(1.5f, 0.5f, 4, 3, 2, 2, 2, 2);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 8; ++i)
        {
            // Traced: i = 0 gives floor(1.75) = 1 and i = 7 gives 5; j = 0 gives 0 and j = 5 gives
            // 3, so texels 1..5 by 0..3 appear.
            const int tx = int(std::floor(1.5 + (i + 0.5) / 2));
            const int ty = int(std::floor(0.5 + (j + 0.5) / 2));
            EXPECT_EQ(PixelAt(2 + i, 2 + j), Texel(tx, ty)) << i << "," << j;
        }
    // The 8 x 6 copy ends at x 9 and y 7, so the next pixel out stays black.
    EXPECT_EQ(PixelAt(10, 2), 0xFF000000u);
    EXPECT_EQ(PixelAt(2, 8), 0xFF000000u);
    EXPECT_TRUE(MatchesReference(mSurface, "rcef_fractional_source", 0));
}

TEST_F(RenderCopyExFloatTest, FractionalSourceFlippedMirrorsThePieces)
{
    Draw(1.5f, 0.5f, 4, 3, 2, 2, 2, 2, 0.0, 0, 0, SDL_FLIP_HORIZONTAL);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 8; ++i)
        {
            // Column i shows what the unflipped column 7 - i showed, so i = 0 samples texel 5.
            const int tx = int(std::floor(1.5 + (7 - i + 0.5) / 2));
            const int ty = int(std::floor(0.5 + (j + 0.5) / 2));
            EXPECT_EQ(PixelAt(2 + i, 2 + j), Texel(tx, ty)) << i << "," << j;
        }
}

TEST_F(RenderCopyExFloatTest, ColourModulationOfTheTextureApplies)
{
    SDL_SetTextureColorMod(mTexture, 255, 128, 0);
    Draw(0, 0, 8, 4, 3, 2, 1, 1);
    const Uint32 t = Texel(2, 0); // accent E0 7A 5F
    const Uint32 p = PixelAt(5, 2);
    EXPECT_EQ((p >> 16) & 255, (t >> 16) & 255);
    // PixelAt(5, 2) is the first accent texel: green 0x7A = 122 times 128 / 255 gives 61, give or
    // take one; blue is cleared by the 0.
    EXPECT_NEAR(int((p >> 8) & 255), int(((t >> 8) & 255) * 128 / 255), 1);
    EXPECT_EQ(p & 255, 0u);
    EXPECT_TRUE(MatchesReference(mSurface, "rcef_colour_mod", 1));
}

TEST_F(RenderCopyExFloatTest, AlphaModulationBlendsHalfWay)
{
    Clear(96, 96, 96);
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(mTexture, 128);
    Draw(0, 0, 8, 4, 3, 2, 1, 1);
    // The opaque texel alpha times the modulation gives 128, and the red channel works out as (43
    // * 128 + 96 * 127) / 255 = 69.
    const Uint32 p = PixelAt(3, 2); // ink 2B over grey 60
    EXPECT_NEAR(int((p >> 16) & 255), (0x2B * 128 + 96 * 127) / 255, 2);
    EXPECT_TRUE(MatchesReference(mSurface, "rcef_alpha_mod", 2));
}

TEST_F(RenderCopyExFloatTest, BlendModesNoneBlendAddModulate)
{
    struct Case
    {
        SDL_BlendMode mode;
        const char* reference;
    };
    for (const Case& c : {Case{SDL_BLENDMODE_NONE, "rcef_blend_none"}, Case{SDL_BLENDMODE_BLEND, "rcef_blend_blend"},
                          Case{SDL_BLENDMODE_ADD, "rcef_blend_add"}, Case{SDL_BLENDMODE_MOD, "rcef_blend_mod"}})
    {
        // Blend mode and alpha are set in every case, because the texture keeps them from one case
        // to the next.
        Clear(96, 96, 96);
        SDL_SetTextureBlendMode(mTexture, c.mode);
        SDL_SetTextureAlphaMod(mTexture, 160);
        Draw(0, 0, 8, 4, 3, 2, 2, 2);
        EXPECT_TRUE(MatchesReference(mSurface, c.reference, 2)) << c.reference;
    }
}

TEST_F(RenderCopyExFloatTest, ZeroSizeOrScaleDrawsNothing)
{
    // First a zero source width, then a zero x scale; the screen is checked only after both draws.
    Draw(0, 0, 0, 4, 3, 2, 1, 1);
    Draw(0, 0, 8, 4, 3, 2, 0, 1);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            ASSERT_EQ(PixelAt(x, y), 0xFF000000u);
}

TEST_F(RenderCopyExFloatTest, NegativeScaleMirrorsAboutTheDestination)
{
    // Scale -1 in x: the picture lies to the left of x = 11, mirrored.
    Draw(0, 0, 8, 4, 11, 2, -1, 1);
    // The mirrored copy covers x 3..10, with texel 0 at x 10 and texel 7 at x 3; only the top row
    // is checked.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelAt(10 - x, 2), Texel(x, 0)) << x;
}

TEST_F(RenderCopyExFloatTest, MissingTextureIsAnError)
{
    EXPECT_NE(SDL_RenderCopyExFloat(mRenderer, nullptr, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0), 0);
}

} // namespace
