// A single picture named .png, loaded into a texture with its alpha map and
// its RGB copy.
#include "FuzzSupport.h"

#include "graphics/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    FuzzWriteFile("assets/fuzz/picture.png", data, size);
    gKeepRGBCopies = true;
    TTexture texture("fuzz/picture.png");
    gKeepRGBCopies = false;
    texture.GetAlpha(texture.GetWidth() - 1, texture.GetHeight() - 1);
    return 0;
}
