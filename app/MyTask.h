#pragma once
// A small periodic task on the millisecond tick count, and the window tick
// built on it: the windows (and all they own) advance at most once every
// 16 ms, once per frame, without bursts after a slow frame.
#include <cstdint>

class TMyTask
{
public:
    static constexpr uint32_t kNever = 0xFFFFFFFFu;

    TMyTask();
    virtual ~TMyTask() = default;

    // The task's work; true lets it run again at once when it is behind.
    virtual bool Execute() { return true; }
    virtual void Run();
    virtual bool IsDue();

    bool mFlag = false;
    uint32_t mNextTick = 0;
    uint32_t mPeriod = 0;
    // Count the next due time from the start of this run, not the last due time.
    bool mRescheduleFromNow = false;
    bool mCatchUp = false;
};

class TMyAppTask : public TMyTask
{
public:
    bool Execute() override;

    uint32_t mLastTick = 0;
    float mDt = 0.0f;
};
