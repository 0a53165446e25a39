// Play and losing: input only while playing, the press swallowed after a
// resume, the countdown and its label, mistakes and their lamps, losing with
// the caption and the box, time over, secrets, and the game menu's answers.
#include "game/BoardFixture.h"
#include "support/Controls.h"

#include "game/EffectGo.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyButton.h"
#include "ui/MyImage.h"
#include "ui/SimpleTextImage.h"
#include "game/HintButton.h"

#include <vector>

namespace {

// Counts every cell in mGrid whose mValue is non-zero; the tests read this as the number of
// painted cells, which is zero on a fresh level.
int CountPainted(const MosaicLayout_t* layout)
{
    int painted = 0;
    for (const auto& row : layout->mGrid)
        for (const MosaicItem_t* cell : row)
            painted += cell->mValue != 0 ? 1 : 0;
    return painted;
}

// Scans rows from the top for the first unpainted cell whose solution matches the current brush
// value, so clicking it is always a correct stroke; returns nullptr once that colour has no
// unpainted cell left.
MosaicItem_t* RightCell(MosaicLayout_t* layout)
{
    const int32_t brush = layout->GetCurrentBrushValue().value;
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution == brush && cell->mValue == 0)
                return cell;
    return nullptr;
}

TEST_F(BoardTest, StrokesReachTheLayoutOnlyWhilePlaying)
{
    OpenBoardWindow();
    // Level name up, cells flying: a click paints nothing.
    MosaicLayout_t* layout = Layout();
    Click(layout->Cell(1, 1));
    EXPECT_EQ(CountPainted(layout), 0);
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    Click(RightCell(layout));
    EXPECT_EQ(CountPainted(layout), 1);
    // Lost: no more strokes.
    Inside(Board()).mState = kBoardLost;
    Click(RightCell(layout));
    EXPECT_EQ(CountPainted(layout), 1);
}

TEST_F(BoardTest, AfterFocusReturnsTheFirstPressAndItsReleaseAreDropped)
{
    TRoomWindow* window = OpenAndPlay();
    MosaicLayout_t* layout = Layout();
    // Pausing the room window raises the board's pause counter, and resuming brings it back to
    // zero, yet the next press is still swallowed.
    window->SetPaused(true);
    EXPECT_GT(Board()->mPaused, 0);
    window->SetPaused(false);
    EXPECT_EQ(Board()->mPaused, 0);
    // The press and release of this first click are dropped, so nothing is painted; only the
    // second click paints.
    Click(RightCell(layout));
    EXPECT_EQ(CountPainted(layout), 0);
    Click(RightCell(layout));
    EXPECT_EQ(CountPainted(layout), 1);
}

TEST_F(BoardTest, TimerLabelShowsMinutesAndSeconds)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    ASSERT_NE(Inside(board).mTimerLabel, nullptr);
    struct Case
    {
        float remaining;
        const char16_t* text;
    };
    // 65.7 seconds reads 1 : 05 because the fraction is dropped, and 9.5 reads 0 : 09; a full hour
    // is expected to read 0 : 00.
    for (const Case& c : {Case{65.7f, u"1 : 05"}, Case{600.0f, u"10 : 00"}, Case{3600.0f, u"0 : 00"},
                          Case{9.5f, u"0 : 09"}, Case{70.0f, u"1 : 10"}})
    {
        // The extra 0.016 is one frame, so after Step the timer should hold c.remaining.
        Inside(board).mTimer.mValue = c.remaining + 0.016f;
        Step();
        EXPECT_EQ(Inside(board).mTimerLabel->mText, c.text) << c.remaining;
    }
}

TEST_F(BoardTest, WithoutTheTimerTheLabelHidesAndTimeNeverRunsOut)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    // The timer is switched off with 0.01 seconds left, which would otherwise run out in the next
    // step.
    TUserInfo::Instance()->mSettings.mUseTimer = false;
    Inside(board).mTimer.mValue = 0.01f;
    Step();
    EXPECT_FALSE(Inside(board).mTimerLabel->mVisible);
    RunFor(1.0f);
    // No caption is queued and the level still runs, so time over never fired.
    EXPECT_TRUE(Inside(board).mMessageEffects.mItems.empty());
    EXPECT_TRUE(TUserInfo::Instance()->CurrentMode().mLevelRunning);
    // Switched on during the level: the label shows on the next update.
    TUserInfo::Instance()->mSettings.mUseTimer = true;
    Step();
    EXPECT_TRUE(Inside(board).mTimerLabel->mVisible);
}

