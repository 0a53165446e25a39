/*
 * Keeps one sound manager for the whole process. Instance creates it on first use, once the stream
 * manager exists, and DestroyInstance blocks re-creation until Reopen clears the closed flag. The
 * manager owns the sound and music play lists, keyed by group name, and passes play, stop, pause,
 * volume and update calls to them in map order. It also runs a background thread that drives the
 * stream manager's Update between pauses. At shut-down the thread is asked to quit, woken through
 * a semaphore and joined before the lists and streams are released.
 */
#include "media/SoundManager.h"

#include "app/Log.h"
#include "media/AlStreamManager.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Created by Instance and deleted only by DestroyInstance.
TSoundManager* gSoundManager = nullptr;
// Set by DestroyInstance so later Instance calls answer null instead of building a new manager;
// only Reopen clears it.
bool gSoundClosed = false;

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// A program that ends without DestroyInstance (a test, a tool, a fuzz
// replay) must not leave the audio thread calling into OpenAL while the
// library tears itself down: handlers registered with atexit run before the
// libraries' own clean-up.
void StopAudioThreadAtExit()
{
    if (gSoundManager)
        gSoundManager->StopAudioThread();
}
} // namespace

TAudioThreadPauses& AudioThreadPauses()
{
    // A function-local static, so the counters are shared by every manager made in the process and
    // keep counting across a DestroyInstance and Reopen.
    static TAudioThreadPauses pauses;
    return pauses;
}

int AudioThreadMain(void* wake)
{
    TAudioThreadPauses& pauses = AudioThreadPauses();
    for (;;)
    {
        // Looked up on each pass; once the stream manager is gone or its Update answers false, the
        // thread returns and SDL_WaitThread can join it.
        TAlStreamManager* streams = TAlStreamManager::Instance();
        if (!streams || !streams->Update())
            return 0;
        ++pauses.mPasses;
        // A negative pause set by a test is treated as 0, so the cast to Uint32 never wraps into a
        // huge delay.
        const Uint32 ms = Uint32(std::max(pauses.mMilliseconds.load(), 0));
        // The pause between passes ends early when the thread is stopped,
        // so a shut-down does not wait out the rest of it.
        if (!wake)
            SDL_Delay(ms);
        else if (SDL_SemWaitTimeout(static_cast<SDL_sem*>(wake), ms) == 0)
        {
            // A result of 0 means the semaphore was posted, which StopAudioThread does only after
            // RequestQuit, so the next stream check follows without waiting out the pause.
            ++pauses.mCutShort;
            continue;
        }
        // Reached on any nonzero wait result, including the timeout, and after a full SDL_Delay
        // when there is no semaphore.
        ++pauses.mRanOut;
    }
}

TSoundManager* TSoundManager::Instance()
{
    if (gSoundClosed)
        return nullptr;
    if (!gSoundManager)
    {
        // A manager is never built without a stream manager; gSoundManager stays null, so the next
        // Instance call tries again.
        if (!TAlStreamManager::Instance())
            return nullptr;
        gSoundManager = new TSoundManager();
    }
    return gSoundManager;
}

TSoundManager* TSoundManager::Existing()
{
    return gSoundManager;
}

void TSoundManager::DestroyInstance()
{
    // Set before the delete, so an Instance call made while the lists are being destroyed gets
    // null rather than a second manager.
    gSoundClosed = true;
    delete gSoundManager;
    gSoundManager = nullptr;
    // The streams go after the manager, whose destructor has already joined the thread that was
    // updating them.
    TAlStreamManager::Destroy();
}

void TSoundManager::Reopen()
{
    // Only clears the flags; the next Instance call builds the manager and its thread again.
    gSoundClosed = false;
    TAlStreamManager::Reopen();
}

TSoundManager::TSoundManager()
{
    // A function-local static, so the exit handler is registered once per process even when the
    // manager is rebuilt after Reopen.
    static const bool registered = std::atexit(StopAudioThreadAtExit) == 0;
    (void)registered;
    // Made before the thread because it is the thread's argument; if it is null the thread falls
    // back to plain SDL_Delay pauses.
    mWake = SDL_CreateSemaphore(0);
    mThread = SDL_CreateThread(AudioThreadMain, "audio", mWake);
    if (!mThread)
        LOG("Cannot start the audio thread: %s", SDL_GetError());
}

TSoundManager::~TSoundManager()
{
    // The thread is joined first, so no stream pass runs while the lists are released.
    StopAudioThread();
    mMusicLists.clear();
    mSoundLists.clear();
}

void TSoundManager::StopAudioThread()
{
    // The quit request must come before the post, or the woken thread would find no request and
    // start another pass.
    TAlStreamManager::RequestQuit();
    if (mThread && mWake)
        SDL_SemPost(mWake);
    // A second call, such as the exit handler after an earlier stop, finds both handles null and
    // only repeats the quit request.
    if (mThread)
        SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
    if (mWake)
        SDL_DestroySemaphore(mWake);
    mWake = nullptr;
}

void TSoundManager::LoadSounds(const std::string& path)
{
    // A null root is ignored by LoadSoundsFrom, and the shared document is freed either way.
    LoadSoundsFrom(XmlLoadShared(path));
    XmlFreeShared();
}

