#include "scene/Effector.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "graphics/DrawObject.h"
#include "scene/Object.h"
#include "scene/Repeater.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const char* const kEffectorKeyIds[TEffector::kChannelCount] = {"x", "y", "a", "o", "s", "sx", "sy"};

// The channel's first segment, from its first key to its second; the hold of
// two equal values lasts its whole time.
void PrepareFirstEffectorSegment(TKeyFrameAnimator& track)
{
    track.mValue.mFinishIfEqual = false;
    track.StartSegment(0);
}

// One key list of a saved track: a count that the buffer cannot hold is
// refused before anything is allocated.
bool ReadEffectorKeyList(TBaseBuffer& buffer, std::vector<float>& list)
{
    const int32_t count = buffer.ReadInt32();
    if (count < 0 || static_cast<uint64_t>(count) * 4u > buffer.Remaining())
        return false;
    list.resize(static_cast<size_t>(count));
    for (float& v : list)
        v = buffer.ReadFloat();
    return true;
}

} // namespace

TEffector::TEffector() = default;

TEffector::~TEffector() = default;

int TEffector::ChannelOf(const char* id)
{
    if (!id)
        return -1;
    for (int i = 0; i < kChannelCount; ++i)
        if (std::strcmp(id, kEffectorKeyIds[i]) == 0)
            return i;
    return -1;
}

float TEffector::ReadTargetValue(int channel) const
{
    if (!mTarget)
        return 0.0f;
    switch (channel)
    {
    case kChannelX:
        return mTarget->mStartX;
    case kChannelY:
        return mTarget->mStartY;
    case kChannelAngle:
        return mTarget->mAngle;
    case kChannelAlpha:
        return mTarget->mAlpha;
    case kChannelScale:
    case kChannelScaleX:
        return mTarget->GetScaleX();
    case kChannelScaleY:
        return mTarget->GetScaleY();
    default:
        return 0.0f;
    }
}

void TEffector::ApplyValue(int channel, float value)
{
    switch (channel)
    {
    // The other coordinate stays where it was set: the top-left corner that
    // an object reports differs from its anchor when it is centred or
    // offset, and writing it back would move the object every frame.
    case kChannelX:
        mTarget->SetPosition(value, mTarget->mStartY, 1);
        break;
    case kChannelY:
        mTarget->SetPosition(mTarget->mStartX, value, 1);
        break;
    case kChannelAngle:
        mTarget->mAngle = value;
        break;
    case kChannelAlpha:
        mTarget->mAlpha = value;
        break;
    case kChannelScale:
        mTarget->SetScale(value);
        break;
    case kChannelScaleX:
        mTarget->SetScaleXY(value, mTarget->GetScaleY());
        break;
    case kChannelScaleY:
        mTarget->SetScaleXY(mTarget->GetScaleX(), value);
        break;
    default:
        break;
    }
}

void TEffector::AddKey(int channel, float time, float value)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    TEffectorChannel& c = mChannels[static_cast<size_t>(channel)];
    c.mTrack.AddKey(value, time);
    c.mHasKeys = true;
}

void TEffector::SetRepeater(TRepeater* repeater)
{
    mRepeater = repeater;
}

void TEffector::Update(float dt)
{
    if (!mPlaying || !mTarget)
        return;
    for (int id = 0; id < kChannelCount; ++id)
    {
        TEffectorChannel& c = mChannels[static_cast<size_t>(id)];
        if (!c.mActive)
            continue;
        // Every channel advances first and then applies, so the last value
        // of a track is the one the target keeps.
        if (c.mHasKeys)
            c.mActive = !c.mTrack.Update(dt);
        ApplyValue(id, c.mTrack.mValue.mCurrent);
        if (!c.mActive)
            OnChannelEnd(id);
    }
    if (TRepeater* repeater = mRepeater.Get())
        repeater->Update(dt);
}

void TEffector::SetTarget(DrawObject* target)
{
    mTarget = target;
}

void TEffector::LoadDescription(const TXmlElement* element)
{
    mName = XmlGetString(element, "name", mName);
    mPlaying = XmlGetBool(element, "play", mPlaying);
    mLoopCount = XmlGetInt(element, "loop", mLoopCount);
    std::vector<TXmlElement*> keys;
    XmlGetChildren(element, "key", keys);
    for (const TXmlElement* key : keys)
    {
        const int channel = ChannelOf(key->Attribute("id"));
        if (channel < 0)
            continue;
        float value = XmlGetFloat(key, "value", 0.0f);
        if (channel == kChannelAngle)
            value *= kEffectorDegrees;
        AddKey(channel, XmlGetFloat(key, "time", 0.0f), value);
    }
    if (const TXmlElement* child = element ? element->FirstChildElement("repeater") : nullptr)
    {
        TRepeater* made = CreateRepeater(child, this);
        if (made && made != mRepeater.Get())
            mRepeater = made;
    }
    if (mPlaying && !mRepeater)
        Start();
}

