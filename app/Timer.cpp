/*
 * Drives the countdown: Start resets the elapsed time and notifies the listener, Update adds dt
 * and fires once at expiry, and Load restores the duration and active flag.
 */
#include "app/Timer.h"

#include "app/BaseBuffer.h"

TTimer::~TTimer() = default;

void TTimer::Start(float duration)
{
    mDuration = duration;
    mElapsed = 0.0f;
    mActive = true;
    if (mListener)
        mListener->OnTimerStart();
}

bool TTimer::Update(float dt)
{
    if (!mActive)
        return true;
    mElapsed += dt;
    if (mElapsed >= mDuration)
    {
        mActive = false;
        if (mListener)
            mListener->OnTimer();
        // The listener may have been replaced or cleared by OnTimer.
        if (mListener)
            mListener->OnTimerEnd();
    }
    return mElapsed >= mDuration;
}

void TTimer::Load(TBaseBuffer& buffer)
{
    // 1500 ms gives 1.5 s; mElapsed is left as it stands.
    mDuration = static_cast<float>(buffer.ReadInt32()) / 1000.0f;
    mActive = buffer.ReadByte() != 0;
}
