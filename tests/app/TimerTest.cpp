/*
 * Checks TTimer, a one-shot countdown advanced by Update(dt) and reporting to a TTimerListener.
 * Start calls OnTimerStart, and the Update that reaches the duration calls OnTimer and then
 * OnTimerEnd. Update answers true once the timer is inactive or has just fired. The Recorder
 * listener logs each call in order and can run a hook inside OnTimer, to test restarts and
 * listener swaps during the firing.
 */
#include "app/Timer.h"
#include "app/BaseBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Recorder : TTimerListener
{
    std::vector<std::string> calls;
    std::function<void()> onTimer;
    void OnTimerStart() override { calls.push_back("start"); }
    void OnTimer() override
    {
        calls.push_back("timer");
        if (onTimer)
            onTimer();
    }
    void OnTimerEnd() override { calls.push_back("end"); }
};

TEST(Timer, StartFireOnceEnd)
{
    Recorder r;
    TTimer t;
    t.mListener = &r;
    // Before Start nothing is called, and Update already reports the timer as done.
    EXPECT_TRUE(t.Update(1.0f)) << "an inactive timer answers true";
    EXPECT_TRUE(r.calls.empty());
    t.Start(1.0f);
    EXPECT_FALSE(t.Update(0.5f));
    EXPECT_TRUE(t.mActive);
    // A dt far past the duration still fires only once, and the timer then goes inactive.
    EXPECT_TRUE(t.Update(10.0f)) << "one update fires once, however large dt is";
    EXPECT_FALSE(t.mActive);
    EXPECT_TRUE(t.Update(1.0f));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "timer", "end"}));
}

TEST(Timer, ZeroAndNegativeDurationsFireOnTheNextUpdate)
{
    for (float duration : {0.0f, -1.0f})
    {
        Recorder r;
        TTimer t;
        t.mListener = &r;
        // Start, OnTimer and OnTimerEnd all come from Start and a single Update with dt 0.
        t.Start(duration);
        EXPECT_TRUE(t.Update(0.0f));
        EXPECT_EQ(r.calls.size(), 3u);
    }
}

TEST(Timer, RestartInsideOnTimerStillEndsTheFiring)
{
    Recorder r;
    TTimer t;
    t.mListener = &r;
    // Restarting inside OnTimer resets the elapsed time, so the timer stays active and Update
    // reports false, though OnTimerEnd is still called.
    r.onTimer = [&] { t.Start(2.0f); };
    t.Start(1.0f);
    EXPECT_FALSE(t.Update(1.5f)) << "the restarted timer has elapsed 0";
    EXPECT_TRUE(t.mActive);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "timer", "start", "end"}));
}

TEST(Timer, ListenerReplacedInsideItsOwnCallback)
{
    Recorder first, second;
    TTimer t;
    t.mListener = &first;
    // mListener is read again after OnTimer returns, so the end call goes to whichever listener is
    // set then.
    first.onTimer = [&] { t.mListener = &second; };
    t.Start(0.1f);
    t.Update(0.2f);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"start", "timer"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"end"}))
        << "the end goes to the listener set after OnTimer";

    Recorder third;
    t.mListener = &third;
    third.onTimer = [&] { t.mListener = nullptr; };
    t.Start(0.0f);
    EXPECT_TRUE(t.Update(0.0f));
    EXPECT_EQ(third.calls, (std::vector<std::string>{"start", "timer"})) << "a cleared listener hears no end";
}

TEST(Timer, LoadReadsDurationAndActiveFlagOnly)
{
    TBaseBuffer b;
    // The duration is stored as an int32 in milliseconds, so 2500 loads as 2.5 s. Any nonzero
    // byte, here 2, sets mActive, and mElapsed is not part of the record.
    b.WriteInt32(2500);
    b.WriteByte(2);
    TTimer t;
    t.mElapsed = 0.75f;
    t.Load(b);
    EXPECT_FLOAT_EQ(t.mDuration, 2.5f);
    EXPECT_TRUE(t.mActive);
    EXPECT_FLOAT_EQ(t.mElapsed, 0.75f);
}

} // namespace
