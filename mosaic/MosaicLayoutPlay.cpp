// Strokes, judging, the per-colour view, completion, hints, the saved state
// and drawing of a puzzle layout.
#include "app/BaseBuffer.h"
#include "app/Renderer.h"
#include "graphics/Texture.h"
#include "mosaic/MosaicLayout.h"
#include "platform/Random.h"

#include <SDL.h>

#include <algorithm>

namespace {

// These are the brush values the play code writes on its own: -1 marks a cell empty and -2 marks a
// mistake. The second field of each stays 0.
constexpr MosaicBrush_t kEmptyBrush{-1, 0};
constexpr MosaicBrush_t kMistakeBrush{-2, 0};

// A cell takes a stroke only when it holds nothing yet (0) or only a mistake mark (-2). Painted
// cells and empty-marked cells are left alone.
bool Paintable(const MosaicItem_t* cell)
{
    return cell->mValue == 0 || cell->mValue == -2;
}

// A cell's wrong-brush slot of a colour, or null when the current colour is
// none of the six (a brush set from outside may name any value).
MosaicBrush_t* WrongBrushSlot(MosaicItem_t* cell, int32_t colorIndex)
{
    if (colorIndex < 0 || colorIndex >= kMosaicMaxColors)
        return nullptr;
    return &cell->mWrongBrush[static_cast<size_t>(colorIndex)];
}

} // namespace

// mTouched limits OnCellTouched to one report per cell per gesture. It is reset at press and again
// after release.
void MosaicLayout_t::ClearTouched()
{
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->mTouched = false;
}

void MosaicLayout_t::ClearStrokeCounts()
{
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->ShowStrokeCount(0);
}

// Clears the numbers only on the current stroke's cells, whereas ClearStrokeCounts clears every
// cell in the grid.
void MosaicLayout_t::ClearStrokeCellCounts()
{
    for (MosaicItem_t* cell : mStroke)
        cell->ShowStrokeCount(0);
}

// Rebuilds mStroke as the straight run of cells from the pressed cell to the given one, in drag
// order. Any -1 coordinate leaves the previous stroke as it is; a diagonal pair clears both the
// stroke and its numbers. Numbers 1..n appear only for strokes of two or more cells. Example: row
// 3 from column 5 to column 2 gives (3,5),(3,4),(3,3),(3,2), numbered 1 to 4.
void MosaicLayout_t::BuildStroke(bool showCounts, int32_t c0, int32_t r0, int32_t c1, int32_t r1)
{
    if (c0 == -1 || r0 == -1 || c1 == -1 || r1 == -1)
        return;
    if (c0 != c1 && r0 != r1)
    {
        ClearStrokeCellCounts();
        mStroke.clear();
        return;
    }
    mStroke.clear();
    if (c0 == c1 && r0 == r1)
    {
        if (MosaicItem_t* cell = Cell(r0, c0))
            mStroke.push_back(cell);
        return;
    }
    if (r0 == r1)
    {
        const int32_t step = c1 > c0 ? 1 : -1;
        // The end test comes after the push, so c1 itself is included. A null returned by Cell is
        // simply skipped.
        for (int32_t c = c0;; c += step)
        {
            if (MosaicItem_t* cell = Cell(r0, c))
                mStroke.push_back(cell);
            if (c == c1)
                break;
        }
    }
    else
    {
        const int32_t step = r1 > r0 ? 1 : -1;
        for (int32_t r = r0;; r += step)
        {
            if (MosaicItem_t* cell = Cell(r, c0))
                mStroke.push_back(cell);
            if (r == r1)
                break;
        }
    }
    if (showCounts && mStroke.size() >= 2)
        for (size_t k = 0; k < mStroke.size(); ++k)
            mStroke[k]->ShowStrokeCount(static_cast<int32_t>(k) + 1);
}

// Only the current colour's clue numbers are tested. Each number changes hover state only when the
// pointer crosses its edge, so SetHovered and ClearHovered are not called on every move.
void MosaicLayout_t::UpdateNumberHovers(const TObjectEvent& event)
{
    if (mColorIndex < 0 || mColorIndex >= static_cast<int32_t>(mColorClues.size()))
        return;
    MosaicColorClues_t& clues = *mColorClues[mColorIndex];
    for (auto* lists : {&clues.mRowNumbers, &clues.mColumnNumbers})
        for (auto& line : *lists)
            for (TMosaicNumberItem* n : line)
            {
                const bool hit = n->HitTest(event.x, event.y);
                if (!n->mHovered && hit)
                    n->SetHovered();
                if (n->mHovered && !hit)
                    n->ClearHovered();
            }
}

