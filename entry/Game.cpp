// The game's run: folders, localisation, SDL, the application object, the
// window and the renderer, then the frame loop until quit.
#include "entry/Game.h"

#include "app/AppEnvironment.h"
#include "app/DisplayMode.h"
#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "app/Renderer.h"
#include "app/Settings.h"
#include "app/Termins.h"
#include "entry/Startup.h"
#include "media/SoundManager.h"
#include "platform/Clock.h"
#include "platform/RendererFactory.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace {
// Set by the start-up timing run (tools/startup_run.py): stamped log lines,
// and the run ends after its first presented frame.
bool gTimingRun = false;
} // namespace

bool StartupTimingRequested()
{
    const char* value = std::getenv("ORV_STARTUP_TIMING");
    return value && std::strcmp(value, "1") == 0;
}

bool StartGame()
{
    // An earlier run in this process closed the log and the sound for good;
    // this run opens its own.
    TLogger::Reopen();
    TSoundManager::Reopen();
    TAppEnvironment::CreateInstance();
    TAppEnvironment* env = TAppEnvironment::Instance();
    env->InitExeFolder();

    // The folders come before the localisation table: a missing table is
    // logged, and the log lives in the per-user folder.
    env->mAppFolderName = "Orvalle7";
    env->mCompanyFolderName = "Korvane";
    env->CreateUserFolders();

    TTermins::Instance()->Load("termins.xml");

    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        LOG("SDL did not start: %s", SDL_GetError());
        return false;
    }
    // Sound goes through OpenAL alone: SDL's audio subsystem is not started,
    // or its idle thread would run for nothing.
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "2");
    SDL_SetHint("SDL_FRAMEBUFFER_ACCELERATION", "1");
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);

    gApp = new TGameApp();
    gHasFocus = true;
    // A run starts unquit, also after an earlier run in this process.
    gQuit = false;
    mDesignWidth = 1366;
    mDesignHeight = 768;
    InitScreenResolution();
    // The saved settings are read before the window exists, so that the
    // window is made once in the mode and at the size they ask for.
    TSettings* settings = CreateSettings("mysettings");
    if (settings)
        settings->LoadSettings();
    gMainWindow = CreateStartWindow(settings, TTermins::Instance()->GetText("GameName"));

    LOG("mRealResolutionWidth =  %d  mRealResolutionHeight = %d", mRealResolutionWidth, mRealResolutionHeight);
    scalex = static_cast<float>(mRealResolutionWidth) / static_cast<float>(GetCurrentModeWidth());
    scaley = static_cast<float>(mRealResolutionHeight) / static_cast<float>(GetCurrentModeHeight());
    LOG("create window mRealResolutionWidth =  %d  mRealResolutionHeight = %d", GetFullscreenWidth(),
        GetFullscreenHeight());
    if (!gMainWindow)
    {
        LOG("no window: %s", SDL_GetError());
        return false;
    }

    TRenderer::Recreate();
    if (!gRenderer->mRenderer)
    {
        LOG("no renderer at all; the game cannot draw and ends");
        AppShutdown();
        return false;
    }
    LOG("renderer is %s", gRenderer->mDriverName.c_str());
    gRenderer->UpdateScale();
    env->mWindow = gMainWindow;

    AppInit();
    gLastTick = orv::GetTicks();
    return true;
}

void RunGameLoop()
{
    orv::FrameLimiter limiter;
    while (!gQuit)
    {
        FrameStep();
        if (gTimingRun)
        {
            LogMark("first frame presented");
            gQuit = true;
        }
        if (!gRenderer->mVsync)
            limiter.Wait();
    }
}

int RunGame()
{
    gTimingRun = StartupTimingRequested();
    if (gTimingRun)
    {
        SetLogTimeStamps(true);
        LogMark("main entered");
    }
    if (!StartGame())
        return 1;
    RunGameLoop();
    AppShutdown();
    return 0;
}
