// The whole game in the test process: the real start-up, then a first
// phase that walks every screen through its buttons (a player made, a level
// painted to its end, every dialog of the menu, the more-games page, the
// game menu's quit, a focus loss), then from the main menu thousands of
// frames of seeded random pointer moves, presses and releases anywhere,
// keys, text (broken UTF-8 too), focus loss and gain and window resizes,
// pushed into SDL's queue between frames, the platform clock moved 16 ms a
// frame. Nothing may crash, the sanitizers must stay quiet, every screen
// must have been on screen, and the per-user files must exist, load and hold
// the levels the run won (with their stars and times) and no others.
// A failure (or a crash, through the sanitizer's death callback and the
// fatal signals) prints the seed and the last 100 events, so the run can
// be replayed: ORV_SOAK_SEED=<seed> tests/orv_test_e2e --gtest_filter=Soak.*
// (ORV_SOAK_FRAMES=<n> sets the number of random frames).
#include "GameDriver.h"

#include "app/AppEnvironment.h"
#include "app/BaseUserInfo.h"
#include "app/DisplayMode.h"
#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/Settings.h"
#include "app/ShellOpen.h"
#include "entry/Game.h"
#include "entry/Startup.h"
#include "game/GameMenuWindow.h"
#include "game/LevelNameWindow.h"
#include "game/MainMenu.h"
#include "game/MoreGamesWindow.h"
#include "game/OptionsWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "mosaic/UserInfo.h"
#include "ui/MyWindowManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define ORV_SOAK_DEATH_CALLBACK 1
#endif

namespace {

constexpr int kSoakFrames = 20000;
constexpr uint32_t kDefaultSeed = 27271;

// The random frames of this run: ORV_SOAK_FRAMES, if set, else kSoakFrames.
// The sanitizer build's tests set a quarter, the same seeded start of the
// run: there each frame costs many times more, and the walk that reaches
// every screen comes first either way.
int SoakFrames()
{
    const char* frames = std::getenv("ORV_SOAK_FRAMES");
    const long n = frames ? std::strtol(frames, nullptr, 10) : 0;
    return n > 0 && n <= kSoakFrames * 10 ? int(n) : kSoakFrames;
}

// The last events, kept in fixed storage so a dying process can still
// print them without allocating.
struct EventTrail
{
    static constexpr size_t kKept = 100;
    std::array<std::array<char, 160>, kKept> lines{};
    size_t written = 0;
    uint32_t seed = 0;

    void Add(int frame, const char* text)
    {
        std::snprintf(lines[written % kKept].data(), lines[0].size(), "frame %d: %s\n", frame, text);
        ++written;
    }
    // Async-signal-safe enough for a last word: write(2) only.
    void Print() const
    {
        char head[64];
        const int n = std::snprintf(head, sizeof head, "soak seed %u; the last events:\n", unsigned(seed));
        if (n > 0 && write(2, head, size_t(n)) < 0)
            return;
        const size_t first = written > kKept ? written - kKept : 0;
        for (size_t i = first; i < written; ++i)
        {
            const char* line = lines[i % kKept].data();
            if (write(2, line, std::strlen(line)) < 0)
                return;
        }
    }
};

EventTrail gTrail;

#ifdef ORV_SOAK_DEATH_CALLBACK
void PrintTrailOnDeath()
{
    gTrail.Print();
}
#endif

void PrintTrailOnSignal(int signal)
{
    gTrail.Print();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class Soak : public ::testing::Test, protected GameDriver
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const char* binary = std::getenv("ORV_BINARY_DIR");
        mHome = fs::path(binary ? binary : ".") / "soak-home";
        fs::remove_all(mHome);
        fs::create_directories(mHome);
        // A fresh per-user folder: the game starts as on a new machine.
        setenv("XDG_DATA_HOME", mHome.c_str(), 1);
        const char* seed = std::getenv("ORV_SOAK_SEED");
        gTrail.seed = seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : kDefaultSeed;
        gTrail.written = 0;
#ifdef ORV_SOAK_DEATH_CALLBACK
        __sanitizer_set_death_callback(PrintTrailOnDeath);
#endif
        for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(s, PrintTrailOnSignal);
        // Links are recorded, never opened.
        SetUrlOpener([this](const std::string&) {
            ++mLinksOpened;
            return true;
        });
    }
    void TearDown() override
    {
        ShutDown();
        SetUrlOpener(nullptr);
#ifdef ORV_SOAK_DEATH_CALLBACK
        __sanitizer_set_death_callback(nullptr);
#endif
        for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(s, SIG_DFL);
        if (HasFailure())
            gTrail.Print();
    }

