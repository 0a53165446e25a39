#pragma once
// MainMenuBench's screen, the main menu over its running room with the
// player-name box and the dialog shadow over it, and its frame: the pointer
// moves, the window manager updates and draws.
#include "bench/GameData.h"

#include "app/Settings.h"
#include "game/MainMenu.h"
#include "game/UserWindows.h"
#include "graphics/Trajectory.h"
#include "kinds/InteractiveKinds.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace main_menu_bench {

struct MenuWithDialog
{
    explicit MenuWithDialog(bool ownCpu) : canvas(ownCpu)
    {
        SeedBenchRandomness();
        GameData::LoadCursors();
        // As the start-up does: the menu's room names interactive kinds.
        // No object factory is made, so the room's objects are plain
        // pictures (the lantern has no flame movie): this weighs the menu's
        // drawing, and the raw side needs no movie of its own. IdleRun
        // measures the game's real room, flame included.
        RegisterInteractiveKinds();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        // Settings that write nothing: the benchmark leaves no player behind.
        CreateSettings("dummy");
        TUserInfo::Instance()->Reset();
        menu = new TMainMenu();
        TMyWindowManager::Instance()->AddWindow(menu, true, 0);
        for (int i = 0; i < 30; ++i)
            Frame(i);
        TMyWindowManager::Instance()->AddOverlay(new TUserNameWindow(menu), 0.0f);
        // The box flies in and the shadow reaches its full darkness.
        for (int i = 0; i < 150; ++i)
            Frame(i);
        if (!TMyWindowManager::Instance()->FindWindowById(kUserNameWindowId))
        {
            std::fprintf(stderr, "the name box did not open\n");
            std::abort();
        }
    }
    ~MenuWithDialog()
    {
        // The windows go before the settings they read.
        TMyWindowManager::Destroy();
        DestroySettings();
    }

    void Frame(int frame)
    {
        // The pointer circles over the buttons under the shadow.
        GameData::PointerFrame(canvas.renderer, 560 + (frame * 7) % 240, 200 + (frame * 5) % 360);
    }

    BenchCanvas canvas;
    GameData data;
    TMainMenu* menu = nullptr;
};

} // namespace main_menu_bench
