// The ball-in-a-maze object on a 3 x 4 maze of 40-point cells: reading the
// grid and its map, which moves are allowed, the ball's slide at 0.1 s per
// cell, arrival at the end cell, locks, sounds, and descriptions that leave
// no playable maze.
#include "media/AudioFixture.h"

#include "app/BaseBuffer.h"
#include "app/Xml.h"
#include "scene/LabyrinthObject.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Walls: row 0 "0 0 0 1", row 1 "1 1 0 1", row 2 "0 0 0 0"; start (0, 0), end (2, 3).
const char* const kThreeByFour = "<object type='labyrinth_object' id='maze' x='100' y='50' rows='3' cols='4' "
                                 "ballobj='ball' sound='tick' aae='lamp' w='160' h='120' cob='1'>"
                                 "<rect width='40' height='40'/>"
                                 "<map_desc start_i='0' start_j='0' end_i='2' end_j='3'>"
                                 "<map row='0 0 0 1'/><map row='1  1 0 1'/><map row='0 0 0 0'/>"
                                 "</map_desc></object>";

// A ball that counts how often it was started and stopped.
class MazeCountingBall : public TCadrObject
{
public:
    void Activate(int stage, int x, int y) override
    {
        // The base Activate still runs, so the maze sees a real start; the override only adds a
        // count.
        TCadrObject::Activate(stage, x, y);
        ++mStarts;
    }
    void Deactivate(int stage, int x, int y) override
    {
        TCadrObject::Deactivate(stage, x, y);
        ++mStops;
    }
    // The base is not called, so this ball loads no texture and only counts how often the maze
    // asks.
    void LoadTextures() override { ++mTextureLoads; }
    int mStarts = 0;
    int mStops = 0;
    int mTextureLoads = 0;
};

class MazeListener : public TObjectListener
{
public:
    // The names of the objects in each activation list are collected in order, so a run of the
    // arrival list shows up as "lamp".
    void OnActivateObjects(const std::vector<TObjectRef>& entries) override
    {
        for (const TObjectRef& entry : entries)
            mActivated.push_back(entry.mObject);
    }
    void OnObjectMouseDown(TObject*, const TObjectEvent&) override { ++mPresses; }
    void OnObjectClicked(TObject*) override { ++mClicks; }
    std::vector<std::string> mActivated;
    int mPresses = 0;
    int mClicks = 0;
};

class MazeRoomSpace : public TObjectSpace
{
public:
    const std::string& GetSpaceName() const override { return mName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0; }
    float GetDrawOffsetY() const override { return 0; }
    int GetKind() const override { return 1; }
    // The sound name is recorded instead of played, so a test can see what the maze asked its
    // space to play.
    void PlaySpaceSound(const std::string& name) override { mPlayed.push_back(name); }
    std::string mName = "room";
    std::vector<std::string> mPlayed;
};

class LabyrinthObjectTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // Both sound ids the maze uses, need_tool and tick, are declared so that playing them can
        // be checked with IsSoundPlaying.
        WriteFile("assets/sounds.xml",
                  "<sounds><sound id='need_tool' name='long'/><sound id='tick' name='long'/></sounds>");
        mSounds = TSoundManager::Instance();
        ASSERT_NE(mSounds, nullptr);
        mSounds->LoadSounds("sounds.xml");
    }

    // The maze read from text, with a counting ball as its child.
    std::unique_ptr<TLabyrinthObject> Make(const std::string& text = kThreeByFour, bool withBall = true)
    {
        TXmlDocument document;
        EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
        auto maze = std::make_unique<TLabyrinthObject>();
        // The ball must be a child before LoadTextures, because that is when the maze looks its
        // ball up by name among its children.
        maze->LoadDescription(document.RootElement(), "");
        if (withBall)
        {
            mBall = new MazeCountingBall();
            mBall->mName = "ball";
            maze->AddChild(mBall);
        }
        maze->SetListener(&mListener);
        maze->LoadTextures();
        // OnShow puts the ball's anchor on the current cell's centre, so each maze returned here
        // starts with its ball placed.
        maze->OnShow();
        return maze;
    }

    static TObjectEvent Press(const TLabyrinthObject& maze, int row, int col, int button = 1)
    {
        const TLabyrinthCell cell = maze.GetCell(row, col);
        TObjectEvent event;
        // A point 5 in from the cell's corner lies inside that cell. Button 1 is a plain press,
        // and the tests pass 2 to make a right press.
        event.x = cell.x + 5;
        event.y = cell.y + 5;
        event.button = button;
        return event;
    }

    // The log file is read whole; tests compare only the part appended since they started.
    std::string Log() const { return ReadFile(User("log.txt")); }

    TSoundManager* mSounds = nullptr;
    MazeCountingBall* mBall = nullptr;
    MazeListener mListener;
};

