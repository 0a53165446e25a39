// In a real X window at the design size, 1366x768 at scale 1 (run under an
// Xvfb screen that large by its own CTest entry; skipped on the dummy video
// driver): the first screens a new player meets, in the order they come, on
// the bundled content. The half-size shots of the other tests stay the
// screens' everyday checks; these keep every pixel a player sees.
#include "game/XvfbScreenFixture.h"

#include "game/GameMenuWindow.h"
#include "game/HelpWindow.h"
#include "game/LevelCompleteWindow.h"
#include "game/LogosWindow.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/MoreGamesWindow.h"
#include "game/OptionsWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "graphics/Trajectory.h"
#include "kinds/InteractiveKinds.h"
#include "scene/ObjectFactory.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyEditWindow.h"
#include "ui/MyImage.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"

namespace {

class XvfbFullSize : public XvfbScreenTest
{
protected:
    void SetUp() override { OpenWithContent("full size", 1.0f); }
    ::testing::AssertionResult ShootScreen(const std::string& name)
    {
        return XvfbScreenTest::ShootScreen("xvfb_full_" + name);
    }
    TMainMenu* OpenMenu()
    {
        // The menu's room makes its objects through the factory, as at start-up.
        RegisterInteractiveKinds();
        TObjectFactory::Instance();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        GetSettings()->AddUser("Mira");
        auto* menu = new TMainMenu();
        TMyWindowManager::Instance()->AddWindow(menu, true, 0);
        Step(1.5f);
        return menu;
    }
    TBoardMahjong* PlayLevel(int32_t stage, int32_t level)
    {
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        progress.mStage = stage;
        progress.mLevel = level;
        TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), false, 0);
        for (int i = 0; i < 3000; ++i)
        {
            if (TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying)
                return TBoardMahjong::Existing();
            Step(0.016f);
        }
        return nullptr;
    }
    void Send(int32_t code, int32_t x, int32_t y, int32_t value = 0)
    {
        TInputEvent event;
        event.mCode = code;
        event.mX = x;
        event.mY = y;
        event.mValue = value;
        TMyWindowManager::Instance()->HandleEvent(event);
    }
    void Click(int32_t x, int32_t y)
    {
        Send(kInputMove, x, y);
        Send(kInputLeftDown, x, y, 1);
        Send(kInputLeftUp, x, y, 1);
        Step(0.016f);
    }
};

TEST_F(XvfbFullSize, TitleCard)
{
    auto* logos = new TLogosWindow();
    TMyWindowManager::Instance()->AddWindow(logos, false, 0);
    Step(0.1f);
    TMyWindowManager::Instance()->Draw();
    Step(1.5f);
    ASSERT_EQ(logos->mPhase, TLogosWindow::kShown);
    EXPECT_TRUE(ShootScreen("titlecard"));
}

TEST_F(XvfbFullSize, MainMenu)
{
    OpenMenu();
    EXPECT_TRUE(ShootScreen("mainmenu"));
}

TEST_F(XvfbFullSize, PlayerName)
{
    ShowNameWindow(OpenMenu(), u"Mira");
    EXPECT_TRUE(ShootScreen("playername"));
}

TEST_F(XvfbFullSize, DifficultyAndItsNotice)
{
    TMainMenu* menu = OpenMenu();
    TMyWindowManager::Instance()->AddOverlay(new TSelectDifficultyModeWindow(menu), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("difficulty"));
    // The notice a new game shows once the difficulty is chosen: no caption.
    TMyWindowManager::Instance()->AddOverlay(
        new TMessageBoxOkWindow(menu, "", "changedifficultytext", kDifficultyNoticeId), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("difficultynotice"));
}

TEST_F(XvfbFullSize, MapOfANewPlayer)
{
    auto* map = new TMapWindow();
    TMyWindowManager::Instance()->AddWindow(map, false, 0);
    Step(1.0f);
    EXPECT_TRUE(ShootScreen("map"));
    // Half a second later the first tip rises: its panel has no caption.
    Step(1.5f);
    ASSERT_NE(TMyTutorialWindow::Existing(), nullptr);
    EXPECT_TRUE(ShootScreen("maptip"));
}