// A run is done when each cell of its rectangle exists, holds a positive value and is correct; a
// missing cell ends the check as not done. Without force, runs already marked done are not
// rechecked.
void MosaicLayout_t::MarkDoneRuns(bool force)
{
    for (MosaicColorClues_t* clues : mColorClues)
        for (auto* lists : {&clues->mRowRuns, &clues->mColumnRuns})
            for (auto& line : *lists)
                for (MosaicRun_t* run : line)
                {
                    if (run->done && !force)
                        continue;
                    bool done = true;
                    for (int32_t r = run->row; done && r < run->row + run->height; ++r)
                        for (int32_t c = run->column; done && c < run->column + run->width; ++c)
                        {
                            const MosaicItem_t* cell = Cell(r, c);
                            done = cell && cell->mValue > 0 && cell->IsCorrect(false);
                        }
                    run->done = done;
                }
}

// Every colour's clue numbers are updated, not just the current colour's. Each number takes its
// line's state from IsRowDone or IsColumnDone.
void MosaicLayout_t::UpdateLinesComplete()
{
    for (MosaicColorClues_t* clues : mColorClues)
    {
        for (size_t r = 0; r < clues->mRowNumbers.size(); ++r)
            for (TMosaicNumberItem* n : clues->mRowNumbers[r])
                n->mLineComplete = clues->IsRowDone(static_cast<int32_t>(r));
        for (size_t c = 0; c < clues->mColumnNumbers.size(); ++c)
            for (TMosaicNumberItem* n : clues->mColumnNumbers[c])
                n->mLineComplete = clues->IsColumnDone(static_cast<int32_t>(c));
    }
}

// Reshows each visible cell for the current colour without applying brushes. Painted cells keep
// their applied value. A cell marked empty stays empty only if the current colour's mEmptyMark is
// -1; otherwise it is reopened. Other cells show 0 inside the colour's bounds on a line not yet
// done, and show empty everywhere else. Example: a cell on row 2 shows empty once
// clues.IsRowDone(2) is true.
void MosaicLayout_t::UpdateCompletedLines(bool refresh)
{
    if (mColorIndex < 0 || mColorIndex >= static_cast<int32_t>(mColorClues.size()))
        return;
    const MosaicColorClues_t& clues = *mColorClues[mColorIndex];
    const MosaicBrush_t brush = GetCurrentBrush();
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
        {
            if (!cell->mVisible)
                continue;
            // With refresh false, painted cells are left as they are. With refresh true, their
            // applied value and data are shown again.
            if (cell->mAppliedValue > 0)
            {
                if (refresh)
                    SetCellValue(cell, MosaicBrush_t{cell->mAppliedValue, cell->mAppliedData}, false);
                continue;
            }
            if (cell->mAppliedValue == -1)
            {
                if (!refresh)
                    continue;
                if (cell->mEmptyMark[mColorIndex] == -1)
                {
                    SetCellValue(cell, kEmptyBrush, false);
                    continue;
                }
                SetCellValue(cell, MosaicBrush_t{0, 0}, false);
            }
            // A mistake made with the brush now in use keeps its mark. A mistake made with another
            // brush is re-judged below.
            if (cell->mValue == -2 && cell->mWrongBrush[mColorIndex] == brush)
                continue;
            // wasMistake must be read before SetCellValue overwrites mValue.
            const bool wasMistake = cell->mValue == -2;
            const bool open = cell->mColumn >= clues.mBounds.column &&
                              cell->mColumn < clues.mBounds.column + clues.mBounds.width &&
                              cell->mRow >= clues.mBounds.row && cell->mRow < clues.mBounds.row + clues.mBounds.height &&
                              !clues.IsRowDone(cell->mRow) && !clues.IsColumnDone(cell->mColumn);
            SetCellValue(cell, open ? MosaicBrush_t{0, 0} : kEmptyBrush, false);
            // The other colour's mistake mark stays paintable under this one.
            if (wasMistake)
                cell->mValue = -2;
        }
}

// ---- pointer -------------------------------------------------------------

