// A layout file with the scene puzzles' elements ("object", "gener",
// "effector", "objectlab", "init"), loaded into the mystery-land, labyrinth,
// picture-revealing and colour-mixing layouts in turn, each played a little: a stroke, a tick of
// its scene, a hint, a draw, then the same file loaded again.
#include "FuzzSupport.h"

#include "mosaic/MosaicLayoutChangeColor.h"
#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/MosaicLayoutShowImage.h"
#include "mosaic/Tileset.h"

#include <memory>
#include <vector>

namespace {

void PlaySceneLayout(MosaicLayout_t& layout)
{
    if (!layout.Load("layouts/f.xml", nullptr, "mystery", nullptr, false))
        return;
    layout.ResetPlayState();
    const MosaicItem_t* first = layout.Cell(0, 0);
    const MosaicItem_t* last = layout.Cell(0, layout.mCols - 1);
    if (first && last)
    {
        layout.OnMouseDown(TObjectEvent{first->mX + 1, first->mY + 1, 1, nullptr});
        layout.OnMouseDrag(TObjectEvent{last->mX + 1, last->mY + 1, 1, nullptr});
        layout.OnMouseUp(TObjectEvent{last->mX + 1, last->mY + 1, 1, nullptr});
    }
    layout.SetCurrentColor(MosaicBrush_t{2, 0});
    layout.UpdateCompletedLines(true);
    for (int i = 0; i < 3; ++i)
        layout.Update(0.5f);
    std::vector<MosaicItem_t*> hints;
    layout.FindHintCells(hints);
    layout.DrawCells();
    // A solved picture hands the presses to the maze of a labyrinth.
    layout.SetSolved();
    layout.OnMouseDown(TObjectEvent{layout.mGridX + 50, layout.mGridY + 10, 1, nullptr});
    layout.Update(0.5f);
    layout.DrawCells();
    layout.CheckSolved();
    layout.Load("layouts/f.xml", nullptr, "mystery", nullptr, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    static const bool tilesCopied = [] {
        FuzzCopyAsset("tilesets");
        FuzzCopyAsset("textures/tilesets/mystery");
        return true;
    }();
    (void)tilesCopied;
    // The tileset list is the process's: made and freed with each input.
    LoadTilesets("tilesets/tilesets.xml");
    FuzzWriteFile("assets/layouts/f.xml", data, size);
    {
        MosaicLayoutMysteryLand_t layout;
        PlaySceneLayout(layout);
    }
    {
        MosaicLayoutLabyrinth_t layout;
        PlaySceneLayout(layout);
    }
    {
        MosaicLayoutShowImage_t layout;
        PlaySceneLayout(layout);
    }
    {
        MosaicLayoutChangeColor_t layout;
        PlaySceneLayout(layout);
    }
    FreeTilesets();
    return 0;
}
