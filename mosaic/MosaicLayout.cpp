/*
 * Loads a mosaic layout from its XML description and builds what play needs: the cell grid, the
 * per-colour clues and their number items, row and column backgrounds and lines, rewards and
 * nested secret layouts. Load opens a document and hands its root to Parse. Parse checks the grid
 * size and the colours before changing anything, then creates cells, clues, numbers and
 * backgrounds, derives the picture rectangle, hides cells outside it, and places rewards and
 * secrets. Each secret is itself a layout owned in mSecrets, and SetListener and SetEnabled pass
 * down to it. OpenSecret starts a popup effect whose done report only sets a flag; Update then
 * deletes the effect.
 */
#include "mosaic/MosaicLayout.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "app/Renderer.h"
#include "graphics/Texture.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/Tileset.h"
#include "platform/Random.h"
#include "ui/SimpleTextImage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kDefaultStartX = 312;
constexpr int32_t kDefaultStartY = 155;
// Run counts above these limits are only logged by CreateNumberItems; the number items are still
// created.
constexpr int32_t kMaxRowRuns = 8;
constexpr int32_t kMaxColumnRuns = 7;
// Far above any picture that fits the screen; a damaged size never allocates much.
constexpr int32_t kMaxGridSide = 100;
// Corners, sizes and gaps beyond this are damage: held here, a grid of the
// largest side adds them up without overflow.
constexpr int32_t kMaxLayoutNumber = 100000;

// A number of a layout's "info", held to +-kMaxLayoutNumber with a log line.
int32_t ReadLayoutNumber(const TXmlElement* info, const char* name, int32_t def, const std::string& file)
{
    const int32_t value = XmlGetInt(info, name, def);
    const int32_t held = std::clamp(value, -kMaxLayoutNumber, kMaxLayoutNumber);
    if (held != value)
        LOG("Layout %s: \"%s\" %d is held to %d", file.c_str(), name, static_cast<int>(value), static_cast<int>(held));
    return held;
}

// Uniform index in [0, n): two draws cover lists longer than one draw.
int32_t RandomBelow(int32_t n)
{
    // The first draw is shifted 15 bits left and joined with the second to give a wider value,
    // which is then reduced modulo n; n must be positive.
    const uint32_t wide = (static_cast<uint32_t>(orv::Rand()) << 15) | static_cast<uint32_t>(orv::Rand());
    return static_cast<int32_t>(wide % static_cast<uint32_t>(n));
}

template <typename T> void Shuffle(std::vector<T>& items)
{
    // Walks from the end, swapping each position with a random index at or before it; lists of 0
    // or 1 items are left as they are.
    for (int32_t i = static_cast<int32_t>(items.size()) - 1; i > 0; --i)
        std::swap(items[i], items[RandomBelow(i + 1)]);
}

bool Inside(const TCellRect& r, int32_t column, int32_t row)
{
    // Half-open: a rect at column 2 with width 3 holds columns 2, 3 and 4.
    return column >= r.column && column < r.column + r.width && row >= r.row && row < r.row + r.height;
}

TCellRect Union(const TCellRect& a, const TCellRect& b)
{
    const int32_t left = std::min(a.column, b.column);
    const int32_t top = std::min(a.row, b.row);
    // Works on the far edges; e.g. {0,0,2,2} and {3,1,1,1} give right 4 and bottom 2, so the
    // result is {0,0,4,2}.
    const int32_t right = std::max(a.column + a.width, b.column + b.width);
    const int32_t bottom = std::max(a.row + a.height, b.row + b.height);
    return TCellRect{left, top, right - left, bottom - top};
}

bool IsColourCell(const MosaicItem_t* cell)
{
    // Rewards and secrets are placed only on such cells: existing, visible, with a positive
    // solution.
    return cell && cell->mVisible && cell->mSolution > 0;
}

} // namespace

MosaicLayout_t::MosaicLayout_t()
{
    for (auto& label : mHintLabels)
    {
        label = std::make_unique<TSimpleTextImage>();
        label->SetFont("defaultnumbers");
    }
    mHoverImage.SetImage("textures/tilesets/over");
    mHighlightImage.SetImage("textures/tilesets/highlight");
    // The grid is still empty at this point, so Start changes nothing; Parse calls it again once
    // the layout is known.
    Start();
}

