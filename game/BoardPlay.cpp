// Play and losing: the play step with its clock and countdown, the layout's
// reports, losing with its caption and box, and the game menu's answers.
#include "game/BoardMahjong.h"

#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/Settings.h"
#include "common/ClampToInt.h"
#include "game/EffectBlinkColls.h"
#include "game/EffectGo.h"
#include "game/EffectOneBomb.h"
#include "game/HintButton.h"
#include "game/LevelNameWindow.h"
#include "game/ScreenHooks.h"
#include "media/PlaySound.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/UserInfo.h"
#include "ui/GameCursors.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyImage.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/TipWindow.h"

#include <cstdio>
#include <cstring>

namespace {
// Every mistake of the level: the picture's and its secrets'.
int32_t LevelMistakes(const MosaicLayout_t* layout)
{
    // Each secret layout keeps its own mistake count, so the total adds them to the picture's own
    // count; a level without secrets returns the picture's count alone.
    int32_t total = layout->mMistakes;
    for (const MosaicLayout_t* secret : layout->mSecrets)
        total += secret->mMistakes;
    return total;
}
} // namespace

// The existing tutorial is closed with result 0 only when it is the window the manager holds under
// the tutorial id. CloseTutorialWindow runs in every case.
void TBoardMahjong::CloseTutorial()
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
        tutorial && manager->FindWindowById(kTutorialWindowId) == tutorial)
        tutorial->CloseWithResult(0);
    CloseTutorialWindow();
}

void TBoardMahjong::SaveProgress()
{
    if (TSettings* settings = GetSettings())
        settings->SaveProgress();
}

// The caption is centred on the current display mode, so 1024 by 768 puts it at 512, 384. The
// board is passed to the effect, and kind comes back as mKind in OnEffectGoFinished and
// OnEffectGoHoldEnd to choose what follows.
void TBoardMahjong::FlyCaption(const char* image, int32_t kind)
{
    mMessageEffects.Add(0.0f, new EffectGo(image, GetCurrentModeWidth() / 2, GetCurrentModeHeight() / 2, 0.5f, this,
                                           kind, 1.5f));
}

// The level's own limit wins only when it is at least 1. A level limit of 0, or no level at all,
// falls back to the rules: mMaxErrors 0 with a rules count of 3 gives 3.
int32_t TBoardMahjong::GetMaxErrors() const
{
    if (mLevel && mLevel->mMaxErrors >= 1)
        return mLevel->mMaxErrors;
    return Rules().mMaxErrorsCount;
}

void TBoardMahjong::UpdateTimerLabel()
{
    // Minutes wrap at 60, so 3725 s shows 2 : 05. A negative value, such as -5, gives minutes 0
    // and seconds -5, and the clamps below show that as 0 : 00.
    const int32_t v = ClampToInt32(mTimer.mValue);
    int32_t minutes = (v / 60) % 60;
    int32_t seconds = v % 60;
    if (minutes < 0)
        minutes = 0;
    if (seconds < 0)
        seconds = 0;
    std::array<char, 24> text{};
    // The leading zero comes from the format, not the value: 67 s gives minutes 1 and seconds 7,
    // shown as 1 : 07.
    std::snprintf(text.data(), text.size(), seconds > 9 ? "%d : %d" : "%d : 0%d", minutes, seconds);
    // The label is set only when the shown time changes: no work, no
    // allocation, on the other frames.
    if (std::strcmp(text.data(), mTimerText.data()) == 0)
        return;
    mTimerText = text;
    mTimerLabel->SetText(text.data());
}

