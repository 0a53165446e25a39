// TValueSwinger and TKeyFrameAnimator: swing order, repeats, middle stop,
// pauses, key passes, and their saves.
#include "graphics/KeyFrameAnimator.h"
#include "graphics/ValueSwinger.h"

#include "app/BaseBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Little-endian int32 words and single bytes, in order, as the save writes them.
struct Golden
{
    // Writes the low byte first. The cast to uint32_t makes the shifts of negative values well
    // defined.
    Golden& Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Golden& Byte(uint8_t b)
    {
        bytes.push_back(b);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

TEST(ValueSwingerTest, OneCycleGoesRestSideOneSideTwoSideOneRest)
{
    TValueSwinger s;
    // The swinger rests at 0, swings out to 1 and to -1, and each step takes 0.5 s. One cycle is
    // four steps (1, -1, 1, back to 0), which is 2 s.
    s.Init(0.0f, 1.0f, -1.0f, 0.5f);
    EXPECT_TRUE(s.mRunning);
    std::vector<float> ends;
    bool finished = false;
    int updates = 0;
    while (!finished && updates < 100)
    {
        finished = s.Update(0.25f);
        ++updates;
        // Every second 0.25 s update closes a step, so this records the value each step ends on.
        if (updates % 2 == 0)
            ends.push_back(s.mValue.mCurrent);
    }
    EXPECT_EQ(updates, 8); // 2 seconds
    EXPECT_EQ(ends, (std::vector<float>{1.0f, -1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(s.mRunning);
    // Once finished, the swinger keeps reporting its end on every update.
    EXPECT_TRUE(s.Update(0.25f));
}

TEST(ValueSwingerTest, EndlessMiddleStopAndIdle)
{
    TValueSwinger endless;
    // The repeat count is set before Init; -1 keeps it swinging, so 20 s of updates never finish.
    endless.mRepeat = -1;
    endless.Init(0, 1, 2, 0.1f);
    for (int i = 0; i < 200; ++i)
        ASSERT_FALSE(endless.Update(0.1f));

    TValueSwinger middle;
    // With the middle stop it ends after two steps, from rest to 1 and then to 2 (side two).
    middle.mStopAtMiddle = true;
    middle.Init(0, 1, 2, 0.1f);
    EXPECT_FALSE(middle.Update(0.1f));
    EXPECT_TRUE(middle.Update(0.1f));
    EXPECT_FLOAT_EQ(middle.mValue.mCurrent, 2.0f);

    TValueSwinger idle;
    // A swinger that was never started reports its end at once.
    EXPECT_TRUE(idle.Update(0.1f));
}

TEST(ValueSwingerTest, PauseHoldsAfterEveryStep)
{
    TValueSwinger s;
    s.mRepeat = 2;
    // The 0.2 s pause is two 0.1 s updates, so every 0.1 s step is followed by two updates that
    // hold the value.
    s.mPauseTime = 0.2f;
    s.Init(0, 1, -1, 0.1f);
    // Step, pause, step, pause ... The value holds for the pause.
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i)
    {
        s.Update(0.1f);
        seen.push_back(s.mValue.mCurrent);
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 1, 1, -1, -1, -1, 1, 1}));
    // After the last step of the first cycle (value 0) the pause also holds.
    for (int i = 0; i < 3; ++i)
        s.Update(0.1f);
    EXPECT_EQ(s.mStep, 0);
    EXPECT_EQ(s.mCyclesDone, 1);
    EXPECT_EQ(s.mState, int(TValueSwinger::kPausing));
    EXPECT_FLOAT_EQ(s.mValue.mCurrent, 0.0f);
}

TEST(ValueSwingerTest, SaveRoundTripAndDamagedStepIsChecked)
{
    TValueSwinger s;
    // The 0.6 s update finishes the first 0.5 s step. After the next update the swinger is on step
    // 1 at mid-swing.
    s.Init(0, 1, -1, 0.5f);
    s.Update(0.6f);
    s.Update(0.2f);
    TBaseBuffer buffer;
    s.Save(buffer);
    // 12 + 12 + 4 + 12 + 2 + 24 (IncValue) + 4 + 4 pairs of 8.
    EXPECT_EQ(buffer.Size(), 12u + 12u + 4u + 12u + 2u + 24u + 4u + 32u);
    TValueSwinger back;
    // Load must consume exactly the bytes that Save wrote.
    back.Load(buffer);
    EXPECT_TRUE(buffer.ReadAllExactly());
    EXPECT_EQ(back.mStep, 1);
    EXPECT_EQ(back.mPairs, s.mPairs);
    EXPECT_NEAR(back.mValue.mCurrent, s.mValue.mCurrent, 0.001f);
    // The reloaded swinger finishes its cycle and comes to rest at 0.
    while (!back.Update(0.25f))
    {
    }
    EXPECT_FLOAT_EQ(back.mValue.mCurrent, 0.0f);

    // A step beyond the pairs and a pair count beyond the data.
    for (int32_t step : {7, -2})
    {
        TBaseBuffer bad = buffer;
        bad.mReadPos = 0;
        for (int i = 0; i < 4; ++i)
            bad.mData[size_t(i)] = uint8_t(uint32_t(step) >> (8 * i));
        TValueSwinger damaged;
        damaged.Load(bad);
        EXPECT_EQ(damaged.mStep, 0) << step;
        damaged.StartStep();
        damaged.mState = TValueSwinger::kTweening;
        damaged.mFinished = false;
        damaged.Update(0.1f);
    }
    TBaseBuffer shortPairs = buffer;
    shortPairs.mReadPos = 0;
    // The pair count follows the fields before it: step, cycles and repeat; the three values; the
    // state; the pause and duration words; two flags; and the 24-byte tween.
    const size_t countAt = 12 + 12 + 4 + 12 + 2 + 24;
    // Setting the low two bytes to 0xFF makes a count far larger than the remaining data, so no
    // pairs are loaded and the step falls back to 0.
    shortPairs.mData[countAt] = 0xFF;
    shortPairs.mData[countAt + 1] = 0xFF;
    TValueSwinger damaged;
    damaged.Load(shortPairs);
    EXPECT_TRUE(damaged.mPairs.empty());
    EXPECT_EQ(damaged.mStep, 0);
    damaged.StartStep();
}

TEST(KeyFrameAnimatorTest, PassesLoopsAndFewKeys)
{
    TKeyFrameAnimator none;
    // With no keys, or with only one key, there is no segment to play, so the animator reports its
    // end straight away.
    EXPECT_TRUE(none.Update(0.1f));
    none.AddKey(3.0f, 0.0f);
    none.Start(1);
    EXPECT_TRUE(none.Update(0.1f));

    TKeyFrameAnimator twice;
    // AddKey takes the value first and the time second: here value 0 at 0 s and value 1 at 2 s,
    // played for two passes.
    twice.AddKey(0.0f, 0.0f);
    twice.AddKey(1.0f, 2.0f);
    twice.Start(2);
    EXPECT_FALSE(twice.Update(1.0f));
    EXPECT_FLOAT_EQ(twice.mValue.mCurrent, 0.5f);
    // Reaching 2 s ends the first pass, and the second pass starts again from key 0.
    EXPECT_FALSE(twice.Update(1.0f)); // first pass done, back to key 0
    EXPECT_FALSE(twice.Update(1.0f));
    EXPECT_FLOAT_EQ(twice.mValue.mCurrent, 0.5f);
    // The second pass ends at key 1's value, and every later update keeps reporting the end.
    EXPECT_TRUE(twice.Update(1.0f));
    EXPECT_FLOAT_EQ(twice.mValue.mCurrent, 1.0f);
    EXPECT_TRUE(twice.Update(1.0f));
}

TEST(KeyFrameAnimatorTest, EqualNeighboursEndAndTimesNeedNotIncrease)
{
    TKeyFrameAnimator flat;
    // The first two keys have the same value, and the animator ends at its first update even
    // though the third key differs.
    flat.AddKey(1.0f, 0.0f);
    flat.AddKey(1.0f, 1.0f);
    flat.AddKey(5.0f, 2.0f);
    flat.Start(1);
    EXPECT_TRUE(flat.Update(0.1f));

    TKeyFrameAnimator backwards;
    // The times decrease, from 3 s to 1 s. The segment still lasts 2 s, so after 1 s the value is
    // halfway from 0 to 4.
    backwards.AddKey(0.0f, 3.0f);
    backwards.AddKey(4.0f, 1.0f);
    backwards.Start(1);
    EXPECT_FALSE(backwards.Update(1.0f));
    EXPECT_FLOAT_EQ(backwards.mValue.mCurrent, 2.0f);
}

TEST(KeyFrameAnimatorTest, SaveRoundTripAndNegativeCounts)
{
    TKeyFrameAnimator a;
    a.AddKey(0.0f, 0.0f);
    a.AddKey(10.0f, 1.0f);
    a.AddKey(20.0f, 3.0f);
    // Keys at 0, 1 and 3 s. The 1.5 s update ends the first 1 s segment, and the extra 0.5 s is
    // not carried into the next one. One more second is then half of the 2 s from 10 to 20, which
    // gives 15.
    a.Start(-1);
    a.Update(1.5f);
    TBaseBuffer buffer;
    a.Save(buffer);
    // The sizes are the value count and 3 values, the time count and 3 times, the finished byte,
    // the index, the loop count and the 24-byte IncValue.
    EXPECT_EQ(buffer.Size(), 4u + 12u + 4u + 12u + 1u + 4u + 4u + 24u);
    TKeyFrameAnimator back;
    // The key added before Load is replaced by the saved keys, not added to them.
    back.AddKey(99.0f, 0.0f);
    back.Load(buffer);
    EXPECT_TRUE(buffer.ReadAllExactly());
    EXPECT_EQ(back.mValues, (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(back.mIndex, 1);
    EXPECT_EQ(back.mLoops, -1);
    back.Update(1.0f);
    EXPECT_FLOAT_EQ(back.mValue.mCurrent, 15.0f);

    TBaseBuffer negative;
    // Negative value and time counts load as empty lists. The saved index 5 then points at no key,
    // and StartSegment and Update must cope with that.
    negative.WriteInt32(-3);
    negative.WriteInt32(-1);
    negative.WriteBool(false);
    negative.WriteInt32(5);
    negative.WriteInt32(1);
    IncValue().Save(negative);
    TKeyFrameAnimator empty;
    empty.Load(negative);
    EXPECT_TRUE(empty.mValues.empty());
    EXPECT_TRUE(empty.mTimes.empty());
    empty.StartSegment(empty.mIndex);
    EXPECT_TRUE(empty.Update(0.1f));
}

} // namespace

namespace {

TEST(ValueSwingerTest, GoldenBytes)
{
    TValueSwinger s;
    s.mPauseTime = 0.25f;
    s.Init(0.0f, 1.0f, -1.0f, 0.5f);
    s.Update(0.2f);
    TBaseBuffer buffer;
    s.Save(buffer);
    Golden g;
    // Floats are saved as int32 thousandths, so 0.5 s is 500 and -1 is -1000.
    g.Int(0).Int(0).Int(1);               // step, cycles done, repeat
    g.Int(0).Int(-1000).Int(1000);        // a, c, b
    g.Int(0).Int(0).Int(500).Int(250);    // state, pause elapsed, duration, pause time
    g.Byte(0).Byte(0);                    // finished, stop at middle
    // After 0.2 s of the 0.5 s step from 0 to 1, the tween holds 0.4, with its start, end,
    // duration and elapsed time, followed by four flag bytes.
    g.Int(400).Int(0).Int(1000).Int(500).Int(200).Byte(0).Byte(1).Byte(0).Byte(1); // the tween
    // The count 4 is followed by the (from, to) pairs of one cycle: 0 to 1, 1 to -1, -1 to 1, and
    // 1 back to 0.
    g.Int(4).Int(0).Int(1000).Int(1000).Int(-1000).Int(-1000).Int(1000).Int(1000).Int(0);
    EXPECT_EQ(buffer.mData, g.bytes);
}

TEST(KeyFrameAnimatorTest, GoldenBytes)
{
    TKeyFrameAnimator a;
    a.AddKey(0.0f, 0.0f);
    a.AddKey(10.0f, 2.0f);
    a.Start(1);
    a.Update(0.5f);
    TBaseBuffer buffer;
    a.Save(buffer);
    Golden g;
    // Both lists are count-prefixed and scaled by 1000: values 0 and 10, times 0 and 2.
    g.Int(2).Int(0).Int(10000).Int(2).Int(0).Int(2000); // values, times
    g.Byte(0).Int(0).Int(1);                            // finished, index, loops
    // At 0.5 s of the 2 s segment, the value is a quarter of the way to 10, which is 2.5.
    g.Int(2500).Int(0).Int(10000).Int(2000).Int(500).Byte(0).Byte(1).Byte(0).Byte(1);
    EXPECT_EQ(buffer.mData, g.bytes);
}

} // namespace
