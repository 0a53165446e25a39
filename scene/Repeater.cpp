/*
 * Supplies the effectors' random draws and the interval repeater, which starts its effector each
 * time a randomly drawn timer runs out and then draws the next interval.
 */
#include "scene/Repeater.h"

#include "app/BaseBuffer.h"
#include "platform/Random.h"
#include "scene/Effector.h"

float EffectorRandomFraction()
{
    // The remainder runs from 0 to 32766, so the result is at most 32766 / 32767 and never reaches
    // 1.
    return static_cast<float>(orv::Rand() % 32767) / 32767.0f;
}

float EffectorRandomAround(float mean, float spread)
{
    const float a = mean - spread;
    const float b = mean + spread;
    return a + EffectorRandomFraction() * (b - a);
}

TRepeater::~TRepeater() = default;

TVariousTimeRepeater::TVariousTimeRepeater(const TXmlElement* element, TEffector* effector) : mEffector(effector)
{
    mTime = XmlGetFloat(element, "time", 0.0f);
    mOffset = XmlGetFloat(element, "offset", 0.0f);
    mStartTime = XmlGetFloat(element, "stime", 0.0f);
    mStartOffset = XmlGetFloat(element, "soffset", 0.0f);
    // A first interval of 0 or less leaves the timer off, so the first Update starts the effector
    // at once.
    const float first = EffectorRandomAround(mStartTime, mStartOffset);
    if (first > 0.0f)
        mTimer.Start(first);
}

void TVariousTimeRepeater::Update(float dt)
{
    if (mTimer.mActive)
    {
        mTimer.mElapsed += dt;
        if (mTimer.mElapsed < mTimer.mDuration)
            return;
        mTimer.mActive = false;
    }
    // Reached both when the timer expires and when it was off; a null effector only skips the
    // start.
    if (mEffector)
        mEffector->Start();
    // An interval of 0 or less leaves the timer off: the effector starts
    // again at the next update.
    const float next = EffectorRandomAround(mTime, mOffset);
    if (next > 0.0f)
        mTimer.Start(next);
}

void TVariousTimeRepeater::SaveState(TBaseBuffer& buffer)
{
    // Milliseconds as an int32; an interval past that range saves as the longest.
    buffer.WriteFloat(mTimer.mDuration);
    buffer.WriteBool(mTimer.mActive);
}

void TVariousTimeRepeater::LoadState(TBaseBuffer& buffer)
{
    mTimer.Load(buffer);
}

TRepeater* TVariousTimeRepeater::CloneFor(TEffector* effector) const
{
    auto* copy = new TVariousTimeRepeater();
    copy->mEffector = effector;
    // The running timer is copied, so the clone fires on the same schedule.
    copy->mTimer = mTimer;
    copy->mTime = mTime;
    copy->mOffset = mOffset;
    copy->mStartTime = mStartTime;
    copy->mStartOffset = mStartOffset;
    return copy;
}

TRepeater* CreateRepeater(const TXmlElement* element, TEffector* effector)
{
    // The caller receives the new object; other types give null.
    if (XmlGetString(element, "type", "vartime") == "vartime")
        return new TVariousTimeRepeater(element, effector);
    return nullptr;
}