MosaicLayout_t::~MosaicLayout_t()
{
    // Secrets are separate layouts owned here, so each is deleted with its own grid, clues and
    // effect.
    DeleteGrid();
    DeleteSecrets();
    DeleteColorClues(mColorClues);
    DeletePopupEffect();
}

void MosaicLayout_t::DeletePopupEffect()
{
    delete mPopupEffect;
    mPopupEffect = nullptr;
    mPopupDone = false;
}

void MosaicLayout_t::DeleteGrid()
{
    mStroke.clear();
    mHintCandidates.clear();
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            delete cell;
    mGrid.clear();
}

void MosaicLayout_t::DeleteSecrets()
{
    // Cleared first because the active secret may be one of those about to be deleted.
    mActiveSecret = nullptr;
    for (MosaicLayout_t* secret : mSecrets)
        delete secret;
    mSecrets.clear();
}

MosaicItem_t* MosaicLayout_t::Cell(int32_t row, int32_t column) const
{
    // Each row's own length is checked, so ragged rows give null instead of reading past the end.
    if (row < 0 || row >= static_cast<int32_t>(mGrid.size()) || column < 0 ||
        column >= static_cast<int32_t>(mGrid[row].size()))
        return nullptr;
    return mGrid[row][column];
}

bool MosaicLayout_t::Update(float dt)
{
    if (mState == 0)
    {
        // The fade moves by mFadeStep on every call, not by dt; state 0 fades in, state 1 fades
        // out, and both stop in state 2 with alpha clamped to 0 or 1.
        mAlpha += mFadeStep;
        if (mAlpha >= 1.0f)
        {
            mAlpha = 1.0f;
            mState = 2;
        }
    }
    else if (mState == 1)
    {
        mAlpha -= mFadeStep;
        if (mAlpha <= 0.0f)
        {
            mAlpha = 0.0f;
            mState = 2;
        }
    }
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->Update(dt);
    if (mPopupEffect)
    {
        mPopupEffect->Update(dt);
        // Deleted here, not in its own done report, which it is still inside.
        if (mPopupDone)
            DeletePopupEffect();
    }
    if (mActiveSecret)
        mActiveSecret->Update(dt);
    // The result is false on every path.
    return false;
}

void MosaicLayout_t::Start()
{
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
        {
            // Resets what the player did; solutions, visibility and chain states are kept.
            cell->mValue = 0;
            cell->mAppliedValue = 0;
            cell->mAppliedData = 0;
            cell->mReward = false;
            cell->mBomb = false;
        }
}

void MosaicLayout_t::Clear()
{
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->mVisible = false;
}

// ---- loading -------------------------------------------------------------

bool MosaicLayout_t::Load(const std::string& fileName, const TLevelInfoMosaic* level, const std::string& tileset,
                          const TMosaicLayoutInfo* look, bool monochrome)
{
    mLayoutSolved = false;
    mBoardFlag = false;
    mFileName = fileName;
    // A document of its own: a secret loads its file while the parent's is open.
    TXmlDocument* document = nullptr;
    // The document is deleted on both the failure and the success paths, since Parse copies what
    // it needs out of it.
    const TXmlElement* root = XmlLoadDocument(fileName, document);
    if (!root)
    {
        delete document;
        return false;
    }
    // A refused description is a failed load: the caller must not play it.
    const bool parsed = Parse(root, level, tileset, look, monochrome);
    delete document;
    return parsed;
}

int32_t MosaicLayout_t::SeparatorsBefore(int32_t index) const
{
    // E.g. group 5 and size 4: index 12 has 12 / 5 = 2 full groups before it, giving 8; a group of
    // 0 or below means no gaps.
    return mSeparatorGroup > 0 ? mSeparatorSize * (index / mSeparatorGroup) : 0;
}

