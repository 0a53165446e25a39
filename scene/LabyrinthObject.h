#pragma once
// A ball-in-a-maze: a grid of equal cells, each a wall or free, and a ball
// that slides along its row or column to a clicked cell when nothing blocks
// the way. Reaching the end cell solves the object and runs its stage-0
// after-event lists. The labyrinth layout builds one directly over its
// picture cells; rooms make one with "labyrinth_object".
#include "graphics/LineMover.h"
#include "scene/CadrObject.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

struct TLabyrinthCell
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class TLabyrinthObject : public TObject
{
public:
    // Larger grids are refused as not playable: no description may make the
    // object allocate without bound.
    static constexpr int32_t kMaxSide = 256;
    // Seconds the ball takes per cell.
    static constexpr float kSecondsPerCell = 0.1f;

    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;
    // TObject::Draw at full alpha; the labyrinth layout draws the maze so.
    void DrawFullAlpha();

    // A move stays in the ball's row or column, and every cell from the
    // target up to the ball's own (excluded) must be free.
    bool CanMoveTo(int32_t row, int32_t col) const;
    // Starts the ball toward the cell; the current cell is the target at once.
    void MoveBallTo(int32_t row, int32_t col);

    // False when the description left no usable grid (too few or too many
    // rows or columns, no "rect" or "map_desc", start or end outside): then
    // presses are those of a plain object.
    bool IsPlayable() const { return mPlayable; }
    bool IsInside(int32_t row, int32_t col) const;
    bool IsWall(int32_t row, int32_t col) const;
    // The cell's rectangle; an empty one outside the grid.
    TLabyrinthCell GetCell(int32_t row, int32_t col) const;
    // Replaces one cell's rectangle (the layout lays the maze over its
    // picture cells); nothing outside the grid.
    void SetCell(int32_t row, int32_t col, const TLabyrinthCell& cell);
    // The centre of a cell in design points, each half rounded down.
    float CellCenterX(int32_t row, int32_t col) const;
    float CellCenterY(int32_t row, int32_t col) const;
    bool IsBallMoving() const { return mBallMover.mRunning; }

    // Row-major, rows x cols.
    std::vector<TLabyrinthCell> mCells;
    // 1 wall, 0 free; row-major like the cells.
    std::vector<uint8_t> mWalls;
    int32_t mRows = 0;
    int32_t mCols = 0;
    int32_t mCurrentRow = 0;
    int32_t mCurrentCol = 0;
    int32_t mEndRow = 0;
    int32_t mEndCol = 0;
    std::string mBallName;
    // A child of the maze (deleted with the children), or set by the layout.
    TCadrObject* mBall = nullptr;
    TLineMover mBallMover;
    bool mPlayable = false;

private:
    // Reads the grid and its map; false with the reason when unusable.
    bool ReadGrid(const TXmlElement* element, const char*& reason);
    void PlaceBallOnCurrentCell();
};
