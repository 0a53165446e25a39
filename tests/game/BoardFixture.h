#pragma once
// The board on the bundled content: the whole assets/ folder copied in, the
// start-up loaders the board relies on run in their order, a player, the
// software renderer at the design size and the game's generator reseeded.
// Helpers step the window manager and play strokes as pointer events.
#include "graphics/GraphicsFixture.h"
#include "support/FreshRandom.h"

#include "app/BaseUserInfo.h"
#include "app/DisplayMode.h"
#include "app/InputEvent.h"
#include "app/MyMessageManager.h"
#include "app/Settings.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/CellMover.h"
#include "game/HintButton.h"
#include "game/LevelCompleteWindow.h"
#include "game/LevelNameWindow.h"
#include "game/RoomWindow.h"
#include "graphics/FontRegistry.h"
#include "media/SoundManager.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/OverColorTable.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "platform/Random.h"
#include "support/BoardMahjongPeer.h"
#include "ui/FlyWindow.h"
#include "ui/GameCursors.h"
#include "ui/MyButton.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/Shadow.h"
#include "ui/UIInfoHolder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Every step the board teaches, in the order of its table.
inline const std::vector<std::string>& BoardTipKeys()
{
    static const std::vector<std::string> keys = {
        "TipHint",          "TipChangeTileset",     "TipShowVHLines",       "TipLabirythmMode",
        "TipChainCell",     "TipChangeColor",       "TipMixColorsMode",     "TipRomeMode",
        "TipLabirythmModeMove", "TipLogicMode",     "TipClickToCloseBoard", "TipLabirythmModeSkip",
        "TipSecretSkip"};
    return keys;
}

// A player who has seen every tip and help page, so a test of play is not
// stopped by the first-time teaching (its own tests clear this).
inline void MarkTeachingSeen()
{
    TUserInfo* user = TUserInfo::Instance();
    for (TModeProgress& mode : user->mModes)
        mode.mTipsShown.fill(true);
    for (const std::string& key : BoardTipKeys())
        user->AddPair("IHelpShown", key);
}

