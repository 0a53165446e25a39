// "termins.xml": the localisation table.
#include "FuzzSupport.h"

#include "app/Termins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    FuzzWriteFile("assets/termins.xml", data, size);
    TTermins* termins = TTermins::Instance();
    termins->Load("termins.xml");
    // Each key that was loaded is looked up again through GetText.
    for (const auto& [key, text] : termins->mTexts)
        termins->GetText(key);
    // Destroyed so that each input loads into a new table.
    TTermins::Destroy();
    return 0;
}
