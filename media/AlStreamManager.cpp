/*
 * Owns the OpenAL device and every Vorbis stream, keyed by handles of its own. The device opens on
 * an SDL thread. Until it is done, OpenDeferred records only a path; the opener reads pending
 * files, attaches decoders and gives each stream two buffers, then sets mOpenDone and wakes
 * waiters. Holds, HasOutput and RenderLoopback wait for that under the mutex. Once the open has
 * ended with no context, every open returns 0. Instance makes the manager lazily unless Destroy
 * has run. Shutdown joins the opener before releasing streams and closing the device.
 */
#include "media/AlStreamManager.h"
#include "media/AudioLock.h"

#include "app/Log.h"
#include "app/MyFile.h"
#include "platform/Folders.h"

#include <AL/alext.h>
#include <SDL.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {
// Atomic so that Existing can be read from any thread. Destroy swaps it to null before deleting.
std::atomic<TAlStreamManager*> gManager{nullptr};
// Set by Destroy: from then on nothing makes the manager again.
std::atomic<bool> gClosed{false};
// Set by RequestQuit, under the audio lock when a manager exists, and read by QuitRequested.
std::atomic<bool> gQuit{false};
// The manager copies this choice when Instance makes it, so later changes reach only a manager
// made after them.
TAlDeviceChoice gChoice;
} // namespace

const char* TAlStreamManager::ErrorText(ALenum error)
{
    switch (error)
    {
    case AL_INVALID_NAME:
        return "The specified source name is not valid";
    case AL_INVALID_ENUM:
        return "The specified parameter is not valid";
    case AL_INVALID_VALUE:
        return "The value given is out of range";
    case AL_INVALID_OPERATION:
        return "There is no current context";
    default:
        return "Unknown OpenAL error";
    }
}

namespace {
// A program that ends without Destroy (a tool, a fuzz replay) must not leave
// the opening thread inside OpenAL while the library tears itself down:
// handlers registered with atexit run before the libraries' own clean-up.
void FinishOpenAtExit()
{
    if (TAlStreamManager* manager = gManager.load())
        manager->FinishOpen();
}
} // namespace

TAlStreamManager* TAlStreamManager::Instance()
{
    if (gClosed)
        return nullptr;
    TAlStreamManager* manager = gManager.load();
    if (!manager)
    {
        // The exit handler is registered once per process, by the first creation, even if managers
        // are made again after Reopen.
        static const bool registered = std::atexit(FinishOpenAtExit) == 0;
        (void)registered;
        manager = new TAlStreamManager(gChoice);
        gManager = manager;
    }
    return manager;
}

TAlStreamManager* TAlStreamManager::Existing()
{
    return gManager.load();
}

void TAlStreamManager::Destroy()
{
    // From here on Instance returns null until Reopen clears the flag.
    gClosed = true;
    TAlStreamManager* manager = gManager.exchange(nullptr);
    if (!manager)
        return;
    // The destructor runs Shutdown again. That second pass finds no streams, no context and no
    // thread to join.
    manager->Shutdown();
    delete manager;
}

void TAlStreamManager::Reopen()
{
    gClosed = false;
    gQuit = false;
}

void TAlStreamManager::SetDeviceChoice(const TAlDeviceChoice& choice)
{
    gChoice = choice;
}

void TAlStreamManager::RequestQuit()
{
    if (TAlStreamManager* manager = gManager.load())
    {
        TAudioLock lock(manager);
        gQuit = true;
    }
    else
        gQuit = true;
}

bool TAlStreamManager::QuitRequested()
{
    return gQuit;
}

TAlStreamManager::TAlStreamManager(const TAlDeviceChoice& choice) : mChoice(choice), mPcm(kBufferBytes)
{
    mMutex = SDL_CreateMutex();
    mOpenedCond = SDL_CreateCond();
    // The opener starts only if the condition exists, since waiters need it to learn when the open
    // is done.
    if (mOpenedCond)
        mOpener = SDL_CreateThread(OpenerMain, "audio device", this);
    // OpenAL Soft's threads started from this one inherit its name.
    // Without a thread (or a way to wait for it) the device opens here.
    if (!mOpener)
        OpenDevice(mChoice);
}