// Runs each frame. The layout advances first, then elapsed time grows by mTimeSpeed times dt
// unless completion has stopped it, then the countdown is checked, and only after that is it
// updated.
void TBoardMahjong::PlayStep(float dt)
{
    MosaicLayout_t* layout = GetLayout();
    layout->Update(dt);
    if (!mTimeStopped)
        mElapsed += mTimeSpeed * dt;
    const TBaseDeziroVettings& rules = Rules();
    // The timeout needs a running level, the timer rule on and a timer that is not stopped. It
    // sees the value left by the previous frame's mTimer.Update.
    if (LevelRunning() && rules.mUseTimer && !mTimer.mStopped && mTimer.mValue <= 0.0f)
    {
        DeleteBonusTimeEffect();
        // The remainder is held at zero so the label never counts below it. The check cannot fire
        // again because the level no longer runs.
        mTimer.mValue = 0.0f;
        TGameCursors::Instance()->SetDefaultCursor();
        SetLevelRunning(false);
        // OnPictureComplete returns early while mTimeOver is set, so a late completion cannot turn
        // this loss into a win.
        mTimeOver = true;
        ApplyPauseState();
        // When this caption ends, OnEffectGoFinished opens the time-over message box.
        FlyCaption("textures/loc/timeisover", kCaptionTimeOver);
        PlaySoundByName("timeup");
        if (mHintButton)
            mHintButton->FinishRegeneration();
    }
    if (mTimerLabel)
    {
        // The label follows the timer rule every frame, so switching the rule in mid level shows
        // or hides it. Hover is reset whenever its visibility changes.
        if (mTimerLabel->mVisible != rules.mUseTimer)
        {
            mTimerLabel->mVisible = rules.mUseTimer;
            mTimerLabel->mHover = false;
        }
        if (rules.mUseTimer)
        {
            mTimer.Update(dt);
            UpdateTimerLabel();
        }
    }
    // These timers end through OnIncValueFinished, which tells them apart by their address.
    mTutorialTimer.Update(dt);
    mSecretDelay.Update(dt);
    mBlinkTimer.Update(dt);
    // The board owns the blink effect. It is deleted once its Update returns true, and the pointer
    // is cleared so the next frame skips it.
    if (mBlinkEffect && mBlinkEffect->Update(dt))
    {
        delete mBlinkEffect;
        mBlinkEffect = nullptr;
    }
}

void TBoardMahjong::OnCellTouched(MosaicItem_t*)
{
    PlaySoundByName("mosaiccellover");
}

// Only the third level of the first stage (indices 0 and 2) asks for the chain tip, and only for a
// cell whose chain state is 1.
void TBoardMahjong::OnCellOpened(MosaicItem_t* cell)
{
    if (cell && cell->mChainState == 1 && mStageIndex == 0 && mLevelIndex == 2)
        RequestTip("TipChainCell");
}

// Effects are centred on the cell, its x plus half its width. Game type 4 with a bomb cell sets
// mBombHit, which OnMistakes reads as the loss. Game type 8 shows a mistake mark, and every other
// kind shows nothing here.
void TBoardMahjong::OnCellMistake(MosaicItem_t* cell)
{
    if (!cell)
        return;
    const float x = float(cell->mX + cell->mWidth / 2);
    const float y = float(cell->mY + cell->mHeight / 2);
    if (mGameType == 4 && cell->mBomb)
    {
        mBombHit = true;
        mMessageEffects.Add(0.0f, new EffectOneBomb(x, y, 1.0f, 0.5f, 1.0f, nullptr, "textures/bomb"));
    }
    else if (mGameType == 8)
        mMessageEffects.Add(0.0f, new EffectOneBomb(x, y, 1.0f, 1.0f, 1.5f, nullptr, "textures/items/mistake"));
}

