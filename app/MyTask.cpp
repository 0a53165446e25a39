/*
 * Runs periodic work on the millisecond tick count. IsDue compares the clock with the next due
 * tick, and Run moves that tick on by the period before calling Execute. The window task's Execute
 * passes the seconds since its last run to the window update hook.
 */
#include "app/MyTask.h"

#include "app/FrameHooks.h"
#include "platform/Clock.h"

TMyTask::TMyTask() : mNextTick(orv::GetTicks()) {}

bool TMyTask::IsDue()
{
    if (mNextTick == kNever)
        return false;
    // Signed difference, so the test survives the wrap of the 32-bit tick count.
    return static_cast<int32_t>(orv::GetTicks() - mNextTick) >= 0;
}

void TMyTask::Run()
{
    const uint32_t now = orv::GetTicks();
    // A task more than a second behind restarts its schedule from now instead of catching up every
    // missed period.
    if (static_cast<int32_t>(now - mNextTick) > 1000)
        mNextTick = orv::GetTicks();
    bool again = false;
    do
    {
        mNextTick = mRescheduleFromNow ? now + mPeriod : mNextTick + mPeriod;
        again = Execute();
    } while (again && mCatchUp && mNextTick < now);
}

bool TMyAppTask::Execute()
{
    const uint32_t now = orv::GetTicks();
    mDt = static_cast<float>(now - mLastTick) / 1000.0f;
    if (FrameHooks().windowsUpdate)
        FrameHooks().windowsUpdate(mDt);
    mLastTick = now;
    return true;
}
