#pragma once
// The picture of a new level builds itself before play: from one random
// cell, plain tiles spread over every reachable picture cell, each flying
// from its neighbour's place to its own while it fades in. When every tile
// has landed the listener hears it.
#include "game/BoardListeners.h"
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "graphics/StaticImage.h"
#include "mosaic/MosaicColorClues.h"

#include <cstdint>
#include <vector>

class MosaicLayout_t;

class TCellMoverItem
{
public:
    IncValue mFade;
    StaticImage mTile;
    TLineMover mPath;
    // Direction from the parent; non-zero while the tile is flying.
    int32_t mColumnOffset = 0;
    int32_t mRowOffset = 0;
    int32_t mColumn = 0;
    int32_t mRow = 0;
    // Released by its parent.
    bool mActive = false;
    // Released when this one lands; owned by the mover's item list.
    std::vector<TCellMoverItem*> mChildren;
};

class TCellMover
{
public:
    TCellMover(MosaicLayout_t* layout, BoardAppearMosaicEffectListener* listener);
    TCellMover(const TCellMover&) = delete;
    TCellMover& operator=(const TCellMover&) = delete;
    ~TCellMover();

    // The listener call is the last thing an update does, so the listener
    // may delete the mover.
    void Update(float dt);
    void Draw();

    std::vector<TCellMoverItem*> mItems;
    TCellRect mRect;
    bool mAllLanded = false;
    MosaicGrid mGrid;
    MosaicLayout_t* mLayout = nullptr;
    BoardAppearMosaicEffectListener* mListener = nullptr;

private:
    void Spread(int32_t row, int32_t column, TCellMoverItem* tile);
    bool Reached(int32_t row, int32_t column) const;
    void MarkReached(int32_t row, int32_t column);
    MosaicItem_t* CellAt(int32_t row, int32_t column) const;
    // One mark per cell of the grid (row-major): reached by a tile.
    std::vector<uint8_t> mReached;
    int32_t mGridColumns = 0;
};

// The plain tile the mover flies.
extern const char* const kCellMoverTile;