// A count of 0, as sent by OnDeziroVettingsChanged, recounts and checks the loss again without
// playing a sound.
void TBoardMahjong::OnMistakes(int count)
{
    if (!LevelRunning())
        return;
    if (count > 0)
        PlaySoundByName(mGameType == 4 && mBombHit ? "bomb" : "wrongmosaic");
    // One count for the lamps, the loss and the stars: the picture's and its
    // secrets' mistakes together.
    mMistakes = LevelMistakes(GetLayout());
    CheckFirst(mErrorImages, mMistakes);
    // Type 4 is lost only by a bomb, whatever the count. Other kinds are lost once the count
    // passes the limit: with a limit of 3, the fourth mistake loses.
    const bool lost = mGameType == 4 ? mBombHit : mMistakes > GetMaxErrors();
    if (!lost)
        return;
    // An open lose box means this loss was already handled, so a second report changes nothing.
    if (TMyWindowManager::Instance()->FindWindowById(kLoseMessageWindowId))
        return;
    if (mGameType != 4)
    {
        ShowFirst(mErrorImages, GetMaxErrors() + 1);
        CheckFirst(mErrorImages, mMistakes + 1);
    }
    // The lost state keeps OnPictureComplete from winning the level later. The caption kind
    // selects the message the box shows when the caption ends.
    mState = kBoardLost;
    SetLevelRunning(false);
    FlyCaption("textures/loc/loselevel", mGameType == 4 ? kCaptionBomb : kCaptionMistakes);
    PlaySoundByName("loselevel");
    if (mHintButton)
        mHintButton->FinishRegeneration();
}

// A secret that has just been solved delays the progress check. The count is kept, and the end of
// mSecretDelay, seen in OnIncValueFinished, calls CheckProgress with it. Otherwise progress is
// checked at once.
void TBoardMahjong::OnCellsApplied(int count)
{
    TipsOnCellsApplied();
    MosaicLayout_t* active = GetActiveLayout();
    if (mCompleting == 0 && active->mIsSecret && active->CheckSolved())
    {
        mSecretDelayCount = count;
        mSecretDelay.StartUnit(0.5f);
        return;
    }
    TipsAfterSecretCheck();
    CheckProgress(count);
}

void TBoardMahjong::CheckProgress(int32_t count)
{
    MosaicLayout_t* layout = GetLayout();
    MosaicLayout_t* p = GetActiveLayout();
    if (mCompleting == 0)
    {
        // A solved secret is closed first and the main picture becomes the active layout, so the
        // same pass can also find the whole picture solved. The cell that opened the secret gets
        // chain state 2.
        if (p->mIsSecret && p->CheckSolved())
        {
            PlaySoundByName("puzzledone");
            OnSecretClosed(p);
            if (p->mOpener)
                p->mOpener->mChainState = 2;
            layout->mActiveSecret = nullptr;
            OnActiveLayoutChanged(layout);
            p = layout;
        }
        if (mCompleting == 0 && p->CheckSolved())
        {
            // This is set before the call because OnPictureComplete may return early, and elapsed
            // time must stop either way.
            mTimeStopped = 1;
            OnPictureComplete(p);
        }
    }
    // Brush values are 1-based indices into the colour clues, so brush 2 reads mColorClues[1]. An
    // out-of-range brush or a solved layout keeps the current colour; a complete clue moves to the
    // next one.
    const int32_t brush = p->GetCurrentBrushValue().value;
    if (!p->mLayoutSolved && brush >= 1 && brush <= int32_t(p->mColorClues.size()) &&
        p->mColorClues[size_t(brush - 1)]->IsComplete())
        SelectNextColor(p, true);
    UpdateColorDoneMarks(p);
    UpdateShapeMarks();
    BonusTimeStep(count);
}

void TBoardMahjong::OnLayoutSolved(MosaicLayout_t*)
{
    // Only maze games (type 6) show the skip-maze button, and only their third level asks for the
    // maze tip.
    if (mGameType == 6 && mSkipMazeButton)
        mSkipMazeButton->mVisible = true;
    if (mGameType == 6 && mLevelIndex == 2)
        RequestTip("TipLabirythmMode");
}

void TBoardMahjong::OnActiveLayoutChanged(MosaicLayout_t* layout)
{
    if (!layout)
        return;
    RefreshLayoutControls(layout);
    SelectNextColor(layout, false);
    UpdateColorDoneMarks(layout);
    // The change counter lives on the user record, not the board. The skip-secret button appears
    // for a secret only once that counter is above 1.
    TUserInfo* user = TUserInfo::Instance();
    ++user->mLayoutChanges;
    if (mSkipSecretButton && layout->mIsSecret && user->mLayoutChanges > 1)
        mSkipSecretButton->mVisible = true;
    TipsOnActiveLayoutChanged();
}