TAlStreamManager::~TAlStreamManager()
{
    Shutdown();
    if (mOpenedCond)
        SDL_DestroyCond(mOpenedCond);
    if (mMutex)
        SDL_DestroyMutex(mMutex);
}

int TAlStreamManager::OpenerMain(void* data)
{
    auto* manager = static_cast<TAlStreamManager*>(data);
    manager->OpenDevice(manager->mChoice);
    return 0;
}

namespace {

// The opened device and what was fetched from it, before it is handed over.
struct TOpenedDevice
{
    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    bool mLoopback = false;
    void (*mRenderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
    void (*mPause)(ALCdevice*) = nullptr;
    void (*mResume)(ALCdevice*) = nullptr;
};

TOpenedDevice OpenAlDevice(const TAlDeviceChoice& choice)
{
    TOpenedDevice opened;
    // A before-open hook that returns false skips the device altogether. The empty result leaves
    // the game without sound.
    if (choice.mBeforeOpen && !choice.mBeforeOpen())
    {
        LOG("OpenAL: no audio device; the game runs without sound");
        return opened;
    }
    ALCdevice* device = nullptr;
    std::vector<ALCint> attributes;
    // Loopback opens a device that mixes only when RenderLoopback asks, in stereo float at the
    // chosen rate. Both the extension and its entry point must exist.
    if (choice.mLoopback)
    {
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ? alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT")
                                                                : nullptr);
        device = openLoopback ? openLoopback(nullptr) : nullptr;
        // Attributes are key, value pairs ended by a 0.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, choice.mLoopbackRate, ALC_MAX_AUXILIARY_SENDS, 0, 0};
        if (device)
        {
            opened.mLoopback = true;
            opened.mRenderSamples =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
        }
    }
    else
    {
        device = alcOpenDevice(choice.mName.empty() ? nullptr : choice.mName.c_str());
        // No effect slots are used: a voice without sends is smaller.
        attributes = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    }
    if (!device)
    {
        LOG("OpenAL: no audio device; the game runs without sound");
        return TOpenedDevice();
    }
    ALCcontext* context = alcCreateContext(device, attributes.empty() ? nullptr : attributes.data());
    if (!context)
    {
        LOG("OpenAL: cannot create a context; the game runs without sound");
        alcCloseDevice(device);
        return TOpenedDevice();
    }
    // Each failing step closes what was already opened, in reverse order, before returning an
    // empty result.
    if (!alcMakeContextCurrent(context))
    {
        LOG("OpenAL: cannot make the context current; the game runs without sound");
        alcDestroyContext(context);
        alcCloseDevice(device);
        return TOpenedDevice();
    }
    opened.mDevice = device;
    opened.mContext = context;
    // Pause and resume are kept only as a pair. If either is missing, neither is kept and
    // NoteIdlePass never pauses.
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
    {
        opened.mPause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        opened.mResume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        if (!opened.mPause || !opened.mResume)
            opened.mPause = opened.mResume = nullptr;
    }
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    return opened;
}

} // namespace

namespace {
// The decoder of an Ogg Vorbis source, or null after the failure's log line.
std::unique_ptr<TVorbisDecoder> OpenVorbis(std::unique_ptr<TByteSource> source, const std::string& name)
{
    auto decoder = std::make_unique<TVorbisDecoder>();
    const TVorbisDecoder::TOpenResult opened = decoder->Open(std::move(source));
    if (opened == TVorbisDecoder::kNotOgg)
    {
        LOG("Cannot open og file %s", name.c_str());
        return nullptr;
    }
    if (opened != TVorbisDecoder::kOpened)
    {
        LOG("ERROR: \"%s\" is not a valid Ogg Vorbis file.", name.c_str());
        return nullptr;
    }
    return decoder;
}

std::unique_ptr<TVorbisDecoder> OpenVorbisFile(const std::string& path)
{
    std::unique_ptr<TFileSource> file = TFileSource::Open(ResolvePath(path));
    if (!file)
    {
        LOG("ERROR: Could not find file named \"%s\"", path.c_str());
        return nullptr;
    }
    return OpenVorbis(std::move(file), path);
}
} // namespace

