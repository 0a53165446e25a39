/*
 * Builds a picture's appearing animation as a tree of tiles. The constructor picks a start cell
 * inside the picture rectangle, and Spread grows the tree depth first over visible neighbouring
 * cells, each child flying from its parent's cell to its own. Update fades active tiles in and
 * moves them. A tile that has both landed and fully faded in releases its children, so the build
 * spreads outwards along the tree. mItems holds every tile for updating, drawing and deletion, and
 * mReached keeps a cell from getting a second tile.
 */
#include "game/CellMover.h"

#include "media/SoundManager.h"
#include "mosaic/MosaicLayout.h"
#include "platform/Random.h"

#include <utility>

const char* const kCellMoverTile = "textures/items/tilesets/empty";

namespace {
// Given to both the path and the fade of every child tile, so each child flies and fades in over
// the same time.
constexpr float kTileFlight = 0.02f;

// Uniform shuffle driven by the game's one generator.
void ShuffleTiles(std::vector<TCellMoverItem*>& tiles)
{
    // Walks from the back. For each slot i-1 a partner is picked among slots 0 to i-1: with four
    // children, slot 3 swaps with any of 0 to 3, then slot 2 with any of 0 to 2, and so on. Lists
    // of size 0 or 1 are left as they are.
    for (size_t i = tiles.size(); i > 1; --i)
    {
        const size_t j = size_t(orv::Rand()) % i;
        std::swap(tiles[i - 1], tiles[j]);
    }
}
} // namespace

TCellMover::TCellMover(MosaicLayout_t* layout, BoardAppearMosaicEffectListener* listener)
    : mLayout(layout), mListener(listener)
{
    if (!layout)
        return;
    mGrid = layout->mGrid;
    mRect = layout->mPictureRect;
    // Rows may differ in length, so the widest row sets the stride of mReached. A grid of 3 rows
    // whose widest row is 5 gets 15 marks, and cell (2,1) is mark 11.
    for (const auto& row : mGrid)
        mGridColumns = std::max<int32_t>(mGridColumns, int32_t(row.size()));
    mReached.assign(mGrid.size() * size_t(mGridColumns), 0);
    // A picture without cells has nothing to build.
    if (mRect.width <= 0 || mRect.height <= 0 || mGrid.empty())
        return;
    // One row or one column: rand() % 0 has no meaning, the first one is taken.
    const int32_t row = mRect.row + (mRect.height > 1 ? orv::Rand() % (mRect.height - 1) : 0);
    const int32_t column = mRect.column + (mRect.width > 1 ? orv::Rand() % (mRect.width - 1) : 0);
    // The chosen cell may be absent from a shorter row. Then no tile is made, mItems stays empty,
    // and the first Update reports the picture as appeared.
    MosaicItem_t* cell = CellAt(row, column);
    if (!cell)
        return;
    // The start tile needs no flight. It sits on its cell fully opaque and already active, so the
    // first Update releases its children.
    auto* start = new TCellMoverItem();
    start->mColumn = column;
    start->mRow = row;
    start->mPath.SetPoint(cell->mX, cell->mY);
    start->mFade.SetValue(1.0f);
    start->mActive = true;
    start->mTile.SetImage(kCellMoverTile);
    mItems.push_back(start);
    // Marked before spreading, so no neighbour can claim the start cell again.
    MarkReached(row, column);
    Spread(row, column, start);
}

TCellMover::~TCellMover()
{
    for (TCellMoverItem* item : mItems)
        delete item;
}

MosaicItem_t* TCellMover::CellAt(int32_t row, int32_t column) const
{
    if (row < 0 || column < 0 || size_t(row) >= mGrid.size() || size_t(column) >= mGrid[size_t(row)].size())
        return nullptr;
    return mGrid[size_t(row)][size_t(column)];
}

bool TCellMover::Reached(int32_t row, int32_t column) const
{
    return mReached[size_t(row) * size_t(mGridColumns) + size_t(column)] != 0;
}

void TCellMover::MarkReached(int32_t row, int32_t column)
{
    mReached[size_t(row) * size_t(mGridColumns) + size_t(column)] = 1;
}

