// IncValue: the timing table and the 24-byte save.
#include "graphics/IncValue.h"

#include "app/BaseBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts finish calls and keeps the last value, so a case can check which value reported.
struct Counter : IncValueListener
{
    void OnIncValueFinished(IncValue& value) override
    {
        ++calls;
        last = &value;
    }
    int calls = 0;
    IncValue* last = nullptr;
};

TEST(IncValueTest, FreshValueIsFinishedAtZero)
{
    IncValue v;
    EXPECT_TRUE(v.mFinished);
    EXPECT_FALSE(v.mRunning);
    EXPECT_TRUE(v.mFinishIfEqual);
    // A fresh value reports finished at once, and an update leaves it at 0.
    EXPECT_TRUE(v.Update(1.0f));
    EXPECT_EQ(v.mCurrent, 0.0f);
}

TEST(IncValueTest, TimingTable)
{
    // One line per update: dt, then the expected result, current and elapsed.
    struct Step
    {
        float dt;
        bool finished;
        float current;
        float elapsed;
    };
    struct Case
    {
        const char* what;
        float from, to, duration, delay;
        std::vector<Step> steps;
        int listenerCalls;
    };
    // In the linear case, 0.25 of 1 s gives 2.5, and then elapsed 0.75 gives 7.5. In the overshoot
    // case, 0.3 of 0.5 s gives 2 + 2 × 0.6 = 3.2; the next dt of 5 clamps elapsed to 0.5 and the
    // value to 4. A duration of -2 acts as 2, so 1 s gives 0.5. In the delay case, the first 0.3
    // leaves 0.2 of delay and no progress.
    const std::vector<Case> cases = {
        {"linear", 0, 10, 1, 0, {{0.25f, false, 2.5f, 0.25f}, {0.5f, false, 7.5f, 0.75f}, {0.25f, true, 10, 1}}, 1},
        {"overshoot clamps to the end", 2, 4, 0.5f, 0, {{0.3f, false, 3.2f, 0.3f}, {5.0f, true, 4, 0.5f}}, 1},
        {"duration 0 ends on the first update", 1, 3, 0, 0, {{0.0f, true, 3, 0}}, 1},
        {"negative duration is its absolute value", 0, 1, -2, 0, {{1.0f, false, 0.5f, 1}, {1.0f, true, 1, 2}}, 1},
        // The delay runs out in the second update, which then advances by its whole dt.
        {"start delay", 0, 1, 1, 0.5f, {{0.3f, false, 0, 0}, {0.3f, false, 0.3f, 0.3f}, {0.7f, true, 1, 1}}, 1},
        {"finished stays finished", 0, 1, 0.1f, 0, {{0.2f, true, 1, 0.1f}, {0.2f, true, 1, 0.1f}}, 1},
    };
    for (const Case& c : cases)
    {
        IncValue v;
        Counter listener;
        v.mListener = &listener;
        v.Set(c.from, c.to, c.duration, true);
        // The delay is set after Set, and the value still starts running.
        v.mStartDelay = c.delay;
        EXPECT_FALSE(v.mFinished) << c.what;
        EXPECT_TRUE(v.mRunning) << c.what;
        int i = 0;
        for (const Step& s : c.steps)
        {
            EXPECT_EQ(v.Update(s.dt), s.finished) << c.what << " step " << i;
            EXPECT_FLOAT_EQ(v.mCurrent, s.current) << c.what << " step " << i;
            EXPECT_FLOAT_EQ(v.mElapsed, s.elapsed) << c.what << " step " << i;
            ++i;
        }
        EXPECT_EQ(listener.calls, c.listenerCalls) << c.what;
        // Every case ends with the value no longer running and exactly one listener call.
        EXPECT_FALSE(v.mRunning) << c.what;
    }
}

TEST(IncValueTest, EqualEndsFinishAtOnceUnlessFinishIfEqualIsCleared)
{
    Counter listener;
    IncValue v;
    v.mListener = &listener;
    // Equal ends finish inside Set without a listener call, and Update then reports finished.
    v.Set(5, 5, 1, true);
    EXPECT_TRUE(v.mFinished);
    EXPECT_FALSE(v.mRunning);
    EXPECT_TRUE(v.Update(0.1f));
    EXPECT_EQ(listener.calls, 0);

    v.mFinishIfEqual = false;
    v.Set(5, 5, 1, true);
    // With mFinishIfEqual cleared, the value runs its full 1 s: 0.6 is not enough, 1.2 finishes
    // it, and the listener is told once.
    EXPECT_FALSE(v.Update(0.6f));
    EXPECT_TRUE(v.Update(0.6f));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, &v);
}

TEST(IncValueTest, PausedValueWaitsAndKeepsItsDelay)
{
    IncValue v;
    v.Set(0, 1, 1, true);
    v.mStartDelay = 0.5f;
    v.mPaused = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(v.Update(1.0f));
    EXPECT_EQ(v.mCurrent, 0.0f);
    // While paused, neither the value nor the start delay moves.
    EXPECT_EQ(v.mStartDelay, 0.5f);
}

