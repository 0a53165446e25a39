// The whole game in this process, driven the way a player drives it: real
// start-up, frames on a clock moved 16 ms each, SDL events pushed between
// frames at window pixels, and the per-user files read back at the end.
#include "support/BoardMahjongPeer.h"
#include "support/FakeClock.h"

#include "app/AppEnvironment.h"
#include "app/BaseUserInfo.h"
#include "app/DisplayMode.h"
#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/Renderer.h"
#include "app/Settings.h"
#include "app/Termins.h"
#include "entry/Game.h"
#include "entry/Startup.h"
#include "game/BoardMahjong.h"
#include "game/GameMenuWindow.h"
#include "game/LevelNameWindow.h"
#include "game/LogosWindow.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "media/SoundManager.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "kinds/VideoObject.h"
#include "ui/FlyWindow.h"
#include "ui/MyEditWindow.h"
#include "ui/MyImage.h"
#include "ui/MyWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A per-user folder of this run's own below the test data folder.
        const char* data = std::getenv("XDG_DATA_HOME");
        ASSERT_NE(data, nullptr);
        mOldData = data;
        mData = mOldData + "/road-" + std::to_string(getpid());
        fs::remove_all(mData);
        fs::create_directories(mData);
        setenv("XDG_DATA_HOME", mData.c_str(), 1);
        mOldFolder = fs::current_path().string();
    }

    void TearDown() override
    {
        setenv("XDG_DATA_HOME", mOldData.c_str(), 1);
        fs::current_path(mOldFolder);
        std::error_code ignored;
        fs::remove_all(mData, ignored);
    }

    void Frame()
    {
        mClock.Advance(16);
        FrameStep();
        ++mFrames;
    }

    // The full screens and overlays, bottom to top, by id and class.
    static std::string Stack()
    {
        TMyWindowManager* manager = TMyWindowManager::Existing();
        if (!manager)
            return "(no window manager)";
        std::ostringstream out;
        out << "stack:";
        for (TMyWindow* w : manager->mStack)
            out << " " << w->mId << "(" << typeid(*w).name() << ")";
        out << " overlays:";
        for (TMyWindow* w : manager->mOverlays)
            out << " " << w->mId << "(" << typeid(*w).name() << ")";
        out << " pending:" << manager->mPending.size() << (manager->GetCurrentFader() ? " fading" : "");
        return out.str();
    }

    // Frames until the condition holds; a failure names the step and the stack.
    bool WaitFor(const std::string& step, const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            if (gQuit)
                break;
            Frame();
        }
        if (done())
            return true;
        ADD_FAILURE() << "step \"" << step << "\" not reached in " << limit << " frames (" << mFrames
                      << " in all); " << Stack();
        return false;
    }

    static TMyWindow* Find(int32_t id)
    {
        TMyWindowManager* manager = TMyWindowManager::Existing();
        return manager ? manager->FindWindowById(id) : nullptr;
    }

    static bool Top(int32_t id)
    {
        TMyWindowManager* manager = TMyWindowManager::Existing();
        return manager && manager->GetTopWindow() && manager->GetTopWindow()->mId == id &&
               !manager->GetCurrentFader();
    }

    // A fly window that has landed (or any window that does not fly).
    static bool Landed(int32_t id)
    {
        TMyWindow* window = Find(id);
        auto* fly = dynamic_cast<TFlyWindow*>(window);
        return window && (!fly || fly->GetFlightState() == kFlyStaying) && !TMyWindowManager::Existing()->GetCurrentFader();
    }

    // Game points to window pixels, the inverse of the frame's mapping.
    static void ToWindow(int32_t gx, int32_t gy, int32_t& wx, int32_t& wy)
    {
        wx = static_cast<int32_t>((static_cast<float>(gx) + offsetx) * scalex + 0.5f);
        wy = static_cast<int32_t>((static_cast<float>(gy) + offsety) * scaley + 0.5f);
    }

    static void PushMove(int32_t wx, int32_t wy, bool held)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(gMainWindow);
        e.motion.x = wx;
        e.motion.y = wy;
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&e);
    }

    static void PushButton(int32_t wx, int32_t wy, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(gMainWindow);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
        SDL_PushEvent(&e);
    }

    // A press and a release at a game point, a frame after each.
    void ClickAt(int32_t gx, int32_t gy)
    {
        int32_t wx = 0, wy = 0;
        ToWindow(gx, gy, wx, wy);
        PushMove(wx, wy, false);
        Frame();
        PushButton(wx, wy, true);
        Frame();
        PushButton(wx, wy, false);
        Frame();
    }

    // A stroke from one game point to another with the button held.
    void StrokeAt(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        int32_t a = 0, b = 0, c = 0, d = 0;
        ToWindow(x0, y0, a, b);
        ToWindow(x1, y1, c, d);
        PushMove(a, b, false);
        PushButton(a, b, true);
        PushMove(c, d, true);
        PushButton(c, d, false);
        Frame();
    }

    // The named control of a window, clicked at its centre.
    bool ClickControl(const std::string& step, int32_t windowId, const std::string& name)
    {
        TMyWindow* window = Find(windowId);
        if (!window)
        {
            ADD_FAILURE() << "step \"" << step << "\": no window " << windowId << "; " << Stack();
            return false;
        }
        TMyWindow* control = window->FindChildByName(name);
        if (!control)
        {
            ADD_FAILURE() << "step \"" << step << "\": no control \"" << name << "\" in window " << windowId << "; "
                          << Stack();
            return false;
        }
        int32_t x = 0, y = 0;
        control->GetAbsolutePosition(x, y);
        ClickAt(x + control->GetWidth() / 2, y + control->GetHeight() / 2);
        return true;
    }

    static void PushKey(SDL_Keycode key)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(gMainWindow);
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            SDL_PushEvent(&e);
        }
    }

    static void PushText(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(gMainWindow);
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        SDL_PushEvent(&e);
    }

    // The road runs in a window a quarter of the game's size on each side:
    // the software renderer stretches the full-screen pictures (the menu's
    // backdrop, the shadows) through a scratch surface of the window's size
    // on every frame, which the sanitizer build pays for in fresh pages. The
    // game takes its scale from the renderer's output after the size
    // change, and every pointer event is placed through that scale.
    void ShrinkTheWindow()
    {
        const int w0 = mDesignWidth / 4;
        const int h0 = mDesignHeight / 4;
        SDL_SetWindowFullscreen(gMainWindow, 0);
        SDL_SetWindowSize(gMainWindow, w0, h0);
        Frame();
        int w = 0, h = 0;
        ASSERT_EQ(SDL_GetRendererOutputSize(gRenderer->mRenderer, &w, &h), 0);
        ASSERT_EQ(w, w0);
        ASSERT_EQ(h, h0);
        ASSERT_FLOAT_EQ(scalex, float(w) / float(GetCurrentModeWidth())) << "the scale did not follow the window";
        ASSERT_FLOAT_EQ(scaley, float(h) / float(GetCurrentModeHeight())) << "the scale did not follow the window";
    }

    // The splash once it shows, clicked away: the main menu comes within the
    // click's short fade.
    void SkipSplash(const std::string& run)
    {
        ShrinkTheWindow();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor(run + ": splash on screen", [] {
            auto* logos = dynamic_cast<TLogosWindow*>(Find(kLogosWindowId));
            return logos && logos->mCurrent >= 0 && !TMyWindowManager::Existing()->GetCurrentFader();
        }));
        // The splash alone stays for seconds; a click shortens it to a fade.
        ClickAt(683, 384);
        ASSERT_TRUE(WaitFor(run + ": main menu after the splash's click", [] { return Top(kMainMenuWindowId); }, 150));
    }

    // Each run has its own log file, its sound (the first menu announces the
    // game's name over its music) and its menu backdrop.
    void CheckTheRunsLogSoundAndMenu(const std::string& run)
    {
        std::ifstream logFile(TAppEnvironment::Instance()->GetUserFolder() + "/log.txt");
        std::stringstream lines;
        lines << logFile.rdbuf();
        EXPECT_NE(lines.str().find("int complete"), std::string::npos) << run << ": the log file holds no start-up";
        TSoundManager* sounds = TSoundManager::Existing();
        ASSERT_NE(sounds, nullptr) << run << ": no sound manager";
        EXPECT_TRUE(sounds->IsMusicPlaying("mainmenu")) << run;
        // The name is a short sound on the audio thread's own time, so its
        // request is what can be checked on the fake clock.
        EXPECT_FALSE(TMainMenu::sAnnounceGameName) << run << ": the first menu did not announce the name";
        // The backdrop's kinds come from the start-up's factory: the
        // lantern's flame is a playing movie, not a picture.
        auto* menu = dynamic_cast<TMainMenu*>(Find(kMainMenuWindowId));
        ASSERT_NE(menu, nullptr) << run;
        TVideoObject* flame = nullptr;
        for (TObject* object : menu->mBackdrop.mObjects)
            if (object->mName == "flame")
                flame = dynamic_cast<TVideoObject*>(object);
        ASSERT_NE(flame, nullptr) << run << ": the backdrop's flame is no movie";
        ASSERT_NE(flame->mDecoder, nullptr) << run;
        EXPECT_TRUE(flame->mDecoder->mFrameReady) << run;
    }

    // The main menu's exit box, confirmed, ends the loop; then the shut-down.
    void ExitFromTheMenu(const std::string& run)
    {
        ASSERT_TRUE(ClickControl(run + ": main menu exit", kMainMenuWindowId, "main_exit"));
        ASSERT_TRUE(WaitFor(run + ": exit box", [] { return Landed(kExitBoxId); }));
        ASSERT_TRUE(ClickControl(run + ": exit ok", kExitBoxId, "ok"));
        ASSERT_TRUE(WaitFor(run + ": quit", [] { return gQuit; }, 120));
        AppShutdown();
    }

    FakeClock mClock;
    int mFrames = 0;
    std::string mData;
    std::string mOldData;
    std::string mOldFolder;
};

