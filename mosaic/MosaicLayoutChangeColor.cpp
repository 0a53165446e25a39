/*
 * Runs the colour-mixing variant. Per-colour start maps give each cell a shown component. A stroke
 * opens only the cells whose component, mixed with the mixing colour, gives the solution, and only
 * when the brush matches that solution. ReadVariantData keeps the raw "init" rows, OnLoaded builds
 * the maps from them, UpdateCompletedLines repaints unapplied cells from the maps for the selected
 * colour, and OnMouseUp judges strokes and records mistakes per colour.
 */
#include "mosaic/MosaicLayoutChangeColor.h"

#include "mosaic/Tileset.h"
#include "platform/Random.h"

#include <cstdlib>

namespace {

// Value -1 with data 0: shown on hidden cells and on cells outside the selected colour's open
// area.
constexpr MosaicBrush_t kChangeColorEmptyBrush{-1, 0};

} // namespace

MosaicLayoutChangeColor_t::MosaicLayoutChangeColor_t()
{
    mCrossHighlight = false;
}

MosaicLayoutChangeColor_t::~MosaicLayoutChangeColor_t() = default;

int32_t MosaicLayoutChangeColor_t::TileType(int32_t k) const
{
    const std::vector<TTileInfo*>* tiles = GetTiles();
    if (!tiles || k < 0 || k >= static_cast<int32_t>(tiles->size()))
        return 0;
    return (*tiles)[static_cast<size_t>(k)]->mType;
}

std::pair<int32_t, int32_t> MosaicLayoutChangeColor_t::FindMix(int32_t c) const
{
    const int32_t target = TileType(c);
    // Example: if entries 4, 5 and 6 have types 1, 2 and 4 and colour c has type 3, the result is
    // (4, 5), since 1 | 2 is 3; a type of 6 would give (5, 6).
    for (const auto& pair : {std::pair<int32_t, int32_t>{4, 5}, {4, 6}, {5, 6}})
        if ((TileType(pair.first) | TileType(pair.second)) == target)
            return pair;
    return {0, 0};
}

