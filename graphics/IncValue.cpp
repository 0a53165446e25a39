/*
 * Implements the tween's state changes: Set, SetInt and StartUnit arm a move, SetValue parks it,
 * and Update advances the elapsed time and interpolates linearly. Save and Load stream the core
 * fields in one fixed order. Update does nothing while mPaused or mFinished is set, so a value
 * only moves once one of the arming calls has cleared mFinished.
 */
#include "graphics/IncValue.h"

#include "app/BaseBuffer.h"

#include <cmath>

void IncValue::Set(float from, float to, float duration, bool start)
{
    // The duration is stored as its absolute value. Equal ends with mFinishIfEqual set finish at
    // once, whatever start says, and no listener is told. With start false and unequal ends, the
    // flags keep their earlier state, so a running value goes on toward the new target.
    mFrom = mCurrent = from;
    mTo = to;
    mDuration = std::fabs(duration);
    mElapsed = 0.0f;
    if (from == to && mFinishIfEqual)
    {
        mFinished = true;
        mRunning = false;
    }
    else if (start)
    {
        mFinished = false;
        mRunning = true;
        mPaused = false;
    }
}

void IncValue::SetInt(int from, int to, float duration, bool start)
{
    Set(float(from), float(to), duration, start);
}

void IncValue::StartUnit(float duration)
{
    mFrom = mCurrent = 0.0f;
    mTo = 1.0f;
    mDuration = std::fabs(duration);
    mElapsed = 0.0f;
    mFinished = false;
    mRunning = true;
    mPaused = false;
}

void IncValue::SetValue(float value)
{
    mFrom = mCurrent = mTo = value;
    mDuration = std::fabs(mDuration);
    mElapsed = 0.0f;
    mFinished = true;
    mRunning = false;
}

bool IncValue::Update(float dt)
{
    if (mPaused || mFinished)
        return mFinished;
    if (mStartDelay > 0.0f)
    {
        // Example: a delay of 0.1 and a dt of 0.25 leave the delay at -0.15, which is zeroed
        // below; the elapsed time then still grows by the full 0.25.
        mStartDelay -= dt;
        if (mStartDelay > 0.0f)
            return false;
        // The part of dt that the delay used is not subtracted.
        mStartDelay = 0.0f;
    }
    mElapsed += dt;
    if (mElapsed > mDuration)
        mElapsed = mDuration;
    // A zero duration gives t = 1, so the value arrives in its first update. Example: from 10 to
    // 20 over 2, with 0.5 elapsed, t = 0.25 and the value is 12.5.
    const float t = mDuration == 0.0f ? 1.0f : mElapsed / mDuration;
    mCurrent = (mTo - mFrom) * t + mFrom;
    mFinished = mElapsed >= mDuration;
    if (mFinished)
    {
        mRunning = false;
        mPaused = false;
        // The value is set exactly to mTo, so rounding never leaves it short. The flags are
        // cleared before the listener runs, so the listener may arm the value again.
        mCurrent = mTo;
        if (mListener)
            mListener->OnIncValueFinished(*this);
    }
    return mFinished;
}

void IncValue::Save(TBaseBuffer& buffer) const
{
    // The field order here must match Load exactly.
    buffer.WriteFloat(mCurrent);
    buffer.WriteFloat(mFrom);
    buffer.WriteFloat(mTo);
    buffer.WriteFloat(mDuration);
    buffer.WriteFloat(mElapsed);
    buffer.WriteBool(mFinished);
    buffer.WriteBool(mRunning);
    buffer.WriteBool(mPaused);
    buffer.WriteBool(mFinishIfEqual);
}

void IncValue::Load(TBaseBuffer& buffer)
{
    mCurrent = buffer.ReadFloat();
    mFrom = buffer.ReadFloat();
    mTo = buffer.ReadFloat();
    mDuration = buffer.ReadFloat();
    mElapsed = buffer.ReadFloat();
    mFinished = buffer.ReadBool();
    mRunning = buffer.ReadBool();
    mPaused = buffer.ReadBool();
    mFinishIfEqual = buffer.ReadBool();
}
