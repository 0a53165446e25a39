#include "AudioFixture.h"

#include "app/Log.h"

#include <cmath>
#include <dirent.h>

namespace {

// The mono-to-stereo pan factor of the mixer, read off the first sample.
float PanFactor(const std::vector<float>& out, const std::vector<int16_t>& pcm)
{
    for (size_t i = 0; i < pcm.size() && i < out.size(); ++i)
        if (pcm[i] != 0)
            return out[i] / (pcm[i] / 32768.0f);
    return 0.0f;
}

// Index of the first frame where out differs from gain * pcm[from + i]
// (pcm repeated when it runs out); -1 when all of count agree.
long FirstMismatch(const std::vector<float>& out, size_t outFrom, const std::vector<int16_t>& pcm, size_t pcmFrom,
                   size_t count, float gain)
{
    for (size_t i = 0; i < count; ++i)
    {
        const float want = gain * pcm[(pcmFrom + i) % pcm.size()] / 32768.0f;
        if (outFrom + i >= out.size() || std::fabs(out[outFrom + i] - want) > 2e-5f)
            return static_cast<long>(i);
    }
    return -1;
}

bool AllSilent(const std::vector<float>& out, size_t from)
{
    for (size_t i = from; i < out.size(); ++i)
        if (out[i] != 0.0f)
            return false;
    return true;
}

int OpenFileCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

// The bytes of a clip; reading fails for good past a given offset, as a
// file on a failing disk does. Seeking may be refused too (a pipe).
// Armed after the open, which reads the whole file's ends.
class FailingSource : public TMemorySource
{
public:
    FailingSource(std::vector<uint8_t> bytes, size_t failAt, bool seekable)
        : TMemorySource(std::move(bytes)), mFailAt(failAt), mSeekable(seekable)
    {
    }
    size_t Read(void* buffer, size_t size) override
    {
        const size_t pos = static_cast<size_t>(Tell());
        if (!mArmed)
            return TMemorySource::Read(buffer, size);
        if (pos >= mFailAt)
        {
            mFailed = true;
            return 0;
        }
        return TMemorySource::Read(buffer, std::min(size, mFailAt - pos));
    }
    int Seek(int64_t offset, int whence) override
    {
        return mSeekable || !mArmed ? TMemorySource::Seek(offset, whence) : -1;
    }
    bool Failed() const override { return mFailed; }
    bool mArmed = false;

private:
    size_t mFailAt = 0;
    bool mSeekable = true;
    bool mFailed = false;
};

// A decoder whose data turns bad after a few calls and stays bad: every
// further call answers the same error, as a broken link of a file does.
class BrokenDecoder : public TVorbisDecoder
{
public:
    explicit BrokenDecoder(int goodCalls) : mGoodCalls(goodCalls) {}
    long DecodeSome(uint8_t* pcm, int capacity) override
    {
        if (mGoodCalls-- > 0)
            return TVorbisDecoder::DecodeSome(pcm, capacity);
        return OV_EBADLINK;
    }

private:
    int mGoodCalls = 0;
};

} // namespace

TEST_F(AudioTest, StreamsPlayEveryDecodedSampleOnceAndStop)
{
    // A clip shorter than one buffer, and one that needs two refills.
    for (const char* clip : {"short.ogg", "long.ogg"})
    {
        SCOPED_TRACE(clip);
        const std::vector<int16_t> pcm = DecodeClip(clip);
        const uint32_t handle = Streams()->Open(std::string("assets/") + clip);
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kOpened);
        ASSERT_NE(Streams()->Play(handle, false, 1.0f), 0u);
        EXPECT_TRUE(Streams()->IsPlaying(handle));
        const std::vector<float> out = Render(static_cast<int>(pcm.size()) + 4096);
        const float k = PanFactor(out, pcm);
        ASSERT_GT(k, 0.3f);
        EXPECT_EQ(FirstMismatch(out, 0, pcm, 0, pcm.size(), k), -1);
        EXPECT_TRUE(AllSilent(out, pcm.size()));
        EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kStopped);
        EXPECT_EQ(Streams()->SourceOf(handle), 0u);
        EXPECT_FALSE(Streams()->IsPlaying(handle));
        EXPECT_FALSE(Streams()->IsPaused(handle));
        Streams()->Release(handle);
    }
    EXPECT_EQ(Streams()->StreamCount(), 0u);
}

