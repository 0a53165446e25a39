// The puzzle layout's rules without a renderer: loading a layout file, the
// grid geometry, strokes and the order of their reports, the per-colour
// view, completion, hints and the saved state.
#include "support/TestFolders.h"

#include "app/BaseBuffer.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/MosaicLayoutRome.h"
#include "mosaic/Tileset.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every report as a line: "paint r,c", "opened r,c", "mistake r,c",
// "mistakes n", "touched r,c", "applied n", ...
class Recorder : public MosaicLayoutListener
{
public:
    // Formats a cell as "row,column" from its own fields, so the expected strings read in the same
    // order as the Cell(row, column) calls in the tests.
    static std::string At(const MosaicItem_t* c)
    {
        return std::to_string(c->mRow) + "," + std::to_string(c->mColumn);
    }
    // Each override appends one line the moment the layout calls it, so mLines keeps the exact
    // order of reports; the layout-level reports ("solved", "active", "closed") carry no cell.
    void OnLayoutSolved(MosaicLayout_t*) override { mLines.push_back("solved"); }
    void OnCellPaint(MosaicItem_t* c) override { mLines.push_back("paint " + At(c)); }
    void OnCellOpened(MosaicItem_t* c) override { mLines.push_back("opened " + At(c)); }
    void OnCellMistake(MosaicItem_t* c) override { mLines.push_back("mistake " + At(c)); }
    void OnMistakes(int n) override { mLines.push_back("mistakes " + std::to_string(n)); }
    void OnCellTouched(MosaicItem_t* c) override { mLines.push_back("touched " + At(c)); }
    void OnCellsApplied(int n) override { mLines.push_back("applied " + std::to_string(n)); }
    void OnRewardCellOpened(MosaicItem_t* c) override { mLines.push_back("reward " + At(c)); }
    void OnActiveLayoutChanged(MosaicLayout_t*) override { mLines.push_back("active"); }
    void OnSecretClosed(MosaicLayout_t*) override { mLines.push_back("closed"); }
    // Joins the recorded lines with "; " and clears them, so each expectation sees only the
    // reports made since the previous Take; e.g. {"paint 0,0", "applied 1"} gives "paint 0,0;
    // applied 1". Tests call it right after a load to drop anything recorded before the step under
    // test.
    std::string Take()
    {
        std::string out;
        for (const std::string& l : mLines)
            out += (out.empty() ? "" : "; ") + l;
        mLines.clear();
        return out;
    }
    std::vector<std::string> mLines;
};

// Builds the text of a layout file with one line element per grid row, each digit a cell. Rows and
// cols default to the number of lines and the length of the first line, e.g. {"10", "01"} gives
// rows 2 and cols 2. Passing them explicitly lets a test declare a grid that disagrees with its
// lines.
std::string LayoutXml(const std::vector<std::string>& lines, const std::string& infoExtra,
                      int rows = -1, int cols = -1)
{
    if (rows < 0)
        rows = static_cast<int>(lines.size());
    if (cols < 0)
        cols = lines.empty() ? 0 : static_cast<int>(lines[0].size());
    std::ostringstream s;
    // infoExtra is pasted as raw attribute text, so callers write escaped quotes such as
    // startx=\"100\".
    s << "<layout><info rows=\"" << rows << "\" cols=\"" << cols << "\" " << infoExtra << "/>";
    for (const std::string& l : lines)
        s << "<line line=\"" << l << "\"/>";
    s << "</layout>";
    return s.str();
}

// Each test gets a new layout whose reports go to mRec. Files are written under "assets/" and
// loaded by the path below it, e.g. "assets/layouts/t.xml" is loaded as "layouts/t.xml".
class LayoutTest : public TestFolders
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so this override does not skip the folder setup of
        // TestFolders.
        TestFolders::SetUp();
        mLayout.SetListener(&mRec);
    }

    bool LoadLines(const std::vector<std::string>& lines, const std::string& extra = "startx=\"100\" starty=\"50\"",
                   const TLevelInfoMosaic* level = nullptr, int rows = -1, int cols = -1)
    {
        WriteFile("assets/layouts/t.xml", LayoutXml(lines, extra, rows, cols));
        return mLayout.Load("layouts/t.xml", level, "none", nullptr, false);
    }
    // The centre of cell (row, column).
    TObjectEvent At(int row, int column, int button = 1) const
    {
        // Halves are integer: with 40-pixel cells at corner 100,50, cell 0,0 gives 120,70.
        const MosaicItem_t* c = mLayout.Cell(row, column);
        // Button 1 is the left button and 2 the right one, as the tests below use them.
        return TObjectEvent{c->mX + c->mWidth / 2, c->mY + c->mHeight / 2, button, nullptr};
    }
    // Press on the first cell, drag over to the last, release there.
    void Stroke(int r0, int c0, int r1, int c1, int button = 1)
    {
        // dr and dc are the signs of the row and column differences, so one loop walks a row, a
        // column or a diagonal.
        mLayout.OnMouseDown(At(r0, c0, button));
        const int dr = r1 > r0 ? 1 : (r1 < r0 ? -1 : 0), dc = c1 > c0 ? 1 : (c1 < c0 ? -1 : 0);
        // The drag on the end cell comes before the break, so every cell of the line, the pressed
        // one included, gets one drag. Stroke(1,0,1,4) sends five drags and so yields five
        // "touched" reports; Stroke(r,c,r,c) sends one.
        for (int r = r0, c = c0;; r += dr, c += dc)
        {
            mLayout.OnMouseDrag(At(r, c, button));
            if (r == r1 && c == c1)
                break;
        }
        mLayout.OnMouseUp(At(r1, c1, button));
    }
    // The whole log file is read, so lines from earlier loads in the same test stay findable.
    std::string Log() const { return ReadFile(User("log.txt")); }
    // One character per cell: -1 is '.', -2 is 'x', any other value its digits; each row ends in
    // '/', so a 2x2 grid of 0,-2 over 1,1 reads "0x/11/".
    std::string Values() const
    {
        std::string out;
        for (const auto& row : mLayout.mGrid)
        {
            for (const MosaicItem_t* c : row)
                out += c->mValue == -1 ? "." : (c->mValue == -2 ? "x" : std::to_string(c->mValue));
            out += "/";
        }
        return out;
    }

    MosaicLayout_t mLayout;
    Recorder mRec;
};

// ---- loading -------------------------------------------------------------