void TAlStreamManager::AttachDecoder(uint32_t handle, const std::string& path, std::unique_ptr<TVorbisDecoder> decoder)
{
    auto it = mStreams.find(handle);
    // Released while its file was read, or already given a decoder.
    if (it == mStreams.end() || it->second->mPendingPath != path)
        return;
    TStream& stream = *it->second;
    stream.mPendingPath.clear();
    // When a pending file cannot be read, its stream is removed. The handle then names nothing,
    // and Holds reports that.
    if (!decoder)
    {
        ReleaseStream(stream);
        mStreams.erase(it);
        return;
    }
    stream.mDecoder = std::move(decoder);
    // One channel plays as mono 16-bit; any other count plays as stereo 16-bit.
    stream.mFormat = stream.mDecoder->mChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

void TAlStreamManager::OpenPendingFiles()
{
    for (;;)
    {
        // Paths are collected under the lock and the files read with it released. Decoders are
        // then attached under the lock again, and AttachDecoder drops any whose stream was
        // released or changed meanwhile. The loop repeats until a pass finds nothing pending.
        std::vector<std::pair<uint32_t, std::string>> pending;
        {
            TAudioLock lock(this);
            for (const auto& [handle, stream] : mStreams)
                if (!stream->mPendingPath.empty())
                    pending.emplace_back(handle, stream->mPendingPath);
        }
        if (pending.empty())
            return;
        std::vector<std::unique_ptr<TVorbisDecoder>> decoders;
        for (const auto& entry : pending)
            decoders.push_back(OpenVorbisFile(entry.second));
        TAudioLock lock(this);
        for (size_t i = 0; i < pending.size(); ++i)
            AttachDecoder(pending[i].first, pending[i].second, std::move(decoders[i]));
    }
}

void TAlStreamManager::OpenDevice(const TAlDeviceChoice& choice)
{
    // The device opens without the lock. Its result is stored only under the lock, after every
    // pending file has been read.
    const TOpenedDevice opened = OpenAlDevice(choice);
    OpenPendingFiles();
    TAudioLock lock(this);
    // A file deferred after the last look is read here, under the mutex:
    // once the open is done nothing waits any more.
    for (auto it = mStreams.begin(); it != mStreams.end();)
    {
        const uint32_t handle = it->first;
        const std::string path = it->second->mPendingPath;
        // The iterator moves on before AttachDecoder runs, since that call may erase the current
        // entry.
        ++it;
        if (!path.empty())
            AttachDecoder(handle, path, OpenVorbisFile(path));
    }
    mDevice = opened.mDevice;
    mContext = opened.mContext;
    mLoopback = opened.mLoopback;
    mRenderSamples = opened.mRenderSamples;
    mPauseDevice = opened.mPause;
    mResumeDevice = opened.mResume;
    if (mContext)
        CheckError();
    // Every stream now gets two buffers. Without a context, or when the buffers cannot be made,
    // the stream is released and removed, so a failed device leaves no streams.
    for (auto it = mStreams.begin(); it != mStreams.end();)
    {
        TStream& stream = *it->second;
        if (mContext)
        {
            alGenBuffers(2, stream.mBuffers);
            CheckError();
        }
        if (mContext && stream.mBuffers[0] != 0 && stream.mBuffers[1] != 0)
        {
            ++it;
            continue;
        }
        if (mContext)
            LOG("Buffers Error");
        ReleaseStream(stream);
        it = mStreams.erase(it);
    }
    // mOpenDone is set and broadcast while the lock is held, so a waiter in WaitForDevice cannot
    // miss it.
    mOpenDone = true;
    if (mOpenedCond)
        SDL_CondBroadcast(mOpenedCond);
}

void TAlStreamManager::FinishOpen()
{
    // Joins the opener thread. A second call, or a call with no thread, does nothing.
    if (mOpener)
        SDL_WaitThread(mOpener, nullptr);
    mOpener = nullptr;
}

void TAlStreamManager::WaitForDevice()
{
    // Called with the mutex held; SDL_CondWait releases it while waiting. Without a condition
    // there is no opener, and the constructor has already opened the device.
    while (!mOpenDone && mOpenedCond)
        SDL_CondWait(mOpenedCond, mMutex);
}

void TAlStreamManager::NoteIdlePass(bool anyPlaying)
{
    if (anyPlaying)
    {
        mIdlePasses = 0;
        return;
    }
    // Any pass that plays resets the count. The count stops at the threshold, and the pass that
    // reaches it pauses the device once until ResumeDevice.
    if (mIdlePasses < kIdlePassesBeforePause)
        ++mIdlePasses;
    if (mIdlePasses < kIdlePassesBeforePause || mDevicePaused || !mPauseDevice)
        return;
    // The first alcGetError clears any older error, so the check after the call reports only the
    // pause.
    alcGetError(mDevice);
    mPauseDevice(mDevice);
    if (alcGetError(mDevice) == ALC_NO_ERROR)
        mDevicePaused = true;
    else
    {
        // Refused (a loopback device mixes only when asked): never again.
        mPauseDevice = nullptr;
        mResumeDevice = nullptr;
    }
}

void TAlStreamManager::ResumeDevice()
{
    mIdlePasses = 0;
    if (!mDevicePaused)
        return;
    mDevicePaused = false;
    alcGetError(mDevice);
    // Only a pause that succeeded sets mDevicePaused, and that needs both entry points, so
    // mResumeDevice is set here.
    mResumeDevice(mDevice);
    if (alcGetError(mDevice) != ALC_NO_ERROR)
        LOG("OpenAL: the paused device did not resume");
}

bool TAlStreamManager::HasOutput()
{
    TAudioLock lock(this);
    WaitForDevice();
    return mContext != nullptr;
}

bool TAlStreamManager::DevicePaused()
{
    TAudioLock lock(this);
    return mDevicePaused;
}

void TAlStreamManager::CheckError()
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        LOG("OpenAL error: %s", ErrorText(error));
}

