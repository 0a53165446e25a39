// The colour-mixing layout without a renderer: tile types as colour masks,
// the start components read from "init" rows, judging a release, and
// tilesets or start maps too small for the grid.
#include "support/TestFolders.h"

#include "mosaic/MosaicLayoutChangeColor.h"
#include "mosaic/MosaicLayoutListener.h"
#include "mosaic/Tileset.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each listener call is appended to one string. Take returns the string and clears it, so each
// step's calls can be compared on their own.
class MixRecorder : public MosaicLayoutListener
{
public:
    void OnCellMistake(MosaicItem_t* c) override
    {
        mLines += "mistake " + std::to_string(c->mRow) + "," + std::to_string(c->mColumn) + "; ";
    }
    void OnMistakes(int n) override { mLines += "mistakes " + std::to_string(n) + "; "; }
    void OnCellsApplied(int n) override { mLines += "applied " + std::to_string(n); }
    std::string Take()
    {
        std::string out = mLines;
        mLines.clear();
        return out;
    }
    std::string mLines;
};

// In the "mix" tileset, tiles 1 to 3 are colours with type masks 5, 6 and 3. Tiles 4 to 6 are
// components with single bits 1, 2 and 4. A colour is mixed from the two components whose bits
// make up its mask: 5 = 1|4 gives tiles (4, 6), 6 = 2|4 gives (5, 6), and 3 = 1|2 gives (4, 5).
// "short" has only tiles 0 to 2. Seeding the random generator with 1 makes the random start picks
// repeat from run to run.
class ChangeColorTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        // Colours 1..3 of types 5, 6, 3; components 4..6 of types 1, 2, 4.
        WriteFile("assets/tilesets/mix.xml", R"(<tileset>
            <tile/><tile type="5"/><tile type="6"/><tile type="3"/>
            <tile type="1"/><tile type="2"/><tile type="4"/></tileset>)");
        WriteFile("assets/tilesets/short.xml", R"(<tileset><tile/><tile type="5"/><tile type="6"/></tileset>)");
        WriteFile("assets/tilesets/tilesets.xml", R"(<tilesets><tileset path="tilesets/mix.xml" name="mix"/>
            <tileset path="tilesets/short.xml" name="short"/></tilesets>)");
        LoadTilesets("tilesets/tilesets.xml");
        mLayout.SetListener(&mRec);
        orv::SeedRand(1);
    }
    void TearDown() override
    {
        FreeTilesets();
        TestFolders::TearDown();
    }
    // The layout is a 2x3 grid with solutions "123" and "332". The given "init" rows are appended
    // after the solution lines.
    bool Load(const std::string& init, const std::string& tileset = "mix")
    {
        WriteFile("assets/layouts/m.xml", R"(<layout><info rows="2" cols="3" startx="100" starty="50"/>
            <line line="123"/><line line="332"/>)" + init + "</layout>");
        return mLayout.Load("layouts/m.xml", nullptr, tileset, nullptr, false);
    }
    void ShowColour(int value)
    {
        mLayout.SetCurrentColor(MosaicBrush_t{value, 0});
        mLayout.UpdateCompletedLines(true);
    }
    // The point lies 5 pixels inside the cell's top-left corner. Button 1 is the default.
    // ColourThreeOpens passes 2 to release with the other button.
    TObjectEvent At(int row, int column, int button = 1) const
    {
        const MosaicItem_t* c = mLayout.Cell(row, column);
        return TObjectEvent{c->mX + 5, c->mY + 5, button, nullptr};
    }
    void Paint(int row, int column)
    {
        mLayout.OnMouseDown(At(row, column));
        mLayout.OnMouseUp(At(row, column));
    }

    MosaicLayoutChangeColor_t mLayout;
    MixRecorder mRec;
};

// Colour 4 is a single-bit component, so it has no pair. Index 0, a tile past the end and -1 also
// give (0, 0).
TEST_F(ChangeColorTest, FindMixTakesTheFirstPairOfComponents)
{
    ASSERT_TRUE(Load(""));
    EXPECT_FALSE(mLayout.ShowsCrossHighlight());
    const struct
    {
        int first, second, colour;
    } cases[] = {{4, 6, 1}, {5, 6, 2}, {4, 5, 3}, {0, 0, 4}, {0, 0, 0}, {0, 0, 9}, {0, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(mLayout.FindMix(c.colour), std::make_pair(c.first, c.second)) << "colour " << c.colour;
}

// mStartMaps is indexed by colour minus 1. For colour 3 the pair is (4, 5). Digits 4 and 5 from
// "459" stay, and the 9 becomes one of the pair. For colour 1 the pair is (4, 6), so the 5 is not
// in it and is drawn again as 4 or 6. Colour 4 has no pair, so its map is all zeros.
TEST_F(ChangeColorTest, InitDigitsOfTheMixStayOthersBecomeOneOfThePair)
{
    ASSERT_TRUE(Load(R"(<init line="459"/><init line="540"/>)"));
    const auto& three = mLayout.mStartMaps[2]; // (4, 5)
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0][0], 4);
    EXPECT_EQ(three[0][1], 5);
    EXPECT_TRUE(three[0][2] == 4 || three[0][2] == 5);
    EXPECT_EQ(three[1][0], 5);
    EXPECT_EQ(three[1][1], 4);
    const auto& one = mLayout.mStartMaps[0]; // (4, 6): the 5s are drawn again
    EXPECT_EQ(one[0][0], 4);
    EXPECT_TRUE(one[0][1] == 4 || one[0][1] == 6);
    for (const auto& row : mLayout.mStartMaps[3]) // colour 4 has no pair: every entry is 0
        for (int v : row)
            EXPECT_EQ(v, 0);
}

