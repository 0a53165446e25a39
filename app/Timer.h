#pragma once
// A one-shot countdown in seconds, advanced by its owner with the frame's dt.
// Owners embed it by value; its listener hears the start, the firing and the
// end.
class TBaseBuffer;

class TTimerListener
{
public:
    virtual ~TTimerListener() = default;
    virtual void OnTimerStart() {}
    // The timer ran out.
    virtual void OnTimer() {}
    // Right after OnTimer.
    virtual void OnTimerEnd() {}
};

class TTimer
{
public:
    TTimer() = default;
    virtual ~TTimer();
    TTimer(const TTimer&) = default;
    TTimer& operator=(const TTimer&) = default;

    void Start(float duration);
    // Inactive: true at once. Otherwise adds dt; when the duration is reached
    // the timer stops and fires once (OnTimer, then OnTimerEnd of the listener
    // set after OnTimer). Returns whether the elapsed time reached the
    // duration, as it stands after the listener's calls.
    bool Update(float dt);
    // The duration (int32 milliseconds) and the active flag; the elapsed time
    // is not stored. Owners that save a timer write these two fields.
    void Load(TBaseBuffer& buffer);

    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    bool mActive = false;
    // Not owned; often the owner itself.
    TTimerListener* mListener = nullptr;
};