TEST_F(XvfbFullSize, BoardAtTheStartAndMidPlay)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Step(1.0f);
    EXPECT_TRUE(ShootScreen("boardstart"));
    // Some right cells of the first colour, one wrong one, the second colour chosen.
    MosaicLayout_t* layout = board->GetLayout();
    int right = 0;
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution == 1 && right < 12)
            {
                Click(cell->mX + 20, cell->mY + 20);
                ++right;
            }
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution <= 0 && Inside(board).mMistakes == 0)
                Click(cell->mX + 20, cell->mY + 20);
    TMyImage* second = Inside(board).mColorImages[1];
    Click(second->mX + 20, second->mY + 20);
    Step(1.0f);
    EXPECT_EQ(Inside(board).mMistakes, 1);
    EXPECT_TRUE(ShootScreen("boardmidplay"));
}

TEST_F(XvfbFullSize, LevelComplete)
{
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);
    TLevelCompleteWindow* window = CompleteTheLevel(board);
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 300 && window->mAwardState != kAwardDone; ++i)
        Step(0.016f);
    Step(0.3f);
    EXPECT_TRUE(ShootScreen("levelcomplete"));
}

TEST_F(XvfbFullSize, Options)
{
    TMainMenu* menu = OpenMenu();
    TMyWindowManager::Instance()->AddOverlay(new TOptionsWindow("ui/options.xml", menu), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("options"));
}

TEST_F(XvfbFullSize, Players)
{
    TMainMenu* menu = OpenMenu();
    TMyWindowManager::Instance()->AddOverlay(new TSelectUserWindow(menu), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("players"));
}

TEST_F(XvfbFullSize, MoreGames)
{
    TMyWindowManager::Instance()->AddWindow(new TMoreGamesWindow(), false, 0);
    Step(1.0f);
    EXPECT_TRUE(ShootScreen("moregames"));
}

TEST_F(XvfbFullSize, GameMenuOverALevel)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    TMyWindowManager::Instance()->AddOverlay(new TGameMenuWindow("ui/gamemenu.xml", board), 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("gamemenu"));
}

TEST_F(XvfbFullSize, HelpFirstAndSecondPage)
{
    auto* help = new THelpWindow(nullptr);
    TMyWindowManager::Instance()->AddOverlay(help, 0.0f);
    Step(1.5f);
    EXPECT_TRUE(ShootScreen("help1"));
    help->OnButtonClick(-1, help, 3, nullptr);
    Step(0.5f);
    EXPECT_TRUE(ShootScreen("help2"));
}

// The board of each kind of level a player meets, at its start and in
// mid-play (some right cells of the first colour painted): the first level,
// the fourth with its secret open, the mixed colours of the tall frame, the
// Roman numbers and the largest picture in the wide frame.
TEST_F(XvfbFullSize, EachKindOfLevelAtTheStartAndMidPlay)
{
    struct Case
    {
        int32_t stage;
        int32_t level;
        const char* name;
    };
    TBoardMahjong* board = nullptr;
    for (const Case& c : {Case{0, 0, "level1"}, Case{0, 3, "level4"}, Case{0, 4, "level5"}, Case{0, 5, "level6"},
                          Case{1, 0, "level7"}})
    {
        SCOPED_TRACE(c.name);
        if (!board)
            board = PlayLevel(c.stage, c.level);
        else
        {
            board->StartLevel(c.stage, c.level);
            for (int i = 0; i < 3000 && board->GetState() != kBoardPlaying; ++i)
                Step(0.016f);
        }
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->GetState(), kBoardPlaying);
        Step(1.0f);
        EXPECT_TRUE(ShootScreen(std::string(c.name) + "start"));
        MosaicLayout_t* layout = board->GetLayout();
        int right = 0;
        for (auto& row : layout->mGrid)
            for (MosaicItem_t* cell : row)
                if (cell->mSolution == 1 && cell->mChainState == 0 && right < 10)
                {
                    Click(cell->mX + 20, cell->mY + 20);
                    ++right;
                }
        if (!layout->mSecrets.empty())
        {
            // Its chain cell painted, then pressed again: the secret opens.
            MosaicItem_t* chain = layout->mSecrets[0]->mOpener;
            ASSERT_NE(chain, nullptr);
            TMyImage* colour = Inside(board).mColorImages[size_t(chain->mSolution - 1)];
            Click(colour->mX + 20, colour->mY + 20);
            Click(chain->mX + 20, chain->mY + 20);
            Click(chain->mX + 20, chain->mY + 20);
            ASSERT_EQ(layout->mActiveSecret, layout->mSecrets[0]);
        }
        Step(1.0f);
        EXPECT_TRUE(ShootScreen(std::string(c.name) + "midplay"));
    }
}

} // namespace
