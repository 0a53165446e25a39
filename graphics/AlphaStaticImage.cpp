/*
 * Drives an image's alpha through an IncValue: Fade starts a run, Update counts down any start
 * delay and then advances the run, copying its value to mAlpha, and SetAlpha ends any run at a
 * fixed value.
 */
#include "graphics/AlphaStaticImage.h"

#include <cmath>

AlphaStaticImage::AlphaStaticImage() = default;

AlphaStaticImage::~AlphaStaticImage() = default;

void AlphaStaticImage::SetAlpha(float a)
{
    mLoopMode = 0;
    mFade.mFrom = mFade.mTo = mFade.mCurrent = a;
    mFade.mElapsed = 0.0f;
    mFade.mFinished = true;
    mFade.mRunning = false;
    mAlpha = a;
}

void AlphaStaticImage::SetAlphaValue(float a)
{
    SetAlpha(a);
}

void AlphaStaticImage::Fade(float from, float to, float duration)
{
    mFade.mFrom = mFade.mCurrent = from;
    mFade.mTo = to;
    mFade.mElapsed = 0.0f;
    mFade.mDuration = std::fabs(duration);
    // Equal ends with mFinishIfEqual set finish at once, so Update reports done on its first call.
    if (from == to && mFade.mFinishIfEqual)
    {
        mFade.mFinished = true;
        mFade.mRunning = false;
    }
    else
    {
        mFade.mFinished = false;
        mFade.mRunning = true;
        mFade.mPaused = false;
    }
    mAlpha = from;
}

bool AlphaStaticImage::Update(float dt)
{
    if (mFade.mFinished)
        return true;
    // The frame on which the delay runs out only fires the listener; the fade moves from the next
    // call.
    if (mDelay > 0.0f)
    {
        mDelay -= dt;
        if (mDelay <= 0.0f && mListener)
            mListener->OnAlphaDelayEnd();
        return false;
    }
    const bool ended = mFade.mRunning && mFade.Update(dt);
    mAlpha = mFade.mCurrent;
    // In mode 1 each finished run restarts from where it stopped back to its start, unless the
    // listener returns true.
    if (mLoopMode == 1 && ended)
    {
        if (!(mListener && mListener->OnAlphaFadeLoop(mAlpha)))
            mFade.Set(mFade.mCurrent, mFade.mFrom, mFade.mDuration, true);
    }
    return mFade.mFinished;
}

bool AlphaStaticImage::IsFinished() const
{
    return mFade.mFinished;
}
