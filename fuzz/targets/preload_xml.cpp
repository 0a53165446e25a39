// "resources.xml": the images preloaded at start, then loaded.
#include "FuzzSupport.h"

#include "graphics/PreloadList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static's initialiser runs once per process, so the textures are copied only on the first
    // input.
    static bool once = [] {
        FuzzSetUp(true);
        FuzzCopyAsset("textures");
        return true;
    }();
    (void)once;
    FuzzWriteFile("assets/resources.xml", data, size);
    TPreloadList::Load("resources.xml");
    // Images are loaded only when Load has left an instance.
    if (TPreloadList::Instance())
        TPreloadList::Instance()->LoadImages();
    // Shut down after every input so each one starts with no list.
    TPreloadList::Shutdown();
    return 0;
}
