// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver), at half scale, on the bundled content: the map of
// each stage, the help window, the custom difficulty, the options and the
// game menu over a level.
#include "support/XvfbWindow.h"

#include "game/BoardFixture.h"
#include "game/GameMenuWindow.h"
#include "game/HelpWindow.h"
#include "game/MapWindow.h"
#include "game/OptionsWindow.h"
#include "game/SelectDifficultyModeWindow.h"

namespace {

// Fixture whose SetUp opens the window, loads the board content and seeds progress; each test then
// puts windows into the manager singleton, steps it and compares a shot of its Draw.
class XvfbMenus : public XvfbWindowTest
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        OpenWindow("menus");
        // A skipped or failed open returns before loading, which leaves mLoaded false so TearDown
        // releases nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadBoardContent();
        mLoaded = true;
        // Stars on some levels of the first stage so every state shows.
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        // The bound also covers modes with fewer than three levels; levels 0, 1 and 2 get 1, 2 and
        // 3 stars, and the rest keep what they had.
        for (size_t i = 0; i < progress.mLevels.size() && i < 3; ++i)
        {
            progress.mLevels[i].bestStars = int32_t(i) + 1;
            progress.mLevels[i].bestScore = 100;
        }
    }
    void TearDown() override
    {
        if (mLoaded)
            ReleaseBoardContent();
        XvfbWindowTest::TearDown();
    }
    void Step(float seconds)
    {
        // Runs fixed 16 ms updates, and the 8 ms margin rounds to the nearest whole count: 0.5 s
        // gives 31 updates and 1.5 s gives 94.
        for (float t = 0.0f; t + 0.008f < seconds; t += 0.016f)
            TMyWindowManager::Instance()->Update(0.016f);
    }
    ::testing::AssertionResult ShootScreen(const std::string& reference)
    {
        return Shoot([] { TMyWindowManager::Instance()->Draw(); }, SDL_Color{0, 0, 0, 255}, reference, 4);
    }

    // True only once the content was loaded, so TearDown pairs each release with a load.
    bool mLoaded = false;
};

TEST_F(XvfbMenus, MapOfEachStage)
{
    auto* map = new TMapWindow();
    TMyWindowManager::Instance()->AddWindow(map, false, 0);
    const int32_t stages = int32_t(Stages().size());
    ASSERT_GT(stages, 0);
    for (int32_t stage = 0; stage < stages; ++stage)
    {
        map->SelectStage(stage);
        map->UpdateCityButtons();
        Step(0.5f);
        // A move event 10 px right and down of the first item's position puts the pointer on the
        // map before the shot; a stage without items is shot as it is.
        if (!map->mItems.empty())
        {
            TInputEvent move;
            move.mCode = kInputMove;
            move.mX = map->mItems[0]->x + 10;
            move.mY = map->mItems[0]->y + 10;
            TMyWindowManager::Instance()->HandleEvent(move);
        }
        // Reference names count from 1, so stage 0 compares with xvfb_map_stage1; the stage index
        // is printed on failure.
        EXPECT_TRUE(ShootScreen("xvfb_map_stage" + std::to_string(stage + 1))) << stage;
    }
}

TEST_F(XvfbMenus, HelpWindow)
{
    TMyWindowManager::Instance()->AddOverlay(new THelpWindow(nullptr), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("xvfb_help_page1"));
}

TEST_F(XvfbMenus, CustomDifficulty)
{
    auto* window = new TSelectDifficultyModeWindow(nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    // The click with id 4 goes straight to the window's handler, not through the manager's event
    // path.
    window->OnButtonClick(-1, window, 4, nullptr);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("xvfb_difficulty_custom"));
}

TEST_F(XvfbMenus, OptionsWindow)
{
    TMyWindowManager::Instance()->AddOverlay(new TOptionsWindow("ui/options.xml", nullptr), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("xvfb_options"));
}

TEST_F(XvfbMenus, GameMenuOverALevel)
{
    TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), false, 0);
    // Runs up to 3000 updates, 48 s of game time, until a board exists and plays; Existing is
    // checked for null before GetState is called.
    for (int i = 0; i < 3000 && !(TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying); ++i)
        TMyWindowManager::Instance()->Update(0.016f);
    ASSERT_EQ(TBoardMahjong::Existing()->GetState(), kBoardPlaying);
    TMyWindowManager::Instance()->AddOverlay(new TGameMenuWindow("ui/gamemenu.xml", TBoardMahjong::Existing()), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("xvfb_game_menu"));
}

} // namespace
