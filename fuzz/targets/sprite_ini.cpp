// A sprite animation's INI description ("Main" and the section it names),
// started and drawn once.
#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "graphics/AnimObject2.h"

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
    AnimObject2 anim;
    anim.LoadIni(ini, "");
    anim.Reset();
    anim.SetScale(1.5f);
    anim.SetAngle(0.5f);
    anim.SetParam(1);
    anim.CheckFinished();
    anim.Draw(1.0f);
    anim.Update(0.016f);
    anim.Finish();
    return 0;
}
