// A puzzle layout file, loaded as a level's layout that also names itself as
// its secret, then played: strokes with both buttons, a colour change, the
// saved state, hints and the completion checks.
#include "FuzzSupport.h"

#include "app/BaseBuffer.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    FuzzWriteFile("assets/layouts/f.xml", data, size);
    FuzzWriteFile("assets/layouts/secrets/f.xml", data, size);
    TLevelInfoMosaic level;
    level.mSecrets = {"f.xml", "f.xml"};
    level.mSecretPoints = {TIntPoint{-1, -1}, TIntPoint{2, 2}};
    MosaicLayout_t layout;
    layout.Load("layouts/f.xml", &level, "basic", nullptr, false);
    for (int button : {1, 2})
        for (int i = 0; i < layout.mRows && i < 4; ++i)
        {
            const MosaicItem_t* first = layout.Cell(i, 0);
            const MosaicItem_t* last = layout.Cell(i, layout.mCols - 1);
            if (!first || !last)
                continue;
            layout.OnMouseDown(TObjectEvent{first->mX + 1, first->mY + 1, button, nullptr});
            layout.OnMouseDrag(TObjectEvent{last->mX + 1, last->mY + 1, button, nullptr});
            layout.OnMouseUp(TObjectEvent{last->mX + 1, last->mY + 1, button, nullptr});
        }
    layout.SetCurrentColor(MosaicBrush_t{2, 0});
    layout.MarkDoneRuns(true);
    layout.UpdateLinesComplete();
    layout.UpdateCompletedLines(true);
    std::vector<MosaicItem_t*> hints;
    layout.FindHintCells(hints);
    layout.CheckSolved();
    layout.GetCompletePercent();
    TBaseBuffer buffer;
    layout.SaveState(buffer);
    layout.LoadState(buffer);
    // A second load replaces the first.
    layout.Load("layouts/f.xml", nullptr, "none", nullptr, true);
    return 0;
}
