#pragma once
// Stops the game's tick count for a test and moves it by hand.
#include "platform/Clock.h"

#include <cstdint>

class FakeClock
{
public:
    explicit FakeClock(uint32_t start = 1000) : mNow(start) { orv::SetFakeTicks(start); }
    ~FakeClock() { orv::ClearFakeTicks(); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Set(uint32_t ticks)
    {
        mNow = ticks;
        orv::SetFakeTicks(ticks);
    }
    void Advance(uint32_t ms) { Set(mNow + ms); }
    uint32_t Now() const { return mNow; }

private:
    uint32_t mNow;
};
