/*
 * Builds per-colour clues from a mosaic solution grid. For each distinct positive solution value
 * it records the bounding rectangle and the runs (maximal stretches of that value) along every row
 * and column. Number items draw one run's length from a sprite strip, cross it out once the run is
 * done, and show a hover label. MosaicColorClues_t owns its runs and number items and deletes them
 * in Clear, which its destructor calls. BuildColorClues replaces the caller's list;
 * DeleteColorClues frees it.
 */
#include "mosaic/MosaicColorClues.h"

#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/UserInfo.h"
#include "ui/SimpleTextImage.h"

#include <algorithm>

TMosaicNumberItem::TMosaicNumberItem(MosaicRun_t* run, TSimpleTextImage* label, bool columnClue,
                                     const TMosaicLayoutInfo& look, int32_t x, int32_t y, int32_t width,
                                     int32_t height)
    : mRun(run), mX(x), mY(y), mWidth(width), mHeight(height), mLabel(label)
{
    // A null run gives number 0, which Draw treats as no strip frame.
    mNumber = run ? run->Length() : 0;
    mText = std::to_string(mNumber);
    // Column clues take the vertical cross image, row clues the horizontal one.
    mCross.SetImage(columnClue ? look.mCrossVert : look.mCrossHorz);
    mCross.SetPosition(static_cast<float>(x), static_cast<float>(y));
}

// Delegates the common setup, then adds the strip and the hover-hint look.
TMosaicNumberItem::TMosaicNumberItem(MosaicRun_t* run, StaticImage* strip, TSimpleTextImage* label,
                                     bool columnClue, const TMosaicLayoutInfo& look, int32_t x, int32_t y,
                                     int32_t width, int32_t height)
    : TMosaicNumberItem(run, label, columnClue, look, x, y, width, height)
{
    mStrip = strip;
    mShowHint = look.mDrawNumberHints;
    mHintX = look.mHintX;
    mHintY = look.mHintY;
    if (mLabel)
        mLabel->SetFont(look.mHintFont);
}

TMosaicNumberItem::~TMosaicNumberItem() = default;

void TMosaicNumberItem::SetHovered()
{
    mHovered = true;
}

void TMosaicNumberItem::ClearHovered()
{
    mHovered = false;
}

// Only a finished run dims: either at once when the setting mSetNumbersNow is 1, or otherwise only
// once mLineComplete is set.
bool TMosaicNumberItem::IsDimmed() const
{
    if (!mRun || !mRun->done)
        return false;
    const TUserInfo* user = TUserInfo::Instance();
    return user->mSettings.mSetNumbersNow == 1 || mLineComplete;
}

void TMosaicNumberItem::Draw(float alpha)
{
    const bool dimmed = IsDimmed();
    if (mStrip && mNumber > 0)
    {
        mStrip->SetPosition(static_cast<float>(mX), static_cast<float>(mY - 2));
        // The strip holds one frame per number stacked vertically: with height 20, number 3 uses
        // the source rectangle starting at y = 40.
        mStrip->mParams.SetSourceRect(0.0f, static_cast<float>(mHeight * (mNumber - 1)),
                                      static_cast<float>(mWidth), static_cast<float>(mHeight));
        // A dimmed number is drawn at half opacity under its cross.
        mStrip->Draw(dimmed ? 0.5f : 1.0f);
    }
    if (dimmed)
        mCross.Draw(1.0f);
    DrawHint(alpha);
}

namespace {
// The wide text equals the narrow one widened byte by byte.
bool SameWidened(const WString& wide, const std::string& narrow)
{
    if (wide.size() != narrow.size())
        return false;
    for (size_t i = 0; i < narrow.size(); ++i)
        if (wide[i] != char16_t(static_cast<unsigned char>(narrow[i])))
            return false;
    return true;
}
} // namespace

void TMosaicNumberItem::DrawHint(float alpha)
{
    // The hint is never shown at difficulty 2.
    if (!mHovered || !mLabel || !mShowHint || TUserInfo::Instance()->mDifficulty == 2)
        return;
    mLabel->SetSize(mWidth, mHeight);
    mLabel->SetPosition(mX - mHintX, mY - mHintY);
    // Hovered clues draw every frame: the shared label is set only when it
    // shows another number, so a steady hover allocates nothing.
    if (!SameWidened(mLabel->mText, mText))
        mLabel->SetText(mText);
    // The hint is drawn green at the caller's alpha.
    mLabel->mNormalColor = TUIColor{0.0f, 1.0f, 0.0f, alpha};
    mLabel->Draw();
}

bool TMosaicNumberItem::HitTest(int32_t px, int32_t py) const
{
    // The right and bottom edges are excluded: with mX 10 and mWidth 20, x = 29 hits and x = 30
    // does not.
    return px >= mX && px < mX + mWidth && py >= mY && py < mY + mHeight;
}

MosaicColorClues_t::~MosaicColorClues_t()
{
    Clear();
}

namespace {

// A line with no runs of this colour counts as done, because all_of is true on an empty range.
bool AllDone(const std::vector<MosaicRun_t*>& runs)
{
    return std::all_of(runs.begin(), runs.end(), [](const MosaicRun_t* r) { return r->done; });
}

} // namespace

