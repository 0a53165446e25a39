// The game itself sitting on a level's board, for bench_IdleRun's board run:
// the game's own start-up, frames and loop with its sound, the level opened
// as the map's click opens it once the main menu shows. With --seed it makes
// the returning player such a run starts with, and ends. It lives beside the
// game so that it finds assets/ as the game does.
#include "bench/BoardStart.h"

#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/Renderer.h"
#include "entry/Game.h"
#include "entry/Startup.h"
#include "platform/RendererFactory.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const bool seed = argc > 1 && std::string(argv[1]) == "--seed";
    if (!StartGame())
        return 1;
    orv::FrameLimiter limiter;
    for (int i = 0; i < 3000 && !gQuit && !board_start::MenuShown(); ++i)
    {
        FrameStep();
        if (!gRenderer->mVsync)
            limiter.Wait();
    }
    bool ok = board_start::MenuShown();
    if (!ok)
        std::fprintf(stderr, "the main menu never showed\n");
    else if (seed)
        ok = board_start::MakeKnownPlayer();
    else
    {
        board_start::OpenLevel();
        RunGameLoop();
    }
    AppShutdown();
    return ok ? 0 : 1;
}
