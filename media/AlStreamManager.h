#pragma once
// The OpenAL output and its table of Ogg Vorbis streams. Each stream decodes
// into two buffers that take turns on one source; the audio thread refills
// them (Update) while the main thread opens, plays, pauses, stops and
// releases streams. Every operation runs under the audio mutex.
//
// Opening a device takes tens of milliseconds, so it runs on a thread of its
// own while the game loads: streams opened meanwhile get their buffers once
// the device is there, and only what needs the device (Play, the loopback
// mix) waits for it. The device is paused while nothing has played for a
// few audio passes, so an idle game does not keep a mixer running.
//
// Streams are addressed by their handle, never by their OpenAL source: the
// audio pass deletes the source of a finished stream, OpenAL hands that id
// out again, and a kept source id would then reach somebody else's sound.
#include "media/VorbisDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_cond;
struct SDL_mutex;
struct SDL_Thread;

// Which output the manager opens when it is made.
struct TAlDeviceChoice
{
    // Empty: the system's default device.
    std::string mName;
    // OpenAL Soft's loopback device: nothing reaches a sound card and the
    // owner pulls the mixed samples (RenderLoopback).
    bool mLoopback = false;
    int mLoopbackRate = 44100;
    // Runs on the opening thread before the device opens; false makes the
    // open fail as a missing device does. Lets a test hold or fail the open.
    std::function<bool()> mBeforeOpen;
};

class TAlStreamManager
{
public:
    enum TState
    {
        kOpened = 0,
        kPlaying = 1,
        kStopped = 2,
        kPaused = 3,
    };
    static constexpr size_t kBufferBytes = 0xC000;
    // Audio passes (100 ms each on the audio thread) without anything playing
    // before the device is paused: a sound that follows another closely does
    // not pay for a pause and a resume.
    static constexpr int kIdlePassesBeforePause = 5;

    struct TStream
    {
        ALuint mSource = 0;
        ALuint mBuffers[2] = {0, 0};
        std::unique_ptr<TVorbisDecoder> mDecoder = std::make_unique<TVorbisDecoder>();
        bool mLooping = false;
        ALenum mFormat = AL_FORMAT_MONO16;
        int mState = kOpened;
        float mVolume = 1.0f;
        std::string mName;
        // Set while the file waits to be opened by the device's thread.
        std::string mPendingPath;
    };

    // Made on first use (starts opening the device). Null once Destroy has run: at
    // shut-down nothing may open the device again.
    static TAlStreamManager* Instance();
    // The manager when it exists; never makes it.
    static TAlStreamManager* Existing();
    // Shutdown, then deletion; Instance answers null afterwards.
    static void Destroy();
    // Lets a new manager be made after Destroy (a second run in one process)
    // and clears the quit flag.
    static void Reopen();
    // The output of the next manager made.
    static void SetDeviceChoice(const TAlDeviceChoice& choice);

    // The audio thread's stop request, set once under the mutex at shut-down.
    static void RequestQuit();
    static bool QuitRequested();

