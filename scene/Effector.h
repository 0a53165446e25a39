#pragma once
// An animator of one drawable (its target): x, y, angle, alpha, scale and the
// two axis scales, each played by its own channel of key frames read from an
// "effector" element. A space owns its effectors and binds each one by name
// to the object whose "effector" key names it; the object advances it. An
// optional repeater starts it again at random intervals.
#include "app/Xml.h"
#include "common/SharedPtr.h"
#include "graphics/KeyFrameAnimator.h"

#include <array>
#include <cstdint>
#include <string>

class DrawObject;
class TBaseBuffer;
class TEffector;
class TRepeater;

// Radians per degree: "a" key values and ranges are written in degrees.
constexpr float kEffectorDegrees = 0.017453292f;

class TEffectorListener
{
public:
    virtual ~TEffectorListener() = default;
    virtual void OnEffectorStart(TEffector* effector) { (void)effector; }
    virtual void OnEffectorFinish(TEffector* effector) { (void)effector; }
    // A channel stopped being active.
    virtual void OnEffectorChannelEnd(TEffector* effector, int channel)
    {
        (void)effector;
        (void)channel;
    }
};

struct TEffectorChannel
{
    // A hold between two equal keys lasts its whole time, from the start:
    // the track is built that way, not only when it is first started.
    TEffectorChannel() { mTrack.mValue.mFinishIfEqual = false; }

    bool mActive = false;
    bool mHasKeys = false;
    TKeyFrameAnimator mTrack;
};

class TEffector
{
public:
    enum
    {
        kChannelX = 0,
        kChannelY = 1,
        kChannelAngle = 2,
        kChannelAlpha = 3,
        kChannelScale = 4,
        kChannelScaleX = 5,
        kChannelScaleY = 6,
        kChannelCount = 7,
    };

    TEffector();
    TEffector(const TEffector&) = delete;
    TEffector& operator=(const TEffector&) = delete;
    virtual ~TEffector();

    virtual void Update(float dt);
    virtual void SetTarget(DrawObject* target);
    // Refuses a state that does not fit the buffer whole, with one log line.
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void LoadDescription(const TXmlElement* element);
    virtual void Start();
    virtual void Finish();
    virtual void OnChannelEnd(int channel);
    virtual void ClearKeys();
    // A copy of the same kind, bound to the same target, with a repeater of
    // its own that starts the copy.
    virtual TEffector* Clone() const;
    virtual void SaveState(TBaseBuffer& buffer);
    // True when the animation hides its target at the end (a trajectory with
    // its hide flag): the saved state then records the target as hidden.
    virtual bool HidesTarget() const;

    // The channel id of a key "id" ("x", "y", "a", "o", "s", "sx", "sy"); -1
    // for any other text.
    static int ChannelOf(const char* id);
    // The target's current value of a channel (0 without a target); x and y
    // are the position last set (an object's anchor).
    float ReadTargetValue(int channel) const;
    // Writes a channel value into the target.
    void ApplyValue(int channel, float value);
    void AddKey(int channel, float time, float value);
    TRepeater* GetRepeater() const { return mRepeater.Get(); }
    // Counts the repeater once more and lets the old one go.
    void SetRepeater(TRepeater* repeater);

    std::string mName;
    TEffectorListener* mListener = nullptr;
    DrawObject* mTarget = nullptr;
    int32_t mLoopCount = -1;
    bool mPlaying = true;
    std::array<TEffectorChannel, kChannelCount> mChannels;

protected:
    // The base's part of a copy: every field and channel, and a repeater of
    // its own for the copy.
    void CopyBaseTo(TEffector& copy) const;

private:
    SharedPtr<TRepeater> mRepeater;
};
