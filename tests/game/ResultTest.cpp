// The level result end to end: stars, score and best record, the statistics
// and the player's file, the wait for the rings, and the answers of the level
// complete window by the stage's result.
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/ResultTestSupport.h"

#include "game/EffectChange3One.h"
#include "game/RoomWindow.h"

namespace {

TEST_F(ResultTest, APaintedPictureWithTwoMistakesAndNoHintEarnsTwoStars)
{
    UseStages(ResultStages());
    PlayLevel(0, 0);
    TUserInfo* user = TUserInfo::Instance();
    const int32_t totalBefore = user->CurrentMode().mTotalScore;
    Click(WrongCell());
    Click(WrongCell());
    ASSERT_EQ(Inside(Board()).mMistakes, 2);
    PaintAll();
    ASSERT_EQ(Inside(Board()).mCompleting, 1);
    TLevelCompleteWindow* window = WaitForResultWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mId, kLevelCompleteWindowId);

    const TLevelSummary& summary = Inside(Board()).mLevelSummary;
    EXPECT_EQ(summary.won, 1);
    EXPECT_EQ(summary.stars, 2);
    EXPECT_EQ(summary.layoutName, "level01");
    EXPECT_EQ(summary.previewType, 1);
    EXPECT_EQ(window->mStarCount, 2);
    EXPECT_EQ(Inside(Board()).mLevelResult.errors, 2);
    EXPECT_EQ(Inside(Board()).mLevelResult.hintsUsed, 0);

    const TLevelProgress* entry = Entry(0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bestStars, 2);
    EXPECT_EQ(entry->bestScore, 100);
    EXPECT_EQ(user->CurrentMode().mTotalScore, totalBefore + 100);

    const TRewardConnector& now = RewardConnector();
    EXPECT_EQ(now.m3StarsCount, mStatistics.m3StarsCount);
    EXPECT_EQ(now.mPercentCompleteCount, mStatistics.mPercentCompleteCount + 1);
    EXPECT_EQ(now.mNotUseHintCount, mStatistics.mNotUseHintCount + 1);
    EXPECT_EQ(now.mNotUseShuffleCount, mStatistics.mNotUseShuffleCount + 1);
    EXPECT_EQ(now.mScoresTotal, user->CurrentMode().mTotalScore);

    const std::string log = NewLogLines();
    EXPECT_NE(log.find("complete gametype= 0  stars=2 layout "), std::string::npos) << log;
    EXPECT_NE(log.find("normal mode  min="), std::string::npos);
    // The board stands under its shadow while the window is open.
    EXPECT_EQ(Board()->GetState(), kBoardComplete);
    EXPECT_NE(Inside(Board()).mShadow, nullptr);
}

TEST_F(ResultTest, BestRecordKeepsItsMaximumAndTheLastTimeIsOverwritten)
{
    UseStages(ResultStages("", "complete,nosuchstar,0error"));
    TLevelProgress* entry = nullptr;
    {
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        progress.mLevels[0] = TLevelProgress{0, 999, 700, 3};
    }
    PlayLevel(0, 0);
    RunFor(2.0f);
    CompleteNow();
    WaitForResultWindow();
    entry = Entry(0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Inside(Board()).mLevelSummary.stars, 2);
    EXPECT_EQ(entry->bestStars, 3);
    EXPECT_EQ(entry->bestScore, 700);
    EXPECT_EQ(entry->lastTime, int32_t(Inside(Board()).mElapsed));
    EXPECT_LT(entry->lastTime, 999);

    // The player's file holds the same: spoil the record and read it back.
    const TLevelProgress saved = *entry;
    *entry = TLevelProgress{};
    ASSERT_TRUE(GetSettings()->LoadCurrentUser());
    entry = Entry(0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->lastTime, saved.lastTime);
    EXPECT_EQ(entry->bestScore, 700);
    EXPECT_EQ(entry->bestStars, 3);

    // A lower best is raised.
    *entry = TLevelProgress{0, 5, 50, 1};
    Answer(1);
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    CompleteNow();
    WaitForResultWindow();
    entry = Entry(0, 0);
    EXPECT_EQ(entry->bestScore, 100);
    EXPECT_EQ(entry->bestStars, 2);
}

