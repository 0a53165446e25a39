/*
 * Runs a grid maze in which a ball object slides in straight lines from cell to cell.
 * LoadDescription reads the grid size, the cell rectangles, the walls, the start cell and the end
 * cell, and marks the maze unplayable if any of these is invalid. A click on a cell that CanMoveTo
 * allows makes MoveBallTo set up the line mover and update the current cell at once. Update then
 * moves the ball along the mover, and on arrival at the end cell it marks the maze solved and runs
 * the after-event lists.
 */
#include "scene/LabyrinthObject.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "app/Xml.h"
#include "media/SoundManager.h"
#include "scene/ObjectSpace.h"

#include <algorithm>
#include <cstdlib>

namespace {

void PlayLabyrinthSound(const std::string& id)
{
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->PlaySound(id);
}

// "1" is a wall; any other number (or text) is free.
bool IsLabyrinthWallText(const std::string& piece)
{
    // Only text that reads as the number 1 is a wall: "1" and "01" are walls, while "2" and "abc"
    // are free.
    return std::strtol(piece.c_str(), nullptr, 10) == 1;
}

} // namespace

TObjectKind TLabyrinthObject::GetKind() const
{
    return 26;
}

bool TLabyrinthObject::IsInside(int32_t row, int32_t col) const
{
    return row >= 0 && col >= 0 && row < mRows && col < mCols;
}

bool TLabyrinthObject::IsWall(int32_t row, int32_t col) const
{
    // Cells outside the grid are never walls.
    return IsInside(row, col) && mWalls[size_t(row) * size_t(mCols) + size_t(col)] == 1;
}

TLabyrinthCell TLabyrinthObject::GetCell(int32_t row, int32_t col) const
{
    // Outside the grid a default cell is returned, so callers need no bounds check of their own.
    if (!IsInside(row, col))
        return TLabyrinthCell{};
    return mCells[size_t(row) * size_t(mCols) + size_t(col)];
}

void TLabyrinthObject::SetCell(int32_t row, int32_t col, const TLabyrinthCell& cell)
{
    if (IsInside(row, col))
        mCells[size_t(row) * size_t(mCols) + size_t(col)] = cell;
}

float TLabyrinthObject::CellCenterX(int32_t row, int32_t col) const
{
    const TLabyrinthCell cell = GetCell(row, col);
    // In 64 bits: a description may give any 32-bit corner and size.
    return float(int64_t(cell.x) + cell.width / 2);
}

float TLabyrinthObject::CellCenterY(int32_t row, int32_t col) const
{
    const TLabyrinthCell cell = GetCell(row, col);
    return float(int64_t(cell.y) + cell.height / 2);
}

void TLabyrinthObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    // The base deletes the children, and with them a ball found among them.
    mBall = nullptr;
    TObject::LoadDescription(element, folder);
    // Clears all grid and ball state so that a reload keeps nothing from an earlier maze or move.
    mCells.clear();
    mWalls.clear();
    mRows = 0;
    mCols = 0;
    mCurrentRow = 0;
    mCurrentCol = 0;
    mEndRow = 0;
    mEndCol = 0;
    mBallMover = TLineMover();
    mBallName = XmlGetString(element, "ballobj", "");
    const char* reason = "";
    mPlayable = ReadGrid(element, reason);
    // Only a failed grid is logged; the reason names the first check that failed.
    if (!mPlayable)
        LOG("labyrinth \"%s\": %s, the maze is not playable", mName.c_str(), reason);
}