void TSoundManager::LoadSoundsFrom(const TXmlElement* root)
{
    if (!root)
        return;
    // Each group replaces any list of the same name, so loading again rebuilds all four lists;
    // only "voice" uses voice 1 and follows the voice volume.
    AddMusicList("music", root, "music");
    AddMusicList("music1", root, "music1");
    AddSoundList("sound", root, "sound", true, 0);
    AddSoundList("voice", root, "voice", true, 1);
}

bool TSoundManager::LoadSoundsFromBytes(const char* data, size_t size)
{
    TXmlDocument document;
    // The document lives only for this call, and a missing root element fails the same way a parse
    // error does.
    if (document.Parse(data, size) != tinyxml2::XML_SUCCESS || !document.RootElement())
        return false;
    LoadSoundsFrom(document.RootElement());
    return true;
}

void TSoundManager::AddSoundList(const std::string& group, const TXmlElement* element, const char* elementName,
                                 bool preload, int voice)
{
    if (group.empty())
        return;
    SharedPtr<TSoundPlayList> list(new TSoundPlayList(element, elementName, preload, voice));
    // Assigning to the map releases an earlier list of the same group.
    mSoundLists[group] = list;
    // A new list takes the stored group volume clamped, e.g. a stored 1.5 becomes 1.0; any nonzero
    // voice selects the voice volume.
    list->mVolume = Clamp01(voice ? mVoiceVolume : mSoundVolume);
    list->SetVolume(list->mVolume);
}

void TSoundManager::AddMusicList(const std::string& group, const TXmlElement* element, const char* elementName)
{
    if (group.empty())
        return;
    SharedPtr<TMusicPlayList> list(new TMusicPlayList(element, elementName));
    mMusicLists[group] = list;
    list->mVolume = Clamp01(mMusicVolume);
    list->SetVolume(list->mVolume);
}

void TSoundManager::PlaySound(const std::string& id)
{
    if (id.empty())
        return;
    // Lists are tried in group-name order and the first loaded list whose Play accepts the id
    // wins, so an id in both "sound" and "voice" plays only from "sound".
    for (auto& [name, list] : mSoundLists)
        if (list->mLoaded && list->Play(id))
            return;
}

void TSoundManager::StopSound(const std::string& id)
{
    // Unlike PlaySound this ignores mLoaded, and it stops only the first sound found.
    for (auto& [name, list] : mSoundLists)
        if (SharedPtr<TAlSoundInfo> sound = list->FindSound(id))
        {
            sound->Stop();
            return;
        }
}

void TSoundManager::PlayMusic(const std::string& id)
{
    for (auto& [name, list] : mMusicLists)
        if (list->mLoaded && list->Play(id))
            return;
}

void TSoundManager::StopMusic()
{
    for (auto& [name, list] : mMusicLists)
        list->Stop();
}

void TSoundManager::StartMusicList(const std::string& group, bool random)
{
    auto it = mMusicLists.find(group);
    // An unknown or unloaded group is ignored, and Start's result is dropped.
    if (it != mMusicLists.end() && it->second->mLoaded)
        it->second->Start(random);
}

bool TSoundManager::IsSoundPlaying(const std::string& id)
{
    for (auto& [name, list] : mSoundLists)
        if (list->IsPlaying(id))
            return true;
    return false;
}

bool TSoundManager::IsMusicPlaying(const std::string& id)
{
    for (auto& [name, list] : mMusicLists)
        if (list->IsPlaying(id))
            return true;
    return false;
}

bool TSoundManager::IsAnyMusicPlaying()
{
    for (auto& [name, list] : mMusicLists)
        if (list->mCurrent && list->mCurrent->IsPlaying())
            return true;
    return false;
}

void TSoundManager::SetSoundVolume(float volume, int voice)
{
    for (auto& [name, list] : mSoundLists)
        if (list->mVoice == voice)
        {
            list->mVolume = Clamp01(volume);
            list->SetVolume(list->mVolume);
        }
    // Stored unclamped so a list added later to that group gets the same clamped volume; any voice
    // other than 0 updates the voice volume.
    if (voice == 0)
        mSoundVolume = volume;
    else
        mVoiceVolume = volume;
}

void TSoundManager::SetMusicVolume(float volume)
{
    for (auto& [name, list] : mMusicLists)
    {
        list->mVolume = Clamp01(volume);
        list->SetVolume(list->mVolume);
    }
    mMusicVolume = volume;
}

void TSoundManager::Update(float dt)
{
    // Sound lists are updated before music lists.
    for (auto& [name, list] : mSoundLists)
        list->Update(dt);
    for (auto& [name, list] : mMusicLists)
        list->Update(dt);
}

void TSoundManager::PauseAll(bool pause)
{
    for (auto& [name, list] : mSoundLists)
        list->Pause(pause);
    for (auto& [name, list] : mMusicLists)
        list->Pause(pause);
}

void ApplyVolumesToSoundManager(float music, float sound, float voice)
{
    // Instance rather than Existing, so applying volumes can create the manager and start its
    // thread; after DestroyInstance it is null and nothing changes.
    TSoundManager* manager = TSoundManager::Instance();
    if (!manager)
        return;
    manager->SetMusicVolume(music);
    manager->SetSoundVolume(sound, 0);
    manager->SetSoundVolume(voice, 1);
}
