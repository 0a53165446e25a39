// The main menu over the bundled content: the first player's road, clicks
// that wait for faders and dialogs, the dialogs' results, and play on a
// started or an unstarted campaign.
#include "game/ScreenFixture.h"

#include "app/Settings.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/PauseWindow.h"
#include "game/HelpWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "graphics/Trajectory.h"
#include "kinds/InteractiveKinds.h"
#include "mosaic/UserInfo.h"
#include "ui/MyButton.h"
#include "ui/MyEditWindow.h"
#include "ui/Shadow.h"
#include "scene/Object.h"
#include "scene/ObjectFactory.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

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
    static TMyWindow* TopWindow() { return TMyWindowManager::Instance()->GetTopWindow(); }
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
    // The name box hides after the difficulty window showed: the menu stays
    // dim under the difficulty window.
    RunFor(1.5f);
    ASSERT_NE(Find(kSelectDifficultyWindowId), nullptr);
    ASSERT_NE(menu->mDialogShadow, nullptr) << "the difficulty window shows over an undimmed menu";
    EXPECT_NE(menu->mDialogShadow->mState, TShadow::kFalling);
    EXPECT_FLOAT_EQ(menu->mDialogShadow->mAlpha, 0.6f);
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

// A screen change to the main menu completing while the game has no focus
// (it was started just before the loss) keeps the pause window up until the
// focus returns, and the return closes it.
TEST_F(MainMenuTest, APauseOwedToTheFocusOutlivesAMenuShownMeanwhile)
{
    InstallPauseWindow();
    TMainMenu* first = OpenMenu();
    Step();
    first->OnButtonClick(kMainMenuWindowId, first, first->mHelp->mId, first->mHelp);
    ASSERT_NE(Find(kHelpWindowId), nullptr);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    manager->AddWindow(new TMainMenu(), true, 1);
    manager->OnFocusChanged(false);
    ASSERT_NE(Find(kPauseWindowId), nullptr);
    ASSERT_TRUE(RunUntil([&] { return TopId() == kMainMenuWindowId && TopWindow() != first && !manager->GetCurrentFader(); }));
    EXPECT_EQ(Find(kHelpWindowId), nullptr) << "the new menu clears the old menu's dialogs";
    EXPECT_NE(Find(kPauseWindowId), nullptr) << "the pause went before the focus came back";
    manager->OnFocusChanged(true);
    Step();
    EXPECT_EQ(Find(kPauseWindowId), nullptr);
    EXPECT_FALSE(TopWindow()->IsPaused());
}

// A first run's menu shown while the game has no focus waits, paused, under
// the pause window: no name box comes above it and the keys stay with it.
// The focus back, the menu runs and its name box takes the typing.
TEST_F(MainMenuTest, AFirstRunMenuShownOutOfFocusAsksTheNameOnlyOnceTheFocusIsBack)
{
    InstallPauseWindow();
    GetSettings()->DeleteUser(0);
    ASSERT_EQ(GetSettings()->GetUserCount(), 0);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    manager->AddWindow(new TMainMenu(), true, 1);
    manager->OnFocusChanged(false);
    ASSERT_TRUE(RunUntil([&] { return TopId() == kMainMenuWindowId && !manager->GetCurrentFader(); }));
    RunFor(1.0f);
    TMyWindow* pause = Find(kPauseWindowId);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(TopWindow()->IsPaused());
    EXPECT_EQ(Find(kUserNameWindowId), nullptr) << "the name box opened over the pause window";
    EXPECT_EQ(manager->FindModalOverlay(), pause);
    EXPECT_EQ(manager->mOverlays.back(), pause);

    manager->OnFocusChanged(true);
    ASSERT_TRUE(RunUntil([&] {
        auto* name = dynamic_cast<TUserNameWindow*>(Find(kUserNameWindowId));
        return name && name->GetFlightState() == kFlyStaying;
    }));
    auto* name = dynamic_cast<TUserNameWindow*>(Find(kUserNameWindowId));
    EXPECT_FALSE(TopWindow()->IsPaused());
    EXPECT_FALSE(name->IsPaused());
    EXPECT_EQ(manager->FindModalOverlay(), name);
    name->mEdit->SetText(u"", false);
    TInputEvent typed;
    typed.mCode = kInputText;
    typed.mValue = 'A';
    manager->HandleEvent(typed);
    EXPECT_EQ(name->mEdit->mText, u"A");
}