TEST_F(LabyrinthObjectTest, ReadsTheThreeByFourMazeFromTheObjectCorner)
{
    std::unique_ptr<TLabyrinthObject> maze = Make();
    EXPECT_TRUE(maze->IsPlayable());
    EXPECT_EQ(maze->GetKind(), 26);
    EXPECT_EQ(maze->mRows, 3);
    EXPECT_EQ(maze->mCols, 4);
    EXPECT_EQ(maze->mBallName, "ball");
    EXPECT_EQ(maze->mBall, mBall);
    EXPECT_EQ(mBall->mTextureLoads, 2); // with the children, then as the ball
    const char* const walls[] = {"0001", "1101", "0000"};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
        {
            // Row 1's text '1  1 0 1' has a double space and still reads as 1101, so any run of
            // spaces separates numbers.
            EXPECT_EQ(maze->IsWall(i, j), walls[i][j] == '1') << i << "," << j;
            const TLabyrinthCell cell = maze->GetCell(i, j);
            // Cells are laid from the object's corner (100, 50) in 40-point steps, so cell (2, 3)
            // has its corner at (220, 130).
            EXPECT_EQ(cell.x, 100 + 40 * j);
            EXPECT_EQ(cell.y, 50 + 40 * i);
            EXPECT_EQ(cell.width, 40);
            EXPECT_EQ(cell.height, 40);
        }
    EXPECT_EQ(maze->mCurrentRow, 0);
    EXPECT_EQ(maze->mCurrentCol, 0);
    EXPECT_EQ(maze->mEndRow, 2);
    EXPECT_EQ(maze->mEndCol, 3);
    // Shown: the ball's anchor stands on the start cell's centre.
    EXPECT_EQ(mBall->mStartX, 120.0f);
    EXPECT_EQ(mBall->mStartY, 70.0f);
    // Outside the grid: no cell, no wall.
    EXPECT_EQ(maze->GetCell(3, 0).width, 0);
    EXPECT_FALSE(maze->IsWall(-1, 0));
}

TEST_F(LabyrinthObjectTest, CanMoveToAlongRowsAndColumnsPastNoWall)
{
    std::unique_ptr<TLabyrinthObject> maze = Make();
    struct Case
    {
        bool allowed;
        int fromRow, fromCol, row, col;
        const char* what;
    };
    // A move runs along the ball's row or column to a cell that is free, with every cell between
    // also free. The ball's own cell, cells off the grid and other lines are refused. A start on a
    // wall cell still lets the ball leave it.
    const Case cases[] = {
        {false, 0, 0, 0, 0, "the ball's own cell"},
        {false, 0, 0, 1, 1, "a diagonal cell"},
        {false, 0, 0, 2, 2, "a cell in neither row nor column"},
        {false, 0, 0, 0, 3, "a wall in the row"},
        {false, 0, 0, 1, 0, "a wall in the column"},
        {false, 0, 0, 2, 0, "a free cell behind a wall in the column"},
        {false, 2, 2, 2, 2, "own cell again"},
        {false, 0, 2, 0, 3, "a wall next to the ball"},
        {true, 0, 0, 0, 1, "the next free cell"},
        {true, 0, 0, 0, 2, "two free cells away"},
        {true, 0, 2, 0, 0, "back along the row"},
        {true, 0, 2, 2, 2, "down a free column"},
        {true, 2, 3, 2, 0, "three cells left"},
        {true, 1, 1, 1, 2, "out of a wall start, along the row"},
        {true, 1, 1, 0, 1, "out of a wall start, up"},
        {true, 1, 1, 2, 1, "out of a wall start, down"},
        {false, 1, 1, 1, 0, "out of a wall start onto a wall"},
        {false, 1, 1, 1, 3, "out of a wall start, past free to a wall"},
        {false, 2, 0, 0, 0, "behind a wall, up the column"},
        {false, 0, 0, -1, 0, "above the grid"},
        {false, 0, 0, 0, 4, "right of the grid"},
    };
    for (const Case& c : cases)
    {
        // The current cell is set directly, skipping any slide, so each case checks CanMoveTo
        // alone.
        maze->mCurrentRow = c.fromRow;
        maze->mCurrentCol = c.fromCol;
        EXPECT_EQ(maze->CanMoveTo(c.row, c.col), c.allowed) << c.what;
    }
}

