// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver), at half scale: the level name flying in, a level in
// play with its colours, lamps and timer, the mystery-land and labyrinth
// levels in play, and the lose caption.
#include "support/XvfbWindow.h"

#include "game/BoardFixture.h"
#include "ui/MyImage.h"

namespace {

class XvfbBoard : public XvfbWindowTest
{
protected:
    void SetUp() override
    {
        // Opens the window named "board". If that is skipped or fails fatally, mLoaded stays
        // false, so TearDown releases no content that was never loaded.
        TestFolders::SetUp();
        OpenWindow("board");
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadBoardContent();
        mLoaded = true;
    }
    void TearDown() override
    {
        if (mLoaded)
            ReleaseBoardContent();
        XvfbWindowTest::TearDown();
    }

    void Step(float seconds)
    {
        // Fixed 16 ms ticks, rounded to the nearest tick count. For example, Step(0.3f) runs ticks
        // while t < 0.292, which gives 19 ticks, about 0.304 s.
        for (float t = 0.0f; t + 0.008f < seconds; t += 0.016f)
            TMyWindowManager::Instance()->Update(0.016f);
    }
    bool RunUntilPlaying()
    {
        // Allows up to 3000 ticks, about 48 simulated seconds. Returning false lets the caller's
        // ASSERT stop the test.
        for (int i = 0; i < 3000; ++i)
        {
            if (TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying)
                return true;
            TMyWindowManager::Instance()->Update(0.016f);
        }
        return false;
    }
    void Send(int32_t code, int32_t x, int32_t y, int32_t value = 0)
    {
        TInputEvent event;
        event.mCode = code;
        event.mX = x;
        event.mY = y;
        event.mValue = value;
        TMyWindowManager::Instance()->HandleEvent(event);
    }
    void Click(const MosaicItem_t* cell)
    {
        // Aims 20 px inside the cell, then sends move, press, move and release, followed by one
        // tick so the board reacts.
        Send(kInputMove, cell->mX + 20, cell->mY + 20);
        Send(kInputLeftDown, cell->mX + 20, cell->mY + 20, 1);
        Send(kInputMove, cell->mX + 20, cell->mY + 20);
        Send(kInputLeftUp, cell->mX + 20, cell->mY + 20, 1);
        TMyWindowManager::Instance()->Update(0.016f);
    }
    ::testing::AssertionResult ShootBoard(const char* reference)
    {
        return Shoot([] { TMyWindowManager::Instance()->Draw(); }, SDL_Color{0, 0, 0, 255}, reference, 4);
    }
    void Open(int32_t stage, int32_t level)
    {
        // Points the current mode at the stage and level. The room window added next starts that
        // level.
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        progress.mStage = stage;
        progress.mLevel = level;
        TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), false, 0);
    }

    bool mLoaded = false;
};

TEST_F(XvfbBoard, LevelNameFlyingIn)
{
    Open(0, 2);
    Step(0.3f);
    EXPECT_TRUE(ShootBoard("xvfb_board_levelname"));
}

TEST_F(XvfbBoard, MidPlayWithColoursLampsAndTimer)
{
    Open(0, 2);
    ASSERT_TRUE(RunUntilPlaying());
    TBoardMahjong* board = TBoardMahjong::Existing();
    MosaicLayout_t* layout = board->GetLayout();
    // A few right cells of the first colour, one wrong one, the second colour chosen.
    int right = 0;
    // The first six right cells of colour 1 are clicked. The next loop then clicks wrong cells
    // only until the first mistake, so exactly one is made.
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution == 1 && right < 6)
            {
                Click(cell);
                ++right;
            }
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution <= 0 && Inside(board).mMistakes == 0)
                Click(cell);
    // Selects the second colour by pressing its image.
    TMyImage* second = Inside(board).mColorImages[1];
    Send(kInputMove, second->mX + 20, second->mY + 20);
    Send(kInputLeftDown, second->mX + 20, second->mY + 20, 1);
    Send(kInputLeftUp, second->mX + 20, second->mY + 20, 1);
    Step(1.0f);
    // Leaves the pointer over cell (3, 4), so the shot includes a hovered cell.
    const MosaicItem_t* hovered = layout->Cell(3, 4);
    Send(kInputMove, hovered->mX + 20, hovered->mY + 20);
    Step(0.1f);
    EXPECT_EQ(Inside(board).mMistakes, 1);
    EXPECT_TRUE(ShootBoard("xvfb_board_midplay"));
}

TEST_F(XvfbBoard, MysteryLandInPlay)
{
    Open(2, 0);
    ASSERT_TRUE(RunUntilPlaying());
    Step(1.0f);
    EXPECT_TRUE(ShootBoard("xvfb_board_mystery"));
}

TEST_F(XvfbBoard, LabyrinthInPlay)
{
    Open(2, 2);
    ASSERT_TRUE(RunUntilPlaying());
    Step(1.0f);
    EXPECT_TRUE(ShootBoard("xvfb_board_labyrinth"));
}

TEST_F(XvfbBoard, LoseCaption)
{
    // One allowed error means the first wrong click loses. The loop checks the state, so clicking
    // stops once the board has lost.
    TUserInfo::Instance()->mSettings.mMaxErrorsCount = 1;
    Open(0, 0);
    ASSERT_TRUE(RunUntilPlaying());
    TBoardMahjong* board = TBoardMahjong::Existing();
    MosaicLayout_t* layout = board->GetLayout();
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution <= 0 && board->GetState() == kBoardPlaying)
                Click(cell);
    ASSERT_EQ(board->GetState(), kBoardLost);
    Step(0.6f);
    EXPECT_TRUE(ShootBoard("xvfb_board_lose"));
}

} // namespace