// The backdrop room advances with the menu, is drawn through its first layer
// only, and the menu's pointer input never reaches it.
class BackdropProbe : public TObject
{
public:
    explicit BackdropProbe(int32_t layer) { mDrawLayer = layer; }
    void Draw(float) override { ++draws; }
    bool Update(float) override
    {
        ++updates;
        return false;
    }
    bool OnMouseDown(const TObjectEvent&) override
    {
        ++presses;
        return true;
    }
    int draws = 0;
    int updates = 0;
    int presses = 0;
};

TEST_F(MainMenuTest, TheBackdropRoomAdvancesWithTheMenuAndDrawsItsFirstLayerOnly)
{
    TMainMenu* menu = OpenMenu();
    Step();
    auto* first = new BackdropProbe(0);
    auto* second = new BackdropProbe(1);
    auto* third = new BackdropProbe(2);
    for (BackdropProbe* probe : {first, second, third})
        menu->mBackdrop.mObjects.push_back(probe);
    for (int i = 0; i < 3; ++i)
    {
        Step();
        TMyWindowManager::Instance()->Draw();
    }
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(second->updates, 3) << "every object advances, whatever its layer";
    EXPECT_EQ(third->updates, 3);
    EXPECT_EQ(first->draws, 3);
    EXPECT_EQ(second->draws, 0) << "layer 1 is not the menu's";
    EXPECT_EQ(third->draws, 0) << "layer 2 is not the menu's";
    Send(kInputLeftDown, 683, 384, 1);
    Send(kInputLeftUp, 683, 384, 1);
    EXPECT_EQ(first->presses + second->presses + third->presses, 0) << "the room takes no pointer input";
}

// The menu's dark edge lies over everything its backdrop room draws: the
// cloud band drifting across the top (and the beetle and the leaf passing
// by) show in the outermost pixels no brighter than the black beyond the
// screen, while inside the edge the room is drawn as it is.
// The backdrop room's objects of every kind, made through the factory as at
// start-up.
class MainMenuSceneTest : public MainMenuTest
{
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        RegisterInteractiveKinds();
        TObjectFactory::Instance();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
    }
    void TearDown() override
    {
        MainMenuTest::TearDown();
        TObjectFactory::Destroy();
    }
};

TEST_F(MainMenuSceneTest, TheDarkEdgeLiesOverTheBackdropRoomsScene)
{
    TMainMenu* menu = OpenMenu();
    // The clouds drift 20 points a second: moments seconds apart bring
    // clouds to both sides.
    for (int moment = 0; moment < 8; ++moment)
    {
        SCOPED_TRACE("moment " + std::to_string(moment));
        RunFor(2.5f);
        Clear(0, 0, 0);
        menu->mBackdrop.DrawLayer0();
        SDL_RenderFlush(mRenderer);
        std::vector<Uint32> room;
        for (int y = 80; y < 688; y += 8)
            for (int x = 80; x < 1286; x += 8)
                room.push_back(PixelAt(x, y));
        Clear(0, 0, 0);
        menu->DrawSelf();
        SDL_RenderFlush(mRenderer);
        int bright = 0;
        for (int y = 0; y < 768; ++y)
            for (int x : {0, 1, 2, 1363, 1364, 1365})
            {
                const Uint32 pixel = PixelAt(x, y);
                const Uint32 top = std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu});
                bright += top > 12 ? 1 : 0;
            }
        EXPECT_EQ(bright, 0) << "bright pixels in the dark edge";
        size_t at = 0;
        int changed = 0;
        for (int y = 80; y < 688; y += 8)
            for (int x = 80; x < 1286; x += 8)
                changed += PixelAt(x, y) != room[at++] ? 1 : 0;
        EXPECT_EQ(changed, 0) << "the edge darkened the room inside it";
    }
}

} // namespace