    // One frame of the game; a quit (the exit box said yes) is counted and
    // the run goes on, as a player would start the game again. Every window
    // on screen after it is noted.
    void Frame() override
    {
        FrameStep();
        mClock.Advance(16);
        ++mFrames;
        NoteProgress();
        if (gQuit)
        {
            ++mQuits;
            gQuit = false;
        }
        TMyWindowManager* manager = TMyWindowManager::Instance();
        for (const auto* list : {&manager->mStack, &manager->mOverlays})
            for (const TMyWindow* w : *list)
                mReached.insert(w->mId);
    }

    void Push(SDL_Event& event, const char* text)
    {
        event.common.timestamp = mClock.Now();
        gTrail.Add(mFrame, text);
        SDL_PushEvent(&event);
    }

    void NoteEvent(const char* text) override { gTrail.Add(mFrame, text); }

    void RandomEvent(std::mt19937& random)
    {
        auto pick = [&random](int n) { return int(random() % uint32_t(n)); };
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(gMainWindow, &w, &h);
        // Anywhere in the window and a little beyond its edges.
        const int x = pick(w + 40) - 20;
        const int y = pick(h + 40) - 20;
        const Uint32 window = SDL_GetWindowID(gMainWindow);
        SDL_Event e{};
        char text[112];
        const int kind = pick(100);
        if (kind < 30)
        {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = window;
            e.motion.x = x;
            e.motion.y = y;
            std::snprintf(text, sizeof text, "move %d %d", x, y);
        }
        else if (kind < 62)
        {
            e.type = pick(2) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = window;
            e.button.button = pick(6) ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
            e.button.state = e.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            std::snprintf(text, sizeof text, "button %d %s %d %d", e.button.button,
                          e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", x, y);
        }
        else if (kind < 76)
        {
            static constexpr SDL_Keycode kKeys[] = {
                SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_BACKSPACE, SDLK_TAB, SDLK_LEFT, SDLK_RIGHT, SDLK_UP,
                SDLK_DOWN,   SDLK_DELETE, SDLK_HOME, SDLK_END,       SDLK_a,   SDLK_z,    SDLK_0,     SDLK_F4,
                SDLK_F1,     SDLK_KP_ENTER};
            e.type = pick(2) ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = window;
            e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = kKeys[pick(int(std::size(kKeys)))];
            e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
            e.key.keysym.mod = Uint16(pick(8) == 0 ? KMOD_LALT : (pick(8) == 0 ? KMOD_LSHIFT : KMOD_NONE));
            std::snprintf(text, sizeof text, "key %s %d mod %d", e.type == SDL_KEYDOWN ? "down" : "up",
                          int(e.key.keysym.sym), int(e.key.keysym.mod));
        }
        else if (kind < 90)
        {
            // Letters the name box takes and many it refuses, several at
            // once, and bytes that are not UTF-8 at all.
            static constexpr const char* kPieces[] = {"a",  "Z",  "7",  "_",  " ",   "Ж",    "я",    "Ё",
                                                      "é",  "€",  "😀", "\xff", "\xd0", "\xe2\x82", "Ab", "ЛАДА"};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = window;
            std::string typed;
            for (int n = 1 + pick(3); n > 0; --n)
            {
                const char* piece = kPieces[pick(int(std::size(kPieces)))];
                if (typed.size() + std::strlen(piece) < sizeof e.text.text)
                    typed += piece;
            }
            std::memcpy(e.text.text, typed.c_str(), typed.size() + 1);
            std::snprintf(text, sizeof text, "text of %zu bytes", typed.size());
        }
        else if (kind < 96)
        {
            static constexpr SDL_WindowEventID kFocus[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                                                           SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_ENTER,
                                                           SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = window;
            e.window.event = Uint8(kFocus[pick(int(std::size(kFocus)))]);
            std::snprintf(text, sizeof text, "window event %d", int(e.window.event));
        }
        else
        {
            // A resize the window did not make (any numbers), or a real one
            // to a small size, which also keeps the frames cheap.
            if (pick(2))
            {
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = window;
                e.window.event = pick(2) ? SDL_WINDOWEVENT_SIZE_CHANGED : SDL_WINDOWEVENT_RESIZED;
                e.window.data1 = pick(3000) - 100;
                e.window.data2 = pick(2000) - 100;
                std::snprintf(text, sizeof text, "resize event %d %d (window stays)", e.window.data1, e.window.data2);
            }
            else
            {
                const int nw = 40 + pick(200);
                const int nh = 24 + pick(120);
                std::snprintf(text, sizeof text, "window resized to %d %d", nw, nh);
                gTrail.Add(mFrame, text);
                SDL_SetWindowSize(gMainWindow, nw, nh);
                return;
            }
        }
        Push(e, text);
    }

    int PauseWindows() const
    {
        int count = 0;
        TMyWindowManager* manager = TMyWindowManager::Instance();
        for (const auto* list : {&manager->mStack, &manager->mOverlays, &manager->mPending})
            for (const TMyWindow* w : *list)
                count += w->mId == kPauseWindowId;
        return count;
    }

    std::filesystem::path mHome;
    int mFrame = 0;
    std::set<int32_t> mReached;
    int mQuits = 0;
    int mLinksOpened = 0;
};

TEST_F(Soak, RandomInputFromTheMainMenu)
{
    std::printf("soak seed %u (ORV_SOAK_SEED replays one)\n", unsigned(gTrail.seed));
    ASSERT_TRUE(Start());
    // The walk paints cells, so its window keeps a quarter of the game's
    // size; the random frames then stay cheap on a smaller one. The game's
    // scale follows the window.
    SDL_SetWindowFullscreen(gMainWindow, 0);
    SDL_SetWindowSize(gMainWindow, mDesignWidth / 4, mDesignHeight / 4);

    // A click skips the title card; then the menu.
    for (int i = 0; i < 600 && !TMyWindowManager::Instance()->FindWindowById(kMainMenuWindowId); ++i)
    {
        if (i % 30 == 10)
        {
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.windowID = SDL_GetWindowID(gMainWindow);
            click.button.button = SDL_BUTTON_LEFT;
            click.button.state = SDL_PRESSED;
            click.button.x = 60;
            click.button.y = 30;
            Push(click, "skip the title card");
        }
        Frame();
    }
    ASSERT_NE(TMyWindowManager::Instance()->FindWindowById(kMainMenuWindowId), nullptr)
        << "the main menu did not come";
    WalkEveryScreen();
    if (HasFatalFailure())
        return;
    SDL_SetWindowSize(gMainWindow, 136, 77);

    std::mt19937 random(gTrail.seed);
    const int frames = SoakFrames();
    for (mFrame = 0; mFrame < frames; ++mFrame)
    {
        for (int n = int(random() % 4); n > 0; --n)
            RandomEvent(random);
        Frame();
        ASSERT_LE(PauseWindows(), 1) << "frame " << mFrame;
    }
    std::printf("soak: %d frames, %d quits asked, %d links handed out\n", frames, mQuits, mLinksOpened);
    const std::map<int32_t, const char*> screens = {
        {kMainMenuWindowId, "main menu"},
        {kUserNameWindowId, "player name"},
        {kSelectDifficultyWindowId, "difficulty"},
        {kDifficultyNoticeId, "difficulty notice"},
        {kMapWindowId, "map"},
        {kBoardWindowId, "board"},
        {kLevelNameWindowId, "level name"},
        {kLevelCompleteWindowId, "level complete"},
        {kHelpWindowId, "help"},
        {kOptionsWindowId, "options"},
        {kSelectUserWindowId, "profiles"},
        {kExitBoxId, "exit box"},
        {kMoreGamesWindowId, "more games"},
        {kGameMenuDialogId, "game menu"},
        {kQuitGameWindowId, "quit box"},
        {kPauseWindowId, "pause"},
    };
    for (const auto& [id, name] : screens)
        EXPECT_TRUE(mReached.count(id)) << "the soak never reached the " << name << " (" << id << ")";

    ShutDown();
    // The walk won its first level; the record must have seen it.
    EXPECT_GE(LevelsWon(), 1u) << "the record of play holds no level won";

    // The per-user files, read back by the game's own loaders.
    OpenTheFiles();
    TAppEnvironment* env = TAppEnvironment::Instance();
    TSettings* settings = CreateSettings("mysettings");
    ASSERT_NE(settings, nullptr);
    // The walk made a player, so the list was saved and its file written.
    EXPECT_TRUE(std::filesystem::exists(env->GetUserFolder() + "/settings.dat")) << "no settings.dat";
    EXPECT_TRUE(settings->LoadSettings()) << "settings.dat does not load";
    for (int i = 0; i < settings->GetUserCount(); ++i)
    {
        settings->SelectUser(i);
        EXPECT_TRUE(settings->LoadCurrentUser()) << "player " << i << " has no file that loads";
    }
    // What each player's file holds is what the run played for her.
    ExpectTheFilesHoldWhatWasPlayed(*settings);
    std::printf("soak: %d players afterwards; %zu levels won, %zu new games\n", settings->GetUserCount(), LevelsWon(),
                mPlayed.size() - LevelsWon());
    CloseTheFiles();
}

} // namespace
