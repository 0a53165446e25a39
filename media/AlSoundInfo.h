#pragma once
// One sound as a description gives it: id, Ogg Vorbis file, repeats, base
// volume and start delay. It owns at most one stream of the stream manager;
// its play list advances it every frame and hears when it has ended for good.
#include "app/Timer.h"
#include "app/Xml.h"
#include "common/SharedPtr.h"

#include <cstdint>
#include <string>

class TSoundInfoListener
{
public:
    virtual ~TSoundInfoListener() = default;
    virtual void OnSoundFinished() {}
};

class TAlSoundInfo : public TTimerListener
{
public:
    TAlSoundInfo();
    ~TAlSoundInfo() override;
    TAlSoundInfo(const TAlSoundInfo&) = delete;
    TAlSoundInfo& operator=(const TAlSoundInfo&) = delete;

    // Reads "id", "name", "loop", "volume", "delay", "streamed"; with
    // preload the stream is opened at once.
    void Load(const TXmlElement* element, bool preload);
    void OpenStream();
    void ReleaseStream();
    // Whether the handle names a readable stream; a deferred file that
    // proved unreadable clears the handle. Waits for the device to open.
    bool HasStream();
    // Starts the playing (after the delay, when there is one); one sound is
    // one voice, so playing it again restarts it.
    void Play();
    void PlayNow();
    void Stop();
    // factor is clamped to 0..1; the volume is the base volume times it.
    void SetVolume(float factor);
    // Starts a repeat or reports the end once the audio thread has ended
    // the stream; runs the start delay.
    void Update(float dt);
    bool IsPlaying() const;
    bool IsPaused() const;

    void OnTimerEnd() override;

    uint32_t mHandle = 0;
    // The source of the current playing; only a "was started" mark, every
    // query goes through the stream handle.
    uint32_t mSource = 0;
    std::string mId;
    std::string mPath;
    int mLoop = 1;
    int mRepeatsLeft = 1;
    float mVolume = 1.0f;
    float mBaseVolume = 1.0f;
    float mDelay = 0.0f;
    TTimer mDelayTimer;
    TSoundInfoListener* mListener = nullptr;
    bool mStreamed = true;
};

SharedPtr<TAlSoundInfo> CreateSoundInfo(const TXmlElement* element, bool preload);
// "assets/" + name.
std::string PrependAssets(const std::string& name);
