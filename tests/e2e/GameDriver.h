#pragma once
// The whole game driven as a player drives it, for the end-to-end tests:
// frames on a fake clock moved 16 ms each, SDL events pushed between frames
// at window pixels, waits that name the step and the window stack when they
// fail, and the few moves every road needs (a control clicked by name, the
// picture of a level painted from its solution). The driver owns the game it
// starts: a case that stops part way leaves no game running for the next.
// It also keeps a record of what was played (levels won, new games) to hold
// the per-user files against once the game has shut down.
#include "support/BoardMahjongPeer.h"
#include "support/Controls.h"
#include "support/FakeClock.h"

#include "app/AppEnvironment.h"
#include "app/BaseUserInfo.h"
#include "app/DisplayMode.h"
#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/MySettings.h"
#include "app/Renderer.h"
#include "app/Settings.h"
#include "common/ClampToInt.h"
#include "entry/Game.h"
#include "entry/Startup.h"
#include "game/BoardMahjong.h"
#include "game/GameMenuWindow.h"
#include "game/LevelCompleteWindow.h"
#include "game/LogosWindow.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/MoreGamesWindow.h"
#include "game/OptionsWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "ui/FlyWindow.h"
#include "ui/MyImage.h"
#include "ui/MyWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/NameProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class GameDriver
{
public:
    // The last stop of a case that returned early: the game and the files
    // it opened are closed here at the latest, so the next case starts clean.
    virtual ~GameDriver() { ShutDown(); }

    // The game's start; a game still running from before is shut down first.
    bool Start()
    {
        ShutDown();
        mRunning = StartGame();
        return mRunning;
    }

    // The game's shut-down and the files' close, each when open; safe to repeat.
    void ShutDown()
    {
        if (mRunning)
            AppShutdown();
        mRunning = false;
        CloseTheFiles();
    }

    bool Running() const { return mRunning; }

    // The per-user files through the game's own loaders, as the next start
    // reads them, with no game running.
    void OpenTheFiles()
    {
        ShutDown();
        TAppEnvironment::CreateInstance();
        TAppEnvironment::Instance()->mAppFolderName = "Orvalle7";
        TAppEnvironment::Instance()->mCompanyFolderName = "Korvane";
        LoadStages();
        RegisterUserInfoInstance(UserInfoInstance);
        mFilesOpen = true;
    }
    void CloseTheFiles()
    {
        if (!mFilesOpen)
            return;
        DestroySettings();
        RegisterUserInfoInstance(nullptr);
        TUserInfo::Destroy();
        ReleaseStageCatalogue();
        TAppEnvironment::Destroy();
        mFilesOpen = false;
    }

protected:
    virtual void Frame()
    {
        mClock.Advance(16);
        FrameStep();
        ++mFrames;
        NoteProgress();
    }

    // One line of the record of play: a level won, as its level complete
    // window showed it, or a new game, which starts the player's progress
    // over. Players are told apart by their file, as ids are never reused.
    struct Played
    {
        std::string file;
        bool newGame = false;
        int mode = 0;
        int level = 0; // within the mode's levels
        int stars = 0;
        int seconds = 0;
    };

    // The file the current player's progress goes to; empty with no player.
    static std::string CurrentPlayersFile()
    {
        auto* store = dynamic_cast<TMySettings*>(GetSettings());
        return store ? store->UserFilePath(store->GetCurrentUserIndex()) : std::string();
    }

    // Difficulty not chosen and no level ever completed: what a new game
    // leaves.
    static bool StartsOver(const TUserInfo& user)
    {
        if (user.mDifficulty != 4)
            return false;
        for (const TModeProgress& mode : user.mModes)
            for (const TLevelProgress& level : mode.mLevels)
                if (level.bestScore != 0 || level.bestStars != 0)
                    return false;
        return true;
    }

    // After every frame: a level complete window that has just come is a
    // level won; a player whose progress has just started over must have
    // been given a new game (its difficulty choice opens with it).
    void NoteProgress()
    {
        const std::string file = CurrentPlayersFile();
        TBoardMahjong* board = TBoardMahjong::Existing();
        auto* complete = board ? dynamic_cast<TLevelCompleteWindow*>(Inside(board).mLevelCompleteWindow) : nullptr;
        if (complete && complete->mWon && !mCompleteSeen && !file.empty())
        {
            const int mode = TUserInfo::Instance()->mMode;
            mPlayed.push_back({file, false, mode, GetLevelIndexInMode(board->GetStageIndex(), board->GetLevelIndex(), mode),
                               complete->mStarCount, ClampToInt32(Inside(board).mElapsed)});
        }
        mCompleteSeen = complete != nullptr;
        const bool over = !file.empty() && StartsOver(*TUserInfo::Instance());
        if (over && !mStartedOver && file == mWatchedFile)
        {
            if (Find(kSelectDifficultyWindowId))
                mPlayed.push_back({file, true});
            else
                ADD_FAILURE() << file << ": the progress started over without a new game (frame " << mFrames << "); "
                              << Stack();
        }
        mWatchedFile = file;
        mStartedOver = over;
    }

    // The levels a player's file must hold by the record: stars and seconds
    // by mode and level.
    std::map<std::pair<int, int>, std::pair<int, int>> PlayedBy(const std::string& file) const
    {
        std::map<std::pair<int, int>, std::pair<int, int>> levels;
        for (const Played& played : mPlayed)
        {
            if (played.file != file)
                continue;
            if (played.newGame)
            {
                levels.clear();
                continue;
            }
            auto [entry, added] = levels.try_emplace({played.mode, played.level}, played.stars, played.seconds);
            if (!added)
                entry->second = {std::max(entry->second.first, played.stars), played.seconds};
        }
        return levels;
    }

    size_t LevelsWon() const
    {
        return size_t(std::count_if(mPlayed.begin(), mPlayed.end(), [](const Played& p) { return !p.newGame; }));
    }

    // Every listed player's file, read by the game's own loader with the
    // files open, against the record: the levels won are completed with
    // their best stars and the last win's seconds; no other level is.
    void ExpectTheFilesHoldWhatWasPlayed(TSettings& settings)
    {
        auto* store = dynamic_cast<TMySettings*>(&settings);
        ASSERT_NE(store, nullptr) << "the settings are not the game's own store";
        for (int i = 0; i < store->GetUserCount(); ++i)
        {
            const std::string file = store->UserFilePath(i);
            SCOPED_TRACE("player " + std::to_string(i) + " \"" + store->GetUserName(i) + "\", " + file);
            TUserInfo::Destroy();
            TUserInfo* read = TUserInfo::Instance();
            if (!read->Load(file))
            {
                ADD_FAILURE() << "the file does not load";
                continue;
            }
            const auto won = PlayedBy(file);
            for (int mode = 0; mode < int(read->mModes.size()); ++mode)
            {
                const std::vector<TLevelProgress>& levels = read->mModes[size_t(mode)].mLevels;
                for (int level = 0; level < int(levels.size()); ++level)
                {
                    const TLevelProgress& saved = levels[size_t(level)];
                    const auto it = won.find({mode, level});
                    if (it == won.end())
                    {
                        EXPECT_EQ(saved.bestScore, 0) << "mode " << mode << " level " << level << " was never won";
                        EXPECT_EQ(saved.bestStars, 0) << "mode " << mode << " level " << level << " was never won";
                        continue;
                    }
                    EXPECT_GT(saved.bestScore, 0) << "mode " << mode << " level " << level << " was won";
                    EXPECT_EQ(saved.bestStars, it->second.first) << "mode " << mode << " level " << level;
                    EXPECT_EQ(saved.lastTime, it->second.second) << "mode " << mode << " level " << level;
                }
            }
            for (const auto& [level, result] : won)
                EXPECT_LT(size_t(level.second), read->mModes[size_t(level.first)].mLevels.size())
                    << "mode " << level.first << " level " << level.second << " was won but the file has no entry";
        }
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
        SCOPED_TRACE("step \"" + step + "\", window " + std::to_string(windowId) + "; " + Stack());
        // The driver's own look is not one the screens make.
        const TNameProbe probe = SetNameProbe(nullptr);
        TMyWindow* control = FindControl(*window, name);
        SetNameProbe(probe);
        if (!control)
            return false;
        int32_t x = 0, y = 0;
        ControlCentre(*control, x, y);
        ClickAt(x, y);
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

    // A level of the map clicked in the middle of its frame, until it plays;
    // a player new to the board is shown how to play once, closed here.
    void PlayTheMapsLevel(const std::string& run, size_t item)
    {
        auto* map = dynamic_cast<TMapWindow*>(Find(kMapWindowId));
        ASSERT_NE(map, nullptr) << run;
        ASSERT_GT(map->mItems.size(), item) << run;
        int32_t mx = 0, my = 0;
        map->GetAbsolutePosition(mx, my);
        const MapLevelItem& level = *map->mItems[item];
        ClickAt(mx + level.x + level.w / 2, my + level.y + level.h / 2);
        ASSERT_TRUE(WaitFor(run + ": level in play", [] {
            TBoardMahjong* board = TBoardMahjong::Existing();
            return board && board->GetState() == kBoardPlaying;
        }, 1200));
        for (int i = 0; i < 300 && !Landed(kHelpWindowId); ++i)
            Frame();
        if (Landed(kHelpWindowId))
        {
            ASSERT_TRUE(ClickControl(run + ": help close", kHelpWindowId, "help_close"));
            ASSERT_TRUE(WaitFor(run + ": help closed", [] { return !Find(kHelpWindowId); }, 300));
        }
    }

    // Each colour picked on its colour image, then every run of that colour
    // in every row drawn as one stroke; the picture completes.
    void PaintThePicture()
    {
        TBoardMahjong* board = TBoardMahjong::Existing();
        ASSERT_NE(board, nullptr);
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
    }

    // A dialog of the main menu opened by its button and closed by one of its own.
    void OpenAndClose(const char* button, int32_t dialog, const char* closer)
    {
        ASSERT_TRUE(ClickControl(std::string("walk: ") + button, kMainMenuWindowId, button));
        ASSERT_TRUE(WaitFor(std::string("walk: dialog of ") + button, [dialog] { return Landed(dialog); }));
        ASSERT_TRUE(ClickControl(std::string("walk: ") + closer, dialog, closer));
        ASSERT_TRUE(WaitFor(std::string("walk: closed ") + button, [dialog] { return !Find(dialog); }));
    }

    // Each screen through the buttons a player uses, from the first run's
    // main menu (no player yet) back to the main menu.
    void WalkEveryScreen()
    {
        ASSERT_TRUE(WaitFor("walk: name window", [] { return Landed(kUserNameWindowId); }));
        ASSERT_TRUE(ClickControl("walk: name confirm", kUserNameWindowId, "confirm"));
        ASSERT_TRUE(WaitFor("walk: difficulty", [] { return Landed(kSelectDifficultyWindowId); }));
        ASSERT_TRUE(ClickControl("walk: normal", kSelectDifficultyWindowId, "normalcb"));
        ASSERT_TRUE(ClickControl("walk: difficulty ok", kSelectDifficultyWindowId, "ok"));
        ASSERT_TRUE(WaitFor("walk: notice", [] { return Landed(kDifficultyNoticeId); }));
        ASSERT_TRUE(ClickControl("walk: notice ok", kDifficultyNoticeId, "ok"));
        ASSERT_TRUE(WaitFor("walk: map", [] { return Top(kMapWindowId); }));
        PlayTheMapsLevel("walk", 0);
        if (::testing::Test::HasFatalFailure())
            return;
        PaintThePicture();
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor("walk: level complete", [] { return Landed(kLevelCompleteWindowId); }, 1200));
        ASSERT_TRUE(ClickControl("walk: level complete to the menu", kLevelCompleteWindowId, "mainmenu"));
        ASSERT_TRUE(WaitFor("walk: main menu", [] { return Top(kMainMenuWindowId); }));

        OpenAndClose("main_options", kOptionsWindowId, "ok");
        OpenAndClose("main_help", kHelpWindowId, "help_close");
        OpenAndClose("main_profiles", kSelectUserWindowId, "close");
        OpenAndClose("main_exit", kExitBoxId, "cancel");
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(ClickControl("walk: more games", kMainMenuWindowId, "main_moregames"));
        ASSERT_TRUE(WaitFor("walk: more games page", [] { return Top(kMoreGamesWindowId); }));
        ASSERT_TRUE(ClickControl("walk: more games back", kMoreGamesWindowId, "back"));
        ASSERT_TRUE(WaitFor("walk: menu after more games", [] { return Top(kMainMenuWindowId); }));

        ASSERT_TRUE(ClickControl("walk: play", kMainMenuWindowId, "main_play"));
        ASSERT_TRUE(WaitFor("walk: map again", [] { return Top(kMapWindowId); }));
        PlayTheMapsLevel("walk: second level", 1);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(ClickControl("walk: board menu", kBoardWindowId, "menubtn"));
        ASSERT_TRUE(WaitFor("walk: game menu", [] { return Landed(kGameMenuDialogId); }));
        ASSERT_TRUE(ClickControl("walk: game menu quit", kGameMenuDialogId, "gamemenu_quit"));
        ASSERT_TRUE(WaitFor("walk: quit box", [] { return Landed(kQuitGameWindowId); }));
        ASSERT_TRUE(ClickControl("walk: quit confirm", kQuitGameWindowId, "confirm"));
        ASSERT_TRUE(WaitFor("walk: menu after the level", [] { return Top(kMainMenuWindowId); }));

        for (const SDL_WindowEventID focus : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED})
        {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(gMainWindow);
            e.window.event = Uint8(focus);
            NoteEvent(focus == SDL_WINDOWEVENT_FOCUS_LOST ? "walk: focus lost" : "walk: focus gained");
            SDL_PushEvent(&e);
            Frame();
        }
    }

    // A road runs in a window a quarter of the game's size on each side:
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
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor(run + ": splash on screen", [] {
            auto* logos = dynamic_cast<TLogosWindow*>(Find(kLogosWindowId));
            return logos && logos->mCurrent >= 0 && !TMyWindowManager::Existing()->GetCurrentFader();
        }));
        // The splash alone stays for seconds; a click shortens it to a fade.
        ClickAt(683, 384);
        ASSERT_TRUE(WaitFor(run + ": main menu after the splash's click", [] { return Top(kMainMenuWindowId); }, 150));
    }

    // A line for a report of the last events; nothing by default.
    virtual void NoteEvent(const char*) {}

    FakeClock mClock;
    int mFrames = 0;
    std::vector<Played> mPlayed;

private:
    bool mRunning = false;
    bool mFilesOpen = false;
    bool mCompleteSeen = false;
    std::string mWatchedFile;
    bool mStartedOver = false;
};
