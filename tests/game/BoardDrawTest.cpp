// The board drawn: the framed layout lands on the plain screen mapping at
// any screen scale, whatever zoom an earlier drawing left in force.
#include "game/BoardFixture.h"

#include "graphics/RenderHelpers.h"

#include <vector>

namespace {

std::vector<Uint32> Region(const TestCanvas& canvas, int x0, int y0, int w, int h)
{
    std::vector<Uint32> out;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            out.push_back(canvas.PixelAt(x, y));
    return out;
}

TEST_F(BoardTest, FramedLayoutKeepsItsPlaceAtScaleTwoAfterAZoom)
{
    OpenAndPlay();
    MosaicLayout_t* layout = Layout();
    // A cell of the first row: at twice its place it is still on the
    // 1366 x 768 canvas (the second row's falls below its bottom edge).
    MosaicItem_t* cell = layout->Cell(0, 1);
    ASSERT_LE(cell->mY * 2 + 60, 768);
    ASSERT_LE(cell->mX * 2 + 60, 1366);
    Click(cell);
    const float oldX = scalex;
    const float oldY = scaley;
    scalex = scaley = 2.0f;
    auto draw = [&] {
        Clear(0, 0, 0);
        Board()->Draw();
        // The middle of the painted cell, where its tile is opaque.
        return Region(mCanvas, cell->mX * 2 + 20, cell->mY * 2 + 20, 40, 40);
    };
    ResetViewport();
    const std::vector<Uint32> clean = draw();
    // The painted cell is on screen at twice its design place.
    EXPECT_NE(clean[20 * 40 + 20] & 0x00FFFFFF, 0u);
    // A zoomed region drawn before (a viewport origin and a render scale).
    SetZoomViewport(100.0f, 50.0f, 1.5f, 1.5f);
    EXPECT_EQ(draw(), clean);
    scalex = oldX;
    scaley = oldY;
    ResetViewport();
}

} // namespace
