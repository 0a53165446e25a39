// The end of a won level: the completion, the level result with its stars,
// score, best record and rewards, and the answers of the level complete
// window.
#include "game/BoardMahjong.h"

#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/Settings.h"
#include "common/ClampToInt.h"
#include "game/EffectBonusTime.h"
#include "game/EffectGo.h"
#include "game/LevelCompleteWindow.h"
#include "game/Rewards.h"
#include "game/ScreenHooks.h"
#include "media/PlaySound.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/RewardConnector.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/Shadow.h"
#include "ui/SimpleTextImage.h"
#include "ui/TipWindow.h"

#include <algorithm>
#include <filesystem>

namespace {
// The level's file name without folder and extension.
std::string LayoutStem(const std::string& fileName)
{
    // For example, "levels/a/pic01.xml" gives "pic01".
    return std::filesystem::path(fileName).stem().string();
}
} // namespace

void TBoardMahjong::OnPictureComplete(MosaicLayout_t* layout)
{
    // A second completion (the skip-maze button while the caption flies)
    // must not move the campaign's record on again, and a level that was
    // lost (by mistakes, a bomb or the time) is not won by the same action.
    if (mCompleting || mTimeOver || mState == kBoardLost)
        return;
    // The stage result is taken before anything else changes and kept for the complete window.
    // Value 2 disables its next level button, and on close 1 leads to the next level while 0 and 2
    // lead to the map.
    mStageResult = TUserInfo::Instance()->AdvanceStageIfDone();
    // mCompleting stays set until StartLevel clears it, which blocks further completions.
    mCompleting = 1;
    mTimeStopped = 1;
    SetLevelRunning(false);
    ApplyPauseState();
    SaveProgress();
    FlyCaption("textures/loc/levelcompletetext", kCaptionComplete);
    if (layout)
    {
        layout->mState = 2;
        layout->mAlpha = 1.0f;
        layout->mSolved = true;
    }
    if (mLevel && !mLevel->mSound.empty())
        PlaySoundByName(mLevel->mSound.c_str());
    mHintEffects.Clear();
    mComboCount = 0;
    LOG("picture complete in %.1f s", double(mElapsed));
}

// Fills the result and the summary from this run's mistakes, hints and elapsed time, counts the
// stars for the user's difficulty, updates the progress entry and the statistics, saves, and opens
// the level complete window.
void TBoardMahjong::LevelResultStep()
{
    DeleteBonusTimeEffect();
    MosaicLayout_t* layout = GetLayout();
    TUserInfo* user = TUserInfo::Instance();
    TModeProgress& progress = user->CurrentMode();
    TRewardConnector& statistics = RewardConnector();

    mLevelResult.errors = mMistakes;
    mLevelResult.hintsUsed = mHintsUsed;
    mLevelResult.timeUsed = mElapsed;
    mLevelSummary.won = 1;
    mLevelSummary.previewType = mLevel ? mLevel->mPreviewType : 1;
    mLevelSummary.stars = mLevel ? TDeziroVtar::CountStars(mLevel->GetStarGroup(user->mDifficulty), mLevelResult) : 0;
    // The score is capped at 99999 and raised to at least 100, except in game type 21, which
    // always scores 0. So 40 becomes 100 and 120000 becomes 99999.
    int32_t score = std::min(progress.mLevelScore, 99999);
    if (mGameType == 21)
        score = 0;
    else
        score = std::max(score, 100);
    mLevelSummary.layoutName = mLevel ? LayoutStem(mLevel->mFilename) : std::string();

    TLevelProgress* entry = progress.GetLevel(GetLevelIndexInMode(mStageIndex, mLevelIndex, user->mMode));
    const int32_t stars = mLevelSummary.stars;
    if (entry)
    {
        // These counters compare against the best stars before they are raised below, so a level
        // counts once for its first stars and once for its first three stars.
        if (entry->bestStars == 0 && stars > 0)
            ++statistics.mPercentCompleteCount;
        if (stars == 3 && entry->bestStars != 3)
            ++statistics.m3StarsCount;
    }
    user->AddScore(score);
    if (mNoHint)
        ++statistics.mNotUseHintCount;
    if (mNoShuffle)
        ++statistics.mNotUseShuffleCount;
    statistics.mScoresTotal = progress.mTotalScore;
    if (entry)
    {
        // The time is always the latest run's, while score and stars keep the best: a 2-star
        // replay of a 3-star level stays at 3.
        entry->lastTime = ClampToInt32(mElapsed);
        entry->bestScore = std::max(entry->bestScore, score);
        entry->bestStars = std::max(entry->bestStars, stars);
    }
    else
        LOG("level result: stage %d level %d has no progress entry", mStageIndex, mLevelIndex);
    std::vector<TReward*> earned;
    CheckRewards(statistics, earned);

    // The preset 1 and 2 limits are computed only for the log line below.
    auto presetLimit = [&](int preset) {
        return ClampToInt32(
            LevelTimeLimit(layout->mItemCount, TDifficultySettingsList::Instance()->GetPreset(preset), mGameType));
    };
    const int32_t t = ClampToInt32(mElapsed);
    const int32_t normal = presetLimit(1);
    const int32_t expert = presetLimit(2);
    LOG("complete gametype=%2d  stars=%d layout %20s time min=%2d sec=%2d    normal mode  min=%2d sec=%2d   expert "
        "mode  min=%2d sec=%2d",
        mGameType, stars, layout->mDisplayName.c_str(), t / 60 % 60, t % 60, normal / 60 % 60, normal % 60,
        expert / 60 % 60, expert % 60);
    SaveProgress();
    CloseTutorial();

    ShowShadow();
    if (mGameTypeLabel)
        mGameTypeLabel->ClearTextKey();
    if (mTimerLabel)
    {
        mTimerLabel->ClearTextKey();
        mTimerText.fill(0);
    }
    auto* window = new TLevelCompleteWindow(mLevelSummary, mLevel, this);
    if (mStageResult == 2)
        window->DisableNextLevel();
    mLevelCompleteWindow = window;
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
}