void TEffector::Start()
{
    for (TEffectorChannel& c : mChannels)
    {
        if (!c.mHasKeys)
            continue;
        TKeyFrameAnimator& track = c.mTrack;
        track.mLoops = mLoopCount;
        track.mIndex = 0;
        track.mFinished = false;
        if (track.mValues.size() >= 2 && track.mTimes.size() >= 2)
            PrepareFirstEffectorSegment(track);
        else if (!track.mValues.empty())
        {
            // A single key is a value to set: the first update applies it
            // once and ends the channel.
            track.mValue.SetValue(track.mValues[0]);
        }
        c.mActive = true;
    }
    mPlaying = true;
    if (mListener)
        mListener->OnEffectorStart(this);
}

void TEffector::Finish()
{
    for (TEffectorChannel& c : mChannels)
    {
        c.mTrack.mValue.SetValue(c.mTrack.mValue.mCurrent);
        c.mTrack.mFinished = true;
        c.mActive = false;
    }
    mPlaying = false;
    if (mListener)
        mListener->OnEffectorFinish(this);
}

void TEffector::OnChannelEnd(int channel)
{
    if (auto* object = dynamic_cast<TObject*>(mTarget))
        object->OnEffectorChannelEnd(channel);
    if (mListener)
        mListener->OnEffectorChannelEnd(this, channel);
}

void TEffector::ClearKeys()
{
    for (TEffectorChannel& c : mChannels)
    {
        c.mTrack.mValues.clear();
        c.mTrack.mTimes.clear();
        c.mTrack.mFinished = true;
        c.mTrack.mValue.SetValue(c.mTrack.mValue.mCurrent);
        c.mActive = false;
        c.mHasKeys = false;
    }
}

void TEffector::CopyBaseTo(TEffector& copy) const
{
    copy.mName = mName;
    copy.mListener = mListener;
    copy.mTarget = mTarget;
    copy.mLoopCount = mLoopCount;
    copy.mPlaying = mPlaying;
    copy.mChannels = mChannels;
    // A shared repeater would tick once per holder and start only the
    // original; the copy counts its own interval from where this one is.
    if (const TRepeater* repeater = mRepeater.Get())
        copy.mRepeater = repeater->CloneFor(&copy);
    else
        copy.mRepeater = nullptr;
}

TEffector* TEffector::Clone() const
{
    auto* copy = new TEffector();
    CopyBaseTo(*copy);
    return copy;
}

void TEffector::SaveState(TBaseBuffer& buffer)
{
    buffer.WriteBool(mPlaying);
    for (const TEffectorChannel& c : mChannels)
    {
        buffer.WriteBool(c.mActive);
        buffer.WriteBool(c.mHasKeys);
        c.mTrack.Save(buffer);
    }
    if (TRepeater* repeater = mRepeater.Get())
        repeater->SaveState(buffer);
}

void TEffector::LoadState(TBaseBuffer& buffer)
{
    // Read into a copy: a state that does not fit changes nothing.
    const bool overrunBefore = buffer.mOverrun;
    buffer.mOverrun = false;
    const bool playing = buffer.ReadBool();
    std::array<TEffectorChannel, kChannelCount> channels;
    bool fits = true;
    for (TEffectorChannel& c : channels)
    {
        c.mActive = buffer.ReadBool();
        c.mHasKeys = buffer.ReadBool();
        TKeyFrameAnimator& track = c.mTrack;
        if (!ReadEffectorKeyList(buffer, track.mValues) || !ReadEffectorKeyList(buffer, track.mTimes))
        {
            fits = false;
            break;
        }
        track.mFinished = buffer.ReadBool();
        track.mIndex = buffer.ReadInt32();
        // A segment stands between two keys; the index past the last one ends play.
        if (track.mIndex < 0 || int64_t(track.mIndex) > int64_t(track.mValues.size()))
        {
            fits = false;
            break;
        }
        track.mLoops = buffer.ReadInt32();
        track.mValue.Load(buffer);
    }
    // The repeater's part is read into the repeater only once the channels fit.
    int32_t repeaterMs = 0;
    bool repeaterActive = false;
    if (fits && mRepeater)
    {
        repeaterMs = buffer.ReadInt32();
        repeaterActive = buffer.ReadBool();
    }
    if (!fits || buffer.mOverrun)
    {
        LOG("effector %s: saved state does not fit (%zu bytes left); refused", mName.c_str(), buffer.Remaining());
        buffer.mOverrun = true;
        return;
    }
    buffer.mOverrun = overrunBefore;
    mPlaying = playing;
    mChannels = channels;
    if (TRepeater* repeater = mRepeater.Get())
    {
        TBaseBuffer part;
        part.WriteInt32(repeaterMs);
        part.WriteBool(repeaterActive);
        repeater->LoadState(part);
    }
}

bool TEffector::HidesTarget() const
{
    return false;
}