void TBoardMahjong::OnSecretClosed(MosaicLayout_t*)
{
    // CheckProgress calls this before clearing the active secret, so the controls are refreshed
    // for the main picture and the skip button is hidden.
    RefreshLayoutControls(GetLayout());
    if (mSkipSecretButton)
    {
        mSkipSecretButton->mVisible = false;
        mSkipSecretButton->mHover = false;
    }
    TipsOnSecretClosed();
}

void TBoardMahjong::OnEffectGoFinished(EffectGo* effect)
{
    if (!effect)
        return;
    const char* key = nullptr;
    // The completion caption hides the picture and sets the complete state, with no box. Each lose
    // caption opens an OK box under kLoseMessageWindowId with its own message key, and closing
    // that box restarts the level. Any other kind does nothing.
    switch (effect->mKind)
    {
    case kCaptionComplete:
        GetLayout()->SetVisible(false);
        mState = kBoardComplete;
        return;
    case kCaptionTimeOver:
        key = "timeisovermessageMosaic";
        break;
    case kCaptionBomb:
        key = "BombMessageMosaic";
        break;
    case kCaptionMistakes:
        key = "ToManyMistakesMosaic";
        break;
    default:
        return;
    }
    auto* box = new TMessageBoxOkWindow(this, "", key, kLoseMessageWindowId);
    box->mStartDelay = 1.0f;
    TMyWindowManager::Instance()->AddOverlay(box, 0.0f);
}

void TBoardMahjong::OnEffectGoHoldEnd(EffectGo* effect)
{
    // The level complete sound plays when the completion caption's hold ends, not when the caption
    // appears.
    if (effect && effect->mKind == kCaptionComplete)
        PlaySoundByName("levelcomplete");
}

void TBoardMahjong::OnIncValueFinished(IncValue& value)
{
    if (&value == &mSecretDelay)
        CheckProgress(mSecretDelayCount);
    else if (&value == &mBlinkTimer)
        OnBlinkTimerEnd();
    else if (&value == &mTutorialTimer)
        OnTutorialTimerEnd();
}

void TBoardMahjong::OnFlyWindowClosed(TMyWindow*, int32_t id, int32_t result)
{
    // The lose box restarts the same level. From the game menu, answer 5 saves and restarts, 3
    // goes to the main menu, and 9 saves and opens the map. Any other answer resets the picture to
    // state 0 with alpha 0.
    switch (id)
    {
    case kLevelNameWindowId:
        EnterAppear();
        break;
    case kLoseMessageWindowId:
        StartLevel(mStageIndex, mLevelIndex);
        break;
    case kLevelCompleteWindowId:
        OnLevelCompleteClosed(result);
        break;
    case kHelpWindowId:
        TipsOnHelpClosed();
        break;
    case kGameMenuWindowId:
        if (result == 5)
        {
            SaveProgress();
            // The level on screen, whatever the campaign's record says.
            StartLevel(mStageIndex, mLevelIndex);
        }
        else if (result == 3)
        {
            CloseTutorial();
            if (TMyWindow* menu = CreateMainMenuScreen())
                TMyWindowManager::Instance()->AddWindow(menu, true, 1);
        }
        else if (result == 9)
        {
            CloseTutorial();
            SaveProgress();
            if (TMyWindow* map = CreateMapScreen())
                TMyWindowManager::Instance()->AddWindow(map, true, 1);
        }
        else
        {
            MosaicLayout_t* layout = GetLayout();
            layout->mState = 0;
            layout->mAlpha = 0.0f;
        }
        break;
    default:
        break;
    }
}

void TBoardMahjong::OnDeziroVettingsChanged()
{
    // Changed rules refresh the hint recharge and the lamp row. OnMistakes(0) then recounts, so a
    // lowered limit can end a running level at once.
    if (mHintButton)
        mHintButton->mRechargeTime = float(Rules().mHintRecharge);
    ShowFirst(mErrorImages, GetMaxErrors());
    OnMistakes(0);
}