TEST_F(LayoutTest, LoadingFindsTheVisibleAreaAndEmptySolutions)
{
    // The colour cells fill rows 1..2 and columns 2..3, so the picture rectangle is 2x2 at row 1,
    // column 2, and only those 4 cells are visible. The two digit values give two clue sets.
    ASSERT_TRUE(LoadLines({"000000", "001100", "002100", "000000"}, ""));
    EXPECT_EQ(mLayout.mGridX, 312); // 0 and absent mean the default corner
    EXPECT_EQ(mLayout.mGridY, 155);
    EXPECT_EQ(mLayout.mPictureRect.column, 2);
    EXPECT_EQ(mLayout.mPictureRect.row, 1);
    EXPECT_EQ(mLayout.mPictureRect.width, 2);
    EXPECT_EQ(mLayout.mPictureRect.height, 2);
    EXPECT_EQ(mLayout.mVisibleCount, 4);
    EXPECT_EQ(mLayout.mItemCount, 4);
    EXPECT_FALSE(mLayout.Cell(0, 0)->mVisible);
    EXPECT_EQ(mLayout.Cell(0, 0)->mValue, -1); // outside shows marked empty
    EXPECT_EQ(mLayout.Cell(0, 0)->mSolution, 0);
    EXPECT_TRUE(mLayout.Cell(1, 2)->mVisible);
    EXPECT_EQ(mLayout.Cell(2, 2)->mSolution, 2);
    ASSERT_EQ(mLayout.mColorClues.size(), 2u);

    // Colour cells at 0,0, 0,2 and 2,3 stretch the rectangle over all 3 rows and 4 columns, so all
    // 12 cells are visible, and the 0 inside is -1.
    ASSERT_TRUE(LoadLines({"1010", "0000", "0001"}, "startx=\"0\""));
    EXPECT_EQ(mLayout.Cell(1, 1)->mSolution, -1); // visible and empty
    EXPECT_EQ(mLayout.mGridX, 312);
    EXPECT_EQ(mLayout.mVisibleCount, 12);
}

TEST_F(LayoutTest, RewardPointsAreOneBasedAndRaisedToTheGrid)
{
    // Points are column,row counted from 1: "1,1" is cell 0,0 and "2,2" is cell 1,1. "0,0" is
    // raised to the grid rather than dropped, so it also names cell 0,0. Only "9,9", past the 2x2
    // grid, is logged.
    ASSERT_TRUE(LoadLines({"11", "11"}, "rewards=\"1,1;0,0;2,2;9,9\""));
    EXPECT_TRUE(mLayout.Cell(0, 0)->mReward);
    EXPECT_TRUE(mLayout.Cell(1, 1)->mReward);
    EXPECT_FALSE(mLayout.Cell(0, 1)->mReward);
    EXPECT_NE(Log().find("reward point 9,9 outside the grid is skipped"), std::string::npos);

    // Five rewards are asked for but only 0,0 and 1,1 are colour cells, so the count is held to 2
    // with a log line.
    ASSERT_TRUE(LoadLines({"10", "01"}, "rewardscount=\"5\""));
    int rewards = 0;
    for (auto& row : mLayout.mGrid)
        for (MosaicItem_t* c : row)
            rewards += c->mReward ? 1 : 0;
    EXPECT_EQ(rewards, 2); // held to the colour cells
    EXPECT_NE(Log().find("5 rewards for 2 colour cells"), std::string::npos);

    // The bottom of int names no cell: skipped, and not replaced by random ones.
    for (const char* points : {"-2147483648,1", "1,-2147483648", "-2147483648,-2147483648;2,2"})
    {
        // rewardscount 3 leaves room for random rewards, yet none appear: each point that names no
        // cell is only logged.
        ASSERT_TRUE(LoadLines({"11", "11"}, std::string("rewardscount=\"3\" rewards=\"") + points + "\""));
        EXPECT_FALSE(mLayout.Cell(0, 0)->mReward) << points;
        EXPECT_FALSE(mLayout.Cell(0, 1)->mReward) << points;
        EXPECT_FALSE(mLayout.Cell(1, 0)->mReward) << points;
        EXPECT_EQ(mLayout.Cell(1, 1)->mReward, std::string(points).find("2,2") != std::string::npos) << points;
        // The logged point is the text before ';'. Without ';', find gives npos and substr keeps
        // the whole string.
        const std::string skipped = std::string(points).substr(0, std::string(points).find(';'));
        EXPECT_NE(Log().find("reward point " + skipped + " outside the grid is skipped"), std::string::npos) << points;
    }
}

TEST_F(LayoutTest, ARewardIsCollectedByAReleaseOnItsCellOnceItIsOpen)
{
    // The point "1,1" is cell 0,0. startx and starty are repeated because this extra replaces
    // LoadLines' default.
    ASSERT_TRUE(LoadLines({"11"}, "startx=\"100\" starty=\"50\" rewards=\"1,1\""));
    ASSERT_TRUE(mLayout.Cell(0, 0)->mReward);
    // One press and release on row 0; it returns only the reports of that click.
    const auto clickOn = [this](int column) {
        mLayout.OnMouseDown(At(0, column));
        mLayout.OnMouseUp(At(0, column));
        return mRec.Take();
    };
    mRec.Take();
    // The release that opens it comes before its paint: no reward yet.
    EXPECT_EQ(clickOn(0).find("reward"), std::string::npos);
    EXPECT_TRUE(mLayout.Cell(0, 0)->mReward);
    // A release on the other cell leaves it.
    EXPECT_EQ(clickOn(1).find("reward"), std::string::npos);
    // The next release on the open cell collects it, and only once.
    EXPECT_EQ(clickOn(0).find("reward 0,0"), 0u);
    EXPECT_FALSE(mLayout.Cell(0, 0)->mReward);
    EXPECT_EQ(clickOn(0).find("reward"), std::string::npos);
}

TEST_F(LayoutTest, FileLimitsAreCheckedWithALogLine)
{
    // A good 2x2 load first, so the refused loads below can be seen to keep its rows.
    ASSERT_TRUE(LoadLines({"11", "11"}));
    // Extra lines and characters are ignored.
    ASSERT_TRUE(LoadLines({"1111", "1111", "1111"}, "", nullptr, 2, 2));
    EXPECT_EQ(mLayout.mRows, 2);
    EXPECT_EQ(mLayout.mCols, 2);
    EXPECT_NE(Log().find("3 lines for 2 rows"), std::string::npos);
    EXPECT_NE(Log().find("lines longer than 2 cols"), std::string::npos);

    // A grid below one cell is refused like a file without "info": the load
    // fails and the grid stays.
    WriteFile("assets/layouts/zero.xml", LayoutXml({"1"}, "", 0, 1));
    EXPECT_FALSE(mLayout.Load("layouts/zero.xml", nullptr, "none", nullptr, false));
    EXPECT_EQ(mLayout.mRows, 2);
    EXPECT_NE(Log().find("a grid of 0 rows and 1 cols is refused"), std::string::npos);
    // 100000 by 100000 is refused as well; only the kept row count is checked here.
    WriteFile("assets/layouts/huge.xml", LayoutXml({"1"}, "", 100000, 100000));
    EXPECT_FALSE(mLayout.Load("layouts/huge.xml", nullptr, "none", nullptr, false));
    EXPECT_EQ(mLayout.mRows, 2);
    WriteFile("assets/layouts/noinfo.xml", "<layout><line line=\"1\"/></layout>");
    EXPECT_FALSE(mLayout.Load("layouts/noinfo.xml", nullptr, "none", nullptr, false));
    EXPECT_EQ(mLayout.mRows, 2);
    EXPECT_FALSE(mLayout.Load("layouts/missing.xml", nullptr, "none", nullptr, false));

    // A seventh colour refuses the file.
    EXPECT_FALSE(LoadLines({"1234567"}));
    EXPECT_EQ(mLayout.mRows, 2);
    EXPECT_NE(Log().find("7 colours, no more than 6"), std::string::npos);

    // Values 1 and 3 become 1 and 2, so both colours have a brush.
    ASSERT_TRUE(LoadLines({"1033"}));
    EXPECT_EQ(mLayout.Cell(0, 2)->mSolution, 2);
    ASSERT_EQ(mLayout.mColorClues.size(), 2u);
    // Colour 3 has become value 2 in its clue set as well as in the cell.
    EXPECT_EQ(mLayout.mColorClues[1]->mValue, 2);
    EXPECT_NE(Log().find("colour values are not 1..2"), std::string::npos);

    // Monochrome: every digit is colour 1.
    WriteFile("assets/layouts/m.xml", LayoutXml({"1293"}, ""));
    // With the monochrome flag, "1293" becomes one run of 4 in a single clue set.
    ASSERT_TRUE(mLayout.Load("layouts/m.xml", nullptr, "none", nullptr, true));
    EXPECT_EQ(mLayout.mColorClues.size(), 1u);
    EXPECT_EQ(mLayout.mColorClues[0]->mRowRuns[0].size(), 1u);
}