// After showing colour 3, cell (1, 0) holds component 5 and cell (1, 1) holds component 4. A left
// release over the 5 sets both the value and the applied value to 3. A release over the 4 counts
// one mistake and records brush {3, 0} in wrong-brush slot 2, which is colour 3 minus 1. That cell
// keeps its 4.
TEST_F(ChangeColorTest, ColourThreeOpensOverComponentFiveAndIsAMistakeOverFour)
{
    ASSERT_TRUE(Load(R"(<init line="444"/><init line="540"/>)"));
    ShowColour(3);
    ASSERT_EQ(mLayout.Cell(1, 0)->mValue, 5);
    ASSERT_EQ(mLayout.Cell(1, 1)->mValue, 4);
    mRec.Take();
    Paint(1, 0);
    EXPECT_EQ(mRec.Take(), "applied 1");
    EXPECT_EQ(mLayout.Cell(1, 0)->mValue, 3);
    EXPECT_EQ(mLayout.Cell(1, 0)->mAppliedValue, 3);
    Paint(1, 1);
    EXPECT_EQ(mRec.Take(), "mistake 1,1; mistakes 1; applied 1");
    EXPECT_EQ(mLayout.mMistakes, 1);
    EXPECT_EQ(mLayout.Cell(1, 1)->mWrongBrush[2], (MosaicBrush_t{3, 0}));
    EXPECT_EQ(mLayout.Cell(1, 1)->mValue, 4); // no mistake mark from the release

    // A right release judges nothing; only the common end runs.
    mLayout.OnMouseDown(At(0, 2));
    mLayout.OnMouseUp(At(0, 2, 2));
    EXPECT_EQ(mRec.Take(), "applied 1");
    EXPECT_EQ(mLayout.Cell(0, 2)->mAppliedValue, 0);
    EXPECT_EQ(mLayout.mPressedColumn, -1);
}

// The "short" tileset has no tile 4, so its type reads 0 and colour 1 finds no pair. The start map
// has one row holding one digit, so entries past it read 0. Painting and looking for hints must
// then never set a value above tile 3.
TEST_F(ChangeColorTest, MissingTilesAndShortStartMapsReadZero)
{
    // Three tiles only, one short "init" row for two grid rows.
    ASSERT_TRUE(Load(R"(<init line="4"/>)", "short"));
    EXPECT_EQ(mLayout.TileType(4), 0);
    EXPECT_EQ(mLayout.FindMix(1), std::make_pair(0, 0));
    EXPECT_EQ(mLayout.StartComponent(1, 0, 2), 0);
    EXPECT_EQ(mLayout.StartComponent(1, 1, 0), 0);
    EXPECT_EQ(mLayout.StartComponent(7, 0, 0), 0);
    ShowColour(2);
    Paint(0, 1);
    Paint(1, 2);
    std::vector<MosaicItem_t*> hints;
    mLayout.FindHintCells(hints);
    for (const auto& row : mLayout.mGrid)
        for (const MosaicItem_t* c : row)
            EXPECT_LE(c->mValue, 3);
}

// Only cell (1, 0) holds the component that colour 3 opens. The ten rounds check that the random
// hint choice never strays from it. Once that cell is painted, no hint is left.
TEST_F(ChangeColorTest, HintsPickOnlyCellsThatTheMixOpens)
{
    ASSERT_TRUE(Load(R"(<init line="444"/><init line="540"/>)"));
    ShowColour(3);
    for (int i = 0; i < 10; ++i)
    {
        std::vector<MosaicItem_t*> hints;
        ASSERT_TRUE(mLayout.FindHintCells(hints));
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints[0], mLayout.Cell(1, 0));
    }
    Paint(1, 0);
    std::vector<MosaicItem_t*> hints;
    EXPECT_FALSE(mLayout.FindHintCells(hints));
}

} // namespace
