#pragma once
// The cycle step and the picture draw shared by the pulse effects (the ring
// and the bomb or mistake picture): a scale run and an alpha run per cycle,
// a new cycle when the scale run ends, finished after the repeat count
// (-1 never).
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <cstdint>

// Advances one pulse; answers whether its cycles are done.
template <class Pulse>
bool StepPulseCycles(Pulse& pulse, float dt)
{
    pulse.mScaleRun.Update(dt);
    pulse.mAlphaRun.Update(dt);
    if (pulse.mScaleRun.mFinished)
    {
        ++pulse.mCyclesDone;
        pulse.Start();
    }
    return pulse.mRepeatCount != -1 && pulse.mCyclesDone >= pulse.mRepeatCount;
}

// The picture at the pulse's point, scaled and faded by its runs.
template <class Pulse>
void DrawPulsePicture(Pulse& pulse, float parentAlpha)
{
    pulse.mPicture.SetScale(pulse.mScaleRun.mCurrent);
    pulse.mPicture.SetPosition(pulse.mPosX, pulse.mPosY, 1);
    pulse.mPicture.mAlpha = pulse.mAlphaRun.mCurrent * parentAlpha;
    pulse.mPicture.Draw(1.0f);
}
