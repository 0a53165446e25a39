/*
 * Checks TRenderer against a software SDL renderer: FillRect must paint its rectangle but restore
 * the caller's draw colour, the driver fields and scale must match the software output, and a
 * renderer made without a window must come up with no SDL renderer.
 */
#include "app/Renderer.h"

#include "support/SoftwareRenderer.h"

namespace {

class RendererTest : public SoftwareRendererTest
{
};

TEST_F(RendererTest, FillRectLeavesTheDrawColourAsItWas)
{
    for (int v : {0, 1, 127, 128, 254, 255})
    {
        const Uint8 b = static_cast<Uint8>(v);
        SDL_SetRenderDrawColor(mRenderer, b, 255 - b, b / 2, 255 - b / 3);
        gRenderer->FillRect(2, 3, 4, 5, 1.0f, 0.5f, 0.0f, 1.0f);
        Uint8 r, g, bl, a;
        SDL_GetRenderDrawColor(mRenderer, &r, &g, &bl, &a);
        EXPECT_EQ(r, b);
        EXPECT_EQ(g, 255 - b);
        EXPECT_EQ(bl, b / 2);
        EXPECT_EQ(a, 255 - b / 3);
    }
    // The rectangle at 2,3 sized 4 x 5 covers x 2 to 5 and y 3 to 7, so (5,7) is painted and (6,3)
    // keeps the black background.
    EXPECT_EQ(PixelAt(2, 3), 0xFFFF7F00u);
    EXPECT_EQ(PixelAt(5, 7), 0xFFFF7F00u);
    EXPECT_EQ(PixelAt(6, 3), 0xFF000000u);
}

TEST_F(RendererTest, DriverFlagsAndScale)
{
    EXPECT_EQ(gRenderer->mDriverName, "software");
    EXPECT_FALSE(gRenderer->mDirect3D);
    gRenderer->UpdateScale();
    EXPECT_FLOAT_EQ(scalex, 64.0f / 1366.0f);
    EXPECT_FLOAT_EQ(scaley, 64.0f / 768.0f);
}

TEST(RendererWithoutWindow, IsDetectedAndSafe)
{
    TRenderer renderer(static_cast<SDL_Window*>(nullptr));
    EXPECT_EQ(renderer.mRenderer, nullptr);
    EXPECT_EQ(renderer.mDriverName, "");
    renderer.FillRect(0, 0, 1, 1, 1, 1, 1, 1);
}

} // namespace
