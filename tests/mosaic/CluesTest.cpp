// Picture cells and the runs of each colour: correctness, the saved cell,
// the stroke-count strip and the clue lists built from a picture.
#include "app/BaseBuffer.h"
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicItem.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/UserInfo.h"
#include "app/StringUtils.h"
#include "ui/SimpleTextImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A grid of cells whose solutions are the digits of the lines.
struct Picture
{
    // Each digit becomes a cell's solution. The solution tile index is the solution times 10 plus
    // the column, so a run's tileIndex shows which cell it came from. For example, digit 1 in
    // column 2 gives 12.
    explicit Picture(const std::vector<std::string>& lines)
    {
        for (size_t r = 0; r < lines.size(); ++r)
        {
            grid.emplace_back();
            for (size_t c = 0; c < lines[r].size(); ++c)
            {
                auto* cell = new MosaicItem_t();
                cell->mSolution = lines[r][c] - '0';
                cell->mSolutionTileIndex = cell->mSolution * 10 + static_cast<int>(c);
                grid.back().push_back(cell);
            }
        }
    }
    // The clues are freed before the cells. Every cell was created with new in the constructor and
    // is deleted here.
    ~Picture()
    {
        DeleteColorClues(clues);
        for (auto& row : grid)
            for (MosaicItem_t* cell : row)
                delete cell;
    }
    MosaicGrid grid;
    std::vector<MosaicColorClues_t*> clues;
};

std::vector<int> Lengths(const std::vector<MosaicRun_t*>& runs)
{
    std::vector<int> out;
    for (const MosaicRun_t* r : runs)
        out.push_back(r->Length());
    return out;
}