// A press or release outside the open secret closes it, and the listener
// hears which one went.
void MosaicLayout_t::DropActiveSecret()
{
    // The pointer is cleared before the listener runs, so the listener sees no active secret while
    // being told which one closed.
    MosaicLayout_t* secret = mActiveSecret;
    mActiveSecret = nullptr;
    if (mLayoutListener)
        mLayoutListener->OnSecretClosed(secret);
}

// Each press resets the correct-cell count and the touched flags. While a secret is open, a press
// inside it goes to the secret. A press outside closes the secret only when this layout is
// enabled; otherwise it falls through to the grid. The pressed cell becomes the stroke's start;
// off the grid both coordinates become -1, which BuildStroke treats as no stroke.
bool MosaicLayout_t::OnMouseDown(const TObjectEvent& event)
{
    mActionCorrect = 0;
    ClearTouched();
    if (mState != 2)
        return true;
    if (mActiveSecret)
    {
        if (mActiveSecret->HitTest(event.x, event.y))
        {
            mActiveSecret->OnMouseDown(event);
            return true;
        }
        if (mEnabled)
        {
            DropActiveSecret();
            return false;
        }
    }
    MosaicItem_t* cell = FindCellAt(event.x, event.y);
    if (!cell)
    {
        mPressedColumn = mPressedRow = -1;
        return true;
    }
    mPressedColumn = cell->mColumn;
    mPressedRow = cell->mRow;
    // With button 2, the pressed cell is marked touched and is set empty at once when
    // IsBrushCorrect accepts the empty brush for it. Other buttons only record the start.
    if (event.button == 2)
    {
        if (mLayoutListener && !cell->mTouched)
        {
            cell->mTouched = true;
            mLayoutListener->OnCellTouched(cell);
        }
        if (IsBrushCorrect(cell, kEmptyBrush) && cell->mVisible)
            SetCellValue(cell, kEmptyBrush, true);
    }
    return true;
}

// Moves inside an open secret are passed to it and reported as handled; while a secret is open,
// moves elsewhere do nothing. Otherwise the clue hovers and the hovered cell follow the pointer,
// with -1 when it is off the grid.
bool MosaicLayout_t::OnMouseMove(const TObjectEvent& event, bool&)
{
    if (mState != 2)
        return true;
    if (mActiveSecret)
    {
        if (mActiveSecret->HitTest(event.x, event.y))
        {
            bool taken = false;
            mActiveSecret->OnMouseMove(event, taken);
            return true;
        }
        return false;
    }
    UpdateNumberHovers(event);
    MosaicItem_t* cell = FindCellAt(event.x, event.y);
    mHoverColumn = cell ? cell->mColumn : -1;
    mHoverRow = cell ? cell->mRow : -1;
    return false;
}

// With button 1, a drag only reshapes the stroke and its numbers; cells change at release. With
// button 2, each cell passed over is judged at once.
bool MosaicLayout_t::OnMouseDrag(const TObjectEvent& event)
{
    if (mState != 2)
        return true;
    if (mActiveSecret)
    {
        if (mActiveSecret->HitTest(event.x, event.y))
        {
            mActiveSecret->OnMouseDrag(event);
            return true;
        }
        return false;
    }
    MosaicItem_t* cell = FindCellAt(event.x, event.y);
    if (!cell)
        return false;
    if (event.button == 1)
    {
        if (mLayoutListener && !cell->mTouched && cell->mVisible)
        {
            cell->mTouched = true;
            mLayoutListener->OnCellTouched(cell);
        }
        mHoverColumn = cell->mColumn;
        mHoverRow = cell->mRow;
        BuildStroke(true, mPressedColumn, mPressedRow, cell->mColumn, cell->mRow);
        return false;
    }
    if (event.button != 2)
        return false;
    const MosaicBrush_t brush = GetCurrentBrush();
    // An invisible cell ends the drag step before it can be marked touched.
    if (mLayoutListener && !cell->mTouched)
    {
        if (!cell->mVisible)
            return false;
        cell->mTouched = true;
        mLayoutListener->OnCellTouched(cell);
    }
    // Cells already painted or marked empty are not judged again.
    if (!cell->mVisible || !Paintable(cell))
        return false;
    if (IsBrushCorrect(cell, brush))
    {
        ++mMistakes;
        if (mLayoutListener)
        {
            mLayoutListener->OnCellMistake(cell);
            mLayoutListener->OnMistakes(1);
        }
        if (!IsBrushCorrect(cell, kEmptyBrush))
            SetCellValue(cell, brush, true);
        else
        {
            SetCellValue(cell, kMistakeBrush, false);
            if (MosaicBrush_t* slot = WrongBrushSlot(cell, mColorIndex))
                *slot = brush;
        }
    }
    else
        SetCellValue(cell, kEmptyBrush, true);
    return false;
}