// The bundled assets copied into the test's folder and the start-up loaders
// the board relies on, in their order, with a player on the default rules.
inline void LoadBoardContent()
{
    namespace fs = std::filesystem;
    fs::copy(SourceDir() + "/assets", "assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    StartRandomAsAFreshProcess();
    EXPECT_TRUE(TTermins::Instance()->Load("termins.xml"));
    TUIInfoHolder::Global().LoadFile("ui/interface.xml");
    if (TXmlElement* root = XmlLoadShared("settings.xml"))
        TDifficultySettingsList::Instance()->Load(root);
    XmlFreeShared();
    if (TXmlElement* root = XmlLoadShared("settings.xml"))
        TOverColorTable::Instance()->Load(root);
    XmlFreeShared();
    TDeziroVtar::InitStars();
    LoadStages();
    RegisterUserInfoInstance(UserInfoInstance);
    if (TXmlElement* root = XmlLoadShared("fonts.xml"))
        TFontRegistry::Instance()->Load(root);
    XmlFreeShared();
    CreateSettings("mysettings")->AddUser("Tester");
    LoadTilesets("tilesets/tilesets.xml");
    SelectTileset(0);
    // A player who plays with the timer and the default rules.
    TUserInfo* user = TUserInfo::Instance();
    user->mSettings = TDifficultySettingsList::Instance()->GetPreset(1);
    user->mDifficulty = 1;
    MarkTeachingSeen();
}

// The board's picture completed as play completes it, then window-manager
// updates until its level complete window is there (null when it never
// comes).
inline TLevelCompleteWindow* CompleteTheLevel(TBoardMahjong* board)
{
    MosaicLayout_t* layout = board->GetLayout();
    layout->SetSolved();
    board->OnPictureComplete(layout);
    for (int i = 0; i < 1000 && !Inside(board).mLevelCompleteWindow; ++i)
        TMyWindowManager::Instance()->Update(0.016f);
    return static_cast<TLevelCompleteWindow*>(Inside(board).mLevelCompleteWindow);
}

// Every singleton the board and its content made, gone again.
inline void ReleaseBoardContent()
{
    TBoardMahjong::Destroy();
    TMyTutorialWindow::Destroy();
    TMyWindowManager::Destroy();
    DestroySettings();
    RegisterUserInfoInstance(nullptr);
    TUserInfo::Destroy();
    TGameCursors::Destroy();
    ReleaseStageCatalogue();
    FreeTilesets();
    TDeziroVtar::ReleaseStars();
    TDifficultySettingsList::Destroy();
    TOverColorTable::Destroy();
    TFontRegistry::Destroy();
    TTermins::Destroy();
    TUIInfoHolder::Global().Clear();
    TMyMessageManager::Destroy();
    TSoundManager::DestroyInstance();
    // The next test of the suite (same process) may make sounds again.
    TSoundManager::Reopen();
}

class BoardTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 1366;
        mHeight = 768;
        GraphicsTest::SetUp();
        LoadBoardContent();
        mLogBefore = ReadFile(User("log.txt"));
    }

    void TearDown() override
    {
        mAfterStep = nullptr;
        ReleaseBoardContent();
        GraphicsTest::TearDown();
    }

    // Replaces the catalogue with a description of the test's own.
    void UseStages(const std::string& xml)
    {
        ReleaseStageCatalogue();
        ASSERT_TRUE(LoadStagesFromBytes(xml.data(), xml.size()));
        TUserInfo::Instance()->Reset();
        MarkTeachingSeen();
    }

    // Pushes a board window as the map does (without its fader).
    TRoomWindow* OpenBoardWindow()
    {
        auto* window = new TRoomWindow();
        TMyWindowManager::Instance()->AddWindow(window, false, 0);
        return window;
    }

    TBoardMahjong* Board() { return TBoardMahjong::Existing(); }
    MosaicLayout_t* Layout() { return Board()->GetLayout(); }

    void Step(float dt = 0.016f)
    {
        TMyWindowManager::Instance()->Update(dt);
        if (mAfterStep)
            mAfterStep();
    }

    // Steps until the condition holds; false when it never did in time.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30.0f)
    {
        for (float t = 0.0f; t < seconds; t += 0.016f)
        {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    bool RunFor(float seconds)
    {
        for (float t = 0.0f; t + 0.008f < seconds; t += 0.016f)
            Step();
        return true;
    }

    // Opens the board window and plays up to the first stroke.
    TRoomWindow* OpenAndPlay()
    {
        TRoomWindow* window = OpenBoardWindow();
        EXPECT_TRUE(RunUntil([&] { return Board() && Board()->GetState() == kBoardPlaying; }));
        return window;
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

    // The centre of a cell of the current layout, in screen points.
    static void CellCentre(const MosaicItem_t* cell, int32_t& x, int32_t& y)
    {
        x = cell->mX + cell->mWidth / 2;
        y = cell->mY + cell->mHeight / 2;
    }

    // A left-button stroke from one cell to another (same row or column).
    void Stroke(const MosaicItem_t* from, const MosaicItem_t* to)
    {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        CellCentre(from, x0, y0);
        CellCentre(to, x1, y1);
        Send(kInputMove, x0, y0);
        Send(kInputLeftDown, x0, y0, 1);
        Send(kInputMove, x1, y1);
        Send(kInputLeftUp, x1, y1, 1);
        Step();
    }

    void Click(const MosaicItem_t* cell) { Stroke(cell, cell); }

    // Right-button mark of one cell as empty.
    void Mark(const MosaicItem_t* cell)
    {
        int32_t x = 0, y = 0;
        CellCentre(cell, x, y);
        Send(kInputMove, x, y);
        Send(kInputRightButton, x, y, 1);
        Send(kInputRightButton, x, y, 0);
        Step();
    }

    // The active layout's brush turned to a colour (the colour list wraps).
    void Brush(int32_t colour)
    {
        MosaicLayout_t* layout = Board()->GetActiveLayout();
        for (int i = 0; i < 16 && layout->GetCurrentBrushValue().value != colour; ++i)
            Board()->SelectNextColor(layout, true);
    }

    // The level's only secret opened as a player opens it: its chain cell
    // painted, then pressed again. Null (with a failure) when it does not open.
    MosaicLayout_t* OpenTheSecret()
    {
        MosaicLayout_t* layout = Layout();
        EXPECT_EQ(layout->mSecrets.size(), 1u);
        if (layout->mSecrets.size() != 1u || !layout->mSecrets[0]->mOpener)
            return nullptr;
        MosaicLayout_t* secret = layout->mSecrets[0];
        MosaicItem_t* chain = secret->mOpener;
        Brush(chain->mSolution);
        Click(chain);
        Click(chain);
        EXPECT_EQ(layout->mActiveSecret, secret);
        return layout->mActiveSecret == secret ? secret : nullptr;
    }

    // A visible cell whose solution is not the current colour (painting it is a mistake).
    MosaicItem_t* WrongCell(int skip = 0)
    {
        MosaicLayout_t* layout = Layout();
        const int32_t brush = layout->GetCurrentBrushValue().value;
        for (auto& row : layout->mGrid)
            for (MosaicItem_t* cell : row)
                if (cell->mSolution != brush && cell->mValue == 0 && skip-- == 0)
                    return cell;
        return nullptr;
    }

    // The board's menu button clicked as the player clicks it and, once the
    // game menu stands, its replay answered.
    void ReplayFromTheGameMenu()
    {
        TMyButton* button = Inside(Board()).mMenuButton;
        ASSERT_NE(button, nullptr);
        Send(kInputMove, button->GetCenterX(), button->GetCenterY());
        Send(kInputLeftDown, button->GetCenterX(), button->GetCenterY(), 1);
        Send(kInputLeftUp, button->GetCenterX(), button->GetCenterY(), 1);
        TMyWindowManager* manager = TMyWindowManager::Instance();
        auto menu = [&] { return static_cast<TFlyWindow*>(manager->FindWindowById(kGameMenuWindowId)); };
        ASSERT_TRUE(RunUntil([&] { return menu() && menu()->GetFlightState() == kFlyStaying; }, 5.0f));
        menu()->OnButtonClick(kGameMenuWindowId, menu(), 5, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardStarting; }, 5.0f));
    }

    // The log lines written since the set-up.
    std::string NewLogLines() const
    {
        const std::string now = ReadFile(User("log.txt"));
        return now.size() >= mLogBefore.size() ? now.substr(mLogBefore.size()) : now;
    }

    std::string mLogBefore;
    // Runs after every step: a test's watch over what each frame shows.
    std::function<void()> mAfterStep;
};
