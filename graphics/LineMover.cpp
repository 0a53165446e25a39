/*
 * Drives the point from two IncValues. mProgress runs from 0 to 1 over the current move and places
 * mX, mY by linear interpolation; mPause then runs the pause that follows the move. When both are
 * done, Update starts the next key through MoveKey, or ends the play and tells the listener. The
 * start delay is used up before either value runs.
 */
#include "graphics/LineMover.h"

#include "app/BaseBuffer.h"

#include <cmath>

void TLineMover::SetPoint(int x, int y)
{
    mX = mFromX = mToX = float(x);
    mY = mFromY = mToY = float(y);
    mFinished = false;
    mRunning = false;
    mKeyIndex = 0;
    // Parks the progress at 0, finished. With mRunning false, Update returns at once.
    mProgress.SetValue(0.0f);
}

void TLineMover::Move(float fromX, float fromY, float toX, float toY, float duration, float pauseAfter,
                      uint32_t keyIndex, bool append)
{
    mX = mFromX = fromX;
    mY = mFromY = fromY;
    mToX = toX;
    mToY = toY;
    mDuration = duration;
    mFinished = false;
    mRunning = true;
    mKeyIndex = keyIndex;
    mProgress.StartUnit(duration);
    // A negative pause also waits, for its absolute length. A zero pause parks mPause not running,
    // so Update skips it.
    if (pauseAfter != 0.0f)
        mPause.StartUnit(std::fabs(pauseAfter));
    else
        mPause.SetValue(0.0f);
    if (append)
        mKeys.push_back({fromX, fromY, toX, toY, duration, pauseAfter});
}

void TLineMover::MoveKey(uint32_t index)
{
    // index must be below mKeys.size(); SetKeys and Update only call this under that condition.
    const TLineMoverKey& k = mKeys[index];
    Move(k.fromX, k.fromY, k.toX, k.toY, k.duration, k.pauseAfter, index, false);
}

void TLineMover::SetKeys(float startDelay, const std::vector<TLineMoverKey>& keys)
{
    mStartDelay = startDelay;
    mKeys = keys;
    mKeyIndex = 0;
    if (!mKeys.empty())
        MoveKey(0);
}

void TLineMover::Restart()
{
    mX = mFromX;
    mY = mFromY;
    mFinished = false;
    mRunning = true;
    mKeyIndex = 0;
    if (!mKeys.empty())
        MoveKey(0);
    else
        mProgress.StartUnit(mDuration);
}

bool TLineMover::Update(float dt)
{
    if (!mRunning)
        return false;
    if (mStartDelay > 0.0f)
    {
        mStartDelay -= dt;
        // A delay that reaches exactly 0 still holds this update. Example: a delay of 0.2 and a dt
        // of 0.2 return false here, and the move begins in the next update. The overshoot of dt is
        // not carried into the move.
        if (mStartDelay >= 0.0f)
            return false;
        mStartDelay = 0.0f;
    }
    mProgress.Update(dt);
    const float p = mProgress.mCurrent;
    mX = mFromX + (mToX - mFromX) * p;
    mY = mFromY + (mToY - mFromY) * p;
    if (!mProgress.mFinished)
        return mFinished;
    // The pause gets the same dt that ended the move. While it runs, the point rests at the move's
    // end.
    if (mPause.mRunning && !mPause.Update(dt))
        return false;
    ++mKeyIndex;
    // After a Move without append and with no keys, the incremented index is never below the key
    // count, so the play ends here.
    if (mKeyIndex < mKeys.size())
    {
        MoveKey(mKeyIndex);
        return false;
    }
    mX = mToX;
    mY = mToY;
    mFinished = true;
    mRunning = false;
    mKeyIndex = 0;
    if (mListener)
        mListener->OnLineMoverFinished(*this);
    return true;
}

void TLineMover::Save(TBaseBuffer& buffer) const
{
    // The field order here must match Load exactly.
    mProgress.Save(buffer);
    buffer.WriteFloat(mX);
    buffer.WriteFloat(mY);
    buffer.WriteBool(mFinished);
    buffer.WriteBool(mRunning);
    buffer.WriteFloat(mFromX);
    buffer.WriteFloat(mFromY);
    buffer.WriteFloat(mToX);
    buffer.WriteFloat(mToY);
    buffer.WriteFloat(mDuration);
}

void TLineMover::Load(TBaseBuffer& buffer)
{
    mProgress.Load(buffer);
    mX = buffer.ReadFloat();
    mY = buffer.ReadFloat();
    mFinished = buffer.ReadBool();
    mRunning = buffer.ReadBool();
    mFromX = buffer.ReadFloat();
    mFromY = buffer.ReadFloat();
    mToX = buffer.ReadFloat();
    mToY = buffer.ReadFloat();
    mDuration = buffer.ReadFloat();
}