TEST_F(BoardTest, FourthMistakeLosesWithThreeAllowed)
{
    TUserInfo::Instance()->mSettings.mMaxErrorsCount = 3;
    OpenAndPlay();
    TBoardMahjong* board = Board();
    ASSERT_EQ(board->GetMaxErrors(), 3);
    for (int mistake = 1; mistake <= 3; ++mistake)
    {
        Click(WrongCell());
        EXPECT_EQ(Inside(board).mMistakes, mistake);
        EXPECT_EQ(board->GetState(), kBoardPlaying);
        // While playing, exactly the three allowed lamps show, and the first `mistake` of them are
        // lit.
        for (size_t i = 0; i < Inside(board).mErrorImages.size(); ++i)
        {
            EXPECT_EQ(Inside(board).mErrorImages[i]->mVisible, i < 3) << i;
            EXPECT_EQ(Inside(board).mErrorImages[i]->mChecked, int(i) < mistake) << i;
        }
    }
    Click(WrongCell());
    EXPECT_EQ(board->GetState(), kBoardLost);
    EXPECT_FALSE(TUserInfo::Instance()->CurrentMode().mLevelRunning);
    // Max + 1 lamps shown, mistakes + 1 lit.
    for (size_t i = 0; i < Inside(board).mErrorImages.size(); ++i)
    {
        EXPECT_EQ(Inside(board).mErrorImages[i]->mVisible, i < 4) << i;
        // Index 4 is hidden but still checked, so the lit state reaches past the visible lamps.
        EXPECT_EQ(Inside(board).mErrorImages[i]->mChecked, i < 5) << i;
    }
    ASSERT_EQ(Inside(board).mMessageEffects.mItems.size(), 1u);
    auto* caption = static_cast<EffectGo*>(Inside(board).mMessageEffects.mItems[0].mEffect);
    // Kind 4 together with the loselevel picture marks the lose caption; the time-over test below
    // expects kind 2.
    EXPECT_EQ(caption->mKind, 4);
    EXPECT_EQ(caption->mPicture.mImageName, "textures/loc/loselevel");
    // Lost: the board buttons refuse, and later reports change nothing.
    board->OnMistakes(1);
    EXPECT_EQ(Inside(board).mMistakes, 4);
}

TEST_F(BoardTest, TwoWrongCellsInOneStrokeCountTwice)
{
    OpenAndPlay();
    MosaicLayout_t* layout = Layout();
    // Row 4 of the heart is "00100": a stroke over its first two cells.
    Stroke(layout->Cell(4, 0), layout->Cell(4, 1));
    EXPECT_EQ(Inside(Board()).mMistakes, 2);
    // The board and the layout each count both cells.
    EXPECT_EQ(layout->mMistakes, 2);
}

TEST_F(BoardTest, LowerPresetMidLevelLosesAtOnce)
{
    OpenAndPlay();
    Click(WrongCell());
    Click(WrongCell());
    EXPECT_EQ(Board()->GetState(), kBoardPlaying);
    // The expert preset allows one mistake.
    TUserInfo::Instance()->SetDeziroVettings(TDifficultySettingsList::Instance()->GetPreset(2));
    // Two mistakes already exceed the one that the new preset allows, so the change itself ends
    // the level without another click.
    EXPECT_EQ(Board()->GetState(), kBoardLost);
    // The hint recharge also follows the new preset.
    EXPECT_FLOAT_EQ(Inside(Board()).mHintButton->mRechargeTime, 80.0f);
}