// Numbers past int's range once added up (corner, cell sizes, clue sizes,
// separators, reward and secret points) are held at read with a log line.
TEST_F(LayoutTest, ExtremeNumbersAreHeldAtRead)
{
    // The two ends of int, kept as text for the attributes and the expected log lines.
    const std::string big = "2147483647", small = "-2147483648";
    ASSERT_TRUE(LoadLines({"1111", "1111", "1111"},
                          "startx=\"" + small + "\" starty=\"" + big + "\" collwidth=\"" + big + "\" collheight=\"" +
                              small + "\" collnumbersheight=\"" + big + "\" rownumberswidth=\"" + big +
                              "\" mosaicseparatorsize=\"" + big + "\" mosaicseparator=\"1\" rewards=\"" + small + "," +
                              small + ";" + big + "," + big + "\""));
    // Sizes are held to plus or minus 100000 rather than refused, so a negative height survives as
    // -100000.
    EXPECT_EQ(mLayout.Cell(0, 0)->mWidth, 100000);
    EXPECT_EQ(mLayout.Cell(0, 0)->mHeight, -100000);
    EXPECT_EQ(mLayout.Cell(0, 0)->mX, -100000);
    // With a separator after every column, column 1 starts at the corner -100000, plus one cell of
    // 100000, plus one gap of 100000.
    EXPECT_EQ(mLayout.Cell(0, 1)->mX, -100000 + 100000 + 100000);
    // Four columns in groups of 1 give four gaps, each added to the four cell widths.
    EXPECT_EQ(mLayout.mGridWidth, 4 * 100000 + 4 * 100000);
    EXPECT_FALSE(mLayout.Cell(0, 0)->mReward) << "the bottom of int is outside the grid";
    const std::string log = Log();
    for (const char* line : {"reward point -2147483648,-2147483648 outside the grid is skipped",
                             "\"startx\" -2147483648 is held to -100000", "\"starty\" 2147483647 is held to 100000",
                             "\"collwidth\" 2147483647 is held to 100000", "\"collheight\" -2147483648 is held to -100000",
                             "\"collnumbersheight\" 2147483647 is held to 100000",
                             "\"rownumberswidth\" 2147483647 is held to 100000",
                             "\"mosaicseparatorsize\" 2147483647 is held to 100000"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

    // A separator group of the largest int, and secrets at the ends of int.
    TLevelInfoMosaic level;
    // Both points name no cell, so no secret is kept. The log counts secrets from 1, so the
    // INT32_MIN point is "secret 1".
    level.mSecrets = {"secrets/s.xml", "secrets/s.xml"};
    level.mSecretPoints = {TIntPoint{INT32_MIN, INT32_MIN}, TIntPoint{INT32_MAX, INT32_MAX}};
    WriteFile("assets/layouts/secrets/s.xml", LayoutXml({"1"}, ""));
    // A group of INT32_MAX columns puts no gap in a 2-column grid: the width is just 2 * 40.
    ASSERT_TRUE(LoadLines({"11", "11"}, "mosaicseparator=\"" + big + "\" mosaicseparatorsize=\"5\"", &level));
    EXPECT_TRUE(mLayout.mSecrets.empty());
    EXPECT_EQ(mLayout.mGridWidth, 80);
    EXPECT_NE(Log().find("secret 1 has no colour cell at -2147483648,-2147483648"), std::string::npos);
}

TEST_F(LayoutTest, SecondLoadReplacesEverything)
{
    TLevelInfoMosaic level;
    // Point 2,1 is column 2, row 1 counted from 1, so the secret's chain cell is cell 0,1 and its
    // secret index is 0.
    level.mSecrets = {"secrets/s.xml"};
    level.mSecretPoints = {TIntPoint{2, 1}};
    WriteFile("assets/layouts/secrets/s.xml", LayoutXml({"1"}, ""));
    ASSERT_TRUE(LoadLines({"1111", "0110"}, "rewards=\"1,1\"", &level));
    ASSERT_EQ(mLayout.mSecrets.size(), 1u);
    EXPECT_EQ(mLayout.Cell(0, 1)->mChainState, 1);
    EXPECT_EQ(mLayout.Cell(0, 1)->mSecretIndex, 0);
    EXPECT_TRUE(mLayout.mSecrets[0]->mIsSecret);
    EXPECT_EQ(mLayout.mSecrets[0]->mOpener, mLayout.Cell(0, 1));
    // Paints row 0 so the second load has progress, a chain cell, a reward and a secret to clear.
    Stroke(0, 0, 0, 3);
    EXPECT_GT(mLayout.GetCompletePercent(), 0);

    // Only colour 2 is present, so it is renumbered to 1 and a single clue set remains.
    ASSERT_TRUE(LoadLines({"22", "20"}));
    EXPECT_EQ(mLayout.mRows, 2);
    EXPECT_EQ(mLayout.mCols, 2);
    EXPECT_TRUE(mLayout.mSecrets.empty());
    EXPECT_EQ(mLayout.mColorClues.size(), 1u);
    EXPECT_EQ(mLayout.mColorClues[0]->mValue, 1); // renumbered
    EXPECT_FALSE(mLayout.Cell(0, 0)->mReward);
    EXPECT_EQ(mLayout.Cell(0, 0)->mChainState, 0);
    EXPECT_EQ(mLayout.GetCompletePercent(), 0);
    EXPECT_EQ(mLayout.mMistakes, 0);
}

TEST_F(LayoutTest, SecretsLandOnColourCellsAndIndexTheList)
{
    WriteFile("assets/layouts/secrets/a.xml", LayoutXml({"1"}, ""));
    WriteFile("assets/layouts/secrets/b.xml", LayoutXml({"11"}, ""));
    TLevelInfoMosaic level;
    level.mTileset = "basic";
    level.mSecrets = {"a.xml", "b.xml", "a.xml"};
    // The first lands on an empty cell, the second outside the grid is
    // skipped, the third comes from the seeded shuffle.
    level.mSecretPoints = {TIntPoint{1, 2}, TIntPoint{9, 9}, TIntPoint{-1, -1}};
    // Seeds the shuffle so the fall-back cell of the third secret is the same on every run.
    orv::SeedRand(7);
    ASSERT_TRUE(LoadLines({"11", "01"}, "", &level));
    // One secret survives, and the index stored on its chain cell is its place in mSecrets, not in
    // the level's list of three.
    ASSERT_EQ(mLayout.mSecrets.size(), 1u);
    int chains = 0;
    for (auto& row : mLayout.mGrid)
        for (MosaicItem_t* c : row)
            if (c->mChainState == 1)
            {
                ++chains;
                EXPECT_EQ(c->mSecretIndex, 0); // where it landed in the list
                EXPECT_GT(c->mSolution, 0);
            }
    EXPECT_EQ(chains, 1);
    EXPECT_NE(Log().find("secret 2 has no colour cell at 9,9"), std::string::npos);

    // The same seed gives the same fall-back cell.
    int firstRow = -1, firstColumn = -1;
    for (auto& row : mLayout.mGrid)
        for (MosaicItem_t* c : row)
            if (c->mChainState == 1)
            {
                firstRow = c->mRow;
                firstColumn = c->mColumn;
            }
    orv::SeedRand(7);
    ASSERT_TRUE(LoadLines({"11", "01"}, "", &level));
    for (auto& row : mLayout.mGrid)
        for (MosaicItem_t* c : row)
            if (c->mChainState == 1)
            {
                EXPECT_EQ(c->mRow, firstRow);
                EXPECT_EQ(c->mColumn, firstColumn);
            }
}

// ---- geometry ------------------------------------------------------------

TEST_F(LayoutTest, CellsAndGridFollowTheSeparatorGroup)
{
    // x6 is the x of the sixth column (index 5) and width the grid width. Both count gaps: one for
    // 6 columns in groups of 5, two for groups of 3.
    struct Case
    {
        std::string extra;
        int x6, width;
    };
    // Six columns: with groups of 5 one gap of 2 before column 5.
    const Case cases[] = {
        {"mosaicseparator=\"5\"", 100 + 5 * 40 + 2, 6 * 40 + 2},
        {"mosaicseparator=\"0\"", 100 + 5 * 40, 6 * 40},
        {"mosaicseparator=\"3\" mosaicseparatorsize=\"4\"", 100 + 5 * 40 + 4, 6 * 40 + 8},
        {"", 100 + 5 * 40 + 4, 6 * 40 + 8}, // inherits 3 and 4 from the previous file
    };
    for (const Case& c : cases)
    {
        // Names the case in failure messages, since all four share one loop.
        SCOPED_TRACE(c.extra);
        ASSERT_TRUE(LoadLines({"111111"}, "startx=\"100\" starty=\"50\" " + c.extra));
        EXPECT_EQ(mLayout.Cell(0, 5)->mX, c.x6);
        EXPECT_EQ(mLayout.mGridWidth, c.width);
        // mW holds the same width as a float.
        EXPECT_EQ(static_cast<int>(mLayout.mW), c.width);
        EXPECT_EQ(mLayout.mGridHeight, 40); // one row: no remainder term
    }
    // With the inherited groups of 3 and gaps of 4, x 221 lies just past column 2 (which ends at
    // 220) and y 60 is inside row 0, so no cell is found.
    EXPECT_EQ(mLayout.FindCellAt(100 + 3 * 40 + 1, 60), nullptr); // in the gap after three
}

TEST_F(LayoutTest, ARunAcrossASeparatorGapIsOneClue)
{
    // Row 0 fills all ten columns, so its run crosses the gap after column 4; row 1 stops at that
    // gap.
    ASSERT_TRUE(LoadLines({"1111111111", "1111100000"}, "startx=\"100\" starty=\"50\" mosaicseparator=\"5\""));
    ASSERT_EQ(mLayout.Cell(0, 5)->mX - mLayout.Cell(0, 4)->mX, 40 + 2) << "the gap stands between columns 4 and 5";
    ASSERT_EQ(mLayout.mColorClues.size(), 1u);
    // The gap moves pixels only: the clue counts 10 cells in one run and one number.
    const MosaicColorClues_t& one = *mLayout.mColorClues[0];
    ASSERT_EQ(one.mRowRuns[0].size(), 1u);
    EXPECT_EQ(one.mRowRuns[0][0]->width, 10);
    EXPECT_EQ(one.mRowRuns[1][0]->width, 5);
    ASSERT_EQ(one.mRowNumbers[0].size(), 1u);
    EXPECT_EQ(one.mRowNumbers[0][0]->mNumber, 10);
}

TEST_F(LayoutTest, ClueNumbersStandBesideTheGrid)
{
    // Row 0 "1101" has runs 2 and 1. Row numbers, 28 wide, are laid right to left ending 10 left
    // of the grid: 2 at 334 and 1 at 362. Column 0 has one run of 2, its 20-high number ending 10
    // above the grid at y 270.
    ASSERT_TRUE(LoadLines({"1101", "1001"}, "startx=\"400\" starty=\"300\""));
    const MosaicColorClues_t& one = *mLayout.mColorClues[0];
    ASSERT_EQ(one.mRowNumbers[0].size(), 2u);
    const TMosaicNumberItem* a = one.mRowNumbers[0][0];
    const TMosaicNumberItem* b = one.mRowNumbers[0][1];
    EXPECT_EQ(a->mNumber, 2);
    EXPECT_EQ(a->mX, 400 - 10 - 2 * 28);
    EXPECT_EQ(b->mX, 400 - 10 - 28);
    EXPECT_EQ(a->mY, 300);
    EXPECT_EQ(a->mWidth, 28);
    EXPECT_EQ(a->mHeight, 40);
    EXPECT_EQ(one.mRowNumbers[1][0]->mY, 340);
    ASSERT_EQ(one.mColumnNumbers[0].size(), 1u);
    const TMosaicNumberItem* col = one.mColumnNumbers[0][0];
    EXPECT_EQ(col->mNumber, 2);
    EXPECT_EQ(col->mX, 400);
    EXPECT_EQ(col->mY, 300 - 20 - 10);
    EXPECT_EQ(col->mHeight, 20);
    // Column numbers line up with their column: column 3 is at 400 + 120 = 520.
    EXPECT_EQ(one.mColumnNumbers[3][0]->mX, 400 + 3 * 40);
}

TEST_F(LayoutTest, TooManyRunsAreLogged)
{
    // 17 alternating digits make 9 runs in one row, enough for the row log line. The spacing of
    // the expected text is matched exactly.
    ASSERT_TRUE(LoadLines({"10101010101010101"}));
    EXPECT_NE(Log().find("Too many rows in layouts/t.xml  col=1 rowscount= 9  color count 1"), std::string::npos);
    // Column 1 of 15 rows alternates 1 and 0, making 8 runs, enough for the column log line.
    std::vector<std::string> column;
    for (int i = 0; i < 15; ++i)
        column.push_back(i % 2 == 0 ? "01" : "00");
    ASSERT_TRUE(LoadLines(column));
    EXPECT_NE(Log().find("Too many cols in layouts/t.xml  col=2 rowscount= 8  color count 1"), std::string::npos);
}

// ---- strokes ---------------------------------------------------------------

TEST_F(LayoutTest, LeftStrokesReportInAFixedOrder)
{
    // Column 2 holds a run of colour 1 in row 2, so its upper cells stay open.
    ASSERT_TRUE(LoadLines({"11011", "11211", "11111"}));
    // Drops the reports made before the first click.
    mRec.Take();
    mLayout.OnMouseDown(At(0, 0));
    mLayout.OnMouseUp(At(0, 0));
    // A press and release with no drag reports no "touched": those come only from drag events.
    EXPECT_EQ(mRec.Take(), "paint 0,0; opened 0,0; applied 1");

    // Five cells, two wrong (an empty one and one of colour 2).
    Stroke(1, 0, 1, 4);
    EXPECT_EQ(mRec.Take(), "touched 1,0; touched 1,1; touched 1,2; touched 1,3; touched 1,4; "
                           "paint 1,0; opened 1,0; paint 1,1; opened 1,1; paint 1,2; mistake 1,2; "
                           "paint 1,3; opened 1,3; paint 1,4; opened 1,4; mistakes 1; applied 4");
    // Cell 0,0 is already open, so this stroke starts at column 1: the empty 0,2 is the one
    // mistake, 3 cells are applied, and mMistakes sums both strokes to 2.
    Stroke(0, 1, 0, 4);
    EXPECT_EQ(mRec.Take(), "touched 0,1; touched 0,2; touched 0,3; touched 0,4; paint 0,1; opened 0,1; paint 0,2; "
                           "mistake 0,2; paint 0,3; opened 0,3; paint 0,4; opened 0,4; mistakes 1; applied 3");
    EXPECT_EQ(mLayout.mMistakes, 2);
}

TEST_F(LayoutTest, FiveCellStrokeWithTwoMistakes)
{
    // The empty 0,1 and 0,3 are the two mistakes. A wrong cell shows -2 while its mAppliedValue
    // stays 0.
    ASSERT_TRUE(LoadLines({"10101", "11111"}));
    mRec.Take();
    Stroke(0, 0, 0, 4);
    const std::string out = mRec.Take();
    EXPECT_NE(out.find("mistake 0,1; paint 0,2; opened 0,2; paint 0,3; mistake 0,3; paint 0,4; opened 0,4; "
                       "mistakes 2; applied 3"),
              std::string::npos)
        << out;
    EXPECT_EQ(mLayout.mMistakes, 2);
    EXPECT_EQ(mLayout.Cell(0, 1)->mValue, -2);
    EXPECT_EQ(mLayout.Cell(0, 1)->mAppliedValue, 0);

    // A stroke stops at a cell already wrong for this colour.
    mLayout.SetCurrentColor(MosaicBrush_t{1, 0});
    ASSERT_TRUE(LoadLines({"10111", "11111"}));
    mRec.Take();
    // First marks 0,1 wrong under colour 1, so the next stroke meets it.
    Stroke(0, 1, 0, 1);
    mRec.Take();
    Stroke(0, 0, 0, 4);
    const std::string stopped = mRec.Take();
    // 0,1 is painted but neither opened nor a mistake, and only 0,0 is applied.
    EXPECT_NE(stopped.find("paint 0,0; opened 0,0; paint 0,1; applied 1"), std::string::npos) << stopped;
    EXPECT_EQ(mLayout.Cell(0, 0)->mValue, 1);
    EXPECT_EQ(mLayout.Cell(0, 2)->mValue, 0); // beyond the stop
}

// A current colour outside the six judges strokes without touching any
// cell's other fields through its wrong-brush slot.
TEST_F(LayoutTest, ColoursOutsideTheSixRecordNoWrongBrush)
{
    // Both 7 and 0 lie outside colours 1..6, and every cell is colour 1, so no cell matches the
    // current colour.
    for (int value : {7, 0})
    {
        SCOPED_TRACE(value);
        ASSERT_TRUE(LoadLines({"1111", "1111"}));
        mLayout.SetCurrentColor(MosaicBrush_t{value, 0});
        // A left stroke over row 0, then right-button strokes and a right click over row 1.
        Stroke(0, 0, 0, 3);
        Stroke(1, 0, 1, 0, 2);
        Stroke(1, 2, 1, 3, 2);
        mLayout.OnMouseDown(At(1, 1, 2));
        mLayout.OnMouseUp(At(1, 1, 2));
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 2; ++r)
            {
                const MosaicItem_t* cell = mLayout.Cell(r, c);
                EXPECT_EQ(cell->mSolution, 1);
                // mAppliedData stays 0 and mAppliedValue stays within -1..1 for every cell.
                EXPECT_EQ(cell->mAppliedData, 0);
                EXPECT_TRUE(cell->mAppliedValue >= -1 && cell->mAppliedValue <= 1) << cell->mAppliedValue;
            }
        // Left strokes leave row 0 as mistakes and right ones leave row 1 marked empty.
        EXPECT_EQ(Values(), "xxxx/..../");
    }
}

TEST_F(LayoutTest, DiagonalAndOutsideReleases)
{
    ASSERT_TRUE(LoadLines({"111", "111", "111"}));
    mRec.Take();
    mLayout.OnMouseDown(At(0, 0));
    mLayout.OnMouseDrag(At(0, 1));
    mLayout.OnMouseDrag(At(0, 2));
    // The count on the stroke's end shows while the drag is straight.
    EXPECT_TRUE(mLayout.Cell(0, 2)->mStrokeCount.IsVisible());
    mLayout.OnMouseDrag(At(1, 1));
    // Stepping to 1,1 leaves the line, and the count is hidden.
    EXPECT_FALSE(mLayout.Cell(0, 2)->mStrokeCount.IsVisible());
    mLayout.OnMouseUp(At(1, 1));
    // A release on a cell off the line paints nothing.
    EXPECT_EQ(Values(), "000/000/000/");
    mRec.Take();

    // Release outside the grid judges the last drag's stroke.
    mLayout.OnMouseDown(At(2, 0));
    mLayout.OnMouseDrag(At(2, 1));
    mLayout.OnMouseUp(TObjectEvent{5, 5, 1, nullptr});
    EXPECT_EQ(Values(), "000/000/110/");
    // The press on 2,0 sent no drag, so only 2,1 is "touched", yet both cells are painted.
    EXPECT_EQ(mRec.Take(), "touched 2,1; paint 2,0; opened 2,0; paint 2,1; opened 2,1; applied 2");

    // A press outside the grid judges nothing.
    mLayout.OnMouseDown(TObjectEvent{5, 5, 1, nullptr});
    mLayout.OnMouseUp(At(0, 0));
    EXPECT_EQ(Values(), "000/000/110/");
    // A release still reports "applied", with 0.
    EXPECT_EQ(mRec.Take(), "applied 0");
}

TEST_F(LayoutTest, RightButtonOverEachKindOfCell)
{
    // Row 0: empty picture, colour 1 (current), colour 2; row 1 for -2.
    ASSERT_TRUE(LoadLines({"012", "111"}));
    mRec.Take();
    // A right press on an empty-picture cell marks it at once.
    mLayout.OnMouseDown(At(0, 0, 2));
    // A right press on an empty-picture cell sets -1 before the release.
    EXPECT_EQ(mLayout.Cell(0, 0)->mValue, -1);
    mLayout.OnMouseUp(At(0, 0, 2));
    EXPECT_EQ(mRec.Take(), "touched 0,0; applied 0");

    // Other colour: marked empty for this colour, no mistake.
    mLayout.OnMouseDown(At(0, 2, 2));
    mLayout.OnMouseUp(At(0, 2, 2));
    EXPECT_EQ(mRec.Take(), "touched 0,2; applied 0");
    EXPECT_EQ(mLayout.Cell(0, 2)->mValue, -1);
    // The mark is kept in slot 0, the slot of current colour 1.
    EXPECT_EQ(mLayout.Cell(0, 2)->mEmptyMark[0], -1);

    // Current colour: a mistake that opens the cell.
    mLayout.OnMouseDown(At(0, 1, 2));
    // Unlike the empty cell, a current-colour cell does not change on the press.
    EXPECT_EQ(mLayout.Cell(0, 1)->mValue, 0);
    mLayout.OnMouseUp(At(0, 1, 2));
    EXPECT_EQ(mRec.Take(), "touched 0,1; mistake 0,1; opened 0,1; mistakes 1; applied 0");
    // The right button on a current-colour cell opens it as colour 1 and counts a mistake.
    EXPECT_EQ(mLayout.Cell(0, 1)->mValue, 1);

    // A right drag over a current-colour cell: mistake at once, opened silently.
    mLayout.OnMouseDown(At(1, 0, 2));
    mLayout.OnMouseDrag(At(1, 0, 2));
    // On a drag the mistake is reported at once and the cell shows 1 without an "opened" report,
    // so the release reports only "applied 0".
    EXPECT_EQ(mRec.Take(), "touched 1,0; mistake 1,0; mistakes 1");
    EXPECT_EQ(mLayout.Cell(1, 0)->mValue, 1);
    mLayout.OnMouseUp(At(1, 0, 2));
    EXPECT_EQ(mRec.Take(), "applied 0");
    // One mistake from 0,1 and one from 1,0.
    EXPECT_EQ(mLayout.mMistakes, 2);

    // A -2 cell of the current colour left by another colour is handled.
    MosaicItem_t* c = mLayout.Cell(1, 1);
    // Forced by hand to reach the -2 case without another colour's stroke.
    c->mValue = -2;
    mLayout.OnMouseDown(At(1, 1, 2));
    mLayout.OnMouseUp(At(1, 1, 2));
    EXPECT_EQ(c->mValue, 1);
    EXPECT_EQ(mRec.Take(), "touched 1,1; mistake 1,1; opened 1,1; mistakes 1; applied 0");
}

TEST_F(LayoutTest, SecretRoutingDependsOnEnabled)
{
    // The secret is placed at 900,600, far from the main cells at 100..180 by 50..90, so events in
    // it cannot hit the main grid.
    WriteFile("assets/layouts/secrets/s.xml", LayoutXml({"11"}, "startx=\"900\" starty=\"600\""));
    TLevelInfoMosaic level;
    level.mSecrets = {"s.xml"};
    // Point 1,1 makes cell 0,0 the chain cell.
    level.mSecretPoints = {TIntPoint{1, 1}};
    ASSERT_TRUE(LoadLines({"11"}, "startx=\"100\" starty=\"50\"", &level));
    mLayout.SetListener(&mRec);
    mRec.Take();
    // Releasing on the opened chain cell opens the secret.
    Stroke(0, 0, 0, 0);
    EXPECT_EQ(mRec.Take(), "touched 0,0; paint 0,0; opened 0,0; applied 1");
    mLayout.OnMouseDown(At(0, 0));
    mLayout.OnMouseUp(At(0, 0));
    EXPECT_EQ(mLayout.mActiveSecret, mLayout.mSecrets[0]);
    // A second click on the open chain cell makes the secret active and reports "active" before
    // the paint.
    EXPECT_EQ(mRec.Take(), "active; paint 0,0; applied 0");

    // Inside the secret: its own grid takes the stroke.
    MosaicLayout_t* secret = mLayout.mSecrets[0];
    // Five pixels into the secret's first cell; true from both handlers means the event was taken.
    const TObjectEvent in{secret->Cell(0, 0)->mX + 5, secret->Cell(0, 0)->mY + 5, 1, nullptr};
    EXPECT_TRUE(mLayout.OnMouseDown(in));
    EXPECT_TRUE(mLayout.OnMouseUp(in));
    EXPECT_EQ(secret->Cell(0, 0)->mValue, 1);
    // The secret's reports reach the same recorder.
    EXPECT_EQ(mRec.Take(), "paint 0,0; opened 0,0; applied 1");

    // Disabled: a press outside acts on the main grid.
    mLayout.SetEnabled(false);
    mLayout.OnMouseDown(At(0, 1));
    mLayout.OnMouseUp(At(0, 1));
    EXPECT_EQ(mLayout.mActiveSecret, secret);
    EXPECT_EQ(mLayout.Cell(0, 1)->mValue, 1);
    mRec.Take();
    // Enabled: it closes the secret.
    mLayout.SetEnabled(true);
    // Once enabled, a press outside the secret closes it and returns false.
    EXPECT_FALSE(mLayout.OnMouseDown(At(0, 1)));
    EXPECT_EQ(mLayout.mActiveSecret, nullptr);
    EXPECT_EQ(mRec.Take(), "closed");
}

TEST_F(LayoutTest, EachCellKnowsTheTileOfItsSolution)
{
    // Entry 0 is the unpainted tile; variants 0 and 1 hold colours 1 and 2;
    // then the marked-empty and the mistake tiles.
    WriteFile("assets/tilesets/own.xml", R"(<tileset colors="2">
        <tile group="0" sprite="tiles/a"/>
        <tile group="0" mast="1" sprite="tiles/a"/><tile group="0" mast="2" sprite="tiles/a"/>
        <tile group="1" mast="1" sprite="tiles/a"/><tile group="1" mast="2" sprite="tiles/a"/>
        <tile group="9" type="-1" sprite="tiles/a"/><tile group="9" type="-2" sprite="tiles/a"/>
    </tileset>)");
    // A list naming the tileset "own", loaded before the layout so Load can find it by name;
    // FreeTilesets ends the test.
    WriteFile("assets/tilesets/list.xml", R"(<tilesets><tileset path="tilesets/own.xml" name="own"/></tilesets>)");
    LoadTilesets("tilesets/list.xml");
    WriteFile("assets/layouts/t.xml", LayoutXml({"12", "21", "10"}, "startx=\"100\" starty=\"50\""));
    ASSERT_TRUE(mLayout.Load("layouts/t.xml", nullptr, "own", nullptr, false));
    struct Case
    {
        int row, column;
        int32_t variant0, variant1;
    };
    // Indexes follow the file's tile order: 0 unpainted, 1..2 variant 0's colours, 3..4 variant
    // 1's, 5 the type -1 tile. Colour 1 in variant 0 is 1 and in variant 1 is 3; the empty cell is
    // 5 in both.
    const Case cases[] = {{0, 0, 1, 3}, {0, 1, 2, 4}, {1, 0, 2, 4}, {2, 1, 5, 5}}; // (2, 1) is empty
    for (const Case& c : cases)
        EXPECT_EQ(mLayout.Cell(c.row, c.column)->mSolutionTileIndex, c.variant0) << c.row << "," << c.column;
    ASSERT_FALSE(mLayout.mColorClues.empty());
    // The first row run is colour 1, so it shows tile 1.
    EXPECT_EQ(mLayout.mColorClues[0]->mRowRuns[0][0]->tileIndex, 1) << "a run shows its colour's tile";
    EXPECT_FALSE(mLayout.Cell(0, 0)->IsTileCorrect()) << "not painted yet";
    Stroke(0, 0, 0, 0);
    EXPECT_TRUE(mLayout.Cell(0, 0)->IsTileCorrect());

    // Switching to variant 1 updates each solution tile, the run tiles and the tile of the painted
    // cell.
    mLayout.SetTilesetIndex(1);
    for (const Case& c : cases)
        EXPECT_EQ(mLayout.Cell(c.row, c.column)->mSolutionTileIndex, c.variant1) << c.row << "," << c.column;
    EXPECT_EQ(mLayout.mColorClues[0]->mRowRuns[0][0]->tileIndex, 3);
    EXPECT_TRUE(mLayout.Cell(0, 0)->IsTileCorrect()) << "the painted cell shows the new variant's tile";
    FreeTilesets();
}

TEST_F(LayoutTest, TheOverNumberTextColourOfACell)
{
    // A default-constructed cell already carries the colour; no layout is loaded.
    const MosaicItem_t cell;
    EXPECT_FLOAT_EQ(cell.mOverColor.r, 63.0f / 255.0f);
    EXPECT_FLOAT_EQ(cell.mOverColor.g, 29.0f / 255.0f);
    EXPECT_FLOAT_EQ(cell.mOverColor.b, 56.0f / 255.0f);
    EXPECT_FLOAT_EQ(cell.mOverColor.a, 1.0f);
}

// ---- per-colour view -----------------------------------------------------

TEST_F(LayoutTest, EachColourHasItsOwnView)
{
    // Colour 1 fills rows 1..2 and columns 0..3; rows 0 and 3 and column 4 hold only colour 2.
    ASSERT_TRUE(LoadLines({"22222", "11112", "10012", "22222"}));
    // Colour 1: rows without its runs and the column outside its bounds are -1.
    EXPECT_EQ(Values(), "...../0000./0000./...../");
    // Cell 2,1 is empty, so the right button marks it -1.
    mLayout.OnMouseDown(At(2, 1, 2)); // an empty mark made under colour 1
    mLayout.OnMouseUp(At(2, 1, 2));
    // Cell 2,2 is empty, so the left button makes it a -2 mistake.
    mLayout.OnMouseDown(At(2, 2));    // a mistake under colour 1
    mLayout.OnMouseUp(At(2, 2));
    EXPECT_EQ(Values(), "...../0000./0.x0./...../");

    // After SetCurrentColor the test refreshes the view with MarkDoneRuns and
    // UpdateCompletedLines.
    mLayout.SetCurrentColor(MosaicBrush_t{2, 0});
    mLayout.MarkDoneRuns(false);
    mLayout.UpdateCompletedLines(true);
    // Neither mark shows under colour 2; the -2 cell keeps its value but
    // shows the unpainted tile, so it can still be painted.
    EXPECT_EQ(Values(), "00000/00000/00x00/00000/");
    EXPECT_EQ(mLayout.Cell(2, 2)->mTileIndex, mLayout.Cell(2, 0)->mTileIndex);
    mRec.Take();
    // Cell 2,2 is still empty under colour 2, so painting it is a second mistake and opens
    // nothing.
    mLayout.OnMouseDown(At(2, 2));
    mLayout.OnMouseUp(At(2, 2));
    EXPECT_EQ(mRec.Take(), "paint 2,2; mistake 2,2; mistakes 1; applied 0");
    Stroke(0, 0, 0, 4); // opened under colour 2

    mLayout.SetCurrentColor(MosaicBrush_t{1, 0});
    mLayout.MarkDoneRuns(false);
    mLayout.UpdateCompletedLines(true);
    // Opened colours stay; each mark shows again under its own colour.
    EXPECT_EQ(Values(), "22222/0000./0.x0./...../");
    // The wrong brush of 2,2 is kept in colour 1's slot.
    EXPECT_EQ(mLayout.Cell(2, 2)->mWrongBrush[0], (MosaicBrush_t{1, 0}));
}

// ---- completion, hints, saved state ---------------------------------------

TEST_F(LayoutTest, CompletionWaitsForTheChainCellsSecret)
{
    WriteFile("assets/layouts/secrets/s.xml", LayoutXml({"1"}, ""));
    TLevelInfoMosaic level;
    level.mSecrets = {"s.xml"};
    level.mSecretPoints = {TIntPoint{1, 1}};
    // "110" with point 1,1: cell 0,0 is both a colour cell and the chain cell.
    ASSERT_TRUE(LoadLines({"110"}, "", &level));
    EXPECT_EQ(mLayout.GetCompletePercent(), 0);
    Stroke(0, 0, 0, 0);
    // One of two colour cells painted: 50.
    EXPECT_EQ(mLayout.GetCompletePercent(), 50);
    Stroke(0, 1, 0, 1);
    mRec.Take();
    // Both cells painted, yet the chain cell's state 1 keeps the layout unsolved, and nothing is
    // reported.
    EXPECT_FALSE(mLayout.CheckSolved()); // runs done, the chain cell in state 1
    EXPECT_EQ(mRec.Take(), "");
    // Set by hand to stand for the chain cell's secret being done.
    mLayout.Cell(0, 0)->mChainState = 2;
    EXPECT_TRUE(mLayout.CheckSolved());
    EXPECT_EQ(mRec.Take(), "solved");
    // The layout stays solved, but "solved" is reported once only.
    EXPECT_TRUE(mLayout.CheckSolved());
    EXPECT_EQ(mRec.Take(), "");
}

TEST_F(LayoutTest, PercentAndHints)
{
    ASSERT_TRUE(LoadLines({"111"}));
    std::vector<MosaicItem_t*> out;
    // Two of three cells: 2 * 100 / 3, truncated to 66.
    Stroke(0, 0, 0, 1);
    EXPECT_EQ(mLayout.GetCompletePercent(), 66);
    // A cell shown in its colour without being applied does not count.
    mLayout.Cell(0, 2)->mValue = 1;
    EXPECT_EQ(mLayout.GetCompletePercent(), 66);
    mLayout.Cell(0, 2)->mValue = -2;
    EXPECT_FALSE(mLayout.FindHintCells(out)); // never a mistake-marked cell
    EXPECT_TRUE(out.empty());
    // Back to unpainted, the same cell becomes the one hint.
    mLayout.Cell(0, 2)->mValue = 0;
    EXPECT_TRUE(mLayout.FindHintCells(out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], mLayout.Cell(0, 2));

    // Every cell is 0, so there is no colour cell.
    ASSERT_TRUE(LoadLines({"000"}, "", nullptr, 1, 3));
    EXPECT_EQ(mLayout.GetCompletePercent(), 0); // no colour cell
    // A layout never loaded gives 0 and no hints.
    MosaicLayout_t fresh;
    EXPECT_EQ(fresh.GetCompletePercent(), 0);
    EXPECT_FALSE(fresh.FindHintCells(out));
}

TEST_F(LayoutTest, SavedStateOfATwoByTwoLayout)
{
    // Clicking the empty 0,1 leaves a mistake mark; row 1 is painted whole.
    ASSERT_TRUE(LoadLines({"10", "11"}));
    mLayout.OnMouseDown(At(0, 1));
    mLayout.OnMouseUp(At(0, 1));
    Stroke(1, 0, 1, 1);
    TBaseBuffer b;
    mLayout.SaveState(b);
    const std::vector<uint8_t> golden = {
        0x01, 0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, // visible, alpha 1000, locked, solved, tool
        0x00, 0x00, 0x00, 0x00,                         // draw type
        0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, // stages, active, hint counters
        0x00, 0x00, 0x00, 0x00, 0x01,                   // cell 0,0: 0
        0xFE, 0xFF, 0xFF, 0xFF, 0x01,                   // cell 0,1: mistake mark
        0x01, 0x00, 0x00, 0x00, 0x01,                   // cell 1,0
        0x01, 0x00, 0x00, 0x00, 0x01,                   // cell 1,1
    };
    // Compared byte for byte, so any change to the written fields or their order fails here.
    EXPECT_EQ(b.mData, golden);

    // A fresh load of the same layout, then the saved cells are read back over it.
    ASSERT_TRUE(LoadLines({"10", "11"}));
    mLayout.LoadState(b);
    EXPECT_TRUE(b.ReadAllExactly());
    EXPECT_EQ(Values(), "0x/11/");
}

TEST_F(LayoutTest, TenUpdatesFadeInWhateverTheFrameTime)
{
    // Each frame time, 0 included, must take exactly ten updates, so the fade counts updates
    // rather than time.
    for (float dt : {0.0f, 0.016f, 1.0f})
    {
        MosaicLayout_t layout;
        // State 0 from alpha 0 fades in to state 2 at alpha 1.
        layout.mAlpha = 0.0f;
        layout.mState = 0;
        for (int i = 0; i < 9; ++i)
            layout.Update(dt);
        EXPECT_EQ(layout.mState, 0);
        layout.Update(dt);
        EXPECT_EQ(layout.mState, 2);
        EXPECT_FLOAT_EQ(layout.mAlpha, 1.0f);
    }
    MosaicLayout_t layout;
    // From state 1, ten updates end at state 2 with alpha 0.
    layout.mState = 1;
    for (int i = 0; i < 10; ++i)
        layout.Update(0.5f);
    EXPECT_EQ(layout.mState, 2);
    EXPECT_FLOAT_EQ(layout.mAlpha, 0.0f);
}

} // namespace

