// A stage's slide show on the map (the XML file its stage names): read,
// started, run through its fades and holds, sent to odd slides and drawn.
#include "FuzzSupport.h"

#include "game/MapWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(true);
        FuzzCopyAsset("textures/map/slides");
        return true;
    }();
    (void)once;
    FuzzWriteFile("assets/fuzzslides.xml", data, size);
    MapSlideShow show;
    show.Load("fuzzslides.xml");
    // Steps of different lengths reach both the fades and the holds.
    const float steps[] = {0.1f, 0.3f, 0.7f, 2.5f, 6.0f};
    for (int i = 0; i < 24; ++i)
    {
        show.Update(steps[i % 5]);
        show.Draw();
    }
    const int32_t count = int32_t(show.mImages.size());
    for (const int32_t k : {-1, 0, count - 1, count, count + 1})
    {
        show.ShowSlide(k);
        show.Update(0.25f);
        show.Draw();
    }
    // A second read keeps the pictures it has.
    show.Load("fuzzslides.xml");
    show.Draw();
    return 0;
}
