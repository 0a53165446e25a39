// The main menu over the bundled content: the first player's road, clicks
// that wait for faders and dialogs, the dialogs' results, and play on a
// started or an unstarted campaign.
#include "game/ScreenFixture.h"

#include "app/Settings.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "mosaic/UserInfo.h"
#include "ui/MyButton.h"
#include "ui/MyEditWindow.h"

#include <SDL.h>

namespace {

class MainMenuTest : public ScreenTest
{
protected:
    TMainMenu* OpenMenu()
    {
        auto* menu = new TMainMenu();
        TMyWindowManager::Instance()->AddWindow(menu, true, 0);
        return menu;
    }
    static TMyWindow* Find(int32_t id)
    {
        TMyWindowManager* manager = TMyWindowManager::Instance();
        if (TMyWindow* shown = manager->FindWindowById(id))
            return shown;
        for (TMyWindow* w : manager->mPending)
            if (w->mId == id)
                return w;
        return nullptr;
    }
    static void Click(TMainMenu* menu, TMyButton* button)
    {
        ASSERT_NE(button, nullptr);
        menu->OnButtonClick(kMainMenuWindowId, menu, button->mId, button);
    }
    int TopId() const
    {
        TMyWindow* top = TMyWindowManager::Instance()->GetTopWindow();
        return top ? top->mId : -1;
    }
};

TEST_F(MainMenuTest, AFirstRunAsksANameByItselfAndItsOkLeadsToTheDifficulty)
{
    GetSettings()->DeleteUser(0);
    ASSERT_EQ(GetSettings()->GetUserCount(), 0);
    TMainMenu* menu = OpenMenu();
    EXPECT_EQ(Find(kUserNameWindowId), nullptr);
    Step();
    auto* name = dynamic_cast<TUserNameWindow*>(Find(kUserNameWindowId));
    ASSERT_NE(name, nullptr) << "the first update opens the name box";
    ASSERT_TRUE(RunUntil([&] { return name->GetFlightState() == kFlyStaying; }));
    name->mEdit->SetText(u"Ada", false);
    name->OnButtonClick(kUserNameWindowId, name, 1, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Find(kSelectDifficultyWindowId) != nullptr; }));
    EXPECT_EQ(GetSettings()->GetUserCount(), 1);
    EXPECT_EQ(GetSettings()->GetUserName(0), "Ada");
    EXPECT_EQ(TUserInfo::Instance()->mDifficulty, 4) << "a new player has no difficulty yet";
    EXPECT_FALSE(menu->mFirstShowPending);
    RunFor(0.5f);
    int nameBoxes = 0;
    for (TMyWindow* w : TMyWindowManager::Instance()->mOverlays)
        nameBoxes += w->mId == kUserNameWindowId;
    EXPECT_EQ(nameBoxes, 0) << "the prompt comes once per menu";
}

TEST_F(MainMenuTest, ClicksWaitWhileAFaderRunsOrADialogIsOpen)
{
    TMainMenu* menu = OpenMenu();
    Step();
    Click(menu, menu->mExit);
    ASSERT_NE(Find(kExitBoxId), nullptr);
    Click(menu, menu->mPlay);
    Click(menu, menu->mProfiles);
    EXPECT_EQ(Find(kSelectUserWindowId), nullptr);
    EXPECT_EQ(TopId(), kMainMenuWindowId);
    TMyWindowManager::Instance()->DeleteOverlays();
    // A screen change in progress: the fader runs.
    TMyWindowManager::Instance()->AddWindow(new TMainMenu(), true, 1);
    ASSERT_NE(TMyWindowManager::Instance()->GetCurrentFader(), nullptr);
    Click(menu, menu->mProfiles);
    EXPECT_EQ(Find(kSelectUserWindowId), nullptr);
}

TEST_F(MainMenuTest, DialogResults)
{
    TMainMenu* menu = OpenMenu();
    Step();
    menu->OnFlyWindowClosed(nullptr, kSelectDifficultyWindowId, -2);
    EXPECT_EQ(Find(kDifficultyNoticeId), nullptr) << "a cancelled difficulty gives no notice";
    menu->OnFlyWindowClosed(nullptr, kSelectDifficultyWindowId, -1);
    TMyWindow* notice = Find(kDifficultyNoticeId);
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(notice->mStartDelay, 0.5f);
    EXPECT_TRUE(TUserInfo::Instance()->HasPair("NewGame", "true"));
    menu->OnFlyWindowClosed(notice, kDifficultyNoticeId, 1);
    ASSERT_TRUE(RunUntil([&] { return TopId() == kMapWindowId; }));

    auto* second = OpenMenu();
    Step();
    SDL_FlushEvent(SDL_QUIT);
    second->OnFlyWindowClosed(nullptr, kExitBoxId, 2);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 0);
    second->OnFlyWindowClosed(nullptr, kExitBoxId, 1);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1) << "confirmed exit asks to quit";
    SDL_FlushEvent(SDL_QUIT);
}

TEST_F(MainMenuTest, PlayResumesAStartedCampaignAndRestartsAnUnstartedOne)
{
    for (bool started : {true, false})
    {
        TUserInfo* user = TUserInfo::Instance();
        user->mDifficulty = 1;
        TModeProgress& progress = user->CurrentMode();
        progress.mCampaignStarted = started;
        progress.mStage = 1;
        progress.mLevel = 3;
        GetSettings()->SaveCurrentUser();
        TMainMenu* menu = OpenMenu();
        ASSERT_TRUE(RunUntil([] { return !TMyWindowManager::Instance()->GetCurrentFader(); }));
        // The menu reloads the player's file at construction.
        EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mStage, 1);
        Click(menu, menu->mPlay);
        if (started)
        {
            ASSERT_TRUE(RunUntil([&] { return TopId() == kMapWindowId; }));
            EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mStage, 1) << "resumed where it stood";
        }
        else
        {
            // The reset starts the campaign over and leaves no difficulty chosen.
            EXPECT_NE(Find(kSelectDifficultyWindowId), nullptr);
            EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mStage, 0);
            EXPECT_EQ(TUserInfo::Instance()->mDifficulty, 4);
        }
        TMyWindowManager::Instance()->DeleteOverlays();
    }
}

TEST_F(MainMenuTest, TheGameNameIsAnnouncedOnTheFirstMenuOfARunOnly)
{
    TMainMenu::sAnnounceGameName = true;
    OpenMenu();
    EXPECT_FALSE(TMainMenu::sAnnounceGameName);
    OpenMenu();
    EXPECT_FALSE(TMainMenu::sAnnounceGameName);
}

} // namespace