TEST_F(BoardTest, LoseBoxFollowsTheCaptionAndItsCloseRestartsTheLevel)
{
    // With one mistake allowed, the second wrong click loses.
    TUserInfo::Instance()->mSettings.mMaxErrorsCount = 1;
    OpenAndPlay();
    Click(WrongCell());
    Click(WrongCell());
    ASSERT_EQ(Board()->GetState(), kBoardLost);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // The caption holds, fades, then the box waits one second more.
    RunFor(2.4f);
    EXPECT_EQ(manager->FindWindowById(kLoseMessageWindowId), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !manager->mOverlays.empty(); }, 5.0f));
    auto* box = static_cast<TMessageBoxOkWindow*>(manager->FindWindowById(kLoseMessageWindowId));
    ASSERT_NE(box->mMessageWidget, nullptr);
    EXPECT_EQ(box->mMessageWidget->mTextKey, "ToManyMistakesMosaic");
    // The open box counts as a pause on the board.
    EXPECT_GT(Board()->mPaused, 0);
    // Clicks on board buttons are refused while the box is up.
    EXPECT_FALSE(Board()->ClickAllowed());
    // The box is closed only after it has finished flying in; result 1 is its OK.
    ASSERT_TRUE(RunUntil([&] { return box->GetFlightState() == kFlyStaying; }, 3.0f));
    box->CloseWithResult(1);
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardStarting; }, 3.0f));
    // The restart is the same level, stage 0 level 0, with mistakes, paint and pauses all cleared.
    EXPECT_EQ(Board()->GetStageIndex(), 0);
    EXPECT_EQ(Board()->GetLevelIndex(), 0);
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    EXPECT_EQ(Inside(Board()).mMistakes, 0);
    EXPECT_EQ(CountPainted(Layout()), 0);
    EXPECT_EQ(Board()->mPaused, 0);
}

TEST_F(BoardTest, TimeOverShowsItsCaptionAndThePictureTakesNoMoreStrokes)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    MosaicLayout_t* layout = Layout();
    Inside(board).mTimer.mValue = 0.01f;
    // Two steps run out the 0.01 seconds. The state stays playing, but the level stops running and
    // a kind-2 caption is queued.
    Step();
    Step();
    EXPECT_EQ(board->GetState(), kBoardPlaying);
    EXPECT_FALSE(TUserInfo::Instance()->CurrentMode().mLevelRunning);
    ASSERT_EQ(Inside(board).mMessageEffects.mItems.size(), 1u);
    EXPECT_EQ(static_cast<EffectGo*>(Inside(board).mMessageEffects.mItems[0].mEffect)->mKind, 2);
    // Until the box the picture could still be finished: it takes nothing now.
    Click(RightCell(layout));
    EXPECT_EQ(CountPainted(layout), 0);
    ASSERT_TRUE(RunUntil([&] { return TMyWindowManager::Instance()->FindWindowById(kLoseMessageWindowId); }, 6.0f));
    auto* box = static_cast<TMessageBoxOkWindow*>(TMyWindowManager::Instance()->FindWindowById(kLoseMessageWindowId));
    EXPECT_EQ(box->mMessageWidget->mTextKey, "timeisovermessageMosaic");
    ASSERT_TRUE(RunUntil([&] { return box->GetFlightState() == kFlyStaying; }, 3.0f));
    box->CloseWithResult(1);
    // Time over keeps the playing state: the restart shows as a new start.
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardStarting; }, 3.0f));
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    Click(RightCell(layout));
    EXPECT_EQ(CountPainted(layout), 1);
}

TEST_F(BoardTest, CountdownStandsExactlyWhileADialogIsOpenOrFocusIsOut)
{
    TRoomWindow* window = OpenAndPlay();
    TBoardMahjong* board = Board();
    // Reports whether one step lowered the remaining time.
    auto run = [&] {
        const float before = Inside(board).mTimer.mValue;
        Step();
        return Inside(board).mTimer.mValue < before;
    };
    EXPECT_TRUE(run());
    // A message box placed as an overlay over the board should stop the countdown.
    auto* box = new TMessageBoxOkWindow(board, "", "MbDemoText", -1);
    TMyWindowManager::Instance()->AddOverlay(box, 0.0f);
    EXPECT_FALSE(run());
    // A focus change under the dialog keeps both.
    window->SetPaused(true);
    window->SetPaused(false);
    EXPECT_FALSE(run());
    // The dialog's pause is still counted after the focus round trip.
    EXPECT_GT(board->mPaused, 0);
    ASSERT_TRUE(RunUntil([&] { return box->GetFlightState() == kFlyStaying; }, 3.0f));
    box->CloseWithResult(1);
    ASSERT_TRUE(RunUntil([&] { return TMyWindowManager::Instance()->mOverlays.empty(); }, 3.0f));
    // Closing the box removes its pause, so the count is back at zero.
    EXPECT_EQ(board->mPaused, 0);
    EXPECT_TRUE(run());
    // Two losses and one gain of focus: running again.
    window->SetPaused(true);
    window->SetPaused(true);
    EXPECT_FALSE(run());
    window->SetPaused(false);
    EXPECT_TRUE(run());
    // A level start keeps an open dialog counted.
    auto* second = new TMessageBoxOkWindow(board, "", "MbDemoText", -1);
    TMyWindowManager::Instance()->AddOverlay(second, 0.0f);
    // Starting a level must not reset the count while the second box is open.
    board->StartLevel(0, 0);
    EXPECT_GE(board->mPaused, 2);
}