TEST_F(AudioTest, LoopingStreamJoinsItsEndToItsStartWithoutAGap)
{
    const std::vector<int16_t> pcm = DecodeClip("long.ogg");
    const uint32_t handle = Streams()->Open("assets/long.ogg");
    Streams()->Play(handle, true, 1.0f);
    const size_t frames = pcm.size() * 5 / 2;
    const std::vector<float> out = Render(static_cast<int>(frames));
    EXPECT_EQ(FirstMismatch(out, 0, pcm, 0, frames, PanFactor(out, pcm)), -1);
    EXPECT_TRUE(Streams()->IsPlaying(handle));
    Streams()->Stop(handle);
    EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kStopped);
    EXPECT_TRUE(AllSilent(Render(2048), 0));
}

TEST_F(AudioTest, PlayingAgainRestartsFromTheBeginningAndVolumeScales)
{
    const std::vector<int16_t> pcm = DecodeClip("long.ogg");
    const uint32_t handle = Streams()->Open("assets/long.ogg");
    Streams()->Play(handle, false, 1.0f);
    const std::vector<float> first = Render(10000);
    const float k = PanFactor(first, pcm);
    const ALuint source = Streams()->SourceOf(handle);
    EXPECT_EQ(Streams()->Play(handle, false, 0.5f), source);
    std::vector<float> again = Render(10000);
    EXPECT_EQ(FirstMismatch(again, 0, pcm, 0, 10000, 0.5f * k), -1);
    Streams()->SetVolume(handle, 0.25f);
    again = Render(10000);
    // The mixer glides to a new gain over its first block.
    EXPECT_EQ(FirstMismatch(again, 2048, pcm, 12048, 7952, 0.25f * k), -1);
}

TEST_F(AudioTest, PauseHoldsTheStreamAndResumeGoesOnWhereItStopped)
{
    const std::vector<int16_t> pcm = DecodeClip("long.ogg");
    const uint32_t handle = Streams()->Open("assets/long.ogg");
    Streams()->Play(handle, false, 1.0f);
    const std::vector<float> before = Render(30000);
    const float k = PanFactor(before, pcm);
    Streams()->Pause(handle, true);
    EXPECT_TRUE(Streams()->IsPaused(handle));
    EXPECT_FALSE(Streams()->IsPlaying(handle));
    // The passes leave a paused stream alone.
    EXPECT_TRUE(AllSilent(Render(20000), 0));
    Streams()->Pause(handle, false);
    EXPECT_TRUE(Streams()->IsPlaying(handle));
    const std::vector<float> after = Render(20000);
    EXPECT_EQ(FirstMismatch(after, 0, pcm, 30000, 20000, k), -1);
}

TEST_F(AudioTest, ResumingAStreamThatWasNeverPausedLeavesItPlaying)
{
    // A sound started while the game had no focus must not jump back to
    // its start when the focus returns and everything is resumed.
    const std::vector<int16_t> pcm = DecodeClip("long.ogg");
    const uint32_t handle = Streams()->Open("assets/long.ogg");
    Streams()->Play(handle, false, 1.0f);
    const std::vector<float> before = Render(20000);
    const float k = PanFactor(before, pcm);
    Streams()->Pause(handle, false);
    const std::vector<float> after = Render(10000);
    EXPECT_EQ(FirstMismatch(after, 0, pcm, 20000, 10000, k), -1);
    EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kPlaying);

    // A stream that has played out, before the pass has ended it, pauses
    // like any other; resuming it does not play its last buffers again: the
    // next pass finds nothing more to queue and ends it.
    Streams()->Stop(handle);
    const uint32_t shortHandle = Streams()->Open("assets/short.ogg");
    Streams()->Play(shortHandle, false, 1.0f);
    Render(12000, false);
    Streams()->Pause(shortHandle, true);
    EXPECT_TRUE(Streams()->IsPaused(shortHandle));
    Streams()->Update();
    Streams()->Pause(shortHandle, false);
    EXPECT_TRUE(AllSilent(Render(4096), 0));
    EXPECT_EQ(Streams()->StateOf(shortHandle), TAlStreamManager::kStopped);
}