TEST_F(ResultTest, GameType21ScoresNothing)
{
    UseStages(ResultStages("laytype=\"21\""));
    TUserInfo* user = TUserInfo::Instance();
    user->CurrentMode().mTotalScore = 40;
    PlayLevel(0, 0);
    ASSERT_EQ(Board()->GetGameType(), 21);
    CompleteNow();
    WaitForResultWindow();
    EXPECT_EQ(user->CurrentMode().mTotalScore, 40);
    EXPECT_EQ(Entry(0, 0)->bestScore, 0);
    EXPECT_EQ(RewardConnector().mScoresTotal, 40);
}

TEST_F(ResultTest, RingsStillRunningHoldTheWindowBack)
{
    UseStages(ResultStages());
    PlayLevel(0, 0);
    CompleteNow();
    auto* ring = new EffectChange3One(400, 300, 0, 0, 2.0f, 0.7f);
    ring->mRepeatCount = -1;
    Inside(Board()).mRingEffects.Add(0.0f, ring);
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardComplete; }));
    RunFor(1.0f);
    EXPECT_EQ(Inside(Board()).mLevelCompleteWindow, nullptr);
    Inside(Board()).mRingEffects.Clear();
    Step();
    EXPECT_NE(Inside(Board()).mLevelCompleteWindow, nullptr);
}

TEST_F(ResultTest, RepeatStartsTheSameLevelAgain)
{
    UseStages(ResultStages());
    PlayLevel(0, 1);
    CompleteNow();
    EXPECT_EQ(Inside(Board()).mStageResult, 1);
    Answer(1);
    EXPECT_EQ(Board()->GetLevelIndex(), 1);
    EXPECT_EQ(Board()->GetState(), kBoardStarting);
    EXPECT_EQ(Inside(Board()).mCompleting, 0);
}

struct NextLevelCase
{
    const char* name;
    int stage;
    int level;
    // Best stars and score of stage 0's three levels before the level ends.
    int stars[3];
    int scores[3];
    int stageResult;
    // The campaign's record after "next level".
    int recordStage;
    int recordLevel;
    // The screen that replaces the board window (0: the board stays).
    int32_t screen;
};

int32_t TopWindowId()
{
    TMyWindow* top = TMyWindowManager::Instance()->GetTopWindow();
    return top ? top->mId : -1;
}

TEST_F(ResultTest, NextLevelFollowsTheStageResult)
{
    const NextLevelCase cases[] = {
        // More levels in the stage: the board window raises the level.
        {"next in stage", 0, 0, {0, 0, 0}, {0, 0, 0}, 1, 0, 1, 0},
        // Stage 0 finished while a level of it lacks a score: back to its
        // first starless level, on the map.
        {"back to first starless", 0, 2, {2, 0, 0}, {100, 0, 0}, 0, 0, 1, kMapWindowId},
        // Stage 0 finished, every level scored: the map on stage 1.
        {"on to stage 1", 0, 2, {2, 0, 1}, {100, 100, 100}, 0, 1, -1, kMapWindowId},
        // The last stage finished: back to the start, on the map.
        {"campaign done", 1, 0, {3, 3, 3}, {100, 100, 100}, 2, 0, -1, kMapWindowId},
    };
    for (const NextLevelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseStages(ResultStages());
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        for (int i = 0; i < 3; ++i)
            progress.mLevels[size_t(i)] = TLevelProgress{0, 0, c.scores[i], c.stars[i]};
        PlayLevel(c.stage, c.level);
        mLogBefore = ReadFile(User("log.txt"));
        CompleteNow();
        EXPECT_EQ(Inside(Board()).mStageResult, c.stageResult);
        TLevelCompleteWindow* window = WaitForResultWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->mNextLevelButton, nullptr);
        EXPECT_EQ(window->mNextLevelButton->mDisabled, c.stageResult == 2);
        Answer(3);
        EXPECT_EQ(progress.mStage, c.recordStage);
        EXPECT_EQ(progress.mLevel, c.recordLevel);
        if (c.screen)
            EXPECT_TRUE(RunUntil([&] { return TopWindowId() == c.screen; }));
        else
            EXPECT_TRUE(RunUntil([&] { return Board()->GetLevelIndex() == c.level + 1; }));
        TBoardMahjong::Destroy();
        TMyWindowManager::Destroy();
    }
}