TEST_F(BoardTest, SolvedSecretClosesHalfASecondLater)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    // Level 3 is used because it has secrets, which the next assert requires.
    board->StartLevel(0, 3);
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    MosaicLayout_t* layout = Layout();
    ASSERT_FALSE(layout->mSecrets.empty());
    MosaicLayout_t* secret = layout->mSecrets[0];
    // The secret is activated by hand, marked solved, and then reported through OnCellsApplied,
    // which starts its close delay.
    layout->mActiveSecret = secret;
    board->OnActiveLayoutChanged(secret);
    secret->SetSolved();
    board->OnCellsApplied(0);
    // Still open at 0.45 seconds and closed by 0.55 seconds, so the delay lies between the two.
    RunFor(0.45f);
    EXPECT_EQ(layout->mActiveSecret, secret);
    RunFor(0.1f);
    EXPECT_EQ(layout->mActiveSecret, nullptr);
    // A secret may have no opener, so its chain state is checked only when one exists.
    if (secret->mOpener)
    {
        EXPECT_EQ(secret->mOpener->mChainState, 2);
    }
}

TEST_F(BoardTest, GameMenuAnswers)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    MosaicLayout_t* layout = Layout();
    // Continue: the picture fades back in.
    layout->mState = 1;
    board->OnFlyWindowClosed(nullptr, kGameMenuWindowId, 0);
    EXPECT_EQ(layout->mState, 0);
    EXPECT_FLOAT_EQ(layout->mAlpha, 0.0f);
    // Replay: the level on screen, whatever the record says, saved first.
    board->StartLevel(0, 2);
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    // The record points to no level and the player's file is deleted, so result 5 must replay
    // level 2 from the screen and write the file again.
    progress.mStage = 0;
    progress.mLevel = -1;
    std::filesystem::remove(User("user1"));
    board->OnFlyWindowClosed(nullptr, kGameMenuWindowId, 5);
    EXPECT_TRUE(std::filesystem::exists(User("user1")));
    EXPECT_EQ(board->GetState(), kBoardStarting);
    EXPECT_EQ(board->GetLevelIndex(), 2);
    // The main menu, then the map, each replaces the top window.
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    // Result 3 and result 9 each replace the top window; a Step lets the switch happen before the
    // id is read.
    board->OnFlyWindowClosed(nullptr, kGameMenuWindowId, 3);
    Step();
    EXPECT_EQ(TMyWindowManager::Instance()->GetTopWindow()->mId, 5);
    board->OnFlyWindowClosed(nullptr, kGameMenuWindowId, 9);
    Step();
    EXPECT_EQ(TMyWindowManager::Instance()->GetTopWindow()->mId, 6);
}

TEST_F(BoardTest, HintButtonIsOffExactlyWhileThereIsNoRecharge)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    // Zero and negative recharge values disable the button; 1 and 30 enable it.
    for (int recharge : {0, -5, 1, 30})
    {
        TUserInfo::Instance()->mSettings.mHintRecharge = recharge;
        Step();
        EXPECT_EQ(Inside(board).mHintButton->mDisabled, recharge < 1) << recharge;
    }
}

TEST_F(BoardTest, FinishedPictureOnlyStopsTheClocks)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    MosaicLayout_t* layout = Layout();
    // Paint every picture cell row by row.
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution > 0 && cell->mValue == 0)
            {
                // SelectNextColor cycles the brush until it matches the cell's solution.
                while (layout->GetCurrentBrushValue().value != cell->mSolution)
                    board->SelectNextColor(layout, true);
                Click(cell);
            }
    EXPECT_EQ(Inside(board).mCompleting, 1);
    EXPECT_EQ(Inside(board).mTimeStopped, 1);
    EXPECT_FALSE(TUserInfo::Instance()->CurrentMode().mLevelRunning);
    const float elapsed = Inside(board).mElapsed;
    const float remaining = Inside(board).mTimer.mValue;
    // Half a second later neither the elapsed time nor the remaining time has moved.
    RunFor(0.5f);
    EXPECT_EQ(Inside(board).mElapsed, elapsed);
    EXPECT_EQ(Inside(board).mTimer.mValue, remaining);
    // No menu and no skip once the picture is done.
    const int before = Inside(board).mPressesToSkip = 3;
    board->OnButtonClick(kBoardWindowId, nullptr, kSkipMazeButtonId, nullptr);
    EXPECT_EQ(Inside(board).mPressesToSkip, before);
}

} // namespace

