/*
 * Holds one sound read from a description and plays it through a stream manager handle. Play
 * resets the repeat count, then starts at once or arms the delay timer, whose end calls PlayNow.
 * Each frame, Update replays an ended play while repeats remain and otherwise tells the listener
 * once. The handle is released on destruction.
 */
#include "media/AlSoundInfo.h"

#include "app/Log.h"
#include "media/AlStreamManager.h"

TAlSoundInfo::TAlSoundInfo()
{
    // When the start delay runs out, the timer calls OnTimerEnd on this object.
    mDelayTimer.mListener = this;
}

TAlSoundInfo::~TAlSoundInfo()
{
    ReleaseStream();
}

std::string PrependAssets(const std::string& name)
{
    return "assets/" + name;
}

SharedPtr<TAlSoundInfo> CreateSoundInfo(const TXmlElement* element, bool preload)
{
    SharedPtr<TAlSoundInfo> sound(new TAlSoundInfo());
    sound->Load(element, preload);
    return sound;
}

void TAlSoundInfo::Load(const TXmlElement* element, bool preload)
{
    mId = XmlGetString(element, "id", "");
    // "name" gets ".ogg" and the assets prefix, so "bell" becomes "assets/bell.ogg".
    mPath = PrependAssets(XmlGetString(element, "name", "") + ".ogg");
    mLoop = XmlGetInt(element, "loop", 1);
    mBaseVolume = XmlGetFloat(element, "volume", 1.0f);
    mVolume = mBaseVolume;
    mDelay = XmlGetFloat(element, "delay", 0.0f);
    mStreamed = XmlGetBool(element, "streamed", true);
    mRepeatsLeft = mLoop;
    if (preload)
        OpenStream();
}

void TAlSoundInfo::OpenStream()
{
    if (mHandle)
        return;
    // Deferred: while the device opens, its thread reads the headers.
    if (TAlStreamManager* streams = TAlStreamManager::Instance())
        mHandle = streams->OpenDeferred(mPath);
}

bool TAlSoundInfo::HasStream()
{
    // A deferred file that proved unreadable leaves a handle naming nothing.
    if (mHandle)
        if (TAlStreamManager* streams = TAlStreamManager::Existing(); streams && !streams->Holds(mHandle))
            mHandle = 0;
    return mHandle != 0;
}

void TAlSoundInfo::ReleaseStream()
{
    if (mHandle)
        if (TAlStreamManager* streams = TAlStreamManager::Existing())
            streams->Release(mHandle);
    mHandle = 0;
    mSource = 0;
}

void TAlSoundInfo::Play()
{
    if (!HasStream())
    {
        LogDebug(nullptr, "Cannot play sound %s", mId.c_str());
        return;
    }
    mRepeatsLeft = mLoop;
    if (mDelay > 0.0f)
        mDelayTimer.Start(mDelay);
    else
        PlayNow();
}

void TAlSoundInfo::PlayNow()
{
    TAlStreamManager* streams = TAlStreamManager::Existing();
    // A loop of -1 asks the stream manager to loop without end. Other counts are replayed by
    // Update.
    mSource = streams ? streams->Play(mHandle, mLoop == -1, mVolume) : 0;
    // Each start uses up one repeat, and a count of 0 or below stays as it is. Example: loop 2
    // plays, replays once, then reports the end. With -1 the count never reaches 0.
    if (mRepeatsLeft > 0)
        --mRepeatsLeft;
}

void TAlSoundInfo::Stop()
{
    if (TAlStreamManager* streams = TAlStreamManager::Existing(); streams && mHandle)
        streams->Stop(mHandle);
    mSource = 0;
}

void TAlSoundInfo::SetVolume(float factor)
{
    if (factor < 0.0f || factor > 1.0f)
    {
        LogDebug(nullptr, "Wrong volume value(%f) on sound %s", factor, mId.c_str());
        factor = factor < 0.0f ? 0.0f : 1.0f;
    }
    mVolume = mBaseVolume * factor;
    if (IsPlaying())
        TAlStreamManager::Existing()->SetVolume(mHandle, mVolume);
}

void TAlSoundInfo::Update(float dt)
{
    // mSource marks a play that was started, so a stopped or never-started sound reports no end. A
    // paused stream is not treated as ended.
    if (mSource && !IsPlaying() && !IsPaused())
    {
        if (mRepeatsLeft != 0)
            PlayNow();
        else
        {
            mSource = 0;
            if (mListener)
                mListener->OnSoundFinished();
        }
    }
    if (mDelayTimer.mActive)
        mDelayTimer.Update(dt);
}

bool TAlSoundInfo::IsPlaying() const
{
    TAlStreamManager* streams = TAlStreamManager::Existing();
    return streams && mHandle && streams->IsPlaying(mHandle);
}

bool TAlSoundInfo::IsPaused() const
{
    TAlStreamManager* streams = TAlStreamManager::Existing();
    return streams && mHandle && streams->IsPaused(mHandle);
}

void TAlSoundInfo::OnTimerEnd()
{
    PlayNow();
}
