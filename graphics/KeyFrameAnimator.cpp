/*
 * Plays the key lists as a chain of IncValue segments. Start arms segment 0. Each Update advances
 * mValue and, when a segment arrives, starts the next one. When the last segment ends, Update
 * counts down a pass and either finishes or starts over at segment 0. Values and times are
 * parallel lists, read pair by pair.
 */
#include "graphics/KeyFrameAnimator.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void TKeyFrameAnimator::Clear()
{
    mValues.clear();
    mTimes.clear();
    mFinished = true;
    // Freezes the output at its current value, finished, without a listener call.
    mValue.SetValue(mValue.mCurrent);
}

void TKeyFrameAnimator::AddKey(float value, float time)
{
    mValues.push_back(value);
    mTimes.push_back(time);
}

void TKeyFrameAnimator::Start(int32_t loops)
{
    mLoops = loops;
    mIndex = 0;
    mFinished = false;
    StartSegment(0);
}

void TKeyFrameAnimator::StartSegment(int32_t index)
{
    // Both lists are read at index + 1: a loaded state may hold fewer times.
    const int64_t keys = int64_t(std::min(mValues.size(), mTimes.size()));
    // Example: 3 keys give segments 0 and 1. Index 2 returns here and leaves mValue untouched, so
    // the next Update sees it not running and answers true.
    if (index < 0 || index >= keys - 1)
        return;
    const size_t i = size_t(index);
    // A segment lasts the gap between its two times. The gap is taken as an absolute value, so
    // times out of order still play forward.
    mValue.Set(mValues[i], mValues[i + 1], std::fabs(mTimes[i + 1] - mTimes[i]), true);
}

bool TKeyFrameAnimator::Update(float dt)
{
    if (!mValue.mRunning)
        return true;
    if (!mValue.Update(dt))
        return mFinished;
    mIndex = int32_t(std::min<int64_t>(int64_t(mIndex) + 1, INT32_MAX));
    // Example: with 3 keys, the end of segment 0 gives index 1, which is at most 1, so segment 1
    // starts. The end of segment 1 gives index 2, which ends the pass.
    if (int64_t(mIndex) <= int64_t(mValues.size()) - 2)
    {
        StartSegment(mIndex);
        return mFinished;
    }
    if (mLoops > 0)
        --mLoops;
    // With loops 2, the first pass end leaves 1 and play restarts; the second leaves 0 and play
    // finishes. Loops 0 also finishes after one pass, and -1 never counts down.
    if (mLoops <= 0 && mLoops != -1)
    {
        mFinished = true;
        return true;
    }
    mIndex = 0;
    StartSegment(0);
    return mFinished;
}

namespace {

void WriteList(TBaseBuffer& buffer, const std::vector<float>& list)
{
    buffer.WriteInt32(int32_t(list.size()));
    for (float v : list)
        buffer.WriteFloat(v);
}

void ReadList(TBaseBuffer& buffer, std::vector<float>& list)
{
    const int32_t count = buffer.ReadInt32();
    // A count of zero or less, or one that CheckCount rejects for 4-byte entries, leaves the list
    // empty and reads no floats.
    if (count <= 0 || !buffer.CheckCount(count, 4, "key frames"))
        return;
    list.resize(size_t(count));
    for (float& v : list)
        v = buffer.ReadFloat();
}

} // namespace

void TKeyFrameAnimator::Save(TBaseBuffer& buffer) const
{
    WriteList(buffer, mValues);
    WriteList(buffer, mTimes);
    buffer.WriteBool(mFinished);
    buffer.WriteInt32(mIndex);
    buffer.WriteInt32(mLoops);
    mValue.Save(buffer);
}

void TKeyFrameAnimator::Load(TBaseBuffer& buffer)
{
    mValues.clear();
    mTimes.clear();
    ReadList(buffer, mValues);
    ReadList(buffer, mTimes);
    mFinished = buffer.ReadBool();
    mIndex = buffer.ReadInt32();
    // An index equal to the key count is still accepted.
    if (mIndex < 0 || int64_t(mIndex) > int64_t(mValues.size()))
    {
        LOG("key frames: saved segment %d of %zu keys is out of range, play starts over", mIndex, mValues.size());
        mIndex = 0;
    }
    mLoops = buffer.ReadInt32();
    mValue.Load(buffer);
}