bool MosaicLayout_t::Parse(const TXmlElement* root, const TLevelInfoMosaic* level, const std::string& tileset,
                           const TMosaicLayoutInfo* look, bool monochrome)
{
    mEnabled = true;
    mOpener = nullptr;
    mActiveSecret = nullptr;
    mLayoutSolved = false;
    mBoardFlag = false;
    const TXmlElement* info = root ? root->FirstChildElement("info") : nullptr;
    if (!info)
        return false;
    // Rows and cols are not held by ReadLayoutNumber, but anything outside 1..kMaxGridSide is
    // refused here.
    const int32_t rows = XmlGetInt(info, "rows", 0);
    const int32_t cols = XmlGetInt(info, "cols", 0);
    if (rows < 1 || cols < 1 || rows > kMaxGridSide || cols > kMaxGridSide)
    {
        LOG("Layout %s: a grid of %d rows and %d cols is refused", mFileName.c_str(), rows, cols);
        return false;
    }
    // The lines and their colours are checked before anything changes.
    std::vector<TXmlElement*> lines;
    XmlGetChildren(root, "line", lines);
    if (static_cast<int32_t>(lines.size()) > rows)
        LOG("Layout %s: %d lines for %d rows, the extra lines are ignored", mFileName.c_str(),
            static_cast<int>(lines.size()), rows);
    // Cells that are missing a line or a character stay 0, that is, empty.
    std::vector<std::vector<int32_t>> values(rows, std::vector<int32_t>(cols, 0));
    bool longLine = false;
    for (int32_t r = 0; r < rows && r < static_cast<int32_t>(lines.size()); ++r)
    {
        const std::string text = XmlGetString(lines[r], "line", "");
        longLine = longLine || static_cast<int32_t>(text.size()) > cols;
        for (int32_t c = 0; c < cols && c < static_cast<int32_t>(text.size()); ++c)
        {
            const char ch = text[c];
            // Only the digits 1 to 9 are colours; every other character is empty, and monochrome
            // folds all colours into 1.
            int32_t v = (ch >= '1' && ch <= '9') ? ch - '0' : 0;
            if (monochrome && v > 0)
                v = 1;
            values[r][c] = v;
        }
    }
    if (longLine)
        LOG("Layout %s: lines longer than %d cols, the extra characters are ignored", mFileName.c_str(), cols);
    std::vector<int32_t> distinct;
    for (const auto& row : values)
        for (int32_t v : row)
            if (v > 0 && std::find(distinct.begin(), distinct.end(), v) == distinct.end())
                distinct.push_back(v);
    if (static_cast<int32_t>(distinct.size()) > kMosaicMaxColors)
    {
        LOG("Layout %s: %d colours, no more than %d are allowed", mFileName.c_str(), static_cast<int>(distinct.size()),
            kMosaicMaxColors);
        return false;
    }
    std::sort(distinct.begin(), distinct.end());
    // Sorted distinct values are exactly 1..k only when the largest equals the count; e.g. {2,5,7}
    // has 7, not 3, so 2, 5 and 7 become 1, 2 and 3.
    if (!distinct.empty() && distinct.back() != static_cast<int32_t>(distinct.size()))
    {
        // Every colour needs a brush: values 1..k, the k colours in order.
        LOG("Layout %s: colour values are not 1..%d, they are renumbered", mFileName.c_str(),
            static_cast<int>(distinct.size()));
        for (auto& row : values)
            for (int32_t& v : row)
                if (v > 0)
                    v = static_cast<int32_t>(std::find(distinct.begin(), distinct.end(), v) - distinct.begin()) + 1;
    }

    mDisplayName = XmlGetString(info, "name", "");
    mGridX = ReadLayoutNumber(info, "startx", 0, mFileName);
    // A zero read from the file counts as missing, so a grid corner of exactly 0 cannot be chosen.
    if (mGridX == 0)
        mGridX = kDefaultStartX;
    mGridY = ReadLayoutNumber(info, "starty", 0, mFileName);
    if (mGridY == 0)
        mGridY = kDefaultStartY;
    mRows = rows;
    mCols = cols;
    std::string lookId = XmlGetString(info, "info", "");
    if (lookId.empty() && level)
        lookId = level->mInfo;
    // A look passed in wins; otherwise it is looked up by the file's id, then by the level's.
    if (!look)
        look = &FindLayoutInfo(lookId);
    mLook = look;
    mHoverImage.SetImage(look->mOver);
    mHighlightImage.SetImage(look->mHighlight);

    mCellHeight = ReadLayoutNumber(info, "collheight", 40, mFileName);
    mCellWidth = ReadLayoutNumber(info, "collwidth", 40, mFileName);
    mColumnClueHeight = ReadLayoutNumber(info, "collnumbersheight", mColumnClueHeight, mFileName);
    mRowClueWidth = ReadLayoutNumber(info, "rownumberswidth", mRowClueWidth, mFileName);
    // Positive sizes from the look override the file's clue sizes.
    if (look->mCollNumbersHeight > 0)
        mColumnClueHeight = look->mCollNumbersHeight;
    if (look->mRowNumbersWidth > 0)
        mRowClueWidth = look->mRowNumbersWidth;
    mSeparatorSize = ReadLayoutNumber(info, "mosaicseparatorsize", mSeparatorSize, mFileName);
    mSeparatorGroup = ReadLayoutNumber(info, "mosaicseparator", mSeparatorGroup, mFileName);
    int32_t rewardCount = XmlGetInt(info, "rewardscount", 0);
    std::vector<TIntPoint> rewardPoints;
    XmlGetIntPoints(info, "rewards", rewardPoints);
    // Explicit points win over rewardscount; the count then equals the number of points given.
    if (!rewardPoints.empty())
        rewardCount = static_cast<int32_t>(rewardPoints.size());
    std::vector<TIntPoint> rewards;
    for (const TIntPoint& p : rewardPoints)
    {
        // One-based; zero and below are raised to the first cell. The bottom
        // of int has no zero-based value in int: it lies outside the grid.
        if (p.x == INT32_MIN || p.y == INT32_MIN)
        {
            LOG("Layout %s: reward point %d,%d outside the grid is skipped", mFileName.c_str(), p.x, p.y);
            continue;
        }
        // E.g. the file's point (0,5) becomes (0,4), and (3,2) becomes (2,1).
        rewards.push_back(TIntPoint{std::max(1, p.x) - 1, std::max(1, p.y) - 1});
    }
    // Points that were all skipped do not turn into randomly placed rewards.
    if (rewards.empty() && !rewardPoints.empty())
        rewardCount = 0;

    // Start resets the old cells before they are deleted; ReadVariantData gets the root before the
    // new grid exists.
    Start();
    ReadVariantData(root);
    DeleteGrid();
    CreateGrid(rows, cols);
    mItemCount = 0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
        {
            MosaicItem_t* cell = mGrid[r][c];
            // E.g. mGridX 312, width 40, group 5, size 4: column 7 sits at 312 + 280 + 4 = 596.
            cell->SetRect(mGridX + c * mCellWidth + SeparatorsBefore(c), mGridY + r * mCellHeight + SeparatorsBefore(r),
                          r, c, mCellWidth, mCellHeight);
            cell->mSolution = values[r][c];
            if (cell->mSolution > 0)
                ++mItemCount;
        }

    // The clues read only the solutions just set, and the number items need those clues, so this
    // order is required.
    BuildColorClues();
    CreateNumberItems();
    MakeBackgrounds();

    mPictureRect = TCellRect{};
    // With no colours the rectangle stays zero, Inside is never true and every cell is hidden.
    for (size_t i = 0; i < mColorClues.size(); ++i)
        mPictureRect = i == 0 ? mColorClues[i]->mBounds : Union(mPictureRect, mColorClues[i]->mBounds);

    mX = static_cast<float>(mGridX);
    mY = static_cast<float>(mGridY);
    // Includes the gap after every full group, even a last one; e.g. 10 cols in groups of 5 add
    // two gaps.
    mGridWidth = cols * mCellWidth + SeparatorsBefore(cols);
    mGridHeight = rows * mCellHeight + SeparatorsBefore(rows);
    mW = static_cast<float>(mGridWidth);
    mH = static_cast<float>(mGridHeight);

    // Loading a secret selects its own tileset, so the parent's tileset is selected again once the
    // secrets are placed.
    if (TTileset* chosen = SelectTilesetByName(tileset))
        mTileset = chosen;
    else
        LOG("Layout %s: no tileset \"%s\", the tiles stay as they were", mFileName.c_str(), tileset.c_str());
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
        {
            MosaicItem_t* cell = mGrid[r][c];
            cell->mVisible = Inside(mPictureRect, c, r);
            // Hidden cells are set to -1 (marked empty) and visible empty cells get solution -1,
            // so every cell inside the picture has a nonzero solution.
            if (!cell->mVisible)
                SetCellValue(cell, MosaicBrush_t{-1, 0}, false);
            else if (cell->mSolution == 0)
                cell->mSolution = -1;
        }
    // What a correctly painted cell shows, for the tile test and the runs.
    UpdateSolutionTiles();

    PlaceRewards(rewards, rewardCount);
    PlaceSecrets(level, monochrome);

    mPressedColumn = mPressedRow = mHoverColumn = mHoverRow = -1;
    mVisibleCount = 0;
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            mVisibleCount += cell->mVisible ? 1 : 0;
    mColorIndex = 0;

    // Selected again after PlaceSecrets, because the secrets' loads chose their own tilesets.
    if (TTileset* chosen = SelectTilesetByName(tileset))
        mTileset = chosen;
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mVisible)
                SetCellValue(cell, MosaicBrush_t{0, 0}, false);

    // The done runs and complete lines are worked out for the blank board before the mistake count
    // is reset.
    MarkDoneRuns(false);
    UpdateLinesComplete();
    UpdateCompletedLines(true);
    mMistakes = 0;
    OnLoaded();
    mActionCorrect = 0;
    return true;
}

