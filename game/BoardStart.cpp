// The road from showing the board to the first stroke: the level start, the
// level name window, the cells flying in and the start of play.
#include "game/BoardMahjong.h"

#include "app/Log.h"
#include "app/Settings.h"
#include "game/CellMover.h"
#include "game/EffectBlinkColls.h"
#include "game/LevelNameWindow.h"
#include "game/ScreenHooks.h"
#include "media/SoundManager.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/RewardConnector.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "ui/GameCursors.h"
#include "ui/MyImage.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

namespace {
void HideButton(TMyButton* button)
{
    // A null button is skipped. Hover is cleared together with visibility.
    if (!button)
        return;
    button->mVisible = false;
    button->mHover = false;
}

// The picture frame record of that name placed on the frame drawable; no
// record leaves it as it was.
void ApplyFrame(TBoardFramePicture& picture, const std::string& name)
{
    TFrameInfo* frame = FindFrameInfo(name);
    if (!frame)
        return;
    LoadFrameImages(*frame);
    picture.mFrame.CopyTexture(frame->mFrameImage);
    picture.mFrame.SetPosition(float(frame->mX), float(frame->mY));
    picture.mBack.CopyTexture(frame->mBackImage);
    picture.mBack.SetPosition(float(frame->mXBack), float(frame->mYBack));
    // The back image starts transparent, and OnBoardAppeared raises the main frame's back to alpha
    // 1.
    picture.mBack.mAlpha = 0.0f;
}
} // namespace

std::string TBoardMahjong::GetGameTypeTerm(int32_t gameType)
{
    // Types 1, 10 and 11 share one term. Any other type returns an empty string, which
    // OnBoardAppeared still hands to the label as its key.
    switch (gameType)
    {
    case 1:
    case 10:
    case 11:
        return "GameThreeColor";
    case 5:
        return "GameRome";
    case 6:
        return "GameLabyrinth";
    case 7:
        return "GameMysteryLands";
    case 8:
        return "GameMixColors";
    default:
        return "";
    }
}