// Judges the single cell under a button-2 release. Only an unset cell, or a mistake-marked cell
// that IsBrushCorrect accepts, is judged. Mistakes are counted locally, so the listener gets a
// single OnMistakes call carrying the total.
void MosaicLayout_t::JudgeRightRelease(MosaicItem_t* cell)
{
    const MosaicBrush_t brush = GetCurrentBrush();
    int32_t counter = 0;
    if (cell && cell->mVisible && (cell->mValue == 0 || (cell->mValue == -2 && IsBrushCorrect(cell, brush))))
    {
        if (IsBrushCorrect(cell, brush))
        {
            ++counter;
            if (mLayoutListener)
                mLayoutListener->OnCellMistake(cell);
            if (!IsBrushCorrect(cell, kEmptyBrush))
            {
                SetCellValue(cell, brush, true);
                if (mLayoutListener)
                    mLayoutListener->OnCellOpened(cell);
            }
            else
            {
                SetCellValue(cell, kMistakeBrush, false);
                if (MosaicBrush_t* slot = WrongBrushSlot(cell, mColorIndex))
                    *slot = brush;
            }
        }
        else
            SetCellValue(cell, kEmptyBrush, true);
    }
    mMistakes += counter;
    if (counter > 0 && mLayoutListener)
        mLayoutListener->OnMistakes(counter);
}

// The order of a release matters. The secret and reward of the cell under the pointer are checked
// first, then the stroke is judged. After that, all runs, line states and cell views are
// refreshed, and finally the listener hears how many cells were right.
bool MosaicLayout_t::OnMouseUp(const TObjectEvent& event)
{
    if (mState != 2)
        return false;
    if (mActiveSecret)
    {
        if (mActiveSecret->HitTest(event.x, event.y))
        {
            mActiveSecret->OnMouseUp(event);
            return true;
        }
        if (mEnabled)
        {
            DropActiveSecret();
            return false;
        }
    }
    MosaicItem_t* cell = FindCellAt(event.x, event.y);
    if (cell)
    {
        mHoverColumn = cell->mColumn;
        mHoverRow = cell->mRow;
        // A cell opens its secret only when its chain state is 1, it is correct, and its index
        // names an entry of mSecrets; any other index is ignored.
        if (cell->mChainState == 1 && cell->IsCorrect(false) && cell->mSecretIndex >= 0 &&
            cell->mSecretIndex < static_cast<int32_t>(mSecrets.size()))
        {
            mActiveSecret = mSecrets[cell->mSecretIndex];
            mActiveSecret->OpenSecret();
            if (mLayoutListener)
                mLayoutListener->OnActiveLayoutChanged(mActiveSecret);
        }
        // mReward is cleared before the report, so each reward cell is reported at most once.
        if (cell->mReward && cell->mValue != 0 && cell->mAppliedValue != 0 && cell->IsCorrect(false))
        {
            cell->mReward = false;
            if (mLayoutListener)
                mLayoutListener->OnRewardCellOpened(cell);
        }
    }
    else
        mHoverColumn = mHoverRow = -1;

    if (event.button == 1)
    {
        const MosaicBrush_t brush = GetCurrentBrush();
        // The stroke is rebuilt from press to release without numbers. A release off the grid (-1)
        // returns early from BuildStroke, so the stroke built during the drag is kept.
        BuildStroke(false, mPressedColumn, mPressedRow, mHoverColumn, mHoverRow);
        ClearStrokeCounts();
        int32_t counter = 0;
        for (MosaicItem_t* c : mStroke)
        {
            if (!c->mVisible)
                continue;
            if (mLayoutListener)
                mLayoutListener->OnCellPaint(c);
            // Visibility is tested again after the OnCellPaint call.
            if (!c->mVisible || !Paintable(c))
                continue;
            const MosaicBrush_t* wrong = WrongBrushSlot(c, mColorIndex);
            // A non-zero value in the cell's wrong slot for the current colour stops the whole
            // stroke there, and later cells stay unjudged.
            if (wrong && wrong->value != 0)
                break;
            // A correct cell is applied and counted in mActionCorrect. A wrong cell records the
            // brush in its slot, gets the mistake mark without applying, and adds to a counter
            // that is reported once at the end. Example: a five-cell stroke with two wrong cells
            // adds 2 to mMistakes and sends OnMistakes(2).
            if (IsBrushCorrect(c, brush))
            {
                ++mActionCorrect;
                SetCellValue(c, brush, true);
                if (mLayoutListener)
                    mLayoutListener->OnCellOpened(c);
            }
            else
            {
                ++counter;
                if (MosaicBrush_t* slot = WrongBrushSlot(c, mColorIndex))
                    *slot = brush;
                if (mLayoutListener)
                    mLayoutListener->OnCellMistake(c);
                SetCellValue(c, kMistakeBrush, false);
            }
        }
        mMistakes += counter;
        if (counter > 0 && mLayoutListener)
            mLayoutListener->OnMistakes(counter);
    }
    else if (event.button == 2)
    {
        // Button 2 judges only the cell under the pointer at release, held as a one-cell stroke.
        mStroke.clear();
        MosaicItem_t* target = Cell(mHoverRow, mHoverColumn);
        if (target)
            mStroke.push_back(target);
        ClearStrokeCounts();
        JudgeRightRelease(target);
    }

    // Press, hover and stroke are all reset here, so the next gesture starts from nothing.
    mPressedColumn = mPressedRow = mHoverColumn = mHoverRow = -1;
    mStroke.clear();
    MarkDoneRuns(false);
    UpdateLinesComplete();
    // This runs after the done states are recomputed, so cells are opened or emptied against the
    // new line states.
    UpdateCompletedLines(true);
    ClearTouched();
    if (mLayoutListener)
        mLayoutListener->OnCellsApplied(mActionCorrect);
    return false;
}

