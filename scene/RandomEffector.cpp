/*
 * Generates random key sequences for effectors and redraws them each time a sequence has run out.
 * LoadDescription reads the tracks, their ranges and the timings, then cuts the change and track
 * counts. SetTarget captures the start values, builds the keys and starts playback. Start arms
 * mRegenerationTimer for one sequence length. When it expires, Update finishes the run, clears the
 * keys, draws new ones and starts again. TRandomEffectorOwnSV draws its start values from the
 * "sminmax" ranges instead of reading them from the target, and draws them again at each
 * regeneration.
 */
#include "scene/RandomEffector.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "scene/Repeater.h"

#include <algorithm>
#include <cstdint>

namespace {

// A sequence longer than this many changes is cut: each change adds two keys
// per track.
constexpr int32_t kMostRandomChanges = 1000;
// All tracks together hold no more keys than this: a track list repeating
// its names would otherwise build millions at every regeneration.
constexpr int64_t kMostRandomKeys = 16384;

// Draws a value in [base + min, base + max). For example, min -5, max 5 and base 100 give 95 to
// 105. A range whose min exceeds its max still works, only reversed.
float RandomEffectorValueIn(const TEffectorRange& range, float base)
{
    const float a = base + range.min;
    const float b = base + range.max;
    return a + EffectorRandomFraction() * (b - a);
}

} // namespace

TRandomEffector::TRandomEffector() = default;

TRandomEffector::~TRandomEffector() = default;

// Pair j belongs to track j, so the angle conversion depends on mTracks already being filled.
// Pairs past the last track are kept but not converted.
void TRandomEffector::ReadRanges(const TXmlElement* element, const char* name, std::vector<TEffectorRange>& out) const
{
    std::vector<TFloatPoint> pairs;
    XmlGetFloatPoints(element, name, pairs);
    out.clear();
    for (size_t j = 0; j < pairs.size(); ++j)
    {
        TEffectorRange range{pairs[j].x, pairs[j].y};
        if (j < mTracks.size() && mTracks[j] == kChannelAngle)
        {
            range.min *= kEffectorDegrees;
            range.max *= kEffectorDegrees;
        }
        out.push_back(range);
    }
}

void TRandomEffector::DropTracksPast(size_t count, const char* name)
{
    if (mTracks.size() <= count)
        return;
    LOG("effector %s: %zu tracks but %zu \"%s\" pairs; the tracks without a pair are dropped", mName.c_str(),
        mTracks.size(), count, name);
    mTracks.resize(count);
}

void TRandomEffector::LoadDescription(const TXmlElement* element)
{
    TEffector::LoadDescription(element);
    std::vector<std::string> names;
    // Names that ChannelOf rejects are skipped, so later tracks move up and pair with earlier
    // ranges. For example, "x,bogus,y" gives tracks x and y, and y takes the second "minmax" pair.
    SplitString(XmlGetString(element, "tracks", "").c_str(), ',', names);
    mTracks.clear();
    for (const std::string& n : names)
        if (const int channel = ChannelOf(n.c_str()); channel >= 0)
            mTracks.push_back(channel);
    ReadRanges(element, "minmax", mRanges);
    DropTracksPast(mRanges.size(), "minmax");
    mChanges = XmlGetInt(element, "changes", mChanges);
    if (mChanges > kMostRandomChanges)
    {
        LOG("effector %s: %d changes cut to %d", mName.c_str(), mChanges, kMostRandomChanges);
        mChanges = kMostRandomChanges;
    }
    // Each track has one start key plus two keys per change. A negative count is treated as zero
    // changes.
    const int64_t keysPerTrack = 1 + 2 * int64_t(std::max(mChanges, 0));
    if (int64_t(mTracks.size()) * keysPerTrack > kMostRandomKeys)
    {
        // For example, 3 changes give 7 keys per track, so 16384 / 7 = 2340 tracks are kept.
        const size_t kept = size_t(kMostRandomKeys / keysPerTrack);
        LOG("effector %s: %zu tracks of %lld keys each pass %lld keys; only the first %zu tracks are kept",
            mName.c_str(), mTracks.size(), static_cast<long long>(keysPerTrack),
            static_cast<long long>(kMostRandomKeys), kept);
        mTracks.resize(kept);
    }
    mRegenerate = XmlGetBool(element, "regen", true);
    mReturnToStart = XmlGetBool(element, "rts", false);
    mRelative = XmlGetBool(element, "relative", mRelative);
    mStartAtReturnTime = XmlGetBool(element, "rst", mStartAtReturnTime);
    mMoveTime = XmlGetFloat(element, "dt", 0.0f);
    mMoveSpread = XmlGetFloat(element, "dtd", 0.0f);
    mHoldTime = XmlGetFloat(element, "tbc", 0.0f);
    mHoldSpread = XmlGetFloat(element, "tbcd", 0.0f);
    // The return hold defaults to the hold values read just above, so these lines must stay after
    // them.
    mReturnHold = XmlGetFloat(element, "tbr", mHoldTime);
    mReturnSpread = XmlGetFloat(element, "tbrd", mHoldSpread);
}

void TRandomEffector::SetTarget(DrawObject* target)
{
    TEffector::SetTarget(target);
    // The start values must exist before GenerateKeys, because the first key and any
    // return-to-start keys read them.
    CaptureStartValues();
    GenerateKeys();
    if (mPlaying)
        Start();
}

