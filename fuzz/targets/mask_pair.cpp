// A colour picture with its mask: the first byte says whether both are
// required, the next two where the colour file ends and the mask begins.
#include "FuzzSupport.h"

#include "graphics/Texture.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    if (size < 3)
        return 0;
    const bool requireBoth = data[0] & 1;
    const size_t split = std::min<size_t>(size - 3, size_t(data[1]) << 8 | data[2]);
    FuzzWriteFile("assets/fuzz/pair.jpg", data + 3, split);
    FuzzWriteFile("assets/fuzz/pair.png", data + 3 + split, size - 3 - split);
    TTexture texture("fuzz/pair", "fuzz/pair", requireBoth);
    texture.GetAlpha(0, 0);
    return 0;
}
