// TLineMover: single moves, key lists with pauses, start delay, standing
// still, and the save of the current move.
#include "graphics/LineMover.h"

#include "app/BaseBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Heard : TLineMoverListener
{
    void OnLineMoverFinished(TLineMover& mover) override
    {
        ++calls;
        atX = mover.mX;
    }
    int calls = 0;
    float atX = 0.0f;
};

TEST(LineMoverTest, ZeroDurationMoveEndsAndTellsInTheFirstUpdate)
{
    TLineMover m;
    Heard heard;
    m.mListener = &heard;
    m.Move(0, 0, 30, 40, 0.0f, 0.0f, 0, false);
    EXPECT_TRUE(m.Update(0.016f));
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FLOAT_EQ(m.mX, 30.0f);
    EXPECT_FLOAT_EQ(m.mY, 40.0f);
    EXPECT_TRUE(m.mFinished);
    EXPECT_FALSE(m.mRunning);
    // A finished mover stays put and answers false (it is no longer running).
    EXPECT_FALSE(m.Update(0.016f));
    EXPECT_EQ(heard.calls, 1);
}

TEST(LineMoverTest, KeysWithPausesStartTheNextKeyAfterThePause)
{
    TLineMover m;
    Heard heard;
    m.mListener = &heard;
    // The second key starts at its own point, not where the first ended.
    m.SetKeys(0.0f, {{0, 0, 100, 0, 1.0f, 1.0f}, {200, 10, 200, 60, 0.5f, 0.0f}});
    EXPECT_FALSE(m.Update(0.5f));
    EXPECT_FLOAT_EQ(m.mX, 50.0f);
    // The move ends; the pause gets the same dt as the move's last step.
    EXPECT_FALSE(m.Update(0.5f));
    EXPECT_FLOAT_EQ(m.mX, 100.0f);
    EXPECT_EQ(m.mKeyIndex, 0u);
    EXPECT_FALSE(m.Update(0.25f));
    EXPECT_EQ(m.mKeyIndex, 0u);
    // The pause ends here and the second key starts at once.
    EXPECT_FALSE(m.Update(0.25f));
    EXPECT_EQ(m.mKeyIndex, 1u);
    EXPECT_FLOAT_EQ(m.mX, 200.0f);
    EXPECT_FLOAT_EQ(m.mY, 10.0f);
    EXPECT_FALSE(m.Update(0.25f));
    EXPECT_FLOAT_EQ(m.mY, 35.0f);
    EXPECT_TRUE(m.Update(0.25f));
    EXPECT_FLOAT_EQ(m.mY, 60.0f);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(m.mKeyIndex, 0u);
}

TEST(LineMoverTest, StartDelayOfOneStepWaitsOneUpdateAndAppliesOnce)
{
    TLineMover m;
    m.SetKeys(0.1f, {{0, 0, 10, 0, 1.0f, 0.0f}});
    EXPECT_FALSE(m.Update(0.1f));
    EXPECT_FLOAT_EQ(m.mX, 0.0f);
    EXPECT_FALSE(m.Update(0.1f));
    EXPECT_FLOAT_EQ(m.mX, 1.0f);
    m.Update(1.0f);
    ASSERT_TRUE(m.mFinished);
    // Restarting does not wait again.
    m.Restart();
    EXPECT_FALSE(m.Update(0.5f));
    EXPECT_FLOAT_EQ(m.mX, 5.0f);
}

TEST(LineMoverTest, SetPointStopsTheMover)
{
    TLineMover m;
    m.Move(0, 0, 10, 10, 1.0f, 0.0f, 0, false);
    m.Update(0.5f);
    m.SetPoint(7, 8);
    EXPECT_FALSE(m.Update(1.0f));
    EXPECT_FALSE(m.mFinished);
    EXPECT_FLOAT_EQ(m.mX, 7.0f);
    EXPECT_FLOAT_EQ(m.mY, 8.0f);
}

TEST(LineMoverTest, RestartWithoutKeysReplaysTheMove)
{
    TLineMover m;
    m.Move(10, 0, 20, 0, 1.0f, 0.0f, 0, true);
    ASSERT_EQ(m.mKeys.size(), 1u);
    m.mKeys.clear();
    m.Update(2.0f);
    ASSERT_TRUE(m.mFinished);
    m.Restart();
    EXPECT_FLOAT_EQ(m.mX, 10.0f);
    EXPECT_FALSE(m.Update(0.5f));
    EXPECT_FLOAT_EQ(m.mX, 15.0f);
}

TEST(LineMoverTest, SaveLayoutAndRoundTrip)
{
    TLineMover m;
    m.Move(0, 0, 100, 50, 2.0f, 0.0f, 0, false);
    m.Update(0.5f);
    TBaseBuffer buffer;
    m.Save(buffer);
    // IncValue (24 bytes), x, y, two flags, from, to and the duration.
    ASSERT_EQ(buffer.Size(), 24u + 8u + 2u + 20u);
    const std::vector<uint8_t> expectedTail = {
        0xA8, 0x61, 0x00, 0x00, // x 25.0 -> 25000
        0xD4, 0x30, 0x00, 0x00, // y 12.5 -> 12500
        0x00, 0x01,             // not finished, running
        0, 0, 0, 0, 0, 0, 0, 0, // from
        0xA0, 0x86, 0x01, 0x00, // to x 100000
        0x50, 0xC3, 0x00, 0x00, // to y 50000
        0xD0, 0x07, 0x00, 0x00, // 2000 ms
    };
    EXPECT_EQ(std::vector<uint8_t>(buffer.mData.begin() + 24, buffer.mData.end()), expectedTail);

    TLineMover back;
    back.Load(buffer);
    EXPECT_TRUE(buffer.ReadAllExactly());
    EXPECT_FLOAT_EQ(back.mX, 25.0f);
    EXPECT_TRUE(back.mRunning);
    EXPECT_FALSE(back.Update(0.5f));
    EXPECT_FLOAT_EQ(back.mX, 50.0f);
    EXPECT_FLOAT_EQ(back.mY, 25.0f);
    EXPECT_TRUE(back.Update(1.0f));
}

} // namespace
