/*
 * Implements the base player profile and its file layout: an int32 version, the body fields in one
 * fixed order, then whatever the subclass adds in WriteExtra and ReadExtra. Load and Save go
 * through a TBufferBin checksummed with start 0, and Load succeeds only when every byte was
 * consumed without overrun. Pair edits go through SetValue and AddPair, which notify mListener
 * when one is set. CurrentUserInfo returns the registered provider's profile, or a function-local
 * base profile when none is registered.
 */
#include "app/BaseUserInfo.h"

#include "app/BufferBin.h"
#include "app/Log.h"

void TUserInfoPair::Save(TBaseBuffer& buffer) const
{
    // The mark carries the pair's key and value; the base buffer's section hooks write no bytes.
    buffer.WriteSection(mKey + "." + mValue);
    buffer.WriteString(mKey);
    buffer.WriteString(mValue);
}

void TUserInfoPair::Load(TBaseBuffer& buffer)
{
    // Named after the pair's previous contents, as the writer's mark was.
    buffer.ReadSection(mKey + "." + mValue);
    mKey = buffer.ReadString();
    mValue = buffer.ReadString();
}

void TBaseUserInfoListener::OnUserValueAdded(const std::string&, const std::string&) {}

void TBaseUserInfoListener::OnUserValueChanged(const std::string&, const std::string&) {}

void TBaseUserInfoListener::OnDeziroVettingsChanged() {}

TBaseUserInfo::~TBaseUserInfo() = default;

bool TBaseUserInfo::Load(const std::string& path)
{
    TBufferBin buffer;
    if (!buffer.Load(path, true, 0))
        return false;
    // The value is discarded; every file is read with the same layout.
    buffer.ReadInt32(); // the format version, 1000
    ReadBody(buffer);
    ReadExtra(buffer);
    // A shorter file overruns and gives false with the fields read so far kept; trailing bytes
    // also give false because the cursor stops short of the high-water mark.
    return buffer.ReadAllExactly();
}

bool TBaseUserInfo::Save(const std::string& path)
{
    TBufferBin buffer;
    // The write order must mirror Load: version, body, extra.
    buffer.WriteInt32(1000);
    WriteBody(buffer);
    WriteExtra(buffer);
    return buffer.Save(path, true, 0);
}

bool TBaseUserInfo::HasKey(const std::string& key) const
{
    for (const TUserInfoPair& pair : mPairs)
        if (pair.mKey == key)
            return true;
    return false;
}

bool TBaseUserInfo::HasPair(const std::string& key, const std::string& value) const
{
    for (const TUserInfoPair& pair : mPairs)
        if (pair.mKey == key && pair.mValue == value)
            return true;
    return false;
}

void TBaseUserInfo::SetValue(const std::string& key, const std::string& value)
{
    // Only the first pair with the key is updated; AddPair can leave more pairs under one key.
    for (TUserInfoPair& pair : mPairs)
    {
        if (pair.mKey != key)
            continue;
        // An unchanged value sends no notification.
        if (pair.mValue == value)
            return;
        pair.mValue = value;
        if (mListener)
            mListener->OnUserValueChanged(key, value);
        return;
    }
    AddPair(key, value);
}

void TBaseUserInfo::AddPair(const std::string& key, const std::string& value)
{
    // Only an exact key and value duplicate is ignored; the same key with another value becomes a
    // second pair.
    if (HasPair(key, value))
        return;
    mPairs.push_back({key, value});
    if (mListener)
        mListener->OnUserValueAdded(key, value);
}

void TBaseUserInfo::ResetAll()
{
    Reset();
}

void TBaseUserInfo::Reset()
{
    mFlag = 0;
    mPairs.clear();
    mMusicVolume = 0.4f;
    mSoundVolume = 0.5f;
    mVoiceVolume = 0.5f;
    mExtraVolume = 0.5f;
    mBool = false;
    mCounter = 0;
}

void TBaseUserInfo::AddCounter(int delta)
{
    // Summed in 64 bits and clamped: 3 - 10 gives 0, and INT32_MAX + 5 stays INT32_MAX.
    const int64_t sum = int64_t(mCounter) + delta;
    mCounter = sum < 0 ? 0 : (sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum));
}

void TBaseUserInfo::SetFlag()
{
    mFlag = 1;
}

void TBaseUserInfo::ReadBody(TBaseBuffer& buffer)
{
    // The file's order of the volumes is music, voice, sound.
    mMusicVolume = buffer.ReadFloat();
    mVoiceVolume = buffer.ReadFloat();
    mSoundVolume = buffer.ReadFloat();
    mCounter = buffer.ReadInt32();
    // One raw byte, so any value 0 to 255 comes back as saved; mExtraVolume is neither read nor
    // written.
    mFlag = buffer.ReadByte();
    mBool = buffer.ReadBool();
    mPairs.clear();
    int count = buffer.ReadInt16();
    // Each pair takes at least its two 2-byte string counts.
    if (count < 0 || !buffer.CheckCount(count, 4, "profile pair"))
        count = 0;
    // Freshly resized pairs are empty, so each Load's section mark is named ".".
    mPairs.resize(static_cast<size_t>(count));
    for (TUserInfoPair& pair : mPairs)
        pair.Load(buffer);
}

void TBaseUserInfo::WriteBody(TBaseBuffer& buffer)
{
    buffer.WriteFloat(mMusicVolume);
    buffer.WriteFloat(mVoiceVolume);
    buffer.WriteFloat(mSoundVolume);
    buffer.WriteInt32(mCounter);
    buffer.WriteByte(mFlag);
    buffer.WriteBool(mBool);
    buffer.WriteInt16(static_cast<int32_t>(mPairs.size()));
    for (const TUserInfoPair& pair : mPairs)
        pair.Save(buffer);
}

void TBaseUserInfo::ReadExtra(TBaseBuffer&) {}

void TBaseUserInfo::WriteExtra(TBaseBuffer&) {}

namespace {

// Null means CurrentUserInfo falls back to its own base profile.
TBaseUserInfo* (*gUserInfoInstance)() = nullptr;

} // namespace

TBaseUserInfo* CurrentUserInfo()
{
    if (gUserInfoInstance)
        return gUserInfoInstance();
    // Created on the first call that finds no provider, and kept for the rest of the program.
    static TBaseUserInfo base;
    return &base;
}

void RegisterUserInfoInstance(TBaseUserInfo* (*instance)())
{
    gUserInfoInstance = instance;
}
