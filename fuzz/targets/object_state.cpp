// A scene object's saved state: the first byte picks one of a few object
// descriptions (StateDescriptions.h), the rest is the state read into it;
// the object then shows, plays, gives its hints and is saved again.
#include "FuzzSupport.h"
#include "StateDescriptions.h"

#include "app/BaseBuffer.h"
#include "scene/ReactionLists.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    if (size < 1)
        return 0;
    std::unique_ptr<TObject> object(FuzzReadObject(kFuzzObjectElements[data[0] % kFuzzObjectCount]));
    if (!object)
        return 0;
    TBaseBuffer buffer;
    buffer.mData.assign(data + 1, data + size);
    object->LoadState(buffer);
    object->OnShow();
    object->OnAfterShow();
    for (int i = 0; i < 6; ++i)
    {
        std::string hint;
        object->GetHintText(hint, TObjectEvent{});
        object->Update(i % 2 == 0 ? 0.5f : 0.016f);
    }
    object->Activate(0, 0, 0);
    object->OnMouseDown(TObjectEvent{int32_t(object->GetX()) + 1, int32_t(object->GetY()) + 1, 1, nullptr});
    object->Update(0.25f);
    TBaseBuffer again;
    object->SaveState(again);
    object->OnHide();
    object.reset();
    GivenToolRecords().clear();
    return 0;
}