void TBoardMahjong::OnLevelCompleteClosed(int32_t result)
{
    // Answer 1 saves and replays the level, and 2 goes to the main menu, saving only when the
    // stage result is 2. Answer 3 follows the stage result kept by OnPictureComplete.
    mLevelCompleteWindow = nullptr;
    mState = kBoardIdle;
    auto hideShadow = [&] {
        if (mShadow)
            mShadow->Hide();
    };
    auto openMap = [&] {
        if (TMyWindow* map = CreateMapScreen())
            TMyWindowManager::Instance()->AddWindow(map, true, 1);
    };
    switch (result)
    {
    case 1:
        SaveProgress();
        StartLevel(mStageIndex, mLevelIndex);
        break;
    case 2:
        if (mStageResult == 2)
            SaveProgress();
        hideShadow();
        if (TMyWindow* menu = CreateMainMenuScreen())
            TMyWindowManager::Instance()->AddWindow(menu, true, 1);
        break;
    case 3:
        if (mStageResult == 1)
        {
            hideShadow();
            RequestNextLevel();
        }
        else if (mStageResult == 0)
        {
            hideShadow();
            TUserInfo* user = TUserInfo::Instance();
            TModeProgress& progress = user->CurrentMode();
            // The first stage must be finished with stars before the second
            // opens: back to its first starless level.
            if (progress.mStage == 1 && !progress.IsFirstStageComplete(user->mMode))
            {
                progress.mStage = 0;
                progress.mLevel = 0;
                // Suppose levels 0 and 1 have stars and level 2 has none: the record then points
                // at level 2. If no level is starless, it stays at level 0.
                const int levels = CountStageLevels(StagesOfMode(user->mMode), 0);
                for (int level = 0; level < levels; ++level)
                {
                    const TLevelProgress* entry = progress.GetLevel(GetLevelIndexInMode(0, level, user->mMode));
                    if (entry && entry->bestStars == 0)
                    {
                        progress.mLevel = level;
                        break;
                    }
                }
            }
            SaveProgress();
            openMap();
        }
        else if (mStageResult == 2)
        {
            SaveProgress();
            hideShadow();
            openMap();
        }
        break;
    default:
        break;
    }
}