TAlStreamManager::TStream* TAlStreamManager::Find(uint32_t handle)
{
    auto it = mStreams.find(handle);
    return it == mStreams.end() ? nullptr : it->second.get();
}

uint32_t TAlStreamManager::Open(const std::string& path)
{
    {
        TAudioLock lock(this);
        // Once the open has ended without a context, no stream is made.
        if (mOpenDone && !mContext)
            return 0;
    }
    std::unique_ptr<TFileSource> file = TFileSource::Open(ResolvePath(path));
    if (!file)
    {
        LOG("ERROR: Could not find file named \"%s\"", path.c_str());
        return 0;
    }
    return OpenSource(std::move(file), path);
}

uint32_t TAlStreamManager::OpenDeferred(const std::string& path)
{
    bool deferred = false;
    {
        TAudioLock lock(this);
        if (mOpenDone && !mContext)
            return 0;
        // Deferring needs an opener that is still running. Otherwise Open reads the file at once.
        deferred = !mOpenDone && mOpener;
    }
    if (!deferred)
        return Open(path);
    // Only the file's existence is checked now. Its contents are read by the opener, or below if
    // the open has ended.
    if (!orv::IsRegularFile(ResolvePath(path)))
    {
        LOG("ERROR: Could not find file named \"%s\"", path.c_str());
        return 0;
    }
    TAudioLock lock(this);
    // The open may have ended since the look above: then the file is read
    // here, as Open does.
    auto stream = std::make_unique<TStream>();
    stream->mName = path;
    if (mOpenDone)
    {
        if (!mContext)
            return 0;
        stream->mDecoder = OpenVorbisFile(path);
        if (!stream->mDecoder)
            return 0;
        stream->mFormat = stream->mDecoder->mChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        alGenBuffers(2, stream->mBuffers);
        CheckError();
        if (stream->mBuffers[0] == 0 || stream->mBuffers[1] == 0)
        {
            LOG("Buffers Error");
            ReleaseStream(*stream);
            return 0;
        }
    }
    else
        stream->mPendingPath = path;
    // Handles count up, skipping 0 and any handle still in use, so a counter that wraps never
    // reuses a live handle.
    while (mNextHandle == 0 || mStreams.count(mNextHandle))
        ++mNextHandle;
    const uint32_t handle = mNextHandle++;
    mStreams[handle] = std::move(stream);
    return handle;
}

