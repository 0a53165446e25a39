// The labyrinth layout without a renderer: painting, then steering the ball
// once the picture is solved, completion by picture and maze, the markers,
// and mazes that do not fit the grid.
#include "support/TestFolders.h"

#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutListener.h"
#include "scene/LabyrinthObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MazeRecorder : public MosaicLayoutListener
{
public:
    void OnLayoutSolved(MosaicLayout_t*) override { ++mSolved; }
    void OnCellsApplied(int n) override
    {
        ++mApplied;
        mLastApplied = n;
    }
    int mSolved = 0;
    int mApplied = 0;
    int mLastApplied = -1;
};

// The maze of three rows and four columns with a wall map, start (0, 0)
// and end (2, 3), and two markers.
const char* const kMaze = R"(<objectlab id="maze" rows="3" cols="4" ballobj="ball">
    <rect width="40" height="40"/>
    <map_desc start_i="0" start_j="0" end_i="2" end_j="3">
      <map row="0 0 0 1"/><map row="1 1 0 1"/><map row="0 0 0 0"/>
    </map_desc>
    <object type="cadrobj" id="ball" w="32" h="32"/>
    <object type="hidden" id="start"/>
    <object type="hidden" id="end"/>
  </objectlab>)";

class LabyrinthLayoutTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        mLayout.SetListener(&mRec);
    }
    bool Load(const std::string& maze, int rows = 3)
    {
        std::string lines;
        for (int r = 0; r < rows; ++r)
            lines += "<line line=\"1111\"/>";
        WriteFile("assets/layouts/lab.xml", "<layout><info rows=\"" + std::to_string(rows) +
                                                "\" cols=\"4\" startx=\"100\" starty=\"50\" mosaicseparator=\"0\"/>" +
                                                lines + maze + "</layout>");
        return mLayout.Load("layouts/lab.xml", nullptr, "none", nullptr, false);
    }
    TObjectEvent At(int row, int column) const
    {
        const MosaicItem_t* c = mLayout.Cell(row, column);
        return TObjectEvent{c->mX + 20, c->mY + 20, 1, nullptr};
    }
    void PaintRow(int row)
    {
        mLayout.SetCurrentColor(MosaicBrush_t{1, 0});
        mLayout.OnMouseDown(At(row, 0));
        mLayout.OnMouseDrag(At(row, 3));
        mLayout.OnMouseUp(At(row, 3));
    }
    void SolvePicture()
    {
        for (int r = 0; r < mLayout.mRows; ++r)
            PaintRow(r);
        // The board asks after every release.
        mLayout.CheckSolved();
    }
    void Roll(int row, int column)
    {
        mLayout.OnMouseDown(At(row, column));
        for (int i = 0; i < 25; ++i)
            mLayout.Update(0.016f);
    }
    std::string Log() const { return ReadFile(User("log.txt")); }

    MosaicLayoutLabyrinth_t mLayout;
    MazeRecorder mRec;
};

TEST_F(LabyrinthLayoutTest, PressesPaintThenSteerTheBallOnceThePictureIsSolved)
{
    ASSERT_TRUE(Load(kMaze));
    ASSERT_TRUE(mLayout.mMaze->IsPlayable());
    EXPECT_EQ(mLayout.mSeparatorSize, 2);
    EXPECT_TRUE(mLayout.ShowsCrossHighlight());
    PaintRow(0);
    EXPECT_EQ(mLayout.Cell(0, 2)->mValue, 1);
    EXPECT_EQ(mLayout.mMaze->mCurrentCol, 0); // painting moves no ball
    PaintRow(1);
    EXPECT_FALSE(mLayout.CheckSolved());
    PaintRow(2);

    EXPECT_FALSE(mLayout.CheckSolved()); // the picture is, the maze not yet
    EXPECT_EQ(mRec.mSolved, 1);
    EXPECT_TRUE(mLayout.mLayoutSolved);
    EXPECT_FALSE(mLayout.ShowsCrossHighlight());
    // The ball: the first object of the maze, a frame animation.
    ASSERT_NE(mLayout.mBall, nullptr);
    EXPECT_EQ(mLayout.mBall->GetKind(), 18);
    EXPECT_EQ(mLayout.mMaze->mBall, mLayout.mBall);
    Roll(0, 2);
    EXPECT_EQ(mLayout.mMaze->mCurrentCol, 2);
    EXPECT_FLOAT_EQ(mLayout.mBall->GetX(), mLayout.mMaze->CellCenterX(0, 2));
    EXPECT_FALSE(mLayout.CheckSolved());
    Roll(2, 2);
    Roll(2, 3);
    ASSERT_TRUE(mLayout.mMaze->IsSolved());
    // Every update after the arrival prods the board with a count of 0.
    const int before = mRec.mApplied;
    for (int i = 0; i < 5; ++i)
        mLayout.Update(0.016f);
    EXPECT_EQ(mRec.mApplied - before, 5);
    EXPECT_EQ(mRec.mLastApplied, 0);
    EXPECT_TRUE(mLayout.CheckSolved());
    EXPECT_EQ(mRec.mSolved, 1);
}

