// A puzzle layout's saved state: the first byte picks one of the layout
// classes on a file that suits it (StateDescriptions.h), the rest is the
// state read into the loaded layout, which is then played a little, drawn
// and saved again.
#include "FuzzSupport.h"
#include "StateDescriptions.h"

#include "app/BaseBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace {

void WriteLayoutStateFile(const std::string& name, const std::string& text)
{
    FuzzWriteFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void PlayLayoutState(const uint8_t* data, size_t size)
{
    std::unique_ptr<MosaicLayout_t> loaded = FuzzLoadLayout(data[0], &WriteLayoutStateFile);
    if (!loaded)
        return;
    MosaicLayout_t& layout = *loaded;
    TBaseBuffer buffer;
    buffer.mData.assign(data + 1, data + size);
    layout.LoadState(buffer);
    layout.UpdateCompletedLines(true);
    for (int button : {1, 2})
    {
        const MosaicItem_t* first = layout.Cell(0, 0);
        const MosaicItem_t* last = layout.Cell(layout.mRows - 1, layout.mCols - 1);
        if (!first || !last)
            break;
        layout.OnMouseDown(TObjectEvent{first->mX + 1, first->mY + 1, button, nullptr});
        layout.OnMouseDrag(TObjectEvent{first->mX + 1, last->mY + 1, button, nullptr});
        layout.OnMouseUp(TObjectEvent{first->mX + 1, last->mY + 1, button, nullptr});
    }
    layout.SetCurrentColor(MosaicBrush_t{2, 0});
    layout.UpdateCompletedLines(true);
    layout.MarkDoneRuns(true);
    layout.UpdateLinesComplete();
    std::vector<MosaicItem_t*> hints;
    layout.FindHintCells(hints);
    layout.CheckSolved();
    layout.GetCompletePercent();
    for (int i = 0; i < 3; ++i)
        layout.Update(0.5f);
    layout.DrawCells();
    TBaseBuffer again;
    layout.SaveState(again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    static const bool prepared = [] {
        FuzzPrepareLayouts();
        return true;
    }();
    (void)prepared;
    if (size < 1)
        return 0;
    // The tileset list is the process's: made and freed with each input.
    LoadTilesets("tilesets/tilesets.xml");
    PlayLayoutState(data, size);
    FreeTilesets();
    return 0;
}