TEST_F(LabyrinthObjectTest, TheBallSlidesAtATenthOfASecondPerCellAndArrivalSolvesOnce)
{
    std::unique_ptr<TLabyrinthObject> maze = Make();
    // Three cells along the bottom row: 0.3 s.
    maze->mCurrentRow = 2;
    maze->mCurrentCol = 0;
    EXPECT_TRUE(maze->OnMouseDown(Press(*maze, 2, 3)));
    // The current cell becomes the target as soon as the press is accepted, before the slide has
    // run.
    EXPECT_EQ(maze->mCurrentRow, 2);
    EXPECT_EQ(maze->mCurrentCol, 3);
    EXPECT_EQ(mBall->mStarts, 1);
    EXPECT_TRUE(mBall->IsActive());
    maze->Update(0.15f);
    EXPECT_TRUE(maze->IsBallMoving());
    // 0.15 of 0.3 s is half the slide: 120 + (240 − 120) / 2 = 180. Row 2's centre y is 50 + 80 +
    // 20 = 150.
    EXPECT_EQ(mBall->mStartX, 180.0f); // halfway from 120 to 240
    EXPECT_EQ(mBall->mStartY, 150.0f);
    // After 0.29 s the slide is still short of its 0.3 s, so nothing has arrived and the ball has
    // not been stopped.
    maze->Update(0.14f);
    EXPECT_TRUE(maze->IsBallMoving());
    EXPECT_FALSE(maze->IsSolved());
    EXPECT_EQ(mBall->mStops, 0);
    // At 0.31 s the ball sits on the end cell. It is stopped once, and the arrival list (the 'aae'
    // attribute, "lamp") runs.
    maze->Update(0.02f);
    EXPECT_FALSE(maze->IsBallMoving());
    EXPECT_EQ(mBall->mStartX, 240.0f);
    EXPECT_EQ(mBall->mStops, 1);
    EXPECT_FALSE(mBall->IsActive());
    EXPECT_TRUE(maze->IsSolved());
    EXPECT_EQ(mListener.mActivated, std::vector<std::string>{"lamp"});
    // Idle updates run nothing again.
    for (int i = 0; i < 10; ++i)
        maze->Update(0.1f);
    EXPECT_EQ(mListener.mActivated.size(), 1u);
    // Leaving and arriving again: solved stays, the lists run once more.
    ASSERT_TRUE(maze->OnMouseDown(Press(*maze, 2, 2)));
    // One cell left takes 0.1 s, so 0.2 s completes the slide away from the end cell.
    maze->Update(0.2f);
    EXPECT_TRUE(maze->IsSolved());
    EXPECT_EQ(mListener.mActivated.size(), 1u);
    ASSERT_TRUE(maze->OnMouseDown(Press(*maze, 2, 3)));
    maze->Update(0.2f);
    // Arriving again runs the arrival list a second time, even though the maze was already solved.
    EXPECT_EQ(mListener.mActivated.size(), 2u);
}