TEST(IncValueTest, SetWithoutStartOnAFinishedValueStaysFinished)
{
    IncValue v;
    v.Set(3, 8, 1, false);
    EXPECT_TRUE(v.mFinished);
    EXPECT_TRUE(v.Update(0.5f));
    // The ends are stored, but the current value stays at the start and the value stays finished.
    EXPECT_EQ(v.mCurrent, 3.0f);
    EXPECT_EQ(v.mTo, 8.0f);
}

TEST(IncValueTest, StartUnitSetValueAndSetInt)
{
    IncValue v;
    v.StartUnit(0);
    EXPECT_FALSE(v.mFinished);
    EXPECT_TRUE(v.mRunning);
    // StartUnit(0) reaches 1.0 on an update with dt 0.
    EXPECT_TRUE(v.Update(0));
    EXPECT_EQ(v.mCurrent, 1.0f);

    v.SetInt(2, 6, -4, true);
    EXPECT_EQ(v.mFrom, 2.0f);
    EXPECT_EQ(v.mDuration, 4.0f);
    EXPECT_FALSE(v.Update(1));
    // A duration of -4 acts as 4, so after 1 s the value is 2 + 4 × 1/4 = 3.
    EXPECT_FLOAT_EQ(v.mCurrent, 3.0f);

    Counter listener;
    v.mListener = &listener;
    // SetValue jumps to 7 and finishes without telling the listener, and it keeps the duration.
    v.SetValue(7);
    EXPECT_TRUE(v.mFinished);
    EXPECT_FALSE(v.mRunning);
    EXPECT_EQ(v.mFrom, 7.0f);
    EXPECT_EQ(v.mTo, 7.0f);
    EXPECT_EQ(v.mCurrent, 7.0f);
    EXPECT_EQ(v.mElapsed, 0.0f);
    EXPECT_EQ(v.mDuration, 4.0f);
    EXPECT_EQ(listener.calls, 0);
}

TEST(IncValueTest, SaveWritesTwentyFourBytesInTheOrderOfThePart)
{
    IncValue v;
    v.mCurrent = 0.251f; // 0.251 x 1000 in single precision is just below 251
    v.mFrom = -1.2345f;
    v.mTo = 2.0f;
    v.mDuration = 1.5f;
    v.mElapsed = 0.001f;
    v.mFinished = false;
    v.mRunning = true;
    v.mPaused = false;
    v.mFinishIfEqual = true;
    TBaseBuffer buffer;
    v.Save(buffer);
    // Each float is multiplied by 1000 and truncated to a little-endian int32, then four flag
    // bytes follow. For example, -1.2345 gives -1234.5, which truncates toward zero to -1234 (2E
    // FB FF FF).
    const std::vector<uint8_t> expected = {
        0xFA, 0x00, 0x00, 0x00, // 250
        0x2E, 0xFB, 0xFF, 0xFF, // -1234
        0xD0, 0x07, 0x00, 0x00, // 2000
        0xDC, 0x05, 0x00, 0x00, // 1500
        0x01, 0x00, 0x00, 0x00, // 1
        0x00, 0x01, 0x00, 0x01, // finished, running, paused, finish-if-equal
    };
    EXPECT_EQ(buffer.mData, expected);
}

TEST(IncValueTest, SaveAndLoadRoundTripToTheThousandth)
{
    IncValue v;
    v.Set(0.0f, 0.251f, 2.0f, true);
    v.Update(0.5f);
    v.mPaused = true;
    v.mFinishIfEqual = false;
    v.mStartDelay = 9.0f; // not saved
    Counter listener;
    v.mListener = &listener; // not saved
    TBaseBuffer buffer;
    v.Save(buffer);
    // The start delay and the listener add nothing, so the size is still 24 bytes.
    ASSERT_EQ(buffer.Size(), 24u);

    IncValue loaded;
    loaded.mStartDelay = 0.25f;
    loaded.Load(buffer);
    // Load consumes exactly the 24 bytes that Save wrote.
    EXPECT_TRUE(buffer.ReadAllExactly());
    EXPECT_FLOAT_EQ(loaded.mTo, 0.25f); // 0.251 became 0.25
    EXPECT_FLOAT_EQ(loaded.mFrom, 0.0f);
    EXPECT_FLOAT_EQ(loaded.mDuration, 2.0f);
    EXPECT_FLOAT_EQ(loaded.mElapsed, 0.5f);
    // The loaded value is the saved one cut to thousandths, by the same truncation Save uses.
    EXPECT_FLOAT_EQ(loaded.mCurrent, float(int(v.mCurrent * 1000.0f)) / 1000.0f);
    EXPECT_FALSE(loaded.mFinished);
    EXPECT_TRUE(loaded.mRunning);
    EXPECT_TRUE(loaded.mPaused);
    EXPECT_FALSE(loaded.mFinishIfEqual);
    EXPECT_EQ(loaded.mStartDelay, 0.25f); // the owner's, untouched
    // The listener is not saved, so a loaded value has none.
    EXPECT_EQ(loaded.mListener, nullptr);
}

} // namespace
