// The layout's tiles: the current tileset's pictures by colour and variant,
// each cell's solution tile, painting a cell and changing the tile variant.
#include "mosaic/MosaicLayout.h"

#include "mosaic/Tileset.h"

#include <cstdint>

// Null when no tileset is set; every caller below checks for it.
const std::vector<TTileInfo*>* MosaicLayout_t::GetTiles() const
{
    return mTileset ? &mTileset->mTiles : nullptr;
}

// Tile 0 always serves value 0. Otherwise the loop finds the first tile from index 1 whose mGroup
// is the variant and counts value-1 tiles on from it; if that group starts at 5, value 3 gives
// tile 7. A variant with no tiles retries group 0. An index past the end gives null without that
// retry.
TTileInfo* MosaicLayout_t::GetColorTile(int32_t value, int32_t variant) const
{
    const std::vector<TTileInfo*>* tiles = GetTiles();
    if (!tiles || tiles->empty())
        return nullptr;
    if (value == 0)
        return (*tiles)[0];
    for (int32_t group : {variant, 0})
    {
        for (size_t i = 1; i < tiles->size(); ++i)
        {
            if ((*tiles)[i]->mGroup != group)
                continue;
            const size_t index = i + static_cast<size_t>(value - 1);
            return index < tiles->size() ? (*tiles)[index] : nullptr;
        }
    }
    return nullptr;
}

// Negative values pick the last tile whose mType equals the value, falling back to tile 0. Other
// values go through GetColorTile with the current variant. index ends as the returned tile's
// position in the list, or 0 when there is none.
TTileInfo* MosaicLayout_t::TileOfValue(int32_t value, int32_t& index) const
{
    index = 0;
    TTileInfo* tile = nullptr;
    const std::vector<TTileInfo*>* tiles = GetTiles();
    if (!tiles || tiles->empty())
        return nullptr;
    if (value < 0)
    {
        tile = (*tiles)[0];
        for (size_t i = tiles->size(); i-- > 0;)
            if ((*tiles)[i]->mType == value)
            {
                tile = (*tiles)[i];
                break;
            }
    }
    else
        tile = GetColorTile(value, mTileVariant);
    for (size_t i = 0; i < tiles->size(); ++i)
        if ((*tiles)[i] == tile)
            index = static_cast<int32_t>(i);
    return tile;
}

// Recomputes the solution tile index of every cell and every row and column run, for use after the
// tile variant changes.
void MosaicLayout_t::UpdateSolutionTiles()
{
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            TileOfValue(cell->mSolution, cell->mSolutionTileIndex);
    for (MosaicColorClues_t* clues : mColorClues)
        for (auto* lines : {&clues->mRowRuns, &clues->mColumnRuns})
            for (auto& line : *lines)
                for (MosaicRun_t* run : line)
                    TileOfValue(run->value, run->tileIndex);
}

// apply false only repaints the cell; its applied value and data stay as they were.
void MosaicLayout_t::SetCellValue(MosaicItem_t* cell, MosaicBrush_t brush, bool apply)
{
    if (!cell)
        return;
    int32_t tileIndex = 0;
    TTileInfo* tile = TileOfValue(brush.value, tileIndex);
    cell->mTileIndex = tileIndex;
    cell->mValue = brush.value;
    cell->ShowTile(tile);
    if (apply)
        ApplyBrush(cell, brush);
}

// Value -1 is a mark: it sets the empty mark of the current colour, but only when mColorIndex is
// within the colour range. Every other value calls OnValueApplied. Both cases store the brush's
// value and data first.
void MosaicLayout_t::ApplyBrush(MosaicItem_t* cell, MosaicBrush_t brush)
{
    cell->mAppliedValue = brush.value;
    cell->mAppliedData = brush.data;
    if (brush.value == -1)
    {
        if (mColorIndex >= 0 && mColorIndex < kMosaicMaxColors)
            cell->mEmptyMark[mColorIndex] = -1;
    }
    else
        cell->OnValueApplied();
}

// Solution tiles are refreshed before the visible cells are repainted. The repaint uses apply
// false, so the applied values are kept.
void MosaicLayout_t::SetTilesetIndex(int32_t variant)
{
    if (variant == mTileVariant)
        return;
    mTileVariant = variant;
    UpdateSolutionTiles();
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mVisible)
                SetCellValue(cell, MosaicBrush_t{cell->mValue, 0}, false);
}

// Searches from the end, so the last tile matching both group and mast wins; tile 0's image is the
// fallback.
const StaticImage* MosaicLayout_t::GetTileSprite(int32_t mast, int32_t group) const
{
    const std::vector<TTileInfo*>* tiles = GetTiles();
    if (!tiles || tiles->empty())
        return nullptr;
    for (size_t i = tiles->size(); i-- > 0;)
        if ((*tiles)[i]->mGroup == group && (*tiles)[i]->mMast == mast)
            return &(*tiles)[i]->mImage;
    return &(*tiles)[0]->mImage;
}
