// A tool's saved state: the first byte picks one of a few tool descriptions
// (StateDescriptions.h), the rest is the state read into it; the tool then
// takes parts, answers its images and points, and is saved again.
#include "FuzzSupport.h"
#include "StateDescriptions.h"

#include "app/BaseBuffer.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    if (size < 1)
        return 0;
    std::unique_ptr<TTool> tool = FuzzReadTool(kFuzzToolElements[data[0] % kFuzzToolCount]);
    if (!tool)
        return 0;
    TBaseBuffer buffer;
    buffer.mData.assign(data + 1, data + size);
    tool->LoadState(buffer);
    for (int i = 0; i < 3; ++i)
    {
        tool->IsCompleted();
        tool->IsCompletedByNextPart();
        tool->GetPartImage("");
        tool->GetCurrentPartName();
        tool->GetCurrentHotSpot();
        tool->GetCurrentHandPoint();
        tool->GetCurrentImage();
        tool->AddPart(i == 0 && !tool->mSubParts.empty() ? tool->mSubParts[0]->mName : "");
    }
    tool->RemovePart("");
    tool->Update(0.5f);
    TBaseBuffer again;
    tool->SaveState(again);
    return 0;
}