void MosaicLayout_t::CreateGrid(int32_t rows, int32_t cols)
{
    // Each row starts empty and gets exactly cols new cells.
    mGrid.assign(rows, std::vector<MosaicItem_t*>());
    for (auto& row : mGrid)
        for (int32_t c = 0; c < cols; ++c)
            row.push_back(CreateCell());
}

MosaicItem_t* MosaicLayout_t::CreateCell()
{
    auto* cell = new MosaicItem_t();
    // The stroke-count strip comes from the look; Parse sets mLook before it creates the grid.
    if (mLook)
        cell->mStrokeCount.SetImage(mLook->mOverNumbers);
    return cell;
}

void MosaicLayout_t::BuildColorClues()
{
    ::BuildColorClues(mGrid, mColorClues);
}

void MosaicLayout_t::CreateNumberItems()
{
    // The steps are taken from the first cell, so a look and at least one cell are needed.
    if (!mLook || mGrid.empty() || mGrid[0].empty())
        return;
    mColumnStrip.SetImage(mLook->mBaseNumbers);
    mRowStrip.SetImage(mLook->mBaseNumbersLines);
    const int32_t stepW = mGrid[0][0]->mWidth;
    const int32_t stepH = mGrid[0][0]->mHeight;
    for (size_t i = 0; i < mColorClues.size(); ++i)
    {
        MosaicColorClues_t& clues = *mColorClues[i];
        // Parse allows at most kMosaicMaxColors colours; the i-th colour's numbers share the i-th
        // hint label.
        TSimpleTextImage* label = mHintLabels[i].get();
        clues.mRowNumbers.assign(mRows, {});
        clues.mColumnNumbers.assign(mCols, {});
        int32_t y = mGridY;
        for (int32_t r = 0; r < mRows; ++r)
        {
            const auto& runs = clues.mRowRuns[r];
            const int32_t n = static_cast<int32_t>(runs.size());
            if (n > kMaxRowRuns)
                LOG("Too many rows in %s  col=%d rowscount= %d  color count %d", mFileName.c_str(), r + 1, n,
                    static_cast<int>(i) + 1);
            for (int32_t j = 0; j < n; ++j)
                clues.mRowNumbers[r].push_back(new TMosaicNumberItem(runs[j], &mRowStrip, label, false, *mLook,
                                                                     mGridX - 10 - (n - j) * mRowClueWidth, y,
                                                                     mRowClueWidth, mCellHeight));
            // Steps down one cell and adds the separator after each full group, as SetRect does,
            // so numbers line up with their rows.
            y += stepH + ((mSeparatorGroup > 0 && (r + 1) % mSeparatorGroup == 0) ? mSeparatorSize : 0);
        }
        int32_t x = mGridX;
        for (int32_t c = 0; c < mCols; ++c)
        {
            const auto& runs = clues.mColumnRuns[c];
            const int32_t n = static_cast<int32_t>(runs.size());
            if (n > kMaxColumnRuns)
                LOG("Too many cols in %s  col=%d rowscount= %d  color count %d", mFileName.c_str(), c + 1, n,
                    static_cast<int>(i) + 1);
            for (int32_t j = 0; j < n; ++j)
                clues.mColumnNumbers[c].push_back(new TMosaicNumberItem(
                    runs[j], &mColumnStrip, label, true, *mLook, x, mGridY - (n - j) * mColumnClueHeight - 10,
                    mCellWidth, mColumnClueHeight));
            x += stepW + ((mSeparatorGroup > 0 && (c + 1) % mSeparatorGroup == 0) ? mSeparatorSize : 0);
        }
    }
}