void TCellMover::Spread(int32_t row, int32_t column, TCellMoverItem* tile)
{
    // Every free visible neighbour in the four directions is claimed before any recursion. The
    // claimed children are then recursed into in shuffled order, so which child's subtree reaches
    // further cells first changes from run to run.
    static const int32_t kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    MosaicItem_t* from = CellAt(row, column);
    for (const auto& step : kSteps)
    {
        const int32_t r = row + step[0];
        const int32_t c = column + step[1];
        // Neighbours outside the picture rectangle are skipped, even where the grid has cells
        // there.
        if (r < mRect.row || r >= mRect.row + mRect.height || c < mRect.column || c >= mRect.column + mRect.width)
            continue;
        MosaicItem_t* cell = CellAt(r, c);
        if (!cell || !cell->mVisible || Reached(r, c))
            continue;
        // Marking at claim time, before recursing, gives each cell at most one tile and keeps the
        // recursion from returning to a cell.
        MarkReached(r, c);
        auto* child = new TCellMoverItem();
        child->mColumn = c;
        child->mRow = r;
        // A non-zero offset marks the tile as in flight until Update sees its path end.
        child->mColumnOffset = step[1];
        child->mRowOffset = step[0];
        // The flight starts at the parent's cell position and ends at this cell's position.
        child->mPath.Move(float(from->mX), float(from->mY), float(cell->mX), float(cell->mY), kTileFlight, 0.0f, 0,
                          false);
        child->mFade.Set(0.0f, 1.0f, kTileFlight, true);
        child->mTile.SetImage(kCellMoverTile);
        tile->mChildren.push_back(child);
        mItems.push_back(child);
    }
    ShuffleTiles(tile->mChildren);
    for (TCellMoverItem* child : tile->mChildren)
        Spread(child->mRow, child->mColumn, child);
}

void TCellMover::Update(float dt)
{
    // mAllLanded is judged after this call's fade steps but before its path steps, so a tile that
    // lands during this call is counted on the next one.
    mAllLanded = true;
    for (TCellMoverItem* item : mItems)
    {
        // Inactive tiles do not advance their fade, so a tile's fade-in starts only once its
        // parent releases it.
        if (item->mActive && !item->mFade.mPaused && !item->mFade.mFinished)
            item->mFade.Update(dt);
        mAllLanded = mAllLanded && item->mColumnOffset == 0 && item->mRowOffset == 0 && item->mFade.mCurrent == 1.0f;
    }
    for (TCellMoverItem* item : mItems)
    {
        if (!item->mActive)
            continue;
        // A true result from mPath.Update is taken as the end of the flight. Zeroing the offsets
        // then makes the tile count as landed.
        if ((item->mColumnOffset != 0 || item->mRowOffset != 0) && item->mPath.Update(dt))
            item->mColumnOffset = item->mRowOffset = 0;
        // A landed, opaque tile is checked again every frame. Setting its children active again
        // changes nothing. The sound starts only when it is not already playing, so many landings
        // close together give one sound.
        if (item->mColumnOffset == 0 && item->mRowOffset == 0 && item->mFade.mCurrent == 1.0f)
        {
            if (TSoundManager* sounds = TSoundManager::Existing(); sounds && !sounds->IsSoundPlaying("cellmove"))
                sounds->PlaySound("cellmove");
            for (TCellMoverItem* child : item->mChildren)
                child->mActive = true;
        }
    }
    if (mAllLanded && mListener)
        mListener->OnMosaicAppeared();
}

void TCellMover::Draw()
{
    // Once every tile has landed, no tile is drawn any more.
    if (mAllLanded)
        return;
    for (TCellMoverItem* item : mItems)
    {
        if (!item->mActive)
            continue;
        // Position and alpha are copied from the path and the fade just before each draw.
        item->mTile.SetPosition(item->mPath.mX, item->mPath.mY);
        item->mTile.mAlpha = item->mFade.mCurrent;
        item->mTile.Draw(1.0f);
    }
}
