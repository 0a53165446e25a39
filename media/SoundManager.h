#pragma once
// The one entry point for every sound and music track: the named play lists,
// the three group volumes and the audio thread that keeps the streams fed.
// Made by its first use, whoever that is (the start-up's "sounds.xml" or an
// earlier loader adding its own list); every call comes from the main thread.
#include "common/SharedPtr.h"
#include "media/PlayList.h"

#include <atomic>
#include <map>
#include <string>

struct SDL_Thread;
struct SDL_semaphore;

class TSoundManager
{
public:
    // Makes the stream manager (which starts opening the device) and then
    // the manager, which starts the audio thread. Null once DestroyInstance has run.
    static TSoundManager* Instance();
    static TSoundManager* Existing();
    // Stops and joins the audio thread, releases every list and stream and
    // closes the device; nothing makes the manager again afterwards.
    static void DestroyInstance();
    // Lets a new manager be made after DestroyInstance (a second run in one
    // process).
    static void Reopen();

    // "music", "music1", "sound" and "voice" from the file's root element.
    void LoadSounds(const std::string& path);
    // The same from a document's root element (also the fuzzing entry, with
    // a document parsed from bytes).
    void LoadSoundsFrom(const TXmlElement* root);
    // The same from the text of a description (a player may replace the
    // file, so this is also the fuzzing entry); false when it does not parse.
    bool LoadSoundsFromBytes(const char* data, size_t size);
    void AddSoundList(const std::string& group, const TXmlElement* element, const char* elementName, bool preload,
                      int voice);
    void AddMusicList(const std::string& group, const TXmlElement* element, const char* elementName);

    void PlaySound(const std::string& id);
    void StopSound(const std::string& id);
    void PlayMusic(const std::string& id);
    void StopMusic();
    void StartMusicList(const std::string& group, bool random);
    bool IsSoundPlaying(const std::string& id);
    bool IsMusicPlaying(const std::string& id);
    bool IsAnyMusicPlaying();
    // voice 0: the effect lists, 1: the voice lists. Stored unclamped,
    // applied clamped to 0..1.
    void SetSoundVolume(float volume, int voice);
    void SetMusicVolume(float volume);
    void Update(float dt);
    void PauseAll(bool pause);
    // Asks the audio thread to stop and joins it; the streams stay as they
    // are. Also run at program exit when the manager is still alive.
    void StopAudioThread();

    std::map<std::string, SharedPtr<TSoundPlayList>> mSoundLists;
    std::map<std::string, SharedPtr<TMusicPlayList>> mMusicLists;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 1.0f;
    float mVoiceVolume = 1.0f;
    SDL_Thread* mThread = nullptr;

private:
    // Posted when the thread is to stop, ending its pause at once.
    SDL_semaphore* mWake = nullptr;

    TSoundManager();
    ~TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;
};

// The audio thread: one stream pass every 100 milliseconds until the quit
// flag is set; wake (an SDL_sem, may be null) cuts a pause short.
int AudioThreadMain(void* wake);
// The audio thread's pause and how its pauses ended, counted since the
// program started: tests lengthen the pause to see that a stop ends it.
struct TAudioThreadPauses
{
    std::atomic<int> mMilliseconds{100};
    std::atomic<int> mPasses{0};
    std::atomic<int> mCutShort{0};
    std::atomic<int> mRanOut{0};
};
TAudioThreadPauses& AudioThreadPauses();
// The settings' volumes hook: the current player's music, sound and voice
// volumes go to the sound manager, in that order.
void ApplyVolumesToSoundManager(float music, float sound, float voice);