TEST_F(RoadTest, FromTheSplashToTheSecondLevelAndOutThenBackToTheMap)
{
    ASSERT_TRUE(StartGame()) << "the game did not start";
    EXPECT_TRUE(TMainMenu::sAnnounceGameName) << "first run: the first menu will not announce the name";
    SkipSplash("first run");
    if (HasFatalFailure())
        return;
    CheckTheRunsLogSoundAndMenu("first run");
    ASSERT_TRUE(WaitFor("name window", [] { return Landed(kUserNameWindowId); }));

    // The default name cleared with backspaces, then Cyrillic letters and a digit.
    auto* nameBox = dynamic_cast<TUserNameWindow*>(Find(kUserNameWindowId));
    ASSERT_NE(nameBox, nullptr);
    ASSERT_NE(nameBox->mEdit, nullptr);
    ASSERT_FALSE(nameBox->mEdit->mText.empty()) << "the box offers a default name";
    ASSERT_TRUE(ClickControl("name edit", kUserNameWindowId, "edit"));
    PushKey(SDLK_END);
    for (size_t i = 0; i < nameBox->mEdit->mText.size(); ++i)
        PushKey(SDLK_BACKSPACE);
    Frame();
    ASSERT_TRUE(nameBox->mEdit->mText.empty()) << "the default name is cleared";
    for (const char* letter : {"\u041B", "\u0435", "\u043D", "\u0430", "7"})
        PushText(letter);
    Frame();
    ASSERT_EQ(nameBox->mEdit->mText, u"\u041B\u0435\u043D\u04307");
    ASSERT_TRUE(ClickControl("name confirm", kUserNameWindowId, "confirm"));

    ASSERT_TRUE(WaitFor("difficulty window", [] { return Landed(kSelectDifficultyWindowId); }));
    ASSERT_TRUE(ClickControl("normal difficulty", kSelectDifficultyWindowId, "normalcb"));
    ASSERT_TRUE(ClickControl("difficulty ok", kSelectDifficultyWindowId, "ok"));
    ASSERT_TRUE(WaitFor("difficulty notice", [] { return Landed(kDifficultyNoticeId); }));
    ASSERT_TRUE(ClickControl("notice ok", kDifficultyNoticeId, "ok"));
    ASSERT_TRUE(WaitFor("map", [] { return Top(kMapWindowId); }));

    // The first level of the map, clicked in the middle of its frame.
    auto* map = dynamic_cast<TMapWindow*>(Find(kMapWindowId));
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->mItems.empty());
    {
        int32_t mx = 0, my = 0;
        map->GetAbsolutePosition(mx, my);
        const MapLevelItem& first = *map->mItems[0];
        ClickAt(mx + first.x + first.w / 2, my + first.y + first.h / 2);
    }
    ASSERT_TRUE(WaitFor("first level in play", [] {
        TBoardMahjong* board = TBoardMahjong::Existing();
        return board && board->GetState() == kBoardPlaying;
    }, 1200));

    // A new player is shown how to play once: the page closed by its button.
    ASSERT_TRUE(WaitFor("first play help", [] { return Landed(kHelpWindowId); }, 300));
    ASSERT_TRUE(ClickControl("help close", kHelpWindowId, "help_close"));
    ASSERT_TRUE(WaitFor("help closed", [] { return !Find(kHelpWindowId); }, 300));

    // Each colour picked on its colour image, then every run of that colour
    // in every row drawn as one stroke.
    TBoardMahjong* board = TBoardMahjong::Existing();
    MosaicLayout_t* layout = board->GetLayout();
    ASSERT_NE(layout, nullptr);
    const int colours = int(layout->mColorClues.size());
    for (int colour = 1; colour <= colours; ++colour)
    {
        const TMyImage* image = Inside(board).mColorImages[size_t(colour - 1)];
        ClickAt(image->mX + 20, image->mY + 20);
        ASSERT_EQ(layout->GetCurrentBrushValue().value, colour) << "colour " << colour << "; " << Stack();
        for (int r = 0; r < layout->mRows; ++r)
            for (int c = 0; c < layout->mCols; ++c)
            {
                if (layout->Cell(r, c)->mSolution != colour)
                    continue;
                int end = c;
                while (end + 1 < layout->mCols && layout->Cell(r, end + 1)->mSolution == colour)
                    ++end;
                const MosaicItem_t* from = layout->Cell(r, c);
                const MosaicItem_t* to = layout->Cell(r, end);
                StrokeAt(from->mX + from->mWidth / 2, from->mY + from->mHeight / 2, to->mX + to->mWidth / 2,
                         to->mY + to->mHeight / 2);
                c = end;
            }
    }
    EXPECT_EQ(Inside(board).mMistakes, 0);
    EXPECT_EQ(layout->GetCompletePercent(), 100) << Stack();
    ASSERT_TRUE(WaitFor("level complete window", [] { return Landed(kLevelCompleteWindowId); }, 1200));

    // What the player's record holds for the first level now is what the
    // file must give back.
    TUserInfo* player = TUserInfo::Instance();
    const TLevelProgress* played = player->CurrentMode().GetLevel(GetLevelIndexInMode(0, 0, player->mMode));
    ASSERT_NE(played, nullptr);
    const TLevelProgress firstLevel = *played;
    EXPECT_EQ(firstLevel.bestStars, 3) << "painted without a mistake or a hint";
    EXPECT_GT(firstLevel.bestScore, 0);
    EXPECT_GT(firstLevel.lastTime, 0);

    // Next level: its name window names level 2.
    ASSERT_TRUE(ClickControl("next level", kLevelCompleteWindowId, "nextlevel"));
    ASSERT_TRUE(WaitFor("level 2 name window", [] { return Find(kLevelNameWindowId) != nullptr; }, 600));
    {
        auto* levelName = dynamic_cast<TLevelNameWindow*>(Find(kLevelNameWindowId));
        ASSERT_NE(levelName, nullptr);
        ASSERT_NE(levelName->mStageCaption, nullptr);
        const std::string caption = TTermins::Instance()->Narrow(levelName->mStageCaption->mText);
        EXPECT_NE(caption.find(TTermins::Instance()->GetText("Level") + " 2"), std::string::npos) << caption;
    }
    ASSERT_TRUE(WaitFor("second level in play", [] {
        TBoardMahjong* next = TBoardMahjong::Existing();
        return next && next->GetState() == kBoardPlaying && !Find(kLevelNameWindowId);
    }, 1200));

    // The game menu's quit, confirmed, leads to the main menu.
    ASSERT_TRUE(ClickControl("board menu button", kBoardWindowId, "menubtn"));
    ASSERT_TRUE(WaitFor("game menu", [] { return Landed(kGameMenuDialogId); }));
    ASSERT_TRUE(ClickControl("game menu quit", kGameMenuDialogId, "gamemenu_quit"));
    ASSERT_TRUE(WaitFor("quit box", [] { return Landed(kQuitGameWindowId); }));
    ASSERT_TRUE(ClickControl("quit confirm", kQuitGameWindowId, "confirm"));
    ASSERT_TRUE(WaitFor("main menu again", [] { return Top(kMainMenuWindowId); }));

    // The exit box of the main menu ends the loop.
    ExitFromTheMenu("first run");
    if (HasFatalFailure())
        return;

    // The files as the game's own loaders read them on the next start.
    TAppEnvironment::CreateInstance();
    TAppEnvironment::Instance()->mAppFolderName = "Orvalle7";
    TAppEnvironment::Instance()->mCompanyFolderName = "Korvane";
    LoadStages();
    RegisterUserInfoInstance(UserInfoInstance);
    TSettings* settings = CreateSettings("mysettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->LoadSettings());
    ASSERT_EQ(settings->GetUserCount(), 1);
    EXPECT_EQ(settings->GetUserName(0), "\xD0\x9B\xD0\xB5\xD0\xBD\xD0\xB0" "7");
    EXPECT_EQ(settings->GetCurrentUserIndex(), 0);
    EXPECT_TRUE(settings->LoadCurrentUser());
    TUserInfo* saved = TUserInfo::Instance();
    EXPECT_EQ(saved->mDifficulty, 1);
    EXPECT_EQ(saved->CurrentMode().mStage, 0);
    EXPECT_EQ(saved->CurrentMode().mLevel, 1);
    const TLevelProgress* first = saved->CurrentMode().GetLevel(GetLevelIndexInMode(0, 0, saved->mMode));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bestStars, firstLevel.bestStars);
    EXPECT_EQ(first->bestScore, firstLevel.bestScore);
    EXPECT_EQ(first->lastTime, firstLevel.lastTime);
    DestroySettings();
    RegisterUserInfoInstance(nullptr);
    TUserInfo::Destroy();
    ReleaseStageCatalogue();
    TAppEnvironment::Destroy();

    // The first run's log put aside: the second run must write its own.
    fs::rename(mData + "/Korvane/Orvalle7/log.txt", mData + "/Korvane/Orvalle7/log.first.txt");

    // A second start in the same process on the same folder: the player is
    // known, so play goes straight to the map, where the first level shows
    // the stars it was painted for and the second none yet.
    ASSERT_TRUE(StartGame()) << "the game did not start a second time";
    EXPECT_TRUE(TMainMenu::sAnnounceGameName) << "second run: the first menu will not announce the name";
    SkipSplash("second run");
    if (HasFatalFailure())
        return;
    CheckTheRunsLogSoundAndMenu("second run");
    ASSERT_EQ(Find(kUserNameWindowId), nullptr) << "a known player is not asked for a name; " << Stack();
    ASSERT_TRUE(ClickControl("second run: play", kMainMenuWindowId, "main_play"));
    ASSERT_TRUE(WaitFor("second run: map", [] { return Top(kMapWindowId); }));
    auto* again = dynamic_cast<TMapWindow*>(Find(kMapWindowId));
    ASSERT_NE(again, nullptr);
    ASSERT_GE(again->mItems.size(), 2u);
    EXPECT_EQ(again->mItems[0]->stars, firstLevel.bestStars);
    EXPECT_EQ(again->mItems[1]->stars, 0);
    EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mLevel, 1) << "opening the map reset nothing";
    ASSERT_TRUE(ClickControl("second run: map menu", kMapWindowId, "menu"));
    ASSERT_TRUE(WaitFor("second run: main menu", [] { return Top(kMainMenuWindowId); }));
    ExitFromTheMenu("second run");
}

} // namespace
