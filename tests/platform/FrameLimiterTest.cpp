// The pacing of a loop without vsync, on a clock of the test's own: the
// limiter sleeps out what is left of each frame and never spins.
#include "platform/RendererFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A clock that moves only when the limiter sleeps or a frame's work is done.
uint32_t gNow = 0;
std::vector<uint32_t> gSleeps;

uint32_t FakeTicks()
{
    return gNow;
}

void FakeDelay(uint32_t ms)
{
    gSleeps.push_back(ms);
    gNow += ms;
}

TEST(FrameLimiter, EachWaitSleepsOutTheRestOfTheFrameAndSlowFramesDoNotSleep)
{
    struct Step
    {
        uint32_t work; // the frame's own milliseconds before its Wait
        std::vector<uint32_t> sleeps;
    };
    const Step steps[] = {
        {5, {}},     // the first Wait only starts the count
        {0, {16}},   // nothing done: the whole frame
        {4, {12}},
        {15, {1}},
        {16, {}},    // a full frame of work
        {40, {}},    // a slow frame
        {3, {13}},   // counted from the previous Wait, not from the slow one's start
    };
    gNow = 1000;
    orv::FrameLimiter limiter(16, {FakeTicks, FakeDelay});
    int i = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(i++);
        gSleeps.clear();
        gNow += step.work;
        limiter.Wait();
        EXPECT_EQ(gSleeps, step.sleeps);
    }
    // The clock wrapping past 2^32 milliseconds (49 days) changes nothing.
    gNow = 0xFFFFFFFCu;
    limiter.Wait();
    gSleeps.clear();
    gNow += 6;
    limiter.Wait();
    EXPECT_EQ(gSleeps, std::vector<uint32_t>{10});
}

} // namespace
