// A sound file (Ogg Vorbis), decoded whole from memory.
#include "FuzzSupport.h"

#include "media/VorbisDecoder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    std::vector<int16_t> pcm;
    int channels = 0;
    long rate = 0;
    DecodeVorbisBytes(data, size, &pcm, &channels, &rate);
    return 0;
}
