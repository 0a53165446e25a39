// The board window: attaching the board, its restart on the next level, a
// window without a game, its children standing under a fly window, and the
// board kept across windows.
#include "game/BoardFixture.h"

#include "ui/MyButton.h"
#include "ui/MyImage.h"
#include "ui/SimpleTextImage.h"

namespace {

// A child widget that counts its updates.
class UpdateProbe : public TMyWindow
{
public:
    explicit UpdateProbe(TMyWindowContainer* parent) : TMyWindow(parent) {}
    // Counts each call, then hands on to the base Update so the child still behaves as a normal
    // window and the base's return value is kept.
    bool Update(float dt) override
    {
        ++mUpdates;
        return TMyWindow::Update(dt);
    }
    // Read by the tests to tell whether the parent passed its update down to this child.
    int mUpdates = 0;
};

TEST_F(BoardTest, ShowingTheWindowAttachesTheBoardAndStartsTheCurrentLevel)
{
    // Opening the window starts the level once, so the board is expected to be in its starting
    // state, with the level name window up, right after this call.
    TRoomWindow* window = OpenBoardWindow();
    TBoardMahjong* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(window->mGame, board);
    EXPECT_EQ(board->mListener, window);
    EXPECT_TRUE(board->mStarted);
    EXPECT_EQ(board->mStartCount, 1);
    EXPECT_EQ(window->mId, kBoardWindowId);
    EXPECT_TRUE(window->mAutoDelete);
    EXPECT_EQ(board->GetState(), kBoardStarting);
    EXPECT_NE(TMyWindowManager::Instance()->FindWindowById(kLevelNameWindowId), nullptr);
    // The controls stand under the board window.
    ASSERT_NE(Inside(board).mHintButton, nullptr);
    EXPECT_EQ(Inside(board).mHintButton->mParent, window);
    EXPECT_EQ(Inside(board).mHintButton->mId, kHintButtonId);
    BoardMahjongPeer in = Inside(board);
    // These three buttons are expected shown from the start of a level.
    for (TMyButton* button : {in.mMenuButton, in.mSelectTilesetButton, in.mShowLinesButton})
    {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->mVisible);
    }
    // The skip and wire buttons are expected hidden when a level opens.
    for (TMyButton* button : {in.mSkipSecretButton, in.mSkipMazeButton, in.mShowWireButton})
    {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->mVisible);
    }
    // The group sizes follow the interface's descriptors: six colour, three shape, five error and
    // two tileset images.
    EXPECT_EQ(Inside(board).mColorImages.size(), 6u);
    EXPECT_EQ(Inside(board).mShapeImages.size(), 3u);
    EXPECT_EQ(Inside(board).mErrorImages.size(), 5u);
    EXPECT_EQ(Inside(board).mTilesetImages.size(), 2u);
    // Every image in the four groups is expected hidden until play begins.
    for (auto* group : {&in.mColorImages, &in.mShapeImages, &in.mErrorImages, &in.mTilesetImages})
        for (TMyImage* image : *group)
            EXPECT_FALSE(image->mVisible);
    EXPECT_NE(Inside(board).mGameTypeLabel, nullptr);
    EXPECT_NE(Inside(board).mTimerLabel, nullptr);
    EXPECT_EQ(Inside(board).mLevel, static_cast<TLevelInfoMosaic*>(Stages()[0]->mLevels[0]));

    // The level name leaves by itself; the cells fly in; play begins.
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(kLevelNameWindowId), nullptr);
    EXPECT_EQ(Inside(board).mCellMover, nullptr);
    EXPECT_TRUE(Layout()->mVisible);
    EXPECT_TRUE(TUserInfo::Instance()->CurrentMode().mLevelRunning);
    // As many colour images as colours, the first one selected; one lamp per allowed mistake.
    const size_t colours = Layout()->mColorClues.size();
    for (size_t i = 0; i < Inside(board).mColorImages.size(); ++i)
    {
        EXPECT_EQ(Inside(board).mColorImages[i]->mVisible, i < colours) << i;
        EXPECT_EQ(Inside(board).mColorImages[i]->mChecked, i == 0) << i;
    }
    for (size_t i = 0; i < Inside(board).mErrorImages.size(); ++i)
    {
        // An error lamp is shown only when its index is below GetMaxErrors; with a limit of 3,
        // lamps 0 to 2 of the five are shown and none is checked.
        EXPECT_EQ(Inside(board).mErrorImages[i]->mVisible, int32_t(i) < board->GetMaxErrors()) << i;
        EXPECT_FALSE(Inside(board).mErrorImages[i]->mChecked) << i;
    }
}

TEST_F(BoardTest, ShowingAgainOnlyShowsTheStartedBoard)
{
    TRoomWindow* window = OpenAndPlay();
    TBoardMahjong* board = Board();
    // Attaching a started window again leaves the start count at 1, yet the board returns to its
    // starting state with the level name window up.
    window->Attach();
    EXPECT_EQ(board->mStartCount, 1);
    EXPECT_EQ(board->GetState(), kBoardStarting);
    EXPECT_NE(TMyWindowManager::Instance()->FindWindowById(kLevelNameWindowId), nullptr);
}