TEST_F(LabyrinthObjectTest, AFrameStripBallFoundByNameAnimatesWhileMovingAndStopsOnArrival)
{
    TXmlDocument document;
    ASSERT_EQ(document.Parse(kThreeByFour), tinyxml2::XML_SUCCESS);
    TLabyrinthObject maze;
    maze.LoadDescription(document.RootElement(), "");
    // A plain object of the ball's name is no ball; the strip object is.
    auto* impostor = new TObject();
    impostor->mName = "ball";
    maze.AddChild(impostor);
    maze.LoadTextures();
    // An object that only bears the ball's name is not taken as the ball; mBall stays null.
    EXPECT_EQ(maze.mBall, nullptr);
    maze.RemoveChild(impostor);
    // The test frees the impostor itself after RemoveChild has detached it.
    delete impostor;
    TXmlDocument ballText;
    // The strip is described with active='0', so after OnShow its frames are not yet playing.
    ASSERT_EQ(ballText.Parse("<object type='cadrobj' id='ball' w='32' h='32' frames='4' speed='0.1' active='0'/>"),
              tinyxml2::XML_SUCCESS);
    auto* ball = new TCadrObject();
    ball->LoadDescription(ballText.RootElement(), "");
    maze.AddChild(ball);
    // A second LoadTextures repeats the lookup by name and now finds the strip object.
    maze.LoadTextures();
    ASSERT_EQ(maze.mBall, ball);
    ASSERT_TRUE(ball->mCadr);
    maze.OnShow();
    EXPECT_FALSE(ball->mCadr->mPlaying);

    // Two cells to the right, from (0, 0) to (0, 2), make a 0.2 s slide, and the strip starts
    // playing with the move.
    ASSERT_TRUE(maze.OnMouseDown(Press(maze, 0, 2)));
    EXPECT_TRUE(ball->mCadr->mPlaying);
    maze.Update(0.05f);
    maze.Update(0.1f);
    EXPECT_TRUE(ball->mCadr->mPlaying);
    EXPECT_GT(ball->mCadr->mFrame, 0);
    EXPECT_EQ(ball->mStartX, 180.0f); // 0.15 of 0.2 s from 120 to 200
    maze.Update(0.06f);
    EXPECT_FALSE(maze.IsBallMoving());
    // At 0.21 s the slide has arrived, so the strip stops and the ball rests on (0, 2)'s centre.
    EXPECT_FALSE(ball->mCadr->mPlaying);
    EXPECT_EQ(ball->mStartX, 200.0f);
    EXPECT_EQ(ball->mStartY, 70.0f);
}

TEST_F(LabyrinthObjectTest, AClickWhileMovingStartsFromTheCellTheBallWasHeadingFor)
{
    std::unique_ptr<TLabyrinthObject> maze = Make();
    ASSERT_TRUE(maze->OnMouseDown(Press(*maze, 0, 2)));
    maze->Update(0.05f);
    ASSERT_TRUE(maze->IsBallMoving());
    // (0, 2) is already the current cell, so the column below is open.
    ASSERT_TRUE(maze->OnMouseDown(Press(*maze, 2, 2)));
    // The new slide starts from the centre of (0, 2) at (200, 70), not from the ball's midway
    // position. It runs to row 2's centre y of 150 and lasts 0.2 s for two cells.
    EXPECT_EQ(maze->mBallMover.mFromX, 200.0f);
    EXPECT_EQ(maze->mBallMover.mFromY, 70.0f);
    EXPECT_EQ(maze->mBallMover.mToY, 150.0f);
    EXPECT_FLOAT_EQ(maze->mBallMover.mDuration, 0.2f);
    // The ball is activated again for the second slide, so it has two starts and no stop in
    // between.
    EXPECT_EQ(mBall->mStarts, 2);
    maze->Update(0.21f);
    EXPECT_EQ(mBall->mStartX, 200.0f);
    EXPECT_EQ(mBall->mStartY, 150.0f);
}

TEST_F(LabyrinthObjectTest, RefusedClicksPlayNeedToolAndMoveNothing)
{
    std::unique_ptr<TLabyrinthObject> maze = Make();
    // From (0, 0) these are a diagonal cell, a wall in the row, a free cell behind a wall and the
    // ball's own cell. Each is refused with the need_tool sound.
    for (const auto& [row, col] : {std::pair{1, 1}, {0, 3}, {2, 0}, {0, 0}})
    {
        // Stopping the sound first makes each check reflect only the press just made.
        mSounds->StopSound("need_tool");
        maze->OnMouseDown(Press(*maze, row, col));
        EXPECT_TRUE(mSounds->IsSoundPlaying("need_tool")) << row << "," << col;
        EXPECT_EQ(maze->mCurrentRow, 0);
        EXPECT_EQ(maze->mCurrentCol, 0);
        EXPECT_FALSE(maze->IsBallMoving());
    }
    EXPECT_EQ(mBall->mStarts, 0);
    // A right press is never a move.
    mSounds->StopSound("need_tool");
    // A right press is neither a move nor a refusal: nothing slides and no sound plays.
    maze->OnMouseDown(Press(*maze, 0, 1, 2));
    EXPECT_FALSE(maze->IsBallMoving());
    EXPECT_FALSE(mSounds->IsSoundPlaying("need_tool"));
}