TEST_F(AudioTest, AStreamThatRanDryStaysSilentInThePauseAndGoesOnAfterIt)
{
    // The audio thread can come late: the source plays out both queued
    // buffers and stops before any pass refills it. Focus is lost then.
    const std::vector<int16_t> pcm = DecodeClip("long.ogg");
    constexpr size_t kQueued = 2 * TAlStreamManager::kBufferBytes / 2; // two buffers of mono 16-bit frames
    ASSERT_GT(pcm.size(), kQueued + 8192);
    const uint32_t handle = Streams()->Open("assets/long.ogg");
    Streams()->Play(handle, false, 1.0f);
    const std::vector<float> before = Render(static_cast<int>(kQueued) + 4096, false);
    const float k = PanFactor(before, pcm);
    ASSERT_TRUE(AllSilent(before, kQueued)) << "the source ran dry";
    Streams()->Pause(handle, true);
    EXPECT_TRUE(Streams()->IsPaused(handle));
    EXPECT_TRUE(AllSilent(Render(20000), 0)) << "the passes during the pause must not restart it";
    Streams()->Pause(handle, false);
    EXPECT_TRUE(Streams()->IsPlaying(handle));
    // The next pass refills first, then plays on from where decoding stood.
    Streams()->Update();
    const std::vector<float> after = Render(8192);
    EXPECT_EQ(FirstMismatch(after, 0, pcm, kQueued, 8192, k), -1);
    // And the stream still ends after its last sample.
    const std::vector<float> rest = Render(static_cast<int>(pcm.size() - kQueued));
    EXPECT_EQ(FirstMismatch(rest, 0, pcm, kQueued + 8192, pcm.size() - kQueued - 8192, k), -1);
    EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kStopped);
}

TEST_F(AudioTest, AFinishedStreamsOldSourceIdNeverReachesAnotherStream)
{
    const uint32_t first = Streams()->Open("assets/short.ogg");
    const uint32_t second = Streams()->Open("assets/long.ogg");
    const ALuint oldSource = Streams()->Play(first, false, 1.0f);
    Render(12000);
    ASSERT_EQ(Streams()->StateOf(first), TAlStreamManager::kStopped);
    // OpenAL hands the freed source id to the next stream that plays.
    const ALuint newSource = Streams()->Play(second, false, 1.0f);
    EXPECT_EQ(newSource, oldSource);
    // Whoever still holds the first stream asks about it and stops it by
    // its handle: the second stream is not touched.
    EXPECT_FALSE(Streams()->IsPlaying(first));
    Streams()->Stop(first);
    Streams()->Pause(first, true);
    Streams()->SetVolume(first, 0.0f);
    EXPECT_TRUE(Streams()->IsPlaying(second));
    const std::vector<float> out = Render(4096);
    EXPECT_FALSE(AllSilent(out, 0));
}

TEST_F(AudioTest, FailedOpensKeepNoRecordAndNoOpenFile)
{
    std::filesystem::copy_file(MediaData("clip.ogv"), mRoot + "/assets/video.ogv");
    WriteFile("assets/text.ogg", "this is not an ogg file at all, only some text");
    LOG("the log file is open before the count");
    // So is the device, which opens on a thread of its own.
    ASSERT_TRUE(Streams()->HasOutput());
    const int files = OpenFileCount();
    struct Case
    {
        const char* path;
        const char* logged;
    };
    for (const Case& c : {Case{"assets/missing.ogg", "ERROR: Could not find file named \"assets/missing.ogg\""},
                          Case{"assets/text.ogg", "Cannot open og file assets/text.ogg"},
                          Case{"assets/video.ogv", "Cannot open og file assets/video.ogv"},
                          Case{"assets", "ERROR: Could not find file named \"assets\""}})
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Streams()->Open(c.path), 0u);
        EXPECT_EQ(Streams()->StreamCount(), 0u);
        EXPECT_EQ(OpenFileCount(), files);
        EXPECT_NE(ReadFile(User("log.txt")).find(c.logged), std::string::npos);
    }
    // Without a current context no buffer can be made: the stream is given
    // up whole, never kept under handle 0.
    ALCcontext* context = alcGetCurrentContext();
    alcMakeContextCurrent(nullptr);
    EXPECT_EQ(Streams()->Open("assets/long.ogg"), 0u);
    alcMakeContextCurrent(context);
    EXPECT_EQ(Streams()->StreamCount(), 0u);
    EXPECT_EQ(OpenFileCount(), files);
    EXPECT_NE(ReadFile(User("log.txt")).find("Buffers Error"), std::string::npos);
}