TEST_F(BoardTest, NextLevelRaisesTheLevelSavesAndRestarts)
{
    struct Case
    {
        int32_t stage;
        int32_t level;
        int32_t wantStage;
        int32_t wantLevel;
    };
    TRoomWindow* window = OpenAndPlay();
    // In each case the level rises by one and a negative level or stage is first pulled up to 0:
    // (-1,2) gives (0,3), (0,-1) gives (0,0), (1,-1) gives (1,0), and (0,0) gives (0,1).
    for (const Case& c : {Case{-1, 2, 0, 3}, Case{0, -1, 0, 0}, Case{1, -1, 1, 0}, Case{0, 0, 0, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.stage << "," << c.level);
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        progress.mStage = c.stage;
        progress.mLevel = c.level;
        // The save file is removed first, so the check that it exists proves RequestNextLevel
        // wrote it.
        std::filesystem::remove(User("user1"));
        Board()->RequestNextLevel();
        EXPECT_EQ(progress.mStage, c.wantStage);
        EXPECT_EQ(progress.mLevel, c.wantLevel);
        EXPECT_TRUE(std::filesystem::exists(User("user1")));
        EXPECT_EQ(Board()->GetStageIndex(), c.wantStage);
        EXPECT_EQ(Board()->GetLevelIndex(), c.wantLevel);
        EXPECT_EQ(Board()->GetState(), kBoardStarting);
        EXPECT_EQ(window->mGame, Board());
        // Play is reached before the next case, so each case starts from a playing board.
        ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    }
}

TEST_F(BoardTest, WindowWithoutAGameDrawsOnlyItsBackgroundAndHandlesKeys)
{
    // No board is attached to this window, so every call below runs with no game to forward to.
    TRoomWindow window;
    auto* probe = new UpdateProbe(&window);
    // Update returns false and does not pass down to the children.
    EXPECT_FALSE(window.Update(0.016f));
    EXPECT_EQ(probe->mUpdates, 0);
    TMouseEvent event;
    event.mX = 400;
    event.mY = 300;
    event.mButton = 1;
    window.OnMouseDown(event);
    window.OnMouseUp(event);
    window.OnMouseMove(event);
    window.OnMouseDrag(event);
    window.Draw();
    // A key release is still reported as handled.
    EXPECT_TRUE(window.OnKeyUp(TKeyEvent{}));
    window.SetPaused(true);
    // Pausing is refused without a game: mPaused stays false.
    EXPECT_FALSE(window.mPaused);
    EXPECT_EQ(TBoardMahjong::Existing(), nullptr);
}

TEST_F(BoardTest, ChildrenStandWhileAFlyWindowIsOpenButTheBoardRuns)
{
    TRoomWindow* window = OpenBoardWindow();
    auto* probe = new UpdateProbe(window);
    // The level name window is open over the board.
    ASSERT_GT(Board()->mPaused, 0);
    Step();
    Step();
    // Two frames pass while the fly window is open, and the child gets no update in either.
    EXPECT_EQ(probe->mUpdates, 0);
    ASSERT_NE(Inside(Board()).mShadow, nullptr);
    EXPECT_GT(Inside(Board()).mShadow->mAlpha, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    const int before = probe->mUpdates;
    Step();
    // Once play begins, each frame updates the child exactly once.
    EXPECT_EQ(probe->mUpdates, before + 1);
}

TEST_F(BoardTest, ANewWindowReusesTheBoardWithNewControls)
{
    TRoomWindow* first = OpenAndPlay();
    TBoardMahjong* board = Board();
    TMyButton* oldHint = Inside(board).mHintButton;
    ASSERT_NE(oldHint, nullptr);
    // The next screen replaces the window: hiding it stops the board, which
    // takes the window's controls with it.
    TMyWindowManager::Instance()->RemoveWindow(first);
    first->Hide();
    // Hiding stops the board, which empties the window's children and clears the board's own
    // control pointers and image groups.
    EXPECT_TRUE(first->mChildren.empty());
    EXPECT_EQ(Inside(board).mHintButton, nullptr);
    EXPECT_TRUE(Inside(board).mColorImages.empty());
    delete first;
    // Deleting the window clears the board's listener pointer, so the board never points at a
    // freed window.
    EXPECT_EQ(board->mListener, nullptr);
    TRoomWindow* second = OpenBoardWindow();
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(second->mGame, board);
    ASSERT_NE(Inside(board).mHintButton, nullptr);
    EXPECT_EQ(Inside(board).mHintButton->mParent, second);
    EXPECT_EQ(Inside(board).mColorImages.size(), 6u);
    // The same board is started again for the second window, so its start count reaches 2.
    EXPECT_EQ(board->mStartCount, 2);
}

TEST_F(BoardTest, DeletingTheBoardClearsItsHostsPointer)
{
    TRoomWindow* window = OpenAndPlay();
    TBoardMahjong::Destroy();
    // Destroying the board clears the window's mGame.
    EXPECT_EQ(window->mGame, nullptr);
    // The window goes on without a game.
    Step();
    window->Draw();
    // The window still steps and draws with no game, and has no children left.
    EXPECT_TRUE(window->mChildren.empty());
}

} // namespace
