/*
 * Builds lists of sounds from the XML children of an element and drives them. A plain sound list
 * forwards each call to every sound it holds. A music list plays one track at a time through
 * mFade. PlayTrack either fades the current track back up, or stores the new one in mNext and
 * fades the current one out. Update then stops the faded track and starts mNext. When a track
 * finishes, OnSoundFinished moves on to the next track in list order, wrapping around.
 */
#include "media/PlayList.h"

#include "app/Log.h"
#include "media/AlStreamManager.h"
#include "platform/Random.h"

TPlayList::TPlayList(const TXmlElement* element, const char* elementName, bool preload)
{
    std::vector<TXmlElement*> children;
    XmlGetChildren(element, elementName, children);
    for (const TXmlElement* child : children)
    {
        SharedPtr<TAlSoundInfo> sound = CreateSoundInfo(child, preload);
        // Each sound reports back to this list; the destructor clears this pointer again.
        sound->mListener = this;
        mSounds.push_back(sound);
    }
    mLoaded = preload;
}

TPlayList::~TPlayList()
{
    // A track may outlive the list through another holder: it must not
    // call back into a deleted list.
    for (SharedPtr<TAlSoundInfo>& sound : mSounds)
        if (sound->mListener == this)
            sound->mListener = nullptr;
}

SharedPtr<TAlSoundInfo> TPlayList::FindSound(const std::string& id) const
{
    for (const SharedPtr<TAlSoundInfo>& sound : mSounds)
        if (sound->mId == id)
            return sound;
    // The first sound with the id wins, so a later duplicate id can never be found.
    return nullptr;
}

void TPlayList::LoadStreams()
{
    for (SharedPtr<TAlSoundInfo>& sound : mSounds)
        sound->OpenStream();
    mLoaded = true;
}

void TPlayList::ReleaseStreams()
{
    for (SharedPtr<TAlSoundInfo>& sound : mSounds)
        sound->ReleaseStream();
    mLoaded = false;
}

TSoundPlayList::TSoundPlayList(const TXmlElement* element, const char* elementName, bool preload, int voice)
    : TPlayList(element, elementName, preload), mVoice(voice)
{
}

bool TSoundPlayList::Play(const std::string& id)
{
    SharedPtr<TAlSoundInfo> sound = FindSound(id);
    if (!sound)
        return false;
    sound->Play();
    return true;
}

void TSoundPlayList::Pause(bool pause)
{
    TAlStreamManager* streams = TAlStreamManager::Existing();
    if (!streams)
        return;
    // A sound with handle 0 has no stream and is skipped; without an existing manager nothing is
    // paused, and no manager is made.
    for (SharedPtr<TAlSoundInfo>& sound : mSounds)
        if (sound->mHandle)
            streams->Pause(sound->mHandle, pause);
}

void TSoundPlayList::Stop()
{
    for (SharedPtr<TAlSoundInfo>& sound : mSounds)
        sound->Stop();
}

bool TSoundPlayList::IsPlaying(const std::string& id)
{
    SharedPtr<TAlSoundInfo> sound = FindSound(id);
    return sound && sound->IsPlaying();
}

void TSoundPlayList::Update(float dt)
{
    for (SharedPtr<TAlSoundInfo>& sound : mSounds)
        sound->Update(dt);
}

void TSoundPlayList::SetVolume(float volume)
{
    for (SharedPtr<TAlSoundInfo>& sound : mSounds)
        sound->SetVolume(volume);
}

TMusicPlayList::TMusicPlayList(const TXmlElement* element, const char* elementName)
    : TPlayList(element, elementName, true)
{
    mFade.mFinishIfEqual = false;
}

bool TMusicPlayList::Start(bool random)
{
    if (mSounds.empty())
        return false;
    // Any track but the last; with one track there is only the first.
    size_t index = 0;
    // With 4 tracks, Rand() % 3 gives an index from 0 to 2, so the start is never the last track.
    if (random && mSounds.size() > 1)
        index = static_cast<size_t>(orv::Rand()) % (mSounds.size() - 1);
    PlayTrack(mSounds[index]->mId);
    return true;
}