bool MosaicColorClues_t::IsRowDone(int32_t row) const
{
    // An index outside the lines counts as done, as -1 or mRowRuns.size() would.
    return row < 0 || row >= static_cast<int32_t>(mRowRuns.size()) || AllDone(mRowRuns[row]);
}

bool MosaicColorClues_t::IsColumnDone(int32_t column) const
{
    return column < 0 || column >= static_cast<int32_t>(mColumnRuns.size()) || AllDone(mColumnRuns[column]);
}

bool MosaicColorClues_t::IsComplete() const
{
    for (const auto& line : mRowRuns)
        if (!AllDone(line))
            return false;
    for (const auto& line : mColumnRuns)
        if (!AllDone(line))
            return false;
    return true;
}

void MosaicColorClues_t::Clear()
{
    // Both the row and the column number items are owned here and freed.
    for (auto* lists : {&mRowNumbers, &mColumnNumbers})
    {
        for (auto& line : *lists)
            for (TMosaicNumberItem* n : line)
                delete n;
        lists->clear();
    }
    for (auto* lists : {&mRowRuns, &mColumnRuns})
    {
        for (auto& line : *lists)
            for (MosaicRun_t* r : line)
                delete r;
        lists->clear();
    }
}

// Cells at column 2, row 1 and column 5, row 3 give column 2, row 1, width 4 and height 3. A value
// that no cell has gives a default TCellRect.
TCellRect GetColorBounds(const MosaicGrid& grid, int32_t value)
{
    int32_t minC = 0, minR = 0, maxC = -1, maxR = -1;
    bool any = false;
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c)
        {
            if (grid[r][c]->mSolution != value)
                continue;
            const int32_t ci = static_cast<int32_t>(c), ri = static_cast<int32_t>(r);
            // The first match seeds all four bounds, so the initial maxC and maxR of -1 are never
            // used in the result.
            if (!any)
            {
                minC = maxC = ci;
                minR = maxR = ri;
                any = true;
                continue;
            }
            minC = std::min(minC, ci);
            maxC = std::max(maxC, ci);
            minR = std::min(minR, ri);
            maxR = std::max(maxR, ri);
        }
    if (!any)
        return TCellRect{};
    return TCellRect{minC, minR, maxC - minC + 1, maxR - minR + 1};
}

void DeleteColorClues(std::vector<MosaicColorClues_t*>& clues)
{
    // Each clue set's destructor frees its runs and number items through Clear.
    for (MosaicColorClues_t* c : clues)
        delete c;
    clues.clear();
}

namespace {

// Appends the runs of value along one line; cell(i) is the i-th cell.
template <typename CellAt>
void ScanLine(std::vector<MosaicRun_t*>& out, int32_t length, int32_t value, bool column, int32_t fixed,
              CellAt cell)
{
    // For the line [0, 3, 3, 0, 3] and value 3, this appends a run at 1 of length 2 and a run at 4
    // of length 1.
    int32_t i = 0;
    while (i < length)
    {
        if (cell(i)->mSolution != value)
        {
            ++i;
            continue;
        }
        const int32_t first = i;
        while (i < length && cell(i)->mSolution == value)
            ++i;
        auto* run = new MosaicRun_t();
        // fixed is the line's own index, and first is the run's start along the line.
        run->column = column ? fixed : first;
        run->row = column ? first : fixed;
        run->width = column ? 1 : i - first;
        run->height = column ? i - first : 1;
        run->value = value;
        // After the inner loop i is one past the run, so i - 1 is the run's last cell and supplies
        // the tile index.
        run->tileIndex = cell(i - 1)->mSolutionTileIndex;
        out.push_back(run);
    }
}

} // namespace

void BuildColorClues(const MosaicGrid& grid, std::vector<MosaicColorClues_t*>& out)
{
    // Existing clues in out are freed first, so the list always reflects only this grid.
    DeleteColorClues(out);
    std::vector<int32_t> values;
    for (const auto& row : grid)
        for (const MosaicItem_t* cell : row)
            if (cell->mSolution > 0 && std::find(values.begin(), values.end(), cell->mSolution) == values.end())
                values.push_back(cell->mSolution);
    // Sorting puts the clue sets in ascending value order, whatever the order in the grid.
    std::sort(values.begin(), values.end());
    const int32_t rows = static_cast<int32_t>(grid.size());
    // The column count comes from the first row; an empty grid gives no rows and no columns.
    const int32_t cols = rows > 0 ? static_cast<int32_t>(grid[0].size()) : 0;
    for (int32_t value : values)
    {
        auto* clues = new MosaicColorClues_t();
        clues->mValue = value;
        clues->mBounds = GetColorBounds(grid, value);
        clues->mRowRuns.resize(rows);
        clues->mColumnRuns.resize(cols);
        for (int32_t r = 0; r < rows; ++r)
            ScanLine(clues->mRowRuns[r], static_cast<int32_t>(grid[r].size()), value, false, r,
                     [&](int32_t i) { return grid[r][i]; });
        for (int32_t c = 0; c < cols; ++c)
            ScanLine(clues->mColumnRuns[c], rows, value, true, c, [&](int32_t i) { return grid[i][c]; });
        out.push_back(clues);
    }
}
