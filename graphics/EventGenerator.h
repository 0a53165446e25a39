#pragma once
// Fires events at random intervals: after a randomised wait and a
// randomised interval it tells its listener, then schedules the next event,
// until it has fired its count (or for ever with -1).
#include "app/Xml.h"
#include "graphics/IncValue.h"

#include <cstdint>

class TEventGenerator;

class TEventGeneratorListener
{
public:
    virtual ~TEventGeneratorListener() = default;
    virtual void OnEventGenerated(TEventGenerator& generator) { (void)generator; }
};

class TEventGenerator
{
public:
    virtual ~TEventGenerator() = default;

    // "time", "duration", "delay", "delayduration", "play", "count", "id".
    virtual void Load(const TXmlElement* element);
    // At most one event per update.
    virtual void Update(float dt);
    virtual void Start();
    // Cancels a pending event.
    virtual void Stop();
    virtual bool IsRunning() const;

    TEventGeneratorListener* mListener = nullptr;
    float mDelay = 0.0f;
    float mDelaySpread = 0.0f;
    bool mRunning = false;
    float mTime = 5.0f;
    float mTimeSpread = 0.0f;
    IncValue mInterval;
    int32_t mCount = 1;
    int32_t mFired = 0;
    int32_t mId = 0;

private:
    void ScheduleNext();
};