TEST_F(LabyrinthObjectTest, AMovePlaysMoveInItsSpaceOrItsOwnSoundWithoutOne)
{
    std::unique_ptr<TLabyrinthObject> loose = Make();
    // With no owner space the maze plays its own sound attribute, tick.
    ASSERT_TRUE(loose->OnMouseDown(Press(*loose, 0, 1)));
    EXPECT_TRUE(mSounds->IsSoundPlaying("tick"));
    mSounds->StopSound("tick");

    MazeRoomSpace room;
    std::unique_ptr<TLabyrinthObject> owned = Make();
    owned->mOwnerSpace = &room;
    // Inside a space the maze asks the space to play "move" and leaves its own tick unplayed.
    ASSERT_TRUE(owned->OnMouseDown(Press(*owned, 0, 1)));
    ASSERT_FALSE(room.mPlayed.empty());
    EXPECT_EQ(room.mPlayed.front(), "move");
    EXPECT_FALSE(mSounds->IsSoundPlaying("tick"));
}

TEST_F(LabyrinthObjectTest, ALockedMazeIgnoresPressesWhollyAndAPressOffTheCellsIsAPlainOne)
{
    std::unique_ptr<TLabyrinthObject> maze = Make();
    maze->Lock();
    // A locked maze returns false. The listener hears no press, and no refusal sound plays.
    EXPECT_FALSE(maze->OnMouseDown(Press(*maze, 0, 1)));
    EXPECT_FALSE(maze->IsBallMoving());
    EXPECT_EQ(mListener.mPresses, 0);
    EXPECT_FALSE(mSounds->IsSoundPlaying("need_tool"));
    maze->Unlock();
    // Inside the object but on no cell (the object is taller than its grid).
    TObjectEvent below;
    below.x = 110;
    below.y = 165;
    below.button = 1;
    EXPECT_TRUE(maze->OnMouseDown(below));
    EXPECT_EQ(mListener.mPresses, 1);
    EXPECT_EQ(mListener.mClicks, 1);
    EXPECT_FALSE(maze->IsBallMoving());
}

TEST_F(LabyrinthObjectTest, WithoutABallMovesAndArrivalStillWork)
{
    // The maze is built without its ball child, so mBall stays null for the whole test.
    std::unique_ptr<TLabyrinthObject> maze = Make(kThreeByFour, false);
    ASSERT_EQ(maze->mBall, nullptr);
    // The path (0, 0) → (0, 2) → (2, 2) → (2, 3) ends on the end cell. Each leg is at most two
    // cells, so 0.25 s finishes it.
    for (const auto& [row, col] : {std::pair{0, 2}, {2, 2}, {2, 3}})
    {
        ASSERT_TRUE(maze->OnMouseDown(Press(*maze, row, col)));
        maze->Update(0.25f);
        EXPECT_FALSE(maze->IsBallMoving());
    }
    EXPECT_TRUE(maze->IsSolved());
    EXPECT_EQ(mListener.mActivated.size(), 1u);
    // Releasing textures and drawing with no ball run with nothing checked beyond their returning.
    maze->ReleaseTextures();
    maze->DrawFullAlpha();
}

