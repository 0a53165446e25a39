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

extern TGameAppBase* gApp;
extern SDL_Window* gMainWindow;
extern bool gQuit;
extern uint32_t gLastTick;
extern bool gHasFocus;