TEST_F(LabyrinthLayoutTest, AMazeClickReportsNoPaintedCellsOnRelease)
{
    // The board turns the release's count into bonus time: a click that
    // steers the ball paints nothing, whatever the last stroke painted.
    ASSERT_TRUE(Load(kMaze));
    SolvePicture();
    ASSERT_TRUE(mLayout.mLayoutSolved);
    EXPECT_EQ(mRec.mLastApplied, 4) << "the last painting stroke opened a row of four";
    mLayout.OnMouseDown(At(0, 2));
    mLayout.OnMouseUp(At(0, 2));
    EXPECT_EQ(mRec.mLastApplied, 0);
}

TEST_F(LabyrinthLayoutTest, MazeLiesOverTheCellsAndMarkersStandOnStartAndEnd)
{
    ASSERT_TRUE(Load(kMaze));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
        {
            const MosaicItem_t* cell = mLayout.Cell(r, c);
            const TLabyrinthCell maze = mLayout.mMaze->GetCell(r, c);
            EXPECT_EQ(maze.x, cell->mX);
            EXPECT_EQ(maze.y, cell->mY);
            EXPECT_EQ(maze.width, cell->mWidth);
        }
    ASSERT_NE(mLayout.mStartMarker, nullptr);
    ASSERT_NE(mLayout.mEndMarker, nullptr);
    EXPECT_EQ(mLayout.mStartMarker->GetX(), 100);
    EXPECT_EQ(mLayout.mStartMarker->GetY(), 50);
    EXPECT_EQ(mLayout.mEndMarker->GetX(), 100 + 3 * 40);
    EXPECT_EQ(mLayout.mEndMarker->GetY(), 50 + 2 * 40);
    EXPECT_TRUE(mLayout.mMaze->HasDescendant(mLayout.mEndMarker));
    EXPECT_EQ(mLayout.mEndMarker->GetKind(), 1);
    EXPECT_FALSE(mLayout.mStartMarker->IsActive());
    SolvePicture();
    EXPECT_TRUE(mLayout.mStartMarker->IsActive());
    EXPECT_TRUE(mLayout.mEndMarker->IsActive());

    // A second load makes a new maze; the markers of the first are gone.
    ASSERT_TRUE(Load(kMaze));
    EXPECT_FALSE(mLayout.mLayoutSolved);
    EXPECT_FALSE(mLayout.mStartMarker->IsActive());
}

TEST_F(LabyrinthLayoutTest, SmallerMazeTakesTheCommonCellsAndMissingMazeLeavesThePicture)
{
    // Five picture rows under a maze of three.
    ASSERT_TRUE(Load(kMaze, 5));
    EXPECT_EQ(mLayout.mMaze->GetCell(2, 3).y, 50 + 2 * 40);
    EXPECT_NE(Log().find("a maze of 3 x 4 over 5 x 4 cells, only the common cells are laid"), std::string::npos)
        << Log();

    // No maze at all: the picture completes the level.
    ASSERT_TRUE(Load(""));
    EXPECT_FALSE(mLayout.mMaze->IsPlayable());
    EXPECT_NE(Log().find("no \"objectlab\", the picture alone completes the level"), std::string::npos);
    SolvePicture();
    EXPECT_TRUE(mLayout.CheckSolved());

    // A maze the object refuses (start outside) behaves the same.
    std::string outside = kMaze;
    outside.replace(outside.find("start_i=\"0\""), 11, "start_i=\"7\"");
    ASSERT_TRUE(Load(outside));
    EXPECT_FALSE(mLayout.mMaze->IsPlayable());
    SolvePicture();
    EXPECT_TRUE(mLayout.CheckSolved());
}

} // namespace
