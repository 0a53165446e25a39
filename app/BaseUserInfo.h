#pragma once
// The saved profile of one player: volumes, a counter, two flags and string
// key/value pairs, in "user:user%d". The game derives TUserInfo (subsystem 6)
// and appends its puzzle progress through ReadExtra/WriteExtra.
#include <cstdint>
#include <string>
#include <vector>

class TBaseBuffer;

struct TUserInfoPair
{
    std::string mKey;
    std::string mValue;

    // A section mark named key + "." + value, then the two strings.
    void Save(TBaseBuffer& buffer) const;
    void Load(TBaseBuffer& buffer);
};

class TBaseUserInfoListener
{
public:
    virtual ~TBaseUserInfoListener() = default;
    virtual void OnUserValueAdded(const std::string& key, const std::string& value);
    virtual void OnUserValueChanged(const std::string& key, const std::string& value);
    virtual void OnDeziroVettingsChanged();
};

class TBaseUserInfo
{
public:
    TBaseUserInfo() = default;
    virtual ~TBaseUserInfo();
    TBaseUserInfo(const TBaseUserInfo&) = default;
    TBaseUserInfo& operator=(const TBaseUserInfo&) = default;

    // False, profile untouched, for a missing or damaged file; false with the
    // fields read as far as they go for a shorter (older) content.
    virtual bool Load(const std::string& path);
    // False (old file kept, one log line) when the file could not be written;
    // false too when a pair's string was too long to save and was left out
    // (the file is written whole, with an empty string in its place).
    virtual bool Save(const std::string& path);
    virtual bool HasKey(const std::string& key) const;
    virtual bool HasPair(const std::string& key, const std::string& value) const;
    virtual void SetValue(const std::string& key, const std::string& value);
    virtual void AddPair(const std::string& key, const std::string& value);
    virtual void ResetAll();
    // Every field to its default, pairs removed; the listener stays.
    virtual void Reset();
    // The counter never goes below 0.
    virtual void AddCounter(int delta);
    virtual void SetFlag();
    virtual void ReadBody(TBaseBuffer& buffer);
    virtual void WriteBody(TBaseBuffer& buffer);
    virtual void ReadExtra(TBaseBuffer& buffer);
    virtual void WriteExtra(TBaseBuffer& buffer);

    uint8_t mFlag = 0;
    TBaseUserInfoListener* mListener = nullptr;
    std::vector<TUserInfoPair> mPairs;
    float mMusicVolume = 0.4f;
    float mSoundVolume = 0.5f;
    float mVoiceVolume = 0.5f;
    // Shown by the options screen; not saved.
    float mExtraVolume = 0.5f;
    bool mBool = false;
    int32_t mCounter = 0;
};

// The current player's profile: the TUserInfo singleton once subsystem 6 has
// registered it, a TBaseUserInfo singleton until then. The settings store
// reaches the profile only through this.
TBaseUserInfo* CurrentUserInfo();
// Subsystem 6 installs TUserInfo::Instance here; null goes back to the base.
void RegisterUserInfoInstance(TBaseUserInfo* (*instance)());
