/*
 * Load reads the timing from XML and can start at once. Start picks a randomised interval and
 * delay into mInterval. Each Update advances it, and when it completes the listener is told. Then
 * either the generator stops after mCount events or the next event is scheduled.
 */
#include "graphics/EventGenerator.h"

#include "platform/Random.h"

#include <cmath>

namespace {

// 0 <= r < 1 from the 15-bit generator.
float Draw()
{
    return float(orv::Rand() % 32767) / 32767.0f;
}

} // namespace

void TEventGenerator::Load(const TXmlElement* element)
{
    mTime = XmlGetFloat(element, "time", mTime);
    mTimeSpread = XmlGetFloat(element, "duration", mTimeSpread);
    mDelay = XmlGetFloat(element, "delay", mDelay);
    mDelaySpread = XmlGetFloat(element, "delayduration", mDelaySpread);
    const bool play = XmlGetBool(element, "play", false);
    mCount = XmlGetInt(element, "count", mCount);
    mId = XmlGetInt(element, "id", mId);
    if (play)
        Start();
}

void TEventGenerator::ScheduleNext()
{
    const float r1 = Draw();
    // The interval is uniform in [mTime - mTimeSpread, mTime + mTimeSpread); e.g. time 5 and
    // spread 2 give 3 to 7, and fabs folds back negative values when the spread exceeds the time.
    const float interval = std::fabs(mTime + r1 * 2.0f * mTimeSpread - mTimeSpread);
    mInterval.StartUnit(interval);
    const float r2 = Draw();
    mInterval.mStartDelay = mDelay + r2 * 2.0f * mDelaySpread - mDelaySpread;
}

void TEventGenerator::Start()
{
    mRunning = true;
    mFired = 0;
    ScheduleNext();
}

void TEventGenerator::Stop()
{
    mRunning = false;
    mFired = 0;
    mInterval.SetValue(0.0f);
}

bool TEventGenerator::IsRunning() const
{
    return mRunning;
}

void TEventGenerator::Update(float dt)
{
    if (!mRunning || !mInterval.Update(dt))
        return;
    ++mFired;
    if (mListener)
        mListener->OnEventGenerated(*this);
    if (mCount != -1 && mFired >= mCount)
    {
        Stop();
        return;
    }
    // With -1 the counter is reset each time, so it never grows.
    if (mCount == -1)
        mFired = 0;
    ScheduleNext();
}