// ---- completion and hints ------------------------------------------------

bool MosaicLayout_t::FindHintCells(std::vector<MosaicItem_t*>& out)
{
    // Candidates are visible, unset cells whose solution equals the current colour's value. One is
    // picked at random and appended to out, which is not cleared first. The result is false, with
    // out untouched, when the colour index is out of range or no candidate exists.
    mHintCandidates.clear();
    if (mColorIndex < 0 || mColorIndex >= static_cast<int32_t>(mColorClues.size()))
        return false;
    const int32_t value = mColorClues[mColorIndex]->mValue;
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mVisible && cell->mValue == 0 && cell->mSolution == value)
                mHintCandidates.push_back(cell);
    if (mHintCandidates.empty())
        return false;
    // The list holds at least one cell here, so the modulo never divides by zero.
    const int32_t pick = orv::Rand() % static_cast<int32_t>(mHintCandidates.size());
    out.push_back(mHintCandidates[pick]);
    return true;
}

// Once the layout is solved, later calls return true at once and OnSolved is not called again.
// Solving needs every colour's clues complete and every cell correct by IsCorrect(true).
bool MosaicLayout_t::CheckSolved()
{
    if (mLayoutSolved)
        return true;
    for (const MosaicColorClues_t* clues : mColorClues)
        if (!clues->IsComplete())
            return false;
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (!cell->IsCorrect(true))
                return false;
    OnSolved();
    mLayoutSolved = true;
    return true;
}

void MosaicLayout_t::OnSolved()
{
    if (mLayoutListener)
        mLayoutListener->OnLayoutSolved(this);
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->OnSolved();
}

// Counts visible cells with a positive solution; a cell is done when it has an applied value and
// is correct. Integer division rounds down, so 7 of 9 gives 77, and a grid with no such cells
// gives 0.
int32_t MosaicLayout_t::GetCompletePercent() const
{
    int32_t total = 0, done = 0;
    for (const auto& row : mGrid)
        for (const MosaicItem_t* cell : row)
        {
            if (!cell->mVisible || cell->mSolution <= 0)
                continue;
            ++total;
            if (cell->mAppliedValue != 0 && cell->IsCorrect(false))
                ++done;
        }
    return total > 0 ? done * 100 / total : 0;
}