bool TLabyrinthObject::ReadGrid(const TXmlElement* element, const char*& reason)
{
    const int32_t rows = XmlGetInt(element, "rows", 0);
    const int32_t cols = XmlGetInt(element, "cols", 0);
    if (rows < 1 || cols < 1)
    {
        reason = "rows or cols below 1";
        return false;
    }
    if (rows > kMaxSide || cols > kMaxSide)
    {
        reason = "more than 256 rows or cols";
        return false;
    }
    mRows = rows;
    mCols = cols;
    // Cells and walls are sized before the later checks, so a grid that fails further on still has
    // arrays that match its IsInside bounds, with every cell free.
    mCells.assign(size_t(rows) * size_t(cols), TLabyrinthCell{});
    mWalls.assign(size_t(rows) * size_t(cols), 0);
    const TXmlElement* rect = element ? element->FirstChildElement("rect") : nullptr;
    if (!rect)
    {
        reason = "no \"rect\" element";
        return false;
    }
    const int64_t width = XmlGetInt(rect, "width", 0);
    const int64_t height = XmlGetInt(rect, "height", 0);
    const int64_t left = int64_t(GetX());
    const int64_t top = int64_t(GetY());
    // Cells are laid out row by row from the object's position: with left 10 and width 30, column
    // 2 starts at x 70.
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols; ++j)
            SetCell(i, j,
                    TLabyrinthCell{int32_t(left + j * width), int32_t(top + i * height), int32_t(width),
                                   int32_t(height)});
    const TXmlElement* desc = rect->NextSiblingElement("map_desc");
    if (!desc)
    {
        reason = "no \"map_desc\" element after \"rect\"";
        return false;
    }
    mCurrentRow = XmlGetInt(desc, "start_i", 0);
    mCurrentCol = XmlGetInt(desc, "start_j", 0);
    mEndRow = XmlGetInt(desc, "end_i", 0);
    mEndCol = XmlGetInt(desc, "end_j", 0);
    std::vector<TXmlElement*> mapRows;
    XmlGetChildren(desc, "map", mapRows);
    bool ignored = false;
    std::vector<std::string> pieces;
    for (size_t r = 0; r < mapRows.size(); ++r)
    {
        // Extra map rows are ignored. Missing rows or numbers leave their cells free.
        if (r >= size_t(rows))
        {
            ignored = true;
            break;
        }
        XmlGetStringList(mapRows[r], "row", ' ', pieces);
        if (pieces.size() > size_t(cols))
            ignored = true;
        const size_t count = std::min(pieces.size(), size_t(cols));
        for (size_t k = 0; k < count; ++k)
            mWalls[r * size_t(cols) + k] = IsLabyrinthWallText(pieces[k]) ? 1 : 0;
    }
    if (ignored)
        LOG("labyrinth \"%s\": map rows or numbers beyond %d x %d ignored", mName.c_str(), rows, cols);
    // The start and end cells are checked last, after the walls have been read.
    if (!IsInside(mCurrentRow, mCurrentCol) || !IsInside(mEndRow, mEndCol))
    {
        reason = "start or end cell outside the grid";
        return false;
    }
    return true;
}

bool TLabyrinthObject::CanMoveTo(int32_t row, int32_t col) const
{
    if (!mPlayable || !IsInside(row, col))
        return false;
    if (row == mCurrentRow && col == mCurrentCol)
        return false;
    // The ball's own cell is never tested: a start on a wall may be left.
    if (row == mCurrentRow)
    {
        // Tests the target and each cell between it and the ball: from column 5 to column 1, it
        // tests columns 1 to 4.
        const int32_t step = col < mCurrentCol ? 1 : -1;
        for (int32_t c = col; c != mCurrentCol; c += step)
            if (IsWall(row, c))
                return false;
        return true;
    }
    if (col == mCurrentCol)
    {
        const int32_t step = row < mCurrentRow ? 1 : -1;
        for (int32_t r = row; r != mCurrentRow; r += step)
            if (IsWall(r, col))
                return false;
        return true;
    }
    // A diagonal target is never reachable.
    return false;
}