void TBoardMahjong::StartLevel(int32_t stageIndex, int32_t levelIndex)
{
    HideButton(mSkipSecretButton);
    HideButton(mSkipMazeButton);
    HideButton(mShowWireButton);
    TGameCursors::Instance()->SetDefaultCursor();
    mState = kBoardStarting;
    StopLevelTimers();

    TUserInfo* user = TUserInfo::Instance();
    const TModeProgress& progress = user->CurrentMode();
    // A -1 index takes the campaign record's stage or level. If the record itself is -1, that
    // becomes 0. For example, StartLevel(-1, -1) with record stage 1 and level -1 starts stage 1,
    // level 0.
    if (stageIndex == -1)
        stageIndex = progress.mStage;
    if (levelIndex == -1)
        levelIndex = progress.mLevel;
    // A campaign record before its first level says -1: that is level 0.
    if (stageIndex == -1)
        stageIndex = 0;
    if (levelIndex == -1)
        levelIndex = 0;
    TStageList& stages = StagesOfMode(user->mMode);
    // An out-of-range index falls back to 0 with a log line. An empty campaign or stage, or a
    // level whose kind is not 3, leaves the board idle instead.
    if (stageIndex < 0 || size_t(stageIndex) >= stages.size())
    {
        LOG("StartLevel: stage %d is not in the campaign; stage 0 starts", stageIndex);
        stageIndex = 0;
    }
    if (stages.empty() || stages[size_t(stageIndex)]->mLevels.empty())
    {
        LOG("StartLevel: the campaign has no level to start");
        mState = kBoardIdle;
        return;
    }
    TStageInfo* stage = stages[size_t(stageIndex)];
    if (levelIndex < 0 || size_t(levelIndex) >= stage->mLevels.size())
    {
        LOG("StartLevel: level %d is not in stage %d; level 0 starts", levelIndex, stageIndex);
        levelIndex = 0;
    }
    TLevelInfo* info = stage->mLevels[size_t(levelIndex)];
    if (info->mKind != 3)
    {
        LOG("StartLevel: level %d of stage %d is not a picture", levelIndex, stageIndex);
        mState = kBoardIdle;
        return;
    }
    mStageIndex = stageIndex;
    mLevelIndex = levelIndex;
    mStage = stage;
    mLevel = static_cast<TLevelInfoMosaic*>(info);

    // The level's own frame wins over the stage's. The secret frame uses mFramePocket and falls
    // back to the stage frame.
    ApplyFrame(mFramePicture, mLevel->mFrame.empty() ? mStage->mFrame : mLevel->mFrame);
    // A level without secrets never shows the secret frame.
    if (mLevel->mSecrets.empty())
    {
        mSecretFramePicture.mFrame.ReleaseTexture();
        mSecretFramePicture.mBack.ReleaseTexture();
    }
    else
        ApplyFrame(mSecretFramePicture, mLevel->mFramePocket.empty() ? mStage->mFrame : mLevel->mFramePocket);
    // The board holds the frames it shows; the other levels' frames are read
    // when a level needs them.
    ReleaseFrameImages();

    if (TSoundManager* sounds = TSoundManager::Existing())
    {
        auto it = sounds->mSoundLists.find(mStage->mSoundList);
        if (it != sounds->mSoundLists.end() && it->second)
            it->second->LoadStreams();
    }

    mGameType = mLevel->mLayType;
    MosaicLayout_t* layout = GetLayout();
    layout->mState = 2;
    layout->mAlpha = 1.0f;
    layout->Clear();
    // A start position of zero means the default 312, 155.
    layout->mStartX = mLevel->mStartX == 0 ? 312 : mLevel->mStartX;
    layout->mStartY = mLevel->mStartY == 0 ? 155 : mLevel->mStartY;
    layout->mSolved = false;
    layout->mLayoutSolved = false;
    mBombHit = false;
    layout->SetVisible(false);

    UnloadCurrentTileset();
    SetCurrentTileset(mLevel->mTileset);
    layout->mTileVariant = user->mTileVariant;
    if (!layout->Load(mLevel->mFilename, mLevel, mLevel->mTileset, &FindLayoutInfo(mLevel->mInfo), false))
    {
        // Played as it stands the level would be an empty picture, solved
        // at once and stored as won.
        LOG("StartLevel: the layout \"%s\" of level %d of stage %d cannot be read; back to the map",
            mLevel->mFilename.c_str(), mLevelIndex, mStageIndex);
        AbandonLevelStart();
        return;
    }
    layout->SetVisible(false);
    layout->SetEnabled(true);
    // Blinking is allowed only for game types 0, 1 and 5.
    mBlinkAllowed = mGameType == 0 || mGameType == 1 || mGameType == 5;

    // A back index of -1 uses the level's own index.
    if (const TBackInfo* back = PickBackInfo(mLevel->mBackIdx == -1 ? mLevelIndex : mLevel->mBackIdx))
    {
        mCrossFader.ShowPictures(back->mBack, back->mHero);
    }

    mMessageEffects.Clear();
    mRingEffects.Clear();
    mHintEffects.Clear();
    DeleteCellMover();

    // The result is seeded before the name window, which is handed it together with the time limit
    // worked out from the item count under the current rules.
    mLevelResult.errors = layout->mMistakes;
    mLevelResult.hintsUsed = mHintsUsed;
    mLevelResult.timeLimit = LevelTimeLimit(layout->mItemCount, Rules(), mGameType);

    auto* nameWindow = new TLevelNameWindow(this);
    nameWindow->SetLevelInfo(mStageIndex + 1, mLevelIndex + 1, GetGameTypeTerm(mGameType), mLevel, mLevelResult);
    TMyWindowManager::Instance()->AddWindow(nameWindow, false, 0);

    ShowFirst(mErrorImages, 0);
    CheckFirst(mErrorImages, 0);
    if (mTimerLabel)
    {
        mTimerLabel->SetTextKey("");
        mTimerText.fill(0);
    }

    mCompleting = 0;
    mElapsed = 0.0f;
    mTimeStopped = 0;
    mTimeOver = false;
    mLevelCompleteWindow = nullptr;
    mNoShuffle = 1;
    mNoHint = 1;
    mComboCount = 0;
    mHintsUsed = 0;
    DeleteBonusTimeEffect();
    mChangeColorIndex = 1;
    ShowFirst(mColorImages, 0);
    // The shape and change-colour pictures wait for the level's layout too.
    for (TMyImage* image : {mShapeImage, mChangeColorImage, mChangeColorBack, mChangeColorHint})
        if (image)
        {
            image->mVisible = false;
            image->mHover = false;
        }

    delete mBlinkEffect;
    mBlinkEffect = nullptr;
    // The blink timer restarts at 2.0 with the board as its listener, so its end reaches
    // OnIncValueFinished.
    mBlinkTimer.StartUnit(2.0f);
    mBlinkTimer.mListener = this;

    // The tileset button is enabled only for game types 0, 1, 5 and 14, the same kinds for which
    // TipsOnCellsApplied offers the tileset tip.
    if (mSelectTilesetButton)
        mSelectTilesetButton->mDisabled =
            !(mGameType == 0 || mGameType == 1 || mGameType == 5 || mGameType == 14);
    mTilesetPanel.Close(true);
    if (mShowLinesButton)
        mShowLinesButton->mChecked = Rules().mShowHVNumbers;
    ApplyPauseState();
}