bool TMusicPlayList::Play(const std::string& id)
{
    return PlayTrack(id);
}

bool TMusicPlayList::PlayTrack(const std::string& id)
{
    SharedPtr<TAlSoundInfo> track = FindSound(id);
    if (!track)
        return false;
    // The same track asked for again drops any queued next track and fades back up over the share
    // of kFadeTime still missing. At 0.4 that is 0.6 × kFadeTime; at full volume it uses
    // kShortFade instead of a zero length.
    if (mCurrent && mCurrent == track)
    {
        mNext = nullptr;
        const float v = mFade.mCurrent;
        mFade.Set(v, 1.0f, v == 1.0f ? kShortFade : (1.0f - v) * kFadeTime, true);
    }
    else if (mCurrent)
    {
        // The new track waits in mNext until Update sees the fade-out reach 0.
        mNext = track;
        FadeOutCurrent();
    }
    else
        StartTrack(track);
    return true;
}

void TMusicPlayList::FadeOutCurrent()
{
    const float v = mFade.mCurrent;
    // The fade-out length scales with the present level: from 0.5 it takes half of kFadeTime, and
    // from 0 it takes kShortFade.
    mFade.Set(v, 0.0f, v == 0.0f ? kShortFade : v * kFadeTime, true);
}

void TMusicPlayList::StartTrack(const SharedPtr<TAlSoundInfo>& track)
{
    mCurrent = track;
    // A track without a stream still becomes mCurrent and gets its fade-in, so the list treats it
    // as the current track; only the log shows the failure.
    if (!track->HasStream())
        LogDebug(nullptr, "Cannot play sound %s", track->mId.c_str());
    else
        track->Play();
    // Starts silent; each Update then sets the volume to mVolume times the fade level.
    track->SetVolume(0.0f);
    mFade.Set(0.0f, 1.0f, kFadeTime, true);
}

void TMusicPlayList::Stop()
{
    if (!mCurrent)
        return;
    mNext = nullptr;
    FadeOutCurrent();
}

void TMusicPlayList::Pause(bool pause)
{
    if (!mCurrent)
        return;
    // While mPaused is set, Update returns at once, so the fade does not advance during a pause.
    mPaused = pause;
    if (TAlStreamManager* streams = TAlStreamManager::Existing(); streams && mCurrent->mHandle)
        streams->Pause(mCurrent->mHandle, pause);
}

bool TMusicPlayList::IsPlaying(const std::string& id)
{
    return mCurrent && mCurrent->mId == id && mCurrent->IsPlaying();
}

void TMusicPlayList::SetVolume(float volume)
{
    if (mCurrent)
        mCurrent->SetVolume(mFade.mCurrent * volume);
}

void TMusicPlayList::Update(float dt)
{
    if (mPaused)
        return;
    // Only a fade that has just ended at level 0 counts as a finished fade-out; a fade-in that
    // ends at 1 leaves the track playing.
    if (!mFade.mFinished && mFade.Update(dt) && mFade.mCurrent == 0.0f)
    {
        if (mCurrent)
            mCurrent->Stop();
        mCurrent = nullptr;
        if (mNext)
        {
            // Taken first: StartTrack may end in a call that sets mNext anew.
            SharedPtr<TAlSoundInfo> next = mNext;
            mNext = nullptr;
            StartTrack(next);
        }
    }
    if (mCurrent)
    {
        // Held for the call: the track's end may release mCurrent.
        SharedPtr<TAlSoundInfo> current = mCurrent;
        current->SetVolume(mVolume * mFade.mCurrent);
        current->Update(dt);
    }
}

void TMusicPlayList::OnSoundFinished()
{
    // If mCurrent is not in the list, index stays 0 and track 1 follows. With 3 tracks and the
    // current one at 2, (2 + 1) % 3 gives 0.
    size_t index = 0;
    for (size_t i = 0; i < mSounds.size(); ++i)
        if (mSounds[i] == mCurrent)
            index = i;
    // Cleared before PlayTrack, so it takes the StartTrack branch instead of fading out the
    // finished track.
    mCurrent = nullptr;
    if (!mSounds.empty())
        PlayTrack(mSounds[(index + 1) % mSounds.size()]->mId);
}
