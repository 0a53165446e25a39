/*
 * Checks the scheduling of TMyTask and the window tick that TGameApp::UpdateAppTask drives, using
 * a FakeClock that sets the tick count seen while it lives. IsDue compares mNextTick with the
 * clock, and Run executes the task and moves mNextTick on by mPeriod, catching up only when
 * mCatchUp is set. The fixture swaps FrameHooks().windowsUpdate for a recorder of the dt values,
 * and restores it to null afterwards.
 */
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/MyTask.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CountingTask : public TMyTask
{
public:
    bool Execute() override
    {
        ++mRuns;
        return true;
    }
    int mRuns = 0;
};

TEST(MyTask, NeverDueWhenParked)
{
    FakeClock clock(5000);
    CountingTask task;
    // kNever parks the task, so it is not due even at tick 5000.
    task.mNextTick = TMyTask::kNever;
    EXPECT_FALSE(task.IsDue());
}

TEST(MyTask, DueTestSurvivesTheTickWrap)
{
    // The due tick sits 8 below the 32-bit wrap. A plain unsigned compare would call it not due at
    // 0x10, so the test holds only if the wrap is allowed for.
    FakeClock clock(0xFFFFFFF0u);
    CountingTask task;
    task.mNextTick = 0xFFFFFFF8u;
    EXPECT_FALSE(task.IsDue());
    clock.Set(0xFFFFFFF8u);
    EXPECT_TRUE(task.IsDue());
    clock.Set(0x00000010u); // after the wrap
    EXPECT_TRUE(task.IsDue());
}

TEST(MyTask, CatchUpRunsUntilCurrentButOnlyWhenAsked)
{
    FakeClock clock(1000);
    CountingTask task;
    // 50 ms late with a 10 ms period: one run, and mNextTick moves by one period, from 950 to 960.
    task.mPeriod = 10;
    task.mNextTick = 950;
    task.Run();
    EXPECT_EQ(task.mRuns, 1) << "no catch-up by default";
    EXPECT_EQ(task.mNextTick, 960u);

    // With catch-up the task runs for 950, 960, 970, 980 and 990, five times, leaving mNextTick at
    // 1000.
    CountingTask eager;
    eager.mPeriod = 10;
    eager.mCatchUp = true;
    eager.mNextTick = 950;
    eager.Run();
    EXPECT_EQ(eager.mRuns, 5);
    EXPECT_EQ(eager.mNextTick, 1000u);
}

TEST(MyTask, MoreThanASecondLateRestartsFromNow)
{
    FakeClock clock(10000);
    CountingTask task;
    // 5000 ms late is past the one-second limit, so there is a single run and the next tick
    // becomes now plus the period, 10000 + 16.
    task.mPeriod = 16;
    task.mCatchUp = true;
    task.mNextTick = 5000;
    task.Run();
    EXPECT_EQ(task.mRuns, 1) << "no burst after a long stall";
    EXPECT_EQ(task.mNextTick, 10016u);
}

// The window tick as the frame step drives it.
class WindowTick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records each dt the window tick passes on, in seconds.
        FrameHooks().windowsUpdate = [this](float dt) { mDts.push_back(dt); };
    }
    void TearDown() override { FrameHooks().windowsUpdate = nullptr; }

    FakeClock mClock{3000};
    TGameApp mApp;
    std::vector<float> mDts;
};

TEST_F(WindowTick, FirstTickMeasuresFromStartAndRunsEverySecondTenMsFrame)
{
    mApp.UpdateAppTask(0); // creates the task, due 16 ms from now
    EXPECT_TRUE(mDts.empty());
    // The clock reads 3010 to 3060. The tick first fires at 3020, which is past the due 3016, and
    // then on every second frame, at 3040 and 3060.
    for (int frame = 1; frame <= 6; ++frame)
    {
        mClock.Advance(10);
        mApp.UpdateAppTask(0);
    }
    ASSERT_EQ(mDts.size(), 3u);
    EXPECT_NEAR(mDts[0], 3.02f, 1e-4) << "the first tick counts from tick 0";
    EXPECT_NEAR(mDts[1], 0.02f, 1e-4);
    EXPECT_NEAR(mDts[2], 0.02f, 1e-4);
}

TEST_F(WindowTick, StalledFiveSecondsRunsOnce)
{
    mApp.UpdateAppTask(0);
    mClock.Advance(20);
    mApp.UpdateAppTask(0);
    mDts.clear();
    // Ticks at 3020, then after a 5 s stall at 8020. The second call in the same instant must not
    // run it again.
    mClock.Advance(5000);
    mApp.UpdateAppTask(0);
    mApp.UpdateAppTask(0);
    ASSERT_EQ(mDts.size(), 1u);
    EXPECT_NEAR(mDts[0], 5.0f, 1e-4);
}

} // namespace