void TLabyrinthObject::MoveBallTo(int32_t row, int32_t col)
{
    if (!IsInside(row, col) || !IsInside(mCurrentRow, mCurrentCol))
        return;
    // The time scales with the larger of the row and column distances: from (2,5) to (2,1) it is 4
    // cells.
    const int32_t distance = std::max(std::abs(row - mCurrentRow), std::abs(col - mCurrentCol));
    mBallMover.mKeys.clear();
    mBallMover.Move(CellCenterX(mCurrentRow, mCurrentCol), CellCenterY(mCurrentRow, mCurrentCol),
                    CellCenterX(row, col), CellCenterY(row, col), kSecondsPerCell * float(distance), 0.0f, 0, true);
    // The current cell changes at once, so a click during the roll is measured from the
    // destination cell.
    mCurrentRow = row;
    mCurrentCol = col;
    if (mBall)
        mBall->Activate(0, 0, 0);
}

bool TLabyrinthObject::OnMouseDown(const TObjectEvent& event)
{
    // A locked maze returns false without calling the base handler.
    if (mLocked)
        return false;
    if (mPlayable && event.button == 1)
    {
        for (int32_t i = 0; i < mRows; ++i)
            for (int32_t j = 0; j < mCols; ++j)
            {
                const TLabyrinthCell cell = GetCell(i, j);
                // The bounds are compared in 64 bits, so large corners or sizes cannot overflow.
                const bool hit = int64_t(event.x) >= cell.x && int64_t(event.x) < int64_t(cell.x) + cell.width &&
                                 int64_t(event.y) >= cell.y && int64_t(event.y) < int64_t(cell.y) + cell.height;
                if (!hit)
                    continue;
                if (CanMoveTo(i, j))
                {
                    MoveBallTo(i, j);
                    if (TObjectSpace* root = GetRootSpace())
                        root->PlaySpaceSound("move");
                    else
                        PlayLabyrinthSound(mSounds[kSoundClick]);
                    // The first reachable cell that is hit wins, and the scan stops there.
                    return TObject::OnMouseDown(event);
                }
                // A hit cell that cannot be reached plays "need_tool", and the scan goes on to the
                // remaining cells.
                PlayLabyrinthSound("need_tool");
            }
    }
    return TObject::OnMouseDown(event);
}

bool TLabyrinthObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mBallMover.mRunning)
        return false;
    const bool arrived = mBallMover.Update(dt);
    // The ball is placed at whole-point positions, truncated from the mover's position.
    if (mBall)
        mBall->SetPosition(float(int32_t(mBallMover.mX)), float(int32_t(mBallMover.mY)), 1);
    if (arrived)
    {
        if (mBall)
            mBall->Deactivate(0, 0, 0);
        // Only an arrival on the end cell solves the maze.
        if (mCurrentRow == mEndRow && mCurrentCol == mEndCol)
        {
            mSolved = true;
            RunAfterEventLists(0);
        }
    }
    return false;
}

void TLabyrinthObject::LoadTextures()
{
    TObject::LoadTextures();
    // An empty name would pick the first unnamed child (a marker) as the
    // ball, and only a frame-animation object can be one.
    if (!mBall && !mBallName.empty())
        mBall = dynamic_cast<TCadrObject*>(FindChildByName(mBallName));
    if (mBall)
        mBall->LoadTextures();
}

void TLabyrinthObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    if (mBall)
        mBall->ReleaseTextures();
}

void TLabyrinthObject::PlaceBallOnCurrentCell()
{
    if (mBall && IsInside(mCurrentRow, mCurrentCol))
        mBall->SetPosition(CellCenterX(mCurrentRow, mCurrentCol), CellCenterY(mCurrentRow, mCurrentCol), 1);
}

void TLabyrinthObject::OnShow()
{
    TObject::OnShow();
    // Puts the ball back on its current cell each time the maze is shown.
    PlaceBallOnCurrentCell();
}

void TLabyrinthObject::DrawFullAlpha()
{
    // Draws at full alpha, whatever the parent's alpha is.
    TObject::Draw(1.0f);
}