TEST_F(AudioTest, AStreamWithoutSamplesDoesNotPlay)
{
    const uint32_t handle = Streams()->Open("assets/empty.ogg");
    ASSERT_NE(handle, 0u);
    for (bool looping : {false, true})
    {
        EXPECT_EQ(Streams()->Play(handle, looping, 1.0f), 0u);
        EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kStopped);
        EXPECT_EQ(Streams()->SourceOf(handle), 0u);
    }
}

TEST_F(AudioTest, DecodingErrorsEndTheStreamInsteadOfFreezingThePass)
{
    const std::vector<uint8_t> bytes = ReadBytes(MediaData("long.ogg"));
    // Failing reads at a few places: in the first block, in a later one;
    // looping or not; seekable or not (a looping stream that cannot be
    // rewound has ended too).
    struct Case
    {
        size_t failAt;
        bool looping;
        bool seekable;
    };
    for (const Case& c : {Case{4000, false, true}, Case{4000, true, true}, Case{bytes.size() - 500, true, true},
                          Case{bytes.size() + 1, true, false}})
    {
        SCOPED_TRACE(testing::Message() << c.failAt << (c.looping ? " looping" : "") << (c.seekable ? "" : " pipe"));
        uint32_t handle = 0;
        WithinSeconds(60, [&] {
            auto source = std::make_unique<FailingSource>(bytes, c.failAt, c.seekable);
            FailingSource* failing = source.get();
            handle = Streams()->OpenSource(std::move(source), "failing");
            failing->mArmed = true;
            Streams()->Play(handle, c.looping, 1.0f);
            Render(44100 * 4);
        });
        EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kStopped);
        Streams()->Release(handle);
    }
    for (int goodCalls : {0, 3, 40})
        for (bool looping : {false, true})
        {
            SCOPED_TRACE(testing::Message() << goodCalls << (looping ? " looping" : ""));
            auto decoder = std::make_unique<BrokenDecoder>(goodCalls);
            ASSERT_EQ(decoder->Open(std::make_unique<TMemorySource>(bytes)), TVorbisDecoder::kOpened);
            uint32_t handle = 0;
            WithinSeconds(60, [&] {
                handle = Streams()->OpenDecoder(std::move(decoder), "broken");
                Streams()->Play(handle, looping, 1.0f);
                Render(44100 * 4);
            });
            EXPECT_EQ(Streams()->StateOf(handle), TAlStreamManager::kStopped);
            Streams()->Release(handle);
        }
    EXPECT_NE(ReadFile(User("log.txt")).find("Error streaming audio"), std::string::npos);
}

TEST_F(AudioTest, StereoStreamsPlayBothChannels)
{
    int channels = 0;
    const std::vector<int16_t> pcm = DecodeClip("stereo.ogg", &channels);
    ASSERT_EQ(channels, 2);
    const uint32_t handle = Streams()->Open("assets/stereo.ogg");
    Streams()->Play(handle, false, 1.0f);
    const std::vector<float> out = Render(static_cast<int>(pcm.size() / 2) + 2048);
    std::vector<int16_t> left(pcm.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = pcm[2 * i];
    EXPECT_EQ(FirstMismatch(out, 0, left, 0, left.size(), PanFactor(out, left)), -1);
    EXPECT_TRUE(AllSilent(out, left.size()));
}

class NoDeviceTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        TAlDeviceChoice choice;
        choice.mName = "no such audio device";
        TAlStreamManager::SetDeviceChoice(choice);
    }
};

TEST_F(NoDeviceTest, WithoutADeviceTheGameRunsSilent)
{
    ASSERT_FALSE(Streams()->HasOutput());
    EXPECT_EQ(Streams()->Open("assets/long.ogg"), 0u);
    EXPECT_EQ(Streams()->Play(0, false, 1.0f), 0u);
    EXPECT_TRUE(Streams()->Update());
    Streams()->Stop(0);
    Streams()->Pause(0, true);
    EXPECT_FALSE(Streams()->IsPlaying(0));
    // The whole sound system on top of it, with its thread.
    WriteFile("assets/sounds.xml", "<s><sound id='a' name='long'/><music id='m' name='long'/></s>");
    TSoundManager* sounds = TSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    sounds->LoadSounds("sounds.xml");
    sounds->PlaySound("a");
    sounds->StartMusicList("music", false);
    sounds->Update(0.1f);
    sounds->PauseAll(true);
    sounds->PauseAll(false);
    EXPECT_FALSE(sounds->IsSoundPlaying("a"));
    EXPECT_FALSE(sounds->IsAnyMusicPlaying());
    TSoundManager::DestroyInstance();
}