TEST_F(ResultTest, MainMenuAfterTheLastStageLeavesTheCampaignAtItsStart)
{
    UseStages(ResultStages());
    PlayLevel(1, 0);
    CompleteNow();
    EXPECT_EQ(Inside(Board()).mStageResult, 2);
    Answer(2);
    EXPECT_TRUE(RunUntil([&] { return TopWindowId() == kMainMenuWindowId; }));
    EXPECT_EQ(Board()->GetState(), kBoardIdle);
    // What the player's file says.
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    progress.mStage = 1;
    ASSERT_TRUE(GetSettings()->LoadCurrentUser());
    EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mStage, 0);
    EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mLevel, -1);
}

// A second completion while the caption flies (the skip-maze path) must
// neither move the record again nor change the stage's result: after a
// stage's last level "next level" still leads to the map.
TEST_F(ResultTest, ASecondCompletionChangesNothing)
{
    UseStages(ResultStages());
    PlayLevel(0, 2);
    CompleteNow();
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    ASSERT_EQ(Inside(Board()).mStageResult, 0);
    ASSERT_EQ(progress.mStage, 1);
    ASSERT_EQ(progress.mLevel, -1);
    RunFor(0.3f);
    Board()->OnPictureComplete(Layout());
    EXPECT_EQ(Inside(Board()).mStageResult, 0);
    EXPECT_EQ(progress.mStage, 1);
    EXPECT_EQ(progress.mLevel, -1);
    EXPECT_EQ(Inside(Board()).mMessageEffects.mItems.size(), 1u);
    mLogBefore = ReadFile(User("log.txt"));
    Answer(3);
    EXPECT_TRUE(RunUntil([&] { return TopWindowId() == kMapWindowId; }));
}

// A player's record shorter than the catalogue (an older file): the level
// still ends with its window; only the record of that level is not kept.
TEST_F(ResultTest, ALevelWithoutAProgressEntryStillEnds)
{
    UseStages(ResultStages());
    PlayLevel(0, 2);
    TUserInfo::Instance()->CurrentMode().mLevels.resize(1);
    CompleteNow();
    ASSERT_NE(WaitForResultWindow(), nullptr);
    EXPECT_EQ(Inside(Board()).mLevelSummary.stars, 3);
    EXPECT_NE(NewLogLines().find("has no progress entry"), std::string::npos);
    EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mLevels.size(), 1u);
}

// Once the time has run out the skip-maze button completes nothing.
TEST_F(ResultTest, SkipAfterTheTimeRanOutCompletesNothing)
{
    UseStages(ResultStages());
    PlayLevel(0, 2);
    Inside(Board()).mTimer.mValue = 0.01f;
    ASSERT_TRUE(RunUntil([&] { return Inside(Board()).mTimeOver; }, 2.0f));
    Board()->OnButtonClick(kBoardWindowId, nullptr, kSkipMazeButtonId, nullptr);
    EXPECT_EQ(Inside(Board()).mCompleting, 0);
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    EXPECT_EQ(progress.mStage, 0);
    EXPECT_EQ(progress.mLevel, 2);
    RunFor(4.0f);
    EXPECT_EQ(Inside(Board()).mLevelCompleteWindow, nullptr);
    EXPECT_EQ(Entry(0, 2)->bestScore, 0);
}

} // namespace
