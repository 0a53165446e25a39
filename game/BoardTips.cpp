// The board's tutorial tips: which step is asked for on which event, the
// timed sequences after a secret opens or a maze is solved, and the help
// page shown the first time a game kind is played.
#include "game/BoardMahjong.h"

#include "app/BaseUserInfo.h"
#include "app/Log.h"
#include "game/HelpWindow.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/UserInfo.h"
#include "ui/MyWindowManager.h"
#include "ui/UIInfoHolder.h"
#include "ui/UIWindowInfo.h"

namespace {
bool ProfileHas(const std::string& key)
{
    const TBaseUserInfo* user = CurrentUserInfo();
    return user && user->HasPair("IHelpShown", key);
}

// The key a step is remembered and shown under.
std::string StepKey(const std::string& id)
{
    const TUIBaseBox* info = TUIInfoHolder::Global().FindInfo(id);
    return TutorialStepKey(id, info && info->mType == kUITutorial ? static_cast<const TUITutorial*>(info) : nullptr);
}
} // namespace

bool TBoardMahjong::RequestTip(const std::string& key)
{
    // ShowTutorial refuses a step while another one is up and a step the
    // player has seen; the board needs to know which happened.
    const TMyTutorialWindow* window = TMyTutorialWindow::Existing();
    const bool busy = window && window->IsStepUp();
    const bool seen = ProfileHas(StepKey(key));
    ShowTutorial(key, true, -1, "showtutorial");
    return !busy && !seen;
}

void TBoardMahjong::StartTutorialTimer(int32_t tag, float seconds)
{
    mTutorialTag = tag;
    mTutorialTimer.mListener = this;
    mTutorialTimer.StartUnit(seconds);
}

void TBoardMahjong::TipsOnCellsApplied()
{
    RequestTip("TipHint");
    if (mLevelIndex > 0 && mSelectTilesetButton &&
        (mGameType == 0 || mGameType == 1 || mGameType == 5 || mGameType == 14))
        RequestTip("TipChangeTileset");
}

void TBoardMahjong::TipsAfterSecretCheck()
{
    if (mStageIndex == 0 && mLevelIndex == 0 && GetLayout()->GetCompletePercent() > 10)
        RequestTip("TipShowVHLines");
}

void TBoardMahjong::TipsOnHelpClosed()
{
    if (GetLayout()->mColorClues.size() > 1)
        RequestTip("TipChangeColor");
    if (mGameType == 8 && mStageIndex == 0 && mLevelIndex == 4)
        RequestTip("TipMixColorsMode");
    if (mGameType == 5 && TUserInfo::Instance()->mDifficulty != 2)
        RequestTip("TipRomeMode");
}

bool TBoardMahjong::SecretOpen() const
{
    return GetLayout()->mActiveSecret != nullptr;
}

void TBoardMahjong::UnlockTipLayout()
{
    if (!mTipLocked)
        return;
    mTipLocked = false;
    // The secret that was locked may have closed since: every layout of the
    // level lets strokes in again (nothing else locks them).
    GetLayout()->SetEnabled(true);
}

void TBoardMahjong::TipsOnActiveLayoutChanged()
{
    // The return to the big picture teaches nothing about secrets.
    if (!SecretOpen())
        return;
    if (!ProfileHas("TipLogicMode"))
        StartTutorialTimer(2, 1.0f);
    else if (SkipSecretButtonShown() && !ProfileHas("TipSecretSkip"))
        StartTutorialTimer(5, 0.5f);
}

void TBoardMahjong::TipsOnSecretClosed()
{
    TMyTutorialWindow* window = TMyTutorialWindow::Existing();
    if (window && window->IsStepUp() && !window->mStepDone)
        for (const char* key : {"TipLogicMode", "TipClickToCloseBoard", "TipSecretSkip"})
            if (window->mStepName == StepKey(key))
            {
                window->CloseWithResult(0);
                break;
            }
    // After the close: the logic tip's end starts the next tip's pause.
    if ((mTutorialTag == 2 || mTutorialTag == 3 || mTutorialTag == 5) && mTutorialTimer.mRunning)
        mTutorialTimer.SetValue(0.0f);
}

void TBoardMahjong::OnTutorialTimerEnd()
{
    switch (mTutorialTag)
    {
    case 1:
        RequestTip("TipLabirythmModeMove");
        break;
    case 2:
        // Locked only when the tip is really up: a refused tip would leave
        // the picture without strokes for good.
        if (SecretOpen() && RequestTip("TipLogicMode"))
        {
            mTipLocked = true;
            GetActiveLayout()->SetEnabled(false);
        }
        break;
    case 5:
        // The button may have gone since the timer started.
        if (!SkipSecretButtonShown())
            break;
        [[fallthrough]];
    case 3:
        if (!SecretOpen())
            break;
        [[fallthrough]];
    case 4:
        GetActiveLayout()->SetEnabled(true);
        RequestTip(mTutorialTag == 3 ? "TipClickToCloseBoard"
                                     : (mTutorialTag == 4 ? "TipLabirythmModeSkip" : "TipSecretSkip"));
        break;
    default:
        break;
    }
}

void TBoardMahjong::OnTutorialWindowDone(const std::string& stepName)
{
    LOG("tutorial window done = %s", stepName.c_str());
    // One step is up at a time: whichever step ended, none holds the picture now.
    UnlockTipLayout();
    if (stepName == "TipLogicMode")
    {
        GetActiveLayout()->SetEnabled(true);
        // The next tip speaks of the open secret: none comes after it closed.
        if (SecretOpen())
            StartTutorialTimer(3, 0.3f);
    }
    else if (stepName == "TipLabirythmMode")
        StartTutorialTimer(1, 0.3f);
    else if (stepName == "TipLabirythmModeMove")
        StartTutorialTimer(4, 0.5f);
}

void TBoardMahjong::ShowHelpPage(int32_t page)
{
    auto* help = new THelpWindow(this);
    help->ShowSinglePage(page);
    help->mStartDelay = 1.5f;
    TMyWindowManager::Instance()->AddOverlay(help, 0.0f);
}

void TBoardMahjong::ShowFirstPlayHelp()
{
    const int32_t page = mGameType == 6 ? 2 : (mGameType == 7 ? 1 : 0);
    bool& shown = TUserInfo::Instance()->CurrentMode().mTipsShown[size_t(page)];
    if (shown)
        return;
    shown = true;
    ShowHelpPage(page);
}