TEST_F(LabyrinthObjectTest, DescriptionsWithoutAPlayableMazeLogOnceAndPressLikeAPlainObject)
{
    struct Case
    {
        const char* object;
        const char* inside;
        const char* line;
    };
    const char* const grid = "<rect width='40' height='40'/><map_desc start_i='0' start_j='0' end_i='2' end_j='3'/>";
    // A missing rows attribute reads like a count below 1. 100000 columns pass the 256 limit. A
    // map_desc placed before the rect counts as missing. Start row 3, end column 4 and start
    // column -1 fall outside the 3 x 4 grid.
    const Case cases[] = {
        {"rows='0' cols='4'", grid, "rows or cols below 1"},
        {"rows='3' cols='-2'", grid, "rows or cols below 1"},
        {"cols='4'", grid, "rows or cols below 1"},
        {"rows='3' cols='100000'", grid, "more than 256 rows or cols"},
        {"rows='3' cols='4'", "<map_desc start_i='0' start_j='0' end_i='2' end_j='3'/>", "no \"rect\" element"},
        {"rows='3' cols='4'", "<rect width='40' height='40'/>", "no \"map_desc\" element after \"rect\""},
        {"rows='3' cols='4'",
         "<map_desc start_i='0' start_j='0' end_i='2' end_j='3'/><rect width='40' height='40'/>",
         "no \"map_desc\" element after \"rect\""},
        {"rows='3' cols='4'", "<rect width='40' height='40'/><map_desc start_i='3' start_j='0' end_i='2' end_j='3'/>",
         "start or end cell outside the grid"},
        {"rows='3' cols='4'", "<rect width='40' height='40'/><map_desc start_i='0' start_j='0' end_i='2' end_j='4'/>",
         "start or end cell outside the grid"},
        {"rows='3' cols='4'",
         "<rect width='40' height='40'/><map_desc start_i='0' start_j='-1' end_i='2' end_j='3'/>",
         "start or end cell outside the grid"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.object) + " " + c.inside);
        // The log size is noted first, so only the lines this case adds are compared. The check
        // expects exactly one line naming the object's id.
        const size_t before = Log().size();
        // A fresh listener resets the click count for each case.
        mListener = MazeListener();
        std::unique_ptr<TLabyrinthObject> maze =
            Make(std::string("<object id='bad' x='100' y='50' w='160' h='120' cob='1' ") + c.object + ">" + c.inside +
                 "</object>");
        EXPECT_FALSE(maze->IsPlayable());
        const std::string added = Log().substr(before);
        EXPECT_EQ(added, std::string("labyrinth \"bad\": ") + c.line + ", the maze is not playable\n");
        EXPECT_FALSE(maze->CanMoveTo(0, 1));
        // A press is the plain object's: clicked, no move, no refusal sound.
        mSounds->StopSound("need_tool");
        TObjectEvent press;
        // The point (145, 55) lies within the object's 160 x 120 rectangle from (100, 50), so the
        // press reaches the plain object's handling.
        press.x = 145;
        press.y = 55;
        press.button = 1;
        EXPECT_TRUE(maze->OnMouseDown(press));
        EXPECT_EQ(mListener.mClicks, 1);
        EXPECT_FALSE(maze->IsBallMoving());
        EXPECT_FALSE(mSounds->IsSoundPlaying("need_tool"));
        // Update and OnShow are run on the unplayable maze with no expectation beyond their
        // returning.
        maze->Update(0.1f);
        maze->OnShow();
    }
}

TEST_F(LabyrinthObjectTest, ExtraMapRowsAndNumbersAreIgnoredWithOneLineAndMissingCellsAreFree)
{
    const size_t before = Log().size();
    // Row 0 has six numbers, two of them extra. Row 1 has only "1". The fourth and fifth rows lie
    // past the 3 rows. All this overflow is reported in a single log line.
    std::unique_ptr<TLabyrinthObject> maze =
        Make("<object id='wide' rows='3' cols='4'><rect width='10' height='10'/>"
             "<map_desc start_i='0' start_j='0' end_i='2' end_j='3'>"
             "<map row='0 1 1 1 1 1'/><map row='1'/><map row='0 0 0 0'/><map row='1 1 1 1'/><map row='1 1'/>"
             "</map_desc></object>");
    EXPECT_TRUE(maze->IsPlayable());
    EXPECT_EQ(Log().substr(before), "labyrinth \"wide\": map rows or numbers beyond 3 x 4 ignored\n");
    // Row 1's lone 1 walls only column 0, and its missing numbers are free.
    const char* const walls[] = {"0111", "1000", "0000"};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(maze->IsWall(i, j), walls[i][j] == '1') << i << "," << j;

    // A map shorter than the grid leaves the rest free, silently.
    const size_t quiet = Log().size();
    std::unique_ptr<TLabyrinthObject> sparse =
        Make("<object id='sparse' rows='3' cols='4'><rect width='10' height='10'/>"
             "<map_desc start_i='0' start_j='0' end_i='2' end_j='3'><map row='0 1'/></map_desc></object>");
    EXPECT_TRUE(sparse->IsPlayable());
    // An unchanged log size shows that a short map adds no line.
    EXPECT_EQ(Log().size(), quiet);
    EXPECT_TRUE(sparse->IsWall(0, 1));
    EXPECT_FALSE(sparse->IsWall(0, 2));
    EXPECT_FALSE(sparse->IsWall(2, 3));
}