// Draws each visible cell that has a positive solution into an offscreen texture the size of the
// grid, at unscaled cell positions, and keeps the texture in mSolvedPicture. The render target,
// the renderer scale, scalex and scaley are saved, set to 1 for the drawing, and then restored.
// Each drawn cell's shown value is set to its solution along the way. Example: 10 columns of
// 24-pixel cells make a texture 240 pixels wide.
void MosaicLayout_t::RenderSolvedPicture()
{
    // The old texture is released first, so if creation fails no picture is left.
    mSolvedPicture.ReleaseTexture();
    const int32_t width = mCols * mCellWidth, height = mRows * mCellHeight;
    if (width <= 0 || height <= 0 || !gRenderer || !gRenderer->mRenderer)
        return;
    TCountedRef<TTexture> target = TTexture::CreateBlank(width, height, TTexture::kAccessTarget);
    if (!target.Get() || !target.Get()->GetSDLTexture())
        return;
    mSolvedPicture.SetTextureHandle(target);
    SDL_Renderer* renderer = gRenderer->mRenderer;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const float keepX = scalex, keepY = scaley;
    SDL_SetRenderTarget(renderer, target.Get()->GetSDLTexture());
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    scalex = scaley = 1.0f;
    // Clearing to transparent black leaves the spots of cells without a solution see-through.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
        {
            if (!cell->mVisible || cell->mSolution <= 0)
                continue;
            SetCellValue(cell, MosaicBrush_t{cell->mSolution, cell->mSolutionTileIndex}, false);
            cell->DrawSolvedAt(static_cast<float>(cell->mColumn * mCellWidth),
                               static_cast<float>(cell->mRow * mCellHeight));
        }
    // Nothing is presented while the target is bound: the window keeps its frame.
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetScale(renderer, sx, sy);
    scalex = keepX;
    scaley = keepY;
}

// ---- saved state ---------------------------------------------------------

void MosaicLayout_t::SaveState(TBaseBuffer& buffer)
{
    // The cells follow the object's own state in row-major order. LoadState reads them back in the
    // same order, so both depend on the grid having the same shape.
    TObject::SaveState(buffer);
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->SaveState(buffer);
}

void MosaicLayout_t::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->LoadState(buffer);
}

// ---- drawing -------------------------------------------------------------

void MosaicLayout_t::Draw(float) {}

// The clue backgrounds and lines draw at full opacity, followed by the current colour's numbers.
void MosaicLayout_t::DrawClues()
{
    if (!mShowClues)
        return;
    for (auto* list : {&mRowBacks, &mColumnBacks, &mRowLines, &mColumnLines})
        for (StaticImage& image : *list)
            image.Draw(1.0f);
    DrawColorClues(mColorIndex, mAlpha);
}

void MosaicLayout_t::DrawColorClues(int32_t colorIndex, float)
{
    // An index outside mColorClues draws nothing.
    if (colorIndex < 0 || colorIndex >= static_cast<int32_t>(mColorClues.size()))
        return;
    MosaicColorClues_t& clues = *mColorClues[colorIndex];
    for (auto* lists : {&clues.mRowNumbers, &clues.mColumnNumbers})
        for (auto& line : *lists)
            for (TMosaicNumberItem* n : line)
                n->Draw(1.0f);
}

// The plain layout draws only the cells and the hover marks; the mystery-land layout replaces this
// with its layered pass.
void MosaicLayout_t::DrawCells()
{
    if (!mVisible)
        return;
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->Draw(mAlpha);
    DrawHoverMarks();
}

void MosaicLayout_t::DrawHoverMarks()
{
    MosaicItem_t* hovered = Cell(mHoverRow, mHoverColumn);
    if (!hovered)
        return;
    // With the cross highlight, the hovered row and column get the highlight image at 30% of the
    // layout alpha; the hovered cell is covered once, by the row loop. The hover image then goes
    // over the hovered cell at the full layout alpha.
    if (ShowsCrossHighlight())
    {
        const float alpha = mAlpha * 0.3f;
        for (MosaicItem_t* cell : mGrid[mHoverRow])
        {
            mHighlightImage.SetPosition(static_cast<float>(cell->mX), static_cast<float>(cell->mY));
            mHighlightImage.Draw(alpha);
        }
        for (int32_t r = 0; r < mRows; ++r)
        {
            if (r == mHoverRow)
                continue;
            MosaicItem_t* cell = mGrid[r][mHoverColumn];
            mHighlightImage.SetPosition(static_cast<float>(cell->mX), static_cast<float>(cell->mY));
            mHighlightImage.Draw(alpha);
        }
    }
    mHoverImage.SetPosition(static_cast<float>(hovered->mX), static_cast<float>(hovered->mY));
    mHoverImage.Draw(mAlpha);
}