    // A handle, 0 on failure (logged with the path). While the device is
    // still opening the stream is kept without buffers; if the open fails it
    // goes, and the handle then names nothing.
    uint32_t Open(const std::string& path);
    // Open, but while the device is still opening on its own thread that
    // thread reads the file's headers, so loading a list of sounds costs the
    // caller only a look for each file. A missing file is logged and gives 0
    // at once; a file that is no Ogg Vorbis is logged by the opening thread
    // and its handle then names nothing (Holds answers false).
    uint32_t OpenDeferred(const std::string& path);
    // Whether the handle names a stream; waits for the device's open to end,
    // so a deferred file has been read by then.
    bool Holds(uint32_t handle);
    // The same reader over bytes in memory; name only for the log.
    uint32_t OpenMemory(std::vector<uint8_t> bytes, const std::string& name);
    uint32_t OpenSource(std::unique_ptr<TByteSource> source, const std::string& name);
    // Takes a decoder that is already open.
    uint32_t OpenDecoder(std::unique_ptr<TVorbisDecoder> decoder, const std::string& name);
    // Starts the stream from its beginning; its source, 0 on failure. Waits
    // for a device that is still opening, and wakes a paused one.
    ALuint Play(uint32_t handle, bool looping, float volume);
    // One pass of the audio thread; false once the quit flag is set.
    bool Update();
    void Stop(uint32_t handle);
    // Pauses a playing stream, resumes a paused one; others stay as they are.
    void Pause(uint32_t handle, bool pause);
    bool IsPlaying(uint32_t handle);
    bool IsPaused(uint32_t handle);
    void SetVolume(uint32_t handle, float volume);
    void Release(uint32_t handle);
    // Waits for the opening thread, releases every stream and closes the
    // device; the audio thread must have ended.
    void Shutdown();

    // Joins the opening thread (main thread only; Shutdown does it too).
    void FinishOpen();
    // Whether a device opened; waits for the open to end.
    bool HasOutput();
    // Whether the idle device is paused now.
    bool DevicePaused();
    // Loopback only: mixes frames of interleaved float stereo into out.
    bool RenderLoopback(float* out, int frames);
    // Inspection for tests and the log.
    size_t StreamCount();
    int StateOf(uint32_t handle);
    ALuint SourceOf(uint32_t handle);

    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    std::map<uint32_t, std::unique_ptr<TStream>> mStreams;

private:
    explicit TAlStreamManager(const TAlDeviceChoice& choice);
    ~TAlStreamManager();
    TAlStreamManager(const TAlStreamManager&) = delete;
    TAlStreamManager& operator=(const TAlStreamManager&) = delete;

    friend class TAudioLock;
    static int OpenerMain(void* data);
    // Opens the device, then hands it over under the mutex: the pending
    // streams get their buffers (or go, without a device).
    void OpenDevice(const TAlDeviceChoice& choice);
    // Opening thread: reads the headers of the files waiting on it, the
    // mutex free meanwhile, until none waits.
    void OpenPendingFiles();
    // With the mutex held: gives a waiting stream its decoder or, when the
    // file is no Ogg Vorbis, drops it.
    void AttachDecoder(uint32_t handle, const std::string& path, std::unique_ptr<TVorbisDecoder> decoder);
    // With the mutex held: until the open has ended.
    void WaitForDevice();
    // With the mutex held: counts a pass with or without anything playing.
    void NoteIdlePass(bool anyPlaying);
    // With the mutex held: before a source starts.
    void ResumeDevice();
    TStream* Find(uint32_t handle);
    // Decodes the next block into the buffer; false when nothing was left.
    bool FillBuffer(ALuint buffer, TStream& stream);
    void UnqueueAll(ALuint source);
    // Stops, unqueues and deletes the stream's source: state stopped.
    void DropSource(TStream& stream);
    void ReleaseStream(TStream& stream);
    // Logs the pending OpenAL error, if any, as "OpenAL error: <text>".
    static void CheckError();
    static const char* ErrorText(ALenum error);

    SDL_mutex* mMutex = nullptr;
    // Signalled once mOpenDone is set.
    SDL_cond* mOpenedCond = nullptr;
    SDL_Thread* mOpener = nullptr;
    TAlDeviceChoice mChoice;
    bool mOpenDone = false;
    uint32_t mNextHandle = 1;
    // alcDevicePauseSOFT / alcDeviceResumeSOFT where the device has them.
    void (*mPauseDevice)(ALCdevice*) = nullptr;
    void (*mResumeDevice)(ALCdevice*) = nullptr;
    bool mDevicePaused = false;
    int mIdlePasses = 0;
    bool mLoopback = false;
    // alcRenderSamplesSOFT of the loopback device.
    void (*mRenderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
    std::vector<uint8_t> mPcm;
};
