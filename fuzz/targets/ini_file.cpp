// INI descriptions (particle emitters, sprite animations), read whole and
// then asked for every value in each of the ways the readers ask.
#include "FuzzSupport.h"

#include "app/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    FuzzWriteFile("assets/fuzz.ini", data, size);
    IniFile_t ini;
    ini.Load("fuzz.ini", true);
    // A second parse merges into the first.
    ini.Parse(reinterpret_cast<const char*>(data), size, false);
    for (auto& [name, section] : ini.mSections)
    {
        for (const auto& [key, entry] : section.mEntries)
        {
            section.GetInt(key, 0);
            section.GetFloat(key, 0.0f);
            section.GetHex(key, 0);
            section.GetString(key, "");
        }
    }
    return 0;
}
