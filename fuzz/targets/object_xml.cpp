// A scene object element with its nested objects: the description reader,
// then what a space does with the objects it read (update, pointer events,
// hints, saved state).
#include "FuzzSupport.h"

#include "app/BaseBuffer.h"
#include "scene/Object.h"
#include "scene/ReactionLists.h"

#include <vector>

namespace {

TObject* ReadTree(const TXmlElement* element, int depth)
{
    auto* object = new TObject();
    object->LoadDescription(element, "rooms/fuzz/");
    if (depth < 8)
    {
        std::vector<TXmlElement*> children;
        XmlGetChildren(element, "object", children);
        for (const TXmlElement* child : children)
        {
            TObject* read = ReadTree(child, depth + 1);
            read->mParentObject = object;
            object->AddChild(read);
        }
    }
    return object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    TXmlDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return 0;
    TObject* object = ReadTree(doc.RootElement(), 0);
    for (int i = 0; i < 3; ++i)
    {
        object->Update(0.5f);
        const TObjectEvent event{int32_t(object->GetX()) + i, int32_t(object->GetY()) + i, 1, nullptr};
        bool taken = false;
        object->OnMouseMove(event, taken);
        object->OnMouseDown(event);
        object->OnMouseUp(event);
        std::string hint;
        object->GetHintText(hint, event);
        object->RunAfterEventLists(i);
    }
    TBaseBuffer buffer;
    object->SaveState(buffer);
    object->LoadState(buffer);
    delete object;
    GivenToolRecords().clear();
    return 0;
}