int32_t MosaicLayoutChangeColor_t::StartComponent(int32_t c, int32_t row, int32_t column) const
{
    if (c < 1 || c > kMosaicMaxColors)
        return 0;
    const auto& map = mStartMaps[static_cast<size_t>(c - 1)];
    if (row < 0 || row >= static_cast<int32_t>(map.size()) || column < 0 ||
        column >= static_cast<int32_t>(map[static_cast<size_t>(row)].size()))
        return 0;
    return map[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void MosaicLayoutChangeColor_t::ReadVariantData(const TXmlElement* root)
{
    mInitLines.clear();
    std::vector<TXmlElement*> elements;
    XmlGetChildren(root, "init", elements);
    for (const TXmlElement* element : elements)
        mInitLines.push_back(XmlGetString(element, "line", ""));
}

void MosaicLayoutChangeColor_t::BuildStartMaps()
{
    for (int32_t c = 1; c <= kMosaicMaxColors; ++c)
    {
        const auto [first, second] = FindMix(c);
        auto& map = mStartMaps[static_cast<size_t>(c - 1)];
        map.assign(mInitLines.size(), {});
        for (size_t r = 0; r < mInitLines.size(); ++r)
            for (char ch : mInitLines[r])
            {
                // Each character reads as a one-digit number, and a non-digit reads as 0. Any
                // value that is not one of the colour's two components is drawn at random between
                // them, so "4x6" with pair (4, 5) keeps the 4 and rolls the other two. When no
                // pair exists, both choices are 0.
                const char digit[2] = {ch, '\0'};
                int32_t v = std::atoi(digit);
                if (v != first && v != second)
                    v = (orv::Rand() % 2 == 0) ? first : second;
                map[r].push_back(v);
            }
    }
}

void MosaicLayoutChangeColor_t::OnLoaded()
{
    // The tiles are chosen after the variant elements are read.
    BuildStartMaps();
    // Hidden cells get the empty brush applied once; later passes skip invisible cells.
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (!cell->mVisible)
                SetCellValue(cell, kChangeColorEmptyBrush, true);
    MarkDoneRuns(true);
    UpdateLinesComplete();
    UpdateCompletedLines(false);
    mLayoutSolved = false;
    mOpenedCount = 0;
}

bool MosaicLayoutChangeColor_t::OnMouseUp(const TObjectEvent& event)
{
    if (mState != 2)
        return false;
    // The release cell becomes the stroke's far end; a release outside the grid leaves the last
    // hovered cell in place.
    if (MosaicItem_t* cell = FindCellAt(event.x, event.y))
    {
        mHoverColumn = cell->mColumn;
        mHoverRow = cell->mRow;
    }
    if (event.button == 1 && mColorIndex >= 0 && mColorIndex < kMosaicMaxColors)
    {
        const MosaicBrush_t brush = GetCurrentBrush();
        BuildStroke(false, mPressedColumn, mPressedRow, mHoverColumn, mHoverRow);
        ClearStrokeCounts();
        const int32_t mix = TileType(mMixIndex + 3);
        int32_t mistakes = 0;
        for (MosaicItem_t* cell : mStroke)
        {
            if (!cell->mVisible || cell->mValue == 0 || cell->mAppliedValue != 0)
                continue;
            // A marked or mistaken cell judges nothing.
            if (cell->mValue < 0)
                continue;
            // Example with a mixing type of 1: a cell showing type 2 whose solution has type 3
            // opens under a brush of type 3. A brush of type 1 is a mistake, and so is any cell
            // whose solution is negative.
            const bool right = cell->mSolution >= 0 &&
                               (mix | TileType(cell->mValue)) == TileType(cell->mSolution) &&
                               TileType(brush.value) == TileType(cell->mSolution);
            if (right)
            {
                ++mOpenedCount;
                SetCellValue(cell, MosaicBrush_t{cell->mSolution, 0}, true);
                continue;
            }
            // The brush is kept per colour index, so UpdateCompletedLines shows the mistake mark
            // only while this same brush is selected.
            cell->mWrongBrush[static_cast<size_t>(mColorIndex)] = brush;
            ++mistakes;
            if (mLayoutListener)
                mLayoutListener->OnCellMistake(cell);
        }
        mMistakes += mistakes;
        if (mistakes > 0 && mLayoutListener)
            mLayoutListener->OnMistakes(mistakes);
    }
    // Reset even when nothing was judged, so the next press starts a new stroke.
    mPressedColumn = mPressedRow = mHoverColumn = mHoverRow = -1;
    mStroke.clear();
    MarkDoneRuns(false);
    UpdateLinesComplete();
    UpdateCompletedLines(false);
    ClearTouched();
    if (mLayoutListener)
        mLayoutListener->OnCellsApplied(mOpenedCount);
    return false;
}

bool MosaicLayoutChangeColor_t::FindHintCells(std::vector<MosaicItem_t*>& out)
{
    // Candidates are the cells a correct stroke of the selected colour would open; mistaken cells
    // (-2) are not excluded.
    mHintCandidates.clear();
    if (mColorIndex < 0 || mColorIndex >= static_cast<int32_t>(mColorClues.size()))
        return false;
    const int32_t value = mColorClues[static_cast<size_t>(mColorIndex)]->mValue;
    const int32_t mix = TileType(mMixIndex + 3);
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mVisible && cell->mAppliedValue == 0 && cell->mValue != -1 && cell->mSolution == value &&
                (mix | TileType(cell->mValue)) == TileType(cell->mSolution))
                mHintCandidates.push_back(cell);
    if (mHintCandidates.empty())
        return false;
    // Appends one random candidate; out is never cleared here.
    out.push_back(mHintCandidates[static_cast<size_t>(orv::Rand()) % mHintCandidates.size()]);
    return true;
}

void MosaicLayoutChangeColor_t::UpdateCompletedLines(bool refresh)
{
    if (mColorIndex < 0 || mColorIndex >= static_cast<int32_t>(mColorClues.size()) ||
        mColorIndex >= kMosaicMaxColors)
        return;
    const MosaicColorClues_t& clues = *mColorClues[static_cast<size_t>(mColorIndex)];
    const MosaicBrush_t brush = GetCurrentBrush();
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
        {
            if (!cell->mVisible)
                continue;
            if (cell->mAppliedValue != 0)
            {
                if (!refresh)
                    continue;
                if (cell->mAppliedValue >= 1)
                {
                    SetCellValue(cell, MosaicBrush_t{cell->mAppliedValue, cell->mAppliedData}, false);
                    continue;
                }
                // A negative applied value shows the empty brush when the cell's empty mark for
                // this colour is -1, and its start component otherwise; it then falls through to
                // the checks below.
                if (cell->mEmptyMark[static_cast<size_t>(mColorIndex)] == -1)
                {
                    SetCellValue(cell, kChangeColorEmptyBrush, false);
                    continue;
                }
                SetCellValue(cell, MosaicBrush_t{StartComponent(clues.mValue, cell->mRow, cell->mColumn), 0}, false);
            }
            // A mistake stays marked only under the brush that caused it; any other brush shows
            // the cell's normal look.
            if (cell->mValue == -2 && cell->mWrongBrush[static_cast<size_t>(mColorIndex)] == brush)
            {
                SetCellValue(cell, MosaicBrush_t{-2, 0}, false);
                continue;
            }
            // The -2 is put back after repainting, so OnMouseUp keeps skipping the cell.
            const bool wasMistake = cell->mValue == -2;
            // A cell is open when it lies inside the colour's clue bounds with neither its row nor
            // its column done. Open cells show their start component and all others the empty
            // brush.
            const bool open = cell->mColumn >= clues.mBounds.column &&
                              cell->mColumn < clues.mBounds.column + clues.mBounds.width &&
                              cell->mRow >= clues.mBounds.row && cell->mRow < clues.mBounds.row + clues.mBounds.height &&
                              !clues.IsRowDone(cell->mRow) && !clues.IsColumnDone(cell->mColumn);
            SetCellValue(cell,
                         open ? MosaicBrush_t{StartComponent(clues.mValue, cell->mRow, cell->mColumn), 0}
                              : kChangeColorEmptyBrush,
                         false);
            if (wasMistake)
                cell->mValue = -2;
        }
}
