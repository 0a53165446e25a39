#pragma once
// The way to a level's board for the idle runs, in the game's own process:
// a known player made as the name box and the difficulty window make one,
// and a level opened as the map's click opens it. Both sides of the board's
// idle run take this road, so they sit on the same board.
#include "app/Settings.h"
#include "game/BoardMahjong.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/RoomWindow.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/UserInfo.h"
#include "ui/MyWindowManager.h"

#include <cstdint>

namespace board_start {

// The 20x15 level: the fifth of the first stage.
constexpr int32_t kStage = 0;
constexpr int32_t kLevel = 4;

// The main menu on top with no screen change running.
inline bool MenuShown()
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    return manager && manager->GetTopWindow() && manager->GetTopWindow()->mId == kMainMenuWindowId &&
           !manager->GetCurrentFader();
}

// The board on top, its screen change over.
inline bool BoardShown()
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    return manager && manager->GetTopWindow() && manager->GetTopWindow()->mId == kBoardWindowId &&
           !manager->GetCurrentFader();
}

// A player named as the name box would, the normal preset chosen, the
// campaign begun and its help pages read; saved, so that the next start is
// a returning player's.
inline bool MakeKnownPlayer()
{
    TSettings* settings = GetSettings();
    if (!settings)
        return false;
    settings->AddUser("Bench");
    settings->LoadCurrentUser();
    TUserInfo* user = TUserInfo::Instance();
    constexpr int32_t kNormal = 1;
    if (size_t(kNormal) >= TDifficultySettingsList::Instance()->mPresets.size())
        return false;
    user->SetDeziroVettings(TDifficultySettingsList::Instance()->GetPreset(kNormal));
    user->mDifficulty = kNormal;
    user->mMode = 0;
    user->CurrentMode().mCampaignStarted = true;
    // A player who has read the first-play help pages: the board is not
    // covered by one.
    user->CurrentMode().mTipsShown.fill(true);
    return settings->SaveCurrentUser() && settings->SaveSettings();
}

// The level as the map's click opens it.
inline void OpenLevel()
{
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    progress.mStage = kStage;
    progress.mLevel = kLevel;
    TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), true, 1);
}

} // namespace board_start