// One clue is built for each non-zero colour, in ascending order of colour value. Each clue lists
// its runs along each row. Colour 0 makes no clue, so "0000" gives none. "9070" gives 7 and then
// 9, each a single run of 1.
TEST(MosaicClues, RowLinesGiveEachColoursRunsInOrder)
{
    struct Case
    {
        std::string line;
        std::vector<std::pair<int, std::vector<int>>> runs; // value, lengths
    };
    const Case cases[] = {
        {"1101", {{1, {2, 1}}}},
        {"1201", {{1, {1, 1}}, {2, {1}}}},
        {"3311", {{1, {2}}, {3, {2}}}},          // ascending colour order, touching colours
        {"1111111111", {{1, {10}}}},             // a long run stays whole
        {"0000", {}},
        {"9070", {{7, {1}}, {9, {1}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Picture p({c.line});
        BuildColorClues(p.grid, p.clues);
        ASSERT_EQ(p.clues.size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i)
        {
            EXPECT_EQ(p.clues[i]->mValue, c.runs[i].first);
            EXPECT_EQ(Lengths(p.clues[i]->mRowRuns[0]), c.runs[i].second);
        }
    }
}

// Colour 1 covers (0,1), (1,1), (1,2) and (2,2). Colour 2 covers only (0,2). Column 2's colour 1
// run starts at row 1 with height 2. Row 1's run starts at column 1 with width 2, and its tile is
// 12, taken from the cell in column 2. The bounds span columns 1 to 2 and rows 0 to 2, giving 2 by
// 3. A colour that is absent has width 0. Building again replaces the clues instead of appending
// to them.
TEST(MosaicClues, RunsCarryPositionTileAndColumnShape)
{
    Picture p({"0120",
               "0110",
               "0010"});
    BuildColorClues(p.grid, p.clues);
    ASSERT_EQ(p.clues.size(), 2u);
    const MosaicColorClues_t& one = *p.clues[0];
    ASSERT_EQ(one.mRowRuns.size(), 3u);
    ASSERT_EQ(one.mColumnRuns.size(), 4u);
    EXPECT_EQ(Lengths(one.mColumnRuns[1]), (std::vector<int>{2}));
    EXPECT_EQ(Lengths(one.mColumnRuns[2]), (std::vector<int>{2})); // rows 1-2, below the 2
    const MosaicRun_t* col = one.mColumnRuns[2][0];
    EXPECT_EQ(col->column, 2);
    EXPECT_EQ(col->row, 1);
    EXPECT_EQ(col->width, 1);
    EXPECT_EQ(col->height, 2);
    const MosaicRun_t* row = one.mRowRuns[1][0];
    EXPECT_EQ(row->column, 1);
    EXPECT_EQ(row->width, 2);
    EXPECT_EQ(row->tileIndex, 12); // the last cell's solution tile
    EXPECT_EQ(one.mBounds.column, 1);
    EXPECT_EQ(one.mBounds.row, 0);
    EXPECT_EQ(one.mBounds.width, 2);
    EXPECT_EQ(one.mBounds.height, 3);
    EXPECT_EQ(p.clues[1]->mBounds.column, 2);
    EXPECT_EQ(p.clues[1]->mBounds.width, 1);
    EXPECT_EQ(GetColorBounds(p.grid, 5).width, 0);
    // A second build replaces the first.
    BuildColorClues(p.grid, p.clues);
    EXPECT_EQ(p.clues.size(), 2u);
}

// Row 0 has two runs of colour 1, and row 1 has none, so row 1 counts as done. The clue is
// complete only when every row run and column run is done. Columns 0 and 2 hold one run each, and
// column 1 holds none.
TEST(MosaicClues, DoneQueriesFollowTheRunFlags)
{
    Picture p({"101",
               "000"});
    BuildColorClues(p.grid, p.clues);
    MosaicColorClues_t& c = *p.clues[0];
    EXPECT_TRUE(c.IsRowDone(1)); // no runs
    EXPECT_FALSE(c.IsRowDone(0));
    c.mRowRuns[0][0]->done = true;
    EXPECT_FALSE(c.IsRowDone(0));
    c.mRowRuns[0][1]->done = true;
    EXPECT_TRUE(c.IsRowDone(0));
    EXPECT_FALSE(c.IsComplete());
    c.mColumnRuns[0][0]->done = true;
    c.mColumnRuns[2][0]->done = true;
    EXPECT_TRUE(c.IsColumnDone(1));
    EXPECT_TRUE(c.IsComplete());
}

// A solution of -1 or 0 is correct whatever the value is. A positive solution needs an equal
// value. A chain state of 1 fails only the strict check.
TEST(MosaicCell, CorrectnessOfEmptyColourAndChainCells)
{
    struct Case
    {
        int solution, value, chain;
        bool loose, strict;
    };
    const Case cases[] = {
        {-1, -2, 0, true, true}, // an empty picture cell with a mistake mark
        {0, 3, 0, true, true},
        {2, 2, 0, true, true},
        {2, 1, 0, false, false},
        {2, 0, 0, false, false},
        {2, 2, 1, true, false},  // chain cell before its secret is solved
        {2, 2, 2, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.solution << " " << c.value << " " << c.chain);
        MosaicItem_t cell;
        cell.mSolution = c.solution;
        cell.mValue = c.value;
        cell.mChainState = c.chain;
        EXPECT_EQ(cell.IsCorrect(false), c.loose);
        EXPECT_EQ(cell.IsCorrect(true), c.strict);
    }
}

// The value is saved as four little-endian bytes, so -2 becomes FE FF FF FF. One visibility byte
// follows.
TEST(MosaicCell, SavesValueAndVisibilityInFiveBytes)
{
    MosaicItem_t cell;
    cell.mValue = -2;
    cell.mVisible = true;
    TBaseBuffer b;
    cell.SaveState(b);
    EXPECT_EQ(b.mData, (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x01}));
    MosaicItem_t back;
    back.LoadState(b);
    EXPECT_EQ(back.mValue, -2);
    EXPECT_TRUE(back.mVisible);
}

// The cell covers x 100 to 139 and y 50 to 89. The left and top edges are inside; x 140 and y 90
// are outside. A stroke count of 3 selects the strip's source y of (3-1)*40 = 80 at height 40. A
// count of 0 hides the strip and clears its source-rect flag.
TEST(MosaicCell, HitTestAndStrokeCountStrip)
{
    MosaicItem_t cell;
    cell.SetRect(100, 50, 2, 3, 40, 40);
    EXPECT_EQ(cell.mRow, 2);
    EXPECT_EQ(cell.mColumn, 3);
    EXPECT_FALSE(cell.HitTest(100, 50)); // invisible cells are never hit
    cell.mVisible = true;
    EXPECT_TRUE(cell.HitTest(100, 50));
    EXPECT_TRUE(cell.HitTest(139, 89));
    EXPECT_FALSE(cell.HitTest(140, 50));
    EXPECT_FALSE(cell.HitTest(100, 90));

    cell.ShowStrokeCount(3);
    EXPECT_TRUE(cell.mStrokeCount.IsVisible());
    EXPECT_FLOAT_EQ(cell.mStrokeCount.mParams.mSrcY, 80.0f);
    EXPECT_FLOAT_EQ(cell.mStrokeCount.mParams.mSrcH, 40.0f);
    cell.ShowStrokeCount(0);
    EXPECT_FALSE(cell.mStrokeCount.IsVisible());
    EXPECT_EQ(cell.mStrokeCount.mParams.mFlags & kDrawSourceRect, 0);
}

} // namespace

namespace {

// A run of width 4 gives the number 4 and the strip picture at source y 120. The hit box runs from
// x 200 up to, but not including, 228. The shared setting is saved and restored, because other
// tests read the same user instance. With setting 1, a done run dims. With setting 0, the run must
// also have its line complete. With setting 2, a run that is not done stays undimmed even when its
// line is complete.
TEST(MosaicNumber, StripPictureAndDimmingFollowTheRules)
{
    TMosaicLayoutInfo look;
    MosaicRun_t run;
    run.width = 4;
    run.height = 1;
    StaticImage strip;
    TMosaicNumberItem number(&run, &strip, nullptr, false, look, 200, 100, 28, 40);
    EXPECT_EQ(number.mNumber, 4);
    EXPECT_EQ(number.mText, "4");
    number.Draw(1.0f);
    EXPECT_FLOAT_EQ(strip.mParams.mSrcY, 120.0f); // picture 4 stands three heights down
    EXPECT_FLOAT_EQ(strip.GetY(), 98.0f);
    EXPECT_TRUE(number.HitTest(200, 100));
    EXPECT_FALSE(number.HitTest(228, 100));

    TUserInfo* user = TUserInfo::Instance();
    const int32_t saved = user->mSettings.mSetNumbersNow;
    struct Case
    {
        int setNow;
        bool done, lineComplete, dimmed;
    };
    const Case cases[] = {
        {1, false, false, false}, {1, true, false, true}, {0, true, false, false},
        {0, true, true, true},    {2, false, true, false},
    };
    for (const Case& c : cases)
    {
        user->mSettings.mSetNumbersNow = c.setNow;
        run.done = c.done;
        number.mLineComplete = c.lineComplete;
        EXPECT_EQ(number.IsDimmed(), c.dimmed) << c.setNow << c.done << c.lineComplete;
    }
    user->mSettings.mSetNumbersNow = saved;
}

// The label shows only when the clue is hovered, hints are on, a label exists and the difficulty
// is not 2. Difficulties 4 and 1 show it. It sits at (200 - hintX 10, 100 - hintY 22) = (190, 78),
// sized 28 by 40. It is drawn in green with the draw alpha of 0.75. The difficulty is restored
// afterwards, because the user instance is shared.
TEST(MosaicNumber, AHoveredClueShowsItsNumberInAGreenLabelAboveAndLeftOfIt)
{
    TUserInfo* user = TUserInfo::Instance();
    const int32_t savedDifficulty = user->mDifficulty;
    struct Case
    {
        bool hovered, hints;
        int difficulty;
        bool labelled, shown;
    };
    const Case cases[] = {
        {true, true, 4, true, true},   {true, true, 1, true, true},   {false, true, 4, true, false},
        {true, false, 4, true, false}, {true, true, 2, true, false}, {true, true, 4, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hovered) + std::to_string(c.hints) + std::to_string(c.difficulty) +
                     std::to_string(c.labelled));
        user->mDifficulty = c.difficulty;
        TMosaicLayoutInfo look;
        look.mDrawNumberHints = c.hints;
        look.mHintX = 10;
        look.mHintY = 22;
        MosaicRun_t run;
        run.width = 4;
        run.height = 1;
        TSimpleTextImage label;
        TMosaicNumberItem number(&run, nullptr, c.labelled ? &label : nullptr, false, look, 200, 100, 28, 40);
        if (c.hovered)
            number.SetHovered();
        number.Draw(0.75f);
        if (c.shown)
        {
            EXPECT_EQ(WStrToStr(label.mText), "4");
            EXPECT_EQ(label.GetX(), 190);
            EXPECT_EQ(label.GetY(), 78);
            EXPECT_EQ(label.GetWidth(), 28);
            EXPECT_EQ(label.GetHeight(), 40);
            EXPECT_FLOAT_EQ(label.mNormalColor.r, 0.0f);
            EXPECT_FLOAT_EQ(label.mNormalColor.g, 1.0f);
            EXPECT_FLOAT_EQ(label.mNormalColor.b, 0.0f);
            EXPECT_FLOAT_EQ(label.mNormalColor.a, 0.75f);
        }
        else
        {
            EXPECT_TRUE(label.mText.empty());
            EXPECT_EQ(label.GetX(), 0);
        }
        number.ClearHovered();
        EXPECT_FALSE(number.mHovered);
    }
    user->mDifficulty = savedDifficulty;
}

} // namespace
