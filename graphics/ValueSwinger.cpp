/*
 * Runs an IncValue through four tweens per cycle, one per step, with an optional pause between
 * steps. It counts cycles until mRepeat of them are done (never with -1) or, with mStopAtMiddle,
 * stops at the middle. Init must come first, since it fills the pairs and starts the first tween.
 * Update then moves between tweening and pausing, and Save and Load keep the state in one shared
 * order.
 */
#include "graphics/ValueSwinger.h"

#include "app/BaseBuffer.h"

void TValueSwinger::Init(float a, float b, float c, float duration)
{
    mA = a;
    mB = b;
    mC = c;
    mDuration = duration;
    mPairs = {{a, b}, {b, c}, {c, b}, {b, a}};
    mStep = 0;
    mCyclesDone = 0;
    mFinished = false;
    mState = kTweening;
    mPauseElapsed = 0.0f;
    StartStep();
    mRunning = true;
}

void TValueSwinger::StartStep()
{
    // A step outside the pairs does nothing, as after a Load that read no pairs.
    if (mStep < 0 || size_t(mStep) >= mPairs.size())
        return;
    const auto [from, to] = mPairs[size_t(mStep)];
    mValue.mFinishIfEqual = true;
    mValue.Set(from, to, mDuration, true);
}

bool TValueSwinger::Update(float dt)
{
    if (mFinished)
        return true;
    if (mStartDelay > 0.0f)
    {
        mStartDelay -= dt;
        if (mStartDelay > 0.0f)
            return false;
        mStartDelay = 0.0f;
    }
    if (mState == kPausing)
    {
        mPauseElapsed += dt;
        if (mPauseElapsed >= mPauseTime)
        {
            mPauseElapsed = 0.0f;
            mState = kTweening;
            StartStep();
        }
        return mFinished;
    }
    // Only the tweening state moves the step; in kIdle, before any Init, a finished value changes
    // nothing.
    if (mValue.Update(dt) && mState == kTweening)
    {
        if (++mStep == 4)
        {
            mStep = 0;
            ++mCyclesDone;
        }
        // With mRepeat 2 the swing ends after eight tweens, when the count reaches 2 with the step
        // back at 0 and the value at a. mStopAtMiddle ends it once step 2 is reached, after a->b
        // and b->c, with the value at c.
        if ((mRepeat != -1 && mCyclesDone == mRepeat && mStep == 0) || (mStopAtMiddle && mStep == 2))
        {
            mFinished = true;
            mRunning = false;
            return true;
        }
        if (mPauseTime == 0.0f)
            StartStep();
        else
        {
            mPauseElapsed = 0.0f;
            mState = kPausing;
        }
    }
    return mFinished;
}

// mC is written before mB, and Load reads in exactly this order.
void TValueSwinger::Save(TBaseBuffer& buffer) const
{
    buffer.WriteInt32(mStep);
    buffer.WriteInt32(mCyclesDone);
    buffer.WriteInt32(mRepeat);
    buffer.WriteFloat(mA);
    buffer.WriteFloat(mC);
    buffer.WriteFloat(mB);
    buffer.WriteInt32(mState);
    buffer.WriteFloat(mPauseElapsed);
    buffer.WriteFloat(mDuration);
    buffer.WriteFloat(mPauseTime);
    buffer.WriteBool(mFinished);
    buffer.WriteBool(mStopAtMiddle);
    mValue.Save(buffer);
    buffer.WriteInt32(int32_t(mPairs.size()));
    for (const auto& [from, to] : mPairs)
    {
        buffer.WriteFloat(from);
        buffer.WriteFloat(to);
    }
}

void TValueSwinger::Load(TBaseBuffer& buffer)
{
    mStep = buffer.ReadInt32();
    mCyclesDone = buffer.ReadInt32();
    mRepeat = buffer.ReadInt32();
    mA = buffer.ReadFloat();
    mC = buffer.ReadFloat();
    mB = buffer.ReadFloat();
    mState = buffer.ReadInt32();
    mPauseElapsed = buffer.ReadFloat();
    mDuration = buffer.ReadFloat();
    mPauseTime = buffer.ReadFloat();
    mFinished = buffer.ReadBool();
    mStopAtMiddle = buffer.ReadBool();
    mValue.Load(buffer);
    const int32_t count = buffer.ReadInt32();
    mPairs.clear();
    // Each pair takes 8 bytes, two floats. A count that fails the check leaves no pairs.
    if (count > 0 && buffer.CheckCount(count, 8, "swinger pairs"))
    {
        mPairs.resize(size_t(count));
        for (auto& [from, to] : mPairs)
        {
            from = buffer.ReadFloat();
            to = buffer.ReadFloat();
        }
    }
    // A damaged step would index past the pairs on the next StartStep.
    if (mStep < 0 || size_t(mStep) >= mPairs.size())
        mStep = 0;
}