void TBoardMahjong::StopLevelTimers()
{
    // Both pending timers are set to 0. Any tip lock is lifted, so the new level's layout takes
    // strokes again.
    mTutorialTimer.SetValue(0.0f);
    mSecretDelay.SetValue(0.0f);
    UnlockTipLayout();
}

void TBoardMahjong::AbandonLevelStart()
{
    mState = kBoardIdle;
    ApplyPauseState();
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // The map opens only while the board window is in the manager; otherwise the board just goes
    // idle.
    if (!manager->FindWindowById(kBoardWindowId))
        return;
    if (TMyWindow* map = CreateMapScreen())
        manager->AddWindow(map, true, 1);
}

// The level name window's close leads here. The level score and mistakes are reset, and a new cell
// mover is created over the layout, which is passed the board.
void TBoardMahjong::EnterAppear()
{
    MosaicLayout_t* layout = GetLayout();
    layout->SetListener(this);
    layout->ResetSelection();
    TUserInfo::Instance()->CurrentMode().mLevelScore = 0;
    mMistakes = 0;
    layout->mState = 2;
    layout->mAlpha = 1.0f;
    DeleteCellMover();
    if (!mCellMover)
        mCellMover = new TCellMover(layout, this);
}

void TBoardMahjong::OnMosaicAppeared()
{
    OnBoardAppeared();
}

// The cell mover is deleted on arrival. A layout that is already solved completes at once, and the
// countdown starts at the level's time limit, running backwards.
void TBoardMahjong::OnBoardAppeared()
{
    DeleteCellMover();
    if (mGameTypeLabel)
        mGameTypeLabel->SetTextKey(GetGameTypeTerm(mGameType));
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    progress.mLevelRunning = true;
    progress.mCampaignStarted = true;
    mState = kBoardPlaying;
    MosaicLayout_t* layout = GetLayout();
    layout->SetVisible(true);
    layout->ResetPlayState();
    RewardConnector().mRemovePairs10Count = 0;
    if (mCompleting == 0 && layout->CheckSolved())
    {
        mTimeStopped = 1;
        OnPictureComplete(layout);
    }
    SaveProgress();
    mTimer.mValue = LevelTimeLimit(layout->mItemCount, Rules(), mGameType);
    mTimer.mBackwards = true;
    ApplyPauseState();
    mComboCount = 0;
    DeleteBonusTimeEffect();

    RefreshLayoutControls(layout);
    CheckFirst(mColorImages, 1);
    ShowFirst(mErrorImages, GetMaxErrors());
    CheckFirst(mErrorImages, 0);
    mFramePicture.mBack.mAlpha = 1.0f;
    mCrossFader.RequestSwitchIfBothLoaded();
    ShowFirstPlayHelp();
    // Stage 0, level 4 starts with change-colour index 2; every other level starts with 1.
    SetChangeColorIndex(mStageIndex == 0 && mLevelIndex == 4 ? 2 : 1);
}
