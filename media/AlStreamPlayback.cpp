// Playing the streams: filling and queueing buffers, the audio thread's
// pass, and the per-stream controls. Opening and closing live in
// AlStreamManager.cpp.
#include "media/AlStreamManager.h"
#include "media/AudioLock.h"

#include "app/Log.h"

#include <AL/alext.h>

bool TAlStreamManager::FillBuffer(ALuint buffer, TStream& stream)
{
    const size_t bytes = stream.mDecoder->Read(mPcm.data(), mPcm.size());
    if (bytes == 0)
        return false;
    alBufferData(buffer, stream.mFormat, mPcm.data(), static_cast<ALsizei>(bytes),
                 static_cast<ALsizei>(stream.mDecoder->mRate));
    CheckError();
    return true;
}

void TAlStreamManager::UnqueueAll(ALuint source)
{
    if (!source || !alIsSource(source))
        return;
    alSourceStop(source);
    CheckError();
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    CheckError();
    for (ALint i = 0; i < processed; ++i)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        CheckError();
    }
}

void TAlStreamManager::DropSource(TStream& stream)
{
    if (stream.mSource && alIsSource(stream.mSource))
    {
        UnqueueAll(stream.mSource);
        alDeleteSources(1, &stream.mSource);
        CheckError();
    }
    stream.mSource = 0;
    stream.mState = kStopped;
}

ALuint TAlStreamManager::Play(uint32_t handle, bool looping, float volume)
{
    TAudioLock lock(this);
    WaitForDevice();
    TStream* stream = Find(handle);
    if (!stream || !mContext)
        return 0;
    ResumeDevice();
    stream->mDecoder->Rewind();
    if (stream->mSource && alIsSource(stream->mSource))
        UnqueueAll(stream->mSource);
    else
    {
        alGenSources(1, &stream->mSource);
        CheckError();
        if (!stream->mSource)
        {
            stream->mState = kStopped;
            return 0;
        }
        alSource3f(stream->mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
        CheckError();
    }
    if (!FillBuffer(stream->mBuffers[0], *stream))
    {
        DropSource(*stream);
        return 0;
    }
    const int queued = FillBuffer(stream->mBuffers[1], *stream) ? 2 : 1;
    stream->mLooping = looping;
    stream->mVolume = volume;
    stream->mState = kPlaying;
    alSourcef(stream->mSource, AL_GAIN, volume);
    CheckError();
    alSourceQueueBuffers(stream->mSource, queued, stream->mBuffers);
    CheckError();
    alSourcePlay(stream->mSource);
    CheckError();
    return stream->mSource;
}

bool TAlStreamManager::Update()
{
    {
        TAudioLock lock(this);
        if (!mContext)
            return !QuitRequested();
        for (auto& entry : mStreams)
        {
            TStream& stream = *entry.second;
            if (!stream.mSource || !alIsSource(stream.mSource) || stream.mState == kPaused)
                continue;
            alSourcef(stream.mSource, AL_GAIN, stream.mVolume);
            CheckError();
            ALint processed = 0;
            alGetSourcei(stream.mSource, AL_BUFFERS_PROCESSED, &processed);
            CheckError();
            bool ended = false;
            for (ALint i = 0; i < processed && !ended; ++i)
            {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(stream.mSource, 1, &buffer);
                CheckError();
                bool filled = FillBuffer(buffer, stream);
                // A looping stream starts over; one that yields nothing even
                // after the rewind (no samples, or a decoding error) has
                // ended, or it would be rewound on every pass for ever.
                if (!filled && stream.mLooping && stream.mDecoder->Rewind())
                    filled = FillBuffer(buffer, stream);
                if (filled)
                {
                    alSourceQueueBuffers(stream.mSource, 1, &buffer);
                    CheckError();
                    continue;
                }
                // The end of the data: a stopped source has ended once it
                // holds nothing more; what this pass queued still plays.
                ALint state = 0;
                alGetSourcei(stream.mSource, AL_SOURCE_STATE, &state);
                ALint left = 0;
                alGetSourcei(stream.mSource, AL_BUFFERS_QUEUED, &left);
                CheckError();
                if (state != AL_PLAYING && left == 0)
                {
                    DropSource(stream);
                    ended = true;
                }
            }
            if (ended || !alIsSource(stream.mSource) || stream.mState != kPlaying)
                continue;
            ALint state = 0;
            alGetSourcei(stream.mSource, AL_SOURCE_STATE, &state);
            ALint queued = 0;
            alGetSourcei(stream.mSource, AL_BUFFERS_QUEUED, &queued);
            CheckError();
            // Ran dry before this refill: start it again on what is queued.
            if (state != AL_PLAYING && queued > 0)
            {
                alSourcePlay(stream.mSource);
                CheckError();
            }
            else if (state != AL_PLAYING)
                DropSource(stream);
        }
        bool anyPlaying = false;
        for (const auto& entry : mStreams)
            anyPlaying = anyPlaying || (entry.second->mSource && entry.second->mState == kPlaying);
        NoteIdlePass(anyPlaying);
    }
    return !QuitRequested();
}

void TAlStreamManager::Stop(uint32_t handle)
{
    TAudioLock lock(this);
    if (TStream* stream = Find(handle); stream && stream->mSource)
        DropSource(*stream);
}

void TAlStreamManager::Pause(uint32_t handle, bool pause)
{
    TAudioLock lock(this);
    TStream* stream = Find(handle);
    if (!stream || !stream->mSource || !alIsSource(stream->mSource))
        return;
    // Only a playing stream pauses and only a paused one resumes. A source
    // that ran dry before the pass refilled it is paused too, or the next
    // pass would start it again during the pause; on resume it is left to
    // that pass, which queues fresh buffers before playing (playing the
    // stopped source here would replay its old buffers).
    ALint state = 0;
    alGetSourcei(stream->mSource, AL_SOURCE_STATE, &state);
    if (pause && stream->mState == kPlaying)
    {
        if (state == AL_PLAYING)
            alSourcePause(stream->mSource);
        stream->mState = kPaused;
    }
    else if (!pause && stream->mState == kPaused)
    {
        ResumeDevice();
        if (state == AL_PAUSED)
            alSourcePlay(stream->mSource);
        stream->mState = kPlaying;
    }
    CheckError();
}

bool TAlStreamManager::IsPlaying(uint32_t handle)
{
    TAudioLock lock(this);
    const TStream* stream = Find(handle);
    return stream && stream->mSource && stream->mState == kPlaying && alIsSource(stream->mSource);
}

bool TAlStreamManager::IsPaused(uint32_t handle)
{
    TAudioLock lock(this);
    const TStream* stream = Find(handle);
    return stream && stream->mSource && stream->mState == kPaused && alIsSource(stream->mSource);
}

void TAlStreamManager::SetVolume(uint32_t handle, float volume)
{
    TAudioLock lock(this);
    TStream* stream = Find(handle);
    if (!stream)
        return;
    stream->mVolume = volume;
    if (stream->mSource && alIsSource(stream->mSource))
    {
        alSourcef(stream->mSource, AL_GAIN, volume);
        CheckError();
    }
}