TEST_F(LabyrinthObjectTest, ReadingAgainDropsTheOldBallAndTheLayoutMayLayCellsOverItsOwn)
{
    std::unique_ptr<TLabyrinthObject> maze = Make();
    ASSERT_NE(maze->mBall, nullptr);
    TXmlDocument document;
    ASSERT_EQ(document.Parse(kThreeByFour), tinyxml2::XML_SUCCESS);
    // Reading the description again empties the children and clears the ball pointer, so no stale
    // pointer to the old ball remains.
    maze->LoadDescription(document.RootElement(), "");
    // The children (the old ball) are gone, and so is the pointer to it.
    EXPECT_EQ(maze->mBall, nullptr);
    EXPECT_TRUE(maze->mChildren.empty());
    // A ball set directly, cells overwritten one by one.
    auto* ball = new MazeCountingBall();
    maze->AddChild(ball);
    // The ball is set directly without a LoadTextures lookup, which OnShow below then uses.
    maze->mBall = ball;
    maze->SetCell(2, 3, TLabyrinthCell{500, 400, 30, 20});
    maze->SetCell(5, 5, TLabyrinthCell{1, 1, 1, 1});
    // A cell's centre is its corner plus half its size: 500 + 30 / 2 = 515 and 400 + 20 / 2 = 410.
    EXPECT_EQ(maze->CellCenterX(2, 3), 515.0f);
    EXPECT_EQ(maze->CellCenterY(2, 3), 410.0f);
    // Corners and sizes near the 32-bit limit: the centre does not overflow.
    maze->SetCell(0, 0, TLabyrinthCell{2147483000, -2147483000, 2147483647, -2147483647});
    // The halves are taken with integer division (2147483647 / 2 = 1073741823) and added in 64
    // bits before the float conversion.
    EXPECT_EQ(maze->CellCenterX(0, 0), float(2147483000LL + 1073741823LL));
    EXPECT_EQ(maze->CellCenterY(0, 0), float(-2147483000LL - 1073741823LL));
    maze->mCurrentRow = 2;
    maze->mCurrentCol = 3;
    // OnShow moves the ball onto the current cell (2, 3), which now uses the overwritten layout.
    maze->OnShow();
    EXPECT_EQ(ball->mStartX, 515.0f);
    EXPECT_EQ(ball->mStartY, 410.0f);
}

TEST(LabyrinthObjectConstruction, StartsEmptyFromInitialisersNotFromZeroedMemory)
{
    // The storage is filled with a non-zero byte before the object is constructed in it, so any
    // field left uninitialised would show that pattern instead of the values checked below.
    alignas(TLabyrinthObject) unsigned char storage[sizeof(TLabyrinthObject)];
    std::fill(std::begin(storage), std::end(storage), static_cast<unsigned char>(0xA5));
    auto* maze = new (storage) TLabyrinthObject();
    EXPECT_TRUE(maze->mCells.empty());
    EXPECT_TRUE(maze->mWalls.empty());
    EXPECT_EQ(maze->mRows, 0);
    EXPECT_EQ(maze->mCols, 0);
    EXPECT_EQ(maze->mCurrentRow, 0);
    EXPECT_EQ(maze->mCurrentCol, 0);
    EXPECT_EQ(maze->mEndRow, 0);
    EXPECT_EQ(maze->mEndCol, 0);
    EXPECT_TRUE(maze->mBallName.empty());
    EXPECT_EQ(maze->mBall, nullptr);
    EXPECT_FALSE(maze->mBallMover.mRunning);
    EXPECT_FALSE(maze->IsPlayable());
    EXPECT_FALSE(maze->CanMoveTo(0, 0));
    TObjectEvent press;
    press.button = 1;
    // Without a description there is no playable maze, so a press is not handled and an update
    // reports nothing.
    EXPECT_FALSE(maze->OnMouseDown(press));
    EXPECT_FALSE(maze->Update(0.1f));
    // The object was built with placement new in a stack buffer, so it is destroyed explicitly and
    // its storage is never freed.
    maze->~TLabyrinthObject();
}

} // namespace
