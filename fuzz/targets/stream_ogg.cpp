// A sound file (Ogg Vorbis) streamed as the game plays its music and long
// sounds: opened from memory by the stream manager on OpenAL's loopback
// device, played looping (its end rewinds it to the start), mixed chunk by
// chunk, paused and resumed, started again from its beginning without the
// loop, and released.
#include "FuzzSupport.h"

#include "media/AlStreamManager.h"

#include <cstdlib>
#include <vector>

namespace {

TAlStreamManager* StreamsOnLoopback()
{
    TAlDeviceChoice choice;
    choice.mLoopback = true;
    choice.mLoopbackRate = 22050;
    TAlStreamManager::SetDeviceChoice(choice);
    TAlStreamManager* streams = TAlStreamManager::Instance();
    // Closed before OpenAL's own clean-up at exit.
    std::atexit([] { TAlStreamManager::Destroy(); });
    return streams;
}

// Mixes a few chunks, refilling the stream's buffers between them.
void MixAWhile(TAlStreamManager& streams, std::vector<float>& mix, int passes)
{
    for (int pass = 0; pass < passes; ++pass)
    {
        streams.RenderLoopback(mix.data(), int(mix.size() / 2));
        streams.Update();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    static TAlStreamManager* streams = StreamsOnLoopback();
    if (!streams)
        return 0;
    const uint32_t handle = streams->OpenMemory(std::vector<uint8_t>(data, data + size), "fuzz.ogg");
    if (handle == 0)
        return 0;
    static std::vector<float> mix(2 * 8192);
    if (streams->Play(handle, true, 1.0f) != 0)
    {
        MixAWhile(*streams, mix, 6);
        streams->Pause(handle, true);
        MixAWhile(*streams, mix, 1);
        streams->Pause(handle, false);
        MixAWhile(*streams, mix, 2);
        streams->SetVolume(handle, 0.5f);
        streams->Play(handle, false, 0.5f);
        MixAWhile(*streams, mix, 6);
        streams->Stop(handle);
    }
    streams->Release(handle);
    return 0;
}
