/*
 * Defines the main loop's global state and the application base object. Construction records the
 * screen size and the current display mode, writes the log's first line, and resets scale and
 * focus. The window task is created on the first UpdateAppTask call and is owned by the
 * application, which deletes it.
 */
#include "app/GameApp.h"

#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/Renderer.h"
#include "platform/Clock.h"
#include "platform/Screen.h"

TGameAppBase* gApp = nullptr;
SDL_Window* gMainWindow = nullptr;
bool gQuit = false;
uint32_t gLastTick = 0;
bool gHasFocus = true;

TGameAppBase::TGameAppBase()
{
    scalex = 1.0f;
    scaley = 1.0f;
    gHasFocus = true;
    orv::ScreenSize(mWidthBeforeStart, mHeightBeforeStart);
    // The first line of the log: this creates the log file.
    LOG("mWidthBeforeStart =  %d  mHeightBeforeStart = %d", mWidthBeforeStart, mHeightBeforeStart);
    // The real resolution and the largest mode both start as the current mode.
    mRealResolutionWidth = mLargestModeWidth = GetCurrentModeWidth();
    mRealResolutionHeight = mLargestModeHeight = GetCurrentModeHeight();
}

TGameAppBase::~TGameAppBase()
{
    delete mWindowTask;
}

void TGameAppBase::UpdateAppTask(int32_t)
{
    if (!mWindowTask)
    {
        mWindowTask = new TMyAppTask();
        mWindowTask->mPeriod = 16;
        mWindowTask->mRescheduleFromNow = true;
        mWindowTask->mCatchUp = false;
        // First due 16 ms after creation, so the frame that creates it does not run it.
        mWindowTask->mNextTick = orv::GetTicks() + 16;
    }
    if (mWindowTask->IsDue())
        mWindowTask->Run();
}

void ReportFullscreenToHost()
{
}