void MosaicLayout_t::MakeBackgrounds()
{
    mRowBacks.clear();
    mColumnBacks.clear();
    mRowLines.clear();
    mColumnLines.clear();
    if (!mLook)
        return;
    auto gapAfter = [this](int32_t i) {
        return (mSeparatorGroup > 0 && (i + 1) % mSeparatorGroup == 0) ? mSeparatorSize : 0;
    };
    mRowBacks.resize(mRows);
    float y = static_cast<float>(mGridY);
    for (int32_t r = 0; r < mRows; ++r)
    {
        StaticImage& image = mRowBacks[r];
        image.SetImage(mLook->mRowBack);
        // Row backgrounds end at the grid's left edge; each step uses the image's own height plus
        // any group gap.
        image.SetPosition(static_cast<float>(mGridX - image.GetWidth()), y);
        y += static_cast<float>(image.GetHeight() + gapAfter(r));
    }
    mColumnBacks.resize(mCols);
    float x = static_cast<float>(mGridX);
    for (int32_t c = 0; c < mCols; ++c)
    {
        StaticImage& image = mColumnBacks[c];
        image.SetImage(mLook->mColBack);
        image.SetPosition(x, static_cast<float>(mGridY - image.GetHeight()));
        x += static_cast<float>(image.GetWidth() + gapAfter(c));
    }
    // There is one line per boundary, rows + 1 of them, each centred on its edge.
    mRowLines.resize(mRows + 1);
    float line = static_cast<float>(mGridY);
    for (int32_t r = 0; r <= mRows; ++r)
    {
        StaticImage& image = mRowLines[r];
        image.SetImage(mLook->mRowBackLine);
        image.SetPosition(static_cast<float>(mGridX - image.GetWidth()), line - image.GetHeight() / 2.0f);
        line += static_cast<float>(mCellHeight + gapAfter(r));
    }
    mColumnLines.resize(mCols + 1);
    line = static_cast<float>(mGridX);
    for (int32_t c = 0; c <= mCols; ++c)
    {
        StaticImage& image = mColumnLines[c];
        image.SetImage(mLook->mColBackLine);
        image.SetPosition(line - image.GetWidth() / 2.0f, static_cast<float>(mGridY - image.GetHeight()));
        line += static_cast<float>(mCellWidth + gapAfter(c));
    }
}