bool TAlStreamManager::Holds(uint32_t handle)
{
    TAudioLock lock(this);
    WaitForDevice();
    return Find(handle) != nullptr;
}

uint32_t TAlStreamManager::OpenMemory(std::vector<uint8_t> bytes, const std::string& name)
{
    return OpenSource(std::make_unique<TMemorySource>(std::move(bytes)), name);
}

uint32_t TAlStreamManager::OpenSource(std::unique_ptr<TByteSource> source, const std::string& name)
{
    std::unique_ptr<TVorbisDecoder> decoder = OpenVorbis(std::move(source), name);
    return decoder ? OpenDecoder(std::move(decoder), name) : 0;
}

uint32_t TAlStreamManager::OpenDecoder(std::unique_ptr<TVorbisDecoder> decoder, const std::string& name)
{
    TAudioLock lock(this);
    if ((mOpenDone && !mContext) || !decoder || !decoder->IsOpen())
        return 0;
    auto stream = std::make_unique<TStream>();
    stream->mName = name;
    stream->mDecoder = std::move(decoder);
    // While the device opens the stream waits for its buffers (OpenDevice).
    if (mContext)
    {
        alGenBuffers(2, stream->mBuffers);
        CheckError();
        // Without both buffers the stream could never play: nothing is kept.
        if (stream->mBuffers[0] == 0 || stream->mBuffers[1] == 0)
        {
            LOG("Buffers Error");
            ReleaseStream(*stream);
            return 0;
        }
    }
    stream->mFormat = stream->mDecoder->mChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // Handles are our own count, never 0 and never one still in use.
    while (mNextHandle == 0 || mStreams.count(mNextHandle))
        ++mNextHandle;
    const uint32_t handle = mNextHandle++;
    mStreams[handle] = std::move(stream);
    return handle;
}

void TAlStreamManager::ReleaseStream(TStream& stream)
{
    DropSource(stream);
    // Buffers are deleted only while a context exists, and each one is zeroed so a second release
    // skips it.
    if (mContext && (stream.mBuffers[0] || stream.mBuffers[1]))
    {
        for (ALuint& buffer : stream.mBuffers)
            if (buffer)
            {
                alDeleteBuffers(1, &buffer);
                CheckError();
                buffer = 0;
            }
    }
    stream.mDecoder->Close();
}

void TAlStreamManager::Release(uint32_t handle)
{
    TAudioLock lock(this);
    auto it = mStreams.find(handle);
    if (it == mStreams.end())
        return;
    ReleaseStream(*it->second);
    mStreams.erase(it);
}

void TAlStreamManager::Shutdown()
{
    // An open still running ends first: it hands its device over under the
    // mutex, and that device is closed below like any other.
    FinishOpen();
    for (auto& entry : mStreams)
        ReleaseStream(*entry.second);
    mStreams.clear();
    // Without a context there is no device to close, because every failed open has already closed
    // its own.
    if (!mContext)
        return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
    mContext = nullptr;
    mDevice = nullptr;
}

bool TAlStreamManager::RenderLoopback(float* out, int frames)
{
    TAudioLock lock(this);
    WaitForDevice();
    if (!mLoopback || !mDevice || !mRenderSamples)
        return false;
    // The render runs under the lock, so the streams cannot change while it mixes.
    mRenderSamples(mDevice, out, frames);
    return true;
}

size_t TAlStreamManager::StreamCount()
{
    TAudioLock lock(this);
    return mStreams.size();
}

int TAlStreamManager::StateOf(uint32_t handle)
{
    TAudioLock lock(this);
    const TStream* stream = Find(handle);
    // -1 marks a handle that names no stream.
    return stream ? stream->mState : -1;
}

ALuint TAlStreamManager::SourceOf(uint32_t handle)
{
    TAudioLock lock(this);
    const TStream* stream = Find(handle);
    return stream ? stream->mSource : 0;
}