namespace {

TEST_F(LayoutTest, RomanNumbersStandOneCellWideBesideTheGrid)
{
    MosaicLayoutRome_t rome;
    // Row 0 "1010101" is shorter than the declared 17 columns; row 1 has nine runs.
    WriteFile("assets/layouts/r.xml", LayoutXml({"1010101", "10101010101010101"}, "startx=\"500\" starty=\"300\"",
                                                2, 17));
    ASSERT_TRUE(rome.Load("layouts/r.xml", nullptr, "none", nullptr, false));
    const MosaicColorClues_t& one = *rome.mColorClues[0];
    // Row 0: four runs at grid x - 170, - 130, - 90, - 50.
    ASSERT_EQ(one.mRowNumbers[0].size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(one.mRowNumbers[0][k]->mX, 500 - 170 + 40 * k);
    EXPECT_EQ(one.mRowNumbers[0][0]->mY, 310);
    EXPECT_EQ(one.mRowNumbers[0][0]->mWidth, 40);
    EXPECT_EQ(one.mRowNumbers[0][0]->mHeight, 20);
    // Row 1: nine runs, all made, one log line.
    ASSERT_EQ(one.mRowNumbers[1].size(), 9u);
    // All nine numbers of row 1 are made: the first at 500 - 10 - 360 = 130, and the log line ends
    // after the run count.
    EXPECT_EQ(one.mRowNumbers[1][0]->mX, 500 - 10 - 9 * 40);
    EXPECT_NE(Log().find("Too many rows in layouts/r.xml  col=2 rowscount= 9\n"), std::string::npos);
    // Column 0: one run of 2, its number ending 15 above the grid.
    ASSERT_EQ(one.mColumnNumbers[0].size(), 1u);
    // Column 0's run of 2 has a 20-high number ending 15 above the grid: y 265.
    EXPECT_EQ(one.mColumnNumbers[0][0]->mY, 300 - 15 - 20);
    EXPECT_TRUE(one.mColumnNumbers[0][0]->mShowHint);

    // A run of 12 shows picture 12 of the strip.
    WriteFile("assets/layouts/r12.xml", LayoutXml({"111111111111"}, ""));
    ASSERT_TRUE(rome.Load("layouts/r12.xml", nullptr, "none", nullptr, false));
    TMosaicNumberItem* twelve = rome.mColorClues[0]->mRowNumbers[0][0];
    EXPECT_EQ(twelve->mNumber, 12);
    twelve->Draw(1.0f);
    // Picture n of the strip starts at (n - 1) * 20, so 12 reads from y 220.
    EXPECT_FLOAT_EQ(rome.mRomanStrip.mParams.mSrcY, 11.0f * 20.0f);
}

} // namespace
