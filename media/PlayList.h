#pragma once
// A named group of sounds read from one XML element. Sound lists play any of
// their sounds on request; music lists hold one current track, fade between
// tracks and move on when one ends.
#include "app/Xml.h"
#include "common/SharedPtr.h"
#include "graphics/IncValue.h"
#include "media/AlSoundInfo.h"

#include <string>
#include <vector>

class TPlayList : public TSoundInfoListener
{
public:
    // Every child element of that name becomes a sound, in document order.
    TPlayList(const TXmlElement* element, const char* elementName, bool preload);
    ~TPlayList() override;
    TPlayList(const TPlayList&) = delete;
    TPlayList& operator=(const TPlayList&) = delete;

    virtual bool Play(const std::string& id) = 0;
    virtual void Pause(bool pause) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying(const std::string& id) = 0;
    virtual void Update(float dt) { (void)dt; }
    virtual void SetVolume(float volume) = 0;

    SharedPtr<TAlSoundInfo> FindSound(const std::string& id) const;
    void LoadStreams();
    void ReleaseStreams();

    std::vector<SharedPtr<TAlSoundInfo>> mSounds;
    float mVolume = 1.0f;
    bool mLoaded = false;
};

class TSoundPlayList : public TPlayList
{
public:
    TSoundPlayList(const TXmlElement* element, const char* elementName, bool preload, int voice);

    bool Play(const std::string& id) override;
    void Pause(bool pause) override;
    void Stop() override;
    bool IsPlaying(const std::string& id) override;
    void Update(float dt) override;
    void SetVolume(float volume) override;

    int mVoice = 0;
};

class TMusicPlayList : public TPlayList
{
public:
    static constexpr float kFadeTime = 5.0f;
    static constexpr float kShortFade = 0.1f;

    // Always preloaded.
    TMusicPlayList(const TXmlElement* element, const char* elementName);

    bool Play(const std::string& id) override;
    void Pause(bool pause) override;
    void Stop() override;
    bool IsPlaying(const std::string& id) override;
    void Update(float dt) override;
    void SetVolume(float volume) override;
    void OnSoundFinished() override;
    // Starts the first track (with random, any but the last); false when
    // the list is empty.
    virtual bool Start(bool random);

    bool PlayTrack(const std::string& id);
    void FadeOutCurrent();
    void StartTrack(const SharedPtr<TAlSoundInfo>& track);

    IncValue mFade;
    bool mPaused = false;
    SharedPtr<TAlSoundInfo> mCurrent;
    SharedPtr<TAlSoundInfo> mNext;
};
