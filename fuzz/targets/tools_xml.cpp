// A scene's "tools" list: tool descriptions with parts and sub-parts.
#include "FuzzSupport.h"

#include "app/BaseBuffer.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    TXmlDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
        return 0;
    TToolList list;
    list.Load(doc.RootElement(), true, "room");
    for (const auto& tool : list.mTools)
    {
        tool->GetCurrentPartName();
        tool->GetCurrentHandPoint();
        tool->GetCurrentHotSpot();
        tool->GetCurrentImage();
        // Adds every sub-part by its own name and then an empty name, so that AddPart gets both
        // known and unknown part names.
        for (const auto& sub : tool->mSubParts)
            tool->AddPart(sub->mName);
        tool->AddPart("");
        tool->GetPartImage("");
        tool->IsCompletedByNextPart();
        // Restarts the power from its current value, then runs one half-second update on that
        // state.
        tool->StartPower(tool->mPower.mCurrent);
        tool->Update(0.5f);
        // Saves the state into a fresh buffer and loads it back into the same tool, a round trip
        // on the state the calls above just changed.
        TBaseBuffer buffer;
        tool->SaveState(buffer);
        tool->LoadState(buffer);
    }
    return 0;
}
