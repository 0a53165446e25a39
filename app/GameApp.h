#pragma once
// The application object and the process-wide state of the main loop.
#include "app/MyTask.h"

#include <cstdint>

struct SDL_Window;

class TGameAppBase
{
public:
    TGameAppBase();
    virtual ~TGameAppBase();
    TGameAppBase(const TGameAppBase&) = delete;
    TGameAppBase& operator=(const TGameAppBase&) = delete;

    virtual void EmptyHook() {}
    // Runs the 16 ms window tick when it is due; the argument is not used.
    virtual void UpdateAppTask(int32_t unused);

    TMyAppTask* mWindowTask = nullptr;
};

class TGameApp : public TGameAppBase
{
};

// Tells an embedding host the full-screen state after a window-mode change.
// The game always runs on its own, so there is nobody to tell.
void ReportFullscreenToHost();

extern TGameAppBase* gApp;
extern SDL_Window* gMainWindow;
extern bool gQuit;
extern uint32_t gLastTick;
extern bool gHasFocus;
