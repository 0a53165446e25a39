#pragma once
// The engine's basic tween: a float moving linearly from a start to an end
// value over a duration, after an optional start delay, telling a listener
// when it arrives. A plain record: owners read and set fields.
class TBaseBuffer;
class IncValue;

class IncValueListener
{
public:
    virtual ~IncValueListener() = default;
    virtual void OnIncValueFinished(IncValue& value) { (void)value; }
};

class IncValue
{
public:
    void Set(float from, float to, float duration, bool start);
    void SetInt(int from, int to, float duration, bool start);
    // 0 to 1 over the duration; always starts, even for duration 0.
    void StartUnit(float duration);
    // Jumps to the value, finished, without a listener call.
    void SetValue(float value);
    // Answers whether the value has arrived.
    bool Update(float dt);

    // 24 bytes: current, from, to, duration, elapsed as int32 thousandths,
    // then finished, running, paused, finish-if-equal as bytes. The start
    // delay and the listener are neither saved nor loaded.
    void Save(TBaseBuffer& buffer) const;
    void Load(TBaseBuffer& buffer);

    float mFrom = 0.0f;
    float mElapsed = 0.0f;
    float mCurrent = 0.0f;
    float mTo = 0.0f;
    float mDuration = 0.0f;
    bool mFinished = true;
    bool mRunning = false;
    bool mPaused = false;
    bool mFinishIfEqual = true;
    float mStartDelay = 0.0f;
    IncValueListener* mListener = nullptr;
};
