// A video file (Ogg Theora): the first frames decoded and converted.
#include "FuzzSupport.h"

#include "media/VideoWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    DecodeTheoraBytes(data, size, 8);
    return 0;
}
