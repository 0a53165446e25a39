// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver), at half scale, on the bundled content: the title
// card mid-zoom, the main menu over its living room, the profiles window,
// the player-name window, the pause window over the menu and the more-games
// page.
#include "game/XvfbScreenFixture.h"

#include "game/LogosWindow.h"
#include "game/MainMenu.h"
#include "game/MoreGamesWindow.h"
#include "game/PauseWindow.h"
#include "game/UserWindows.h"
#include "graphics/Trajectory.h"
#include "scene/ObjectFactory.h"
#include "kinds/InteractiveKinds.h"
#include "kinds/VideoObject.h"
#include "ui/MyEditWindow.h"
#include "ui/MyWindowManager.h"

namespace {

class XvfbScreens : public XvfbScreenTest
{
protected:
    void SetUp() override
    {
        OpenWithContent("screens");
        if (!mLoaded)
            return;
        // As the start-up does: the menu's room names interactive kinds, and
        // a room makes its objects through the factory only while one exists.
        RegisterInteractiveKinds();
        TObjectFactory::Instance();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        GetSettings()->AddUser("Mira");
    }
    TMainMenu* OpenMenu()
    {
        auto* menu = new TMainMenu();
        TMyWindowManager::Instance()->AddWindow(menu, true, 0);
        Step(1.5f);
        return menu;
    }
};

TEST_F(XvfbScreens, TitleCardZooming)
{
    auto* logos = new TLogosWindow();
    TMyWindowManager::Instance()->AddWindow(logos, false, 0);
    // The first card starts once the window has been drawn.
    Step(0.1f);
    TMyWindowManager::Instance()->Draw();
    // Faded in (1 s), then halfway through its zooming second.
    Step(1.5f);
    ASSERT_EQ(logos->mPhase, TLogosWindow::kShown);
    EXPECT_TRUE(ShootScreen("xvfb_screens_titlecard"));
}

TEST_F(XvfbScreens, MainMenuOverItsRoom)
{
    TMainMenu* menu = OpenMenu();
    // The lantern's flame is a movie playing in the backdrop, as in the game.
    TVideoObject* flame = nullptr;
    for (TObject* object : menu->mBackdrop.mObjects)
        if (object->mName == "flame")
            flame = dynamic_cast<TVideoObject*>(object);
    ASSERT_NE(flame, nullptr) << "the backdrop's flame is no movie";
    ASSERT_NE(flame->mDecoder, nullptr);
    EXPECT_TRUE(flame->mDecoder->mFrameReady);
    EXPECT_TRUE(ShootScreen("xvfb_screens_mainmenu"));
}

TEST_F(XvfbScreens, ProfilesWindow)
{
    TMainMenu* menu = OpenMenu();
    TMyWindowManager::Instance()->AddOverlay(new TSelectUserWindow(menu), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("xvfb_screens_profiles"));
}

TEST_F(XvfbScreens, PlayerNameWindowWithACyrillicName)
{
    ShowNameWindow(OpenMenu(), u"Лада7");
    EXPECT_TRUE(ShootScreen("xvfb_screens_playername"));
}

TEST_F(XvfbScreens, PauseWindowOverTheMenu)
{
    OpenMenu();
    InstallPauseWindow();
    TMyWindowManager::Instance()->OnFocusChanged(false);
    Step(1.0f);
    ASSERT_NE(TMyWindowManager::Instance()->FindWindowById(kPauseWindowId), nullptr);
    EXPECT_TRUE(ShootScreen("xvfb_screens_pause"));
}

TEST_F(XvfbScreens, MoreGamesPage)
{
    TMyWindowManager::Instance()->AddWindow(new TMoreGamesWindow(), false, 0);
    Step(1.0f);
    EXPECT_TRUE(ShootScreen("xvfb_screens_moregames"));
}

} // namespace