void TRandomEffector::CaptureStartValues()
{
    // A second binding appends a second set; the first one stays in use.
    for (int32_t channel : mTracks)
        mStartValues.push_back(ReadTargetValue(channel));
}

void TRandomEffector::OnRegenerate() {}

void TRandomEffector::GenerateKeys()
{
    // Both hold times are drawn once per sequence and shared by every change in it.
    const float hold = mHoldTime + EffectorRandomFraction() * mHoldSpread;
    const float returnHold = mReturnHold + EffectorRandomFraction() * mReturnSpread;
    // A track without a range or a range without a track gets no keys.
    const size_t tracks = std::min(mTracks.size(), mRanges.size());
    // A track with no captured start value starts from 0.
    auto startValue = [this](size_t j) { return j < mStartValues.size() ? mStartValues[j] : 0.0f; };
    // With "rst" the start key sits at the return hold, so the whole sequence shifts later by that
    // time.
    float t = mStartAtReturnTime ? returnHold : 0.0f;
    for (size_t j = 0; j < tracks; ++j)
        AddKey(mTracks[j], t, startValue(j));
    // Example: 2 changes, dt 1, dtd 0, tbc 0.5, tbr 2, no rst. The start key is at 0, then keys at
    // 1 and 1.5, then the last change at 2.5 and 4.5, so the length is 4.5.
    for (int32_t i = 0; i < mChanges; ++i)
    {
        const bool last = i == mChanges - 1;
        t += mMoveTime + EffectorRandomFraction() * mMoveSpread;
        const float h = last ? returnHold : hold;
        for (size_t j = 0; j < tracks; ++j)
        {
            float v = 0.0f;
            if (last && mReturnToStart)
                v = startValue(j);
            else
                v = RandomEffectorValueIn(mRanges[j], mRelative ? ReadTargetValue(mTracks[j]) : 0.0f);
            AddKey(mTracks[j], t, v);
            AddKey(mTracks[j], t + h, v);
        }
        t += h;
    }
    mSequenceLength = t;
}

void TRandomEffector::Start()
{
    TEffector::Start();
    // With zero changes and no "rst" the length is 0, so the sequence is never redrawn.
    if (mRegenerate && mSequenceLength > 0.0f)
    {
        mRegenerationTimer.mDuration = mSequenceLength;
        mRegenerationTimer.mElapsed = 0.0f;
        mRegenerationTimer.mActive = true;
    }
}

void TRandomEffector::Update(float dt)
{
    TEffector::Update(dt);
    if (!mRegenerationTimer.mActive)
        return;
    mRegenerationTimer.mElapsed += dt;
    if (mRegenerationTimer.mElapsed < mRegenerationTimer.mDuration)
        return;
    // OnRegenerate runs first so that the own-start-value variant has new start values before
    // GenerateKeys reads them. Start then arms the timer again.
    mRegenerationTimer.mActive = false;
    OnRegenerate();
    Finish();
    ClearKeys();
    GenerateKeys();
    Start();
}

void TRandomEffector::CopyRandomTo(TRandomEffector& copy) const
{
    CopyBaseTo(copy);
    copy.mTracks = mTracks;
    copy.mRanges = mRanges;
    copy.mStartValues = mStartValues;
    copy.mChanges = mChanges;
    copy.mRegenerate = mRegenerate;
    copy.mReturnToStart = mReturnToStart;
    copy.mRelative = mRelative;
    copy.mStartAtReturnTime = mStartAtReturnTime;
    copy.mHoldTime = mHoldTime;
    copy.mHoldSpread = mHoldSpread;
    copy.mReturnHold = mReturnHold;
    copy.mReturnSpread = mReturnSpread;
    copy.mMoveTime = mMoveTime;
    copy.mMoveSpread = mMoveSpread;
    // Copying the timer lets the clone continue the current count instead of starting over.
    copy.mRegenerationTimer = mRegenerationTimer;
    copy.mSequenceLength = mSequenceLength;
}

TEffector* TRandomEffector::Clone() const
{
    auto* copy = new TRandomEffector();
    CopyRandomTo(*copy);
    return copy;
}

TRandomEffectorOwnSV::TRandomEffectorOwnSV()
{
    // One change by default; a "changes" attribute in the description overrides it.
    mChanges = 1;
}

TRandomEffectorOwnSV::~TRandomEffectorOwnSV() = default;

void TRandomEffectorOwnSV::LoadDescription(const TXmlElement* element)
{
    TRandomEffector::LoadDescription(element);
    ReadRanges(element, "sminmax", mStartRanges);
    DropTracksPast(mStartRanges.size(), "sminmax");
}

void TRandomEffectorOwnSV::CaptureStartValues()
{
    // Unlike the base class, which appends, this version replaces the start values, drawing each
    // one inside its "sminmax" range.
    mStartValues.clear();
    const size_t tracks = std::min(mTracks.size(), mStartRanges.size());
    for (size_t j = 0; j < tracks; ++j)
        mStartValues.push_back(RandomEffectorValueIn(mStartRanges[j], 0.0f));
}

void TRandomEffectorOwnSV::OnRegenerate()
{
    // Each regenerated sequence therefore starts from newly drawn values.
    CaptureStartValues();
}

TEffector* TRandomEffectorOwnSV::Clone() const
{
    auto* copy = new TRandomEffectorOwnSV();
    CopyRandomTo(*copy);
    copy->mStartRanges = mStartRanges;
    return copy;
}
