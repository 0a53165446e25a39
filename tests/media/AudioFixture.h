#pragma once
// Sound tests on OpenAL Soft: the loopback device for sample-exact checks
// (the test pulls the mixed samples and runs the audio passes itself), or
// the null output of the test environment for the real audio thread.
#include "media/AlStreamManager.h"
#include "media/SoundManager.h"
#include "support/TestFolders.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A clip of tests/media/data.
inline std::string MediaData(const std::string& name)
{
    return SourceDir() + "/tests/media/data/" + name;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The decoded samples of a clip (mono clips: one value per frame).
inline std::vector<int16_t> DecodeClip(const std::string& name, int* channels = nullptr)
{
    const std::vector<uint8_t> bytes = ReadBytes(MediaData(name));
    std::vector<int16_t> pcm;
    DecodeVorbisBytes(bytes.data(), bytes.size(), &pcm, channels);
    return pcm;
}

// Runs work on a thread of its own; work that never returns (a
// frozen audio pass, a video rewound for ever) ends the test program with a
// failure.
template <class Work> void WithinSeconds(int seconds, Work work)
{
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready)
    {
        std::fprintf(stderr, "the work did not return within %d s\n", seconds);
        std::_Exit(1);
    }
    thread.join();
}

class AudioTest : public TestFolders
{
protected:
    // Loopback unless the test asks for the environment's default device.
    void SetUp() override
    {
        TestFolders::SetUp();
        for (const char* clip : {"short.ogg", "long.ogg", "stereo.ogg", "empty.ogg"})
            std::filesystem::copy_file(MediaData(clip), mRoot + "/assets/" + clip);
        TSoundManager::Reopen();
        TAlDeviceChoice choice;
        choice.mLoopback = UseLoopback();
        TAlStreamManager::SetDeviceChoice(choice);
    }
    void TearDown() override
    {
        TSoundManager::DestroyInstance();
        TAlStreamManager::Destroy();
        TSoundManager::Reopen();
        TAlStreamManager::SetDeviceChoice(TAlDeviceChoice());
        TestFolders::TearDown();
    }
    virtual bool UseLoopback() const { return true; }

    TAlStreamManager* Streams() { return TAlStreamManager::Instance(); }

    // Mixes frames in blocks of 1,024 with an audio pass after each block
    // (far more often than the thread would, so no source ever starves);
    // answers the left channel.
    std::vector<float> Render(int frames, bool passes = true)
    {
        std::vector<float> left;
        std::vector<float> block(2 * 1024);
        while (frames > 0)
        {
            const int n = std::min(frames, 1024);
            Streams()->RenderLoopback(block.data(), n);
            for (int i = 0; i < n; ++i)
                left.push_back(block[2 * i]);
            frames -= n;
            if (passes)
                Streams()->Update();
        }
        return left;
    }
};

// A description document parsed from text, for building sounds and lists.
class XmlText
{
public:
    explicit XmlText(const char* text) { mDocument.Parse(text); }
    const TXmlElement* Root() const { return mDocument.RootElement(); }
    const TXmlElement* First() const { return Root() ? Root()->FirstChildElement() : nullptr; }

private:
    TXmlDocument mDocument;
};

// Mixes on the loopback device in blocks of 1,024 frames, with an audio pass
// and one frame of the given update after each block.
template <class Frame> void RunFrames(AudioTest& test, TAlStreamManager* streams, float seconds, Frame frame)
{
    (void)test;
    std::vector<float> block(2 * 1024);
    const float dt = 1024.0f / 44100.0f;
    for (float t = 0.0f; t < seconds; t += dt)
    {
        streams->RenderLoopback(block.data(), 1024);
        streams->Update();
        frame(dt);
    }
}
