// A particle emitter's INI description (section "Default"): fired, stepped
// a few frames and drawn, so every value it read is used.
#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "graphics/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(true);
        FuzzCopyAsset("textures/fx");
        return true;
    }();
    (void)once;
    IniFile_t ini;
    ini.Parse(reinterpret_cast<const char*>(data), size, true);
    ParticleSystem ps;
    if (!ps.LoadInfo(ini, "Default"))
        return 0;
    ps.PlaceAt(16.0f, 16.0f);
    ps.Fire();
    for (int frame = 0; frame < 3; ++frame)
    {
        ps.Update(0.016f);
        ps.MoveTo(0.016f);
    }
    ps.Render(1.0f, 0.0f, 0.0f);
    return 0;
}