std::vector<MosaicItem_t*> MosaicLayout_t::ShuffledColourCells() const
{
    std::vector<MosaicItem_t*> cells;
    for (const auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (IsColourCell(cell))
                cells.push_back(cell);
    Shuffle(cells);
    return cells;
}

void MosaicLayout_t::PlaceRewards(std::vector<TIntPoint> points, int32_t count)
{
    if (points.empty() && count > 0)
    {
        const std::vector<MosaicItem_t*> candidates = ShuffledColourCells();
        // Random rewards come from the shuffled colour cells, so no cell gets two, and the count
        // is held to how many exist.
        if (count > static_cast<int32_t>(candidates.size()))
        {
            LOG("Layout %s: %d rewards for %d colour cells, the count is held to the cells", mFileName.c_str(), count,
                static_cast<int>(candidates.size()));
            count = static_cast<int32_t>(candidates.size());
        }
        for (int32_t i = 0; i < count; ++i)
            points.push_back(TIntPoint{candidates[i]->mColumn, candidates[i]->mRow});
    }
    for (const TIntPoint& p : points)
    {
        MosaicItem_t* cell = Cell(p.y, p.x);
        if (!cell)
        {
            // Logged one-based, as the file gives it.
            LOG("Layout %s: reward point %d,%d outside the grid is skipped", mFileName.c_str(), p.x + 1, p.y + 1);
            continue;
        }
        // Points that land on hidden or empty cells are skipped without a log.
        if (!IsColourCell(cell))
            continue;
        cell->mReward = true;
        cell->mRewardImage.SetImage("textures/items/rewardover");
    }
}

void MosaicLayout_t::PlaceSecrets(const TLevelInfoMosaic* level, bool monochrome)
{
    DeleteSecrets();
    if (!level || level->mSecrets.empty())
        return;
    // A secret without a point takes the i-th shuffled colour cell, so fallback secrets land on
    // different cells.
    const std::vector<MosaicItem_t*> fallback = ShuffledColourCells();
    for (size_t i = 0; i < level->mSecrets.size(); ++i)
    {
        MosaicItem_t* cell = nullptr;
        TIntPoint p{-1, -1};
        if (i < level->mSecretPoints.size())
            p = level->mSecretPoints[i];
        // (-1,-1) asks for a random cell; other points are one-based, and a zero or negative one
        // leaves the cell null and is logged.
        if (p.x == -1 && p.y == -1)
        {
            if (i < fallback.size())
                cell = fallback[i];
        }
        else if (p.x >= 1 && p.y >= 1)
            cell = Cell(p.y - 1, p.x - 1);
        if (!IsColourCell(cell))
        {
            LOG("Layout %s: secret %d has no colour cell at %d,%d and is skipped", mFileName.c_str(),
                static_cast<int>(i) + 1, p.x, p.y);
            continue;
        }
        auto* secret = new MosaicLayout_t();
        secret->mIsSecret = true;
        const std::string lookId = i < level->mSecretInfos.size() ? level->mSecretInfos[i] : std::string();
        const std::string tileset =
            (i < level->mSecretTileset.size() && !level->mSecretTileset[i].empty()) ? level->mSecretTileset[i]
                                                                                    : level->mTileset;
        // The catalogue may already name the folder.
        const std::string& name = level->mSecrets[i];
        // Both "x" and "secrets/x" load "layouts/secrets/x".
        const std::string path = name.rfind("secrets/", 0) == 0 ? "layouts/" + name : "layouts/secrets/" + name;
        // A null level makes the secret's own PlaceSecrets return at once, so secrets do not nest
        // further.
        if (!secret->Load(path, nullptr, tileset, &FindLayoutInfo(lookId), monochrome))
        {
            delete secret;
            continue;
        }
        secret->mOpener = cell;
        secret->mLayoutListener = mLayoutListener;
        secret->mEnabled = mEnabled;
        cell->mChainState = 1;
        // The index is the secret's position in mSecrets, so skipped secrets take no index.
        cell->mSecretIndex = static_cast<int32_t>(mSecrets.size());
        if (mLook)
            cell->mChainImage.SetImage(mLook->mChain);
        mSecrets.push_back(secret);
    }
    // The tiles of the parent are current again after the secrets chose theirs.
}

void MosaicLayout_t::ReadVariantData(const TXmlElement*) {}

void MosaicLayout_t::OnLoaded() {}

MosaicItem_t* MosaicLayout_t::FindCellAt(int32_t x, int32_t y) const
{
    // The first cell whose rectangle holds the point is returned, hidden or not.
    for (const auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (x >= cell->mX && x < cell->mX + cell->mWidth && y >= cell->mY && y < cell->mY + cell->mHeight)
                return cell;
    return nullptr;
}

bool MosaicLayout_t::HitTest(int32_t px, int32_t py)
{
    const float x = static_cast<float>(px), y = static_cast<float>(py);
    // The grid rectangle is tested first, then the row and column backgrounds, so clue areas count
    // as hits.
    if (x >= mX && x < mX + mW && y >= mY && y < mY + mH)
        return true;
    for (const auto* list : {&mRowBacks, &mColumnBacks})
        for (const StaticImage& image : *list)
        {
            const int32_t left = static_cast<int32_t>(image.GetX()), top = static_cast<int32_t>(image.GetY());
            if (px >= left && px < left + image.GetWidth() && py >= top && py < top + image.GetHeight())
                return true;
        }
    return false;
}

// ---- small operations ----------------------------------------------------

bool MosaicLayout_t::ShowsCrossHighlight() const
{
    return mCrossHighlight;
}

void MosaicLayout_t::ResetSelection()
{
    mHintCandidates.clear();
}

void MosaicLayout_t::ResetPlayState()
{
    mHoverColumn = mHoverRow = mPressedColumn = mPressedRow = -1;
    mColorIndex = 0;
    mStroke.clear();
}

void MosaicLayout_t::SetCurrentColor(MosaicBrush_t brush)
{
    // Colour index is the value minus 1; GetCurrentBrush adds the 1 back with data 0.
    mColorIndex = brush.value - 1;
}

MosaicBrush_t MosaicLayout_t::GetCurrentBrushValue() const
{
    return GetCurrentBrush();
}

MosaicBrush_t MosaicLayout_t::GetCurrentBrush() const
{
    return MosaicBrush_t{mColorIndex + 1, 0};
}

MosaicBrush_t MosaicLayout_t::MakeBrush(int32_t value) const
{
    return MosaicBrush_t{value, 0};
}

bool MosaicLayout_t::IsBrushCorrect(const MosaicItem_t* cell, MosaicBrush_t brush) const
{
    // Only the value is compared; the brush's data plays no part.
    return cell && brush.value == cell->mSolution;
}

void MosaicLayout_t::ClearNumberHovers()
{
    for (MosaicColorClues_t* clues : mColorClues)
        for (auto* lists : {&clues->mRowNumbers, &clues->mColumnNumbers})
            for (auto& line : *lists)
                for (TMosaicNumberItem* n : line)
                    n->ClearHovered();
}

void MosaicLayout_t::SetSolved()
{
    mLayoutSolved = true;
}

void MosaicLayout_t::SetListener(MosaicLayoutListener* listener)
{
    mLayoutListener = listener;
    // Passed down so secrets report to the same listener.
    for (MosaicLayout_t* secret : mSecrets)
        secret->SetListener(listener);
}

void MosaicLayout_t::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    for (MosaicLayout_t* secret : mSecrets)
        secret->SetEnabled(enabled);
}

void MosaicLayout_t::OpenSecret()
{
    DeletePopupEffect();
    mPopupEffect = new TShowPocketEffector();
    const float startX = mOpener ? static_cast<float>(mOpener->mX) : 0.0f;
    // The effect starts at the opener cell's corner, or at the origin when there is none.
    const float startY = mOpener ? static_cast<float>(mOpener->mY) : 0.0f;
    // The end point is the secret's own corner on every renderer: a negated
    // y sends the growing panel off the top of the screen.
    const float endX = static_cast<float>(mGridX);
    const float endY = static_cast<float>(mGridY);
    LOG("startx=%f starty=%f  endx=%f endy=%f", startX, startY, endX, endY);
    TShowPocketEffector& effect = *mPopupEffect;
    effect.mStartPointX = startX;
    effect.mStartPointY = startY;
    effect.mEndPointX = endX;
    effect.mEndPointY = endY;
    effect.mScaleFromX = 0.2f;
    effect.mScaleFromY = 0.2f;
    effect.mScaleToX = 1.0f;
    effect.mScaleToY = 1.0f;
    effect.mDuration = 0.3f;
    effect.Start();
    effect.SetTarget(this);
    effect.mMode = 0;
    effect.mDoneListener = this;
    // Scale and position match the effect's start, so the first frame drawn already agrees with
    // it.
    SetScale(0.2f);
    TObject::SetPosition(startX, startY);
}

void MosaicLayout_t::OnShowPocketEffectorListenerDone(TShowPocketEffector* effector)
{
    // A report from any other effector is ignored.
    if (effector != mPopupEffect)
        return;
    // Only flagged here: Update deletes the effect once its Update has returned.
    mPopupDone = true;
    TObject::SetPosition(static_cast<float>(mGridX), static_cast<float>(mGridY));
}