namespace {

// Plays a level the way a player does, with pointer events only: each
// colour chosen on its colour image, then every run of that colour in every
// row drawn as one stroke. The last stroke completes the picture.
TEST_F(BoardTest, HarnessPlaysAPictureToItsLastStroke)
{
    // Level 4 is chosen for its larger 15-row picture.
    TUserInfo::Instance()->CurrentMode().mLevel = 4;
    OpenAndPlay();
    TBoardMahjong* board = Board();
    MosaicLayout_t* layout = Layout();
    ASSERT_EQ(layout->mRows, 15);
    const int colours = int(layout->mColorClues.size());
    int strokes = 0;
    for (int colour = 1; colour <= colours; ++colour)
    {
        // Colour images are indexed from 0, while colours are numbered from 1.
        const TMyImage* image = Inside(board).mColorImages[size_t(colour - 1)];
        Send(kInputMove, image->mX + 20, image->mY + 20);
        Send(kInputLeftDown, image->mX + 20, image->mY + 20, 1);
        Send(kInputLeftUp, image->mX + 20, image->mY + 20, 1);
        Step();
        // The click on the colour image must have switched the brush to that colour.
        ASSERT_EQ(layout->GetCurrentBrushValue().value, colour);
        for (int r = 0; r < layout->mRows; ++r)
            for (int c = 0; c < layout->mCols; ++c)
            {
                if (layout->Cell(r, c)->mSolution != colour)
                    continue;
                // Extends `end` over the run of this colour, so one stroke covers the whole run,
                // and `c = end` resumes the scan after it.
                int end = c;
                while (end + 1 < layout->mCols && layout->Cell(r, end + 1)->mSolution == colour)
                    ++end;
                // The picture must not count as complete before the last stroke.
                ASSERT_EQ(Inside(board).mCompleting, 0) << "complete before the last stroke";
                Stroke(layout->Cell(r, c), layout->Cell(r, end));
                ++strokes;
                c = end;
            }
    }
    // Checks that the picture really took many separate strokes.
    EXPECT_GT(strokes, 20);
    EXPECT_EQ(Inside(board).mMistakes, 0);
    EXPECT_EQ(Inside(board).mCompleting, 1);
    EXPECT_EQ(layout->GetCompletePercent(), 100);
    EXPECT_TRUE(Inside(board).mTimer.mStopped);
    // Every colour is marked done.
    for (int i = 0; i < colours; ++i)
        EXPECT_TRUE(Inside(board).mColorImages[size_t(i)]->mSecondDrawn) << i;
}

// The same road to a loss: wrong cells clicked until the caption, its box,
// and the box's button pressed, which starts the level again.
TEST_F(BoardTest, HarnessPlaysALevelToALoss)
{
    TUserInfo::Instance()->CurrentMode().mLevel = 4;
    OpenAndPlay();
    TBoardMahjong* board = Board();
    // One click more than the allowed mistakes loses the level.
    const int allowed = board->GetMaxErrors();
    for (int i = 0; i <= allowed; ++i)
        Click(WrongCell());
    ASSERT_EQ(board->GetState(), kBoardLost);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return !manager->mOverlays.empty(); }, 6.0f));
    // The newest overlay is the lose box.
    auto* box = static_cast<TFlyWindow*>(manager->mOverlays.back());
    ASSERT_TRUE(RunUntil([&] { return box->GetFlightState() == kFlyStaying; }, 3.0f));
    // The box's ok control is pressed at its centre through pointer input instead of
    // CloseWithResult.
    TMyWindow* ok = FindControl(*box, "ok");
    ASSERT_NE(ok, nullptr);
    int32_t bx = 0, by = 0;
    ControlCentre(*ok, bx, by);
    Send(kInputMove, bx, by);
    Send(kInputLeftDown, bx, by, 1);
    Send(kInputLeftUp, bx, by, 1);
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    // The restart keeps level 4, clears the mistakes and leaves no overlay behind.
    EXPECT_EQ(board->GetLevelIndex(), 4);
    EXPECT_EQ(Inside(board).mMistakes, 0);
    EXPECT_TRUE(manager->mOverlays.empty());
}

} // namespace
