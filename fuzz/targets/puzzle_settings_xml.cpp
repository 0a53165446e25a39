// "settings.xml": the difficulty presets with their time entries and the
// over-number colour table.
#include "FuzzSupport.h"

#include "app/Xml.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/OverColorTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    TXmlDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
        return 0;
    TDifficultySettingsList* presets = TDifficultySettingsList::Instance();
    presets->Load(document.RootElement());
    // Presets are asked from -1 to the count inclusive, so both sides out of range are reached.
    // With 3 presets that is -1, 0, 1, 2, 3, each for types 0 to 11.
    for (int i = -1; i <= int(presets->mPresets.size()); ++i)
        for (int type = 0; type < 12; ++type)
            LevelTimeLimit(400, presets->GetPreset(i), type);
    TOverColorTable* colours = TOverColorTable::Instance();
    colours->Load(document.RootElement());
    // Every id that was read is looked up, and then an empty id is looked up too.
    for (const auto& [id, colour] : colours->mIdColors)
        colours->GetColorById(id);
    colours->GetColorById("");
    // Both singletons are destroyed so that the next input reads into fresh instances.
    TDifficultySettingsList::Destroy();
    TOverColorTable::Destroy();
    return 0;
}
