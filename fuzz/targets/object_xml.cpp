// A scene object element with its nested objects: the description reader,
// then what a space does with the objects it read (update, pointer events,
// hints, saved state).
#include "FuzzSupport.h"

#include "app/BaseBuffer.h"
#include "scene/CadrObject.h"
#include "scene/CloudsObject.h"
#include "scene/DoubleScoreObject.h"
#include "scene/HiddenObject.h"
#include "scene/MorphingObject.h"
#include "scene/MorphingObject2.h"
#include "scene/Object.h"
#include "scene/ParticleObject.h"
#include "scene/ReactionLists.h"
#include "scene/SwitcherObject.h"

#include <string>
#include <vector>

namespace {

// The kinds with readers of their own, by their "type" keyword.
TObject* MakeKind(const std::string& type)
{
    // Any type not listed, including an empty one, falls through to a plain TObject, so ReadTree
    // always gets an object to read into.
    if (type == "cadrobj")
        return new TCadrObject();
    if (type == "hidden")
        return new THiddenObject();
    if (type == "switcher")
        return new TSwitcherObject();
    if (type == "doublescore")
        return new TDoubleScoreObject();
    if (type == "cloud")
        return new TCloudsObject();
    if (type == "particle")
        return new TParticleObject();
    if (type == "morph_obj")
        return new TMorphingObject();
    if (type == "double_morph_obj")
        return new TDoubleMorphingObject();
    if (type == "morph_obj2")
        return new TMorphingObject2();
    return new TObject();
}

TObject* ReadTree(const TXmlElement* element, int depth)
{
    // An element without a "type" attribute gets the empty default and is read as a plain TObject.
    TObject* object = MakeKind(XmlGetString(element, "type", ""));
    object->LoadDescription(element, "rooms/fuzz/");
    // The root is depth 0 and children are read only below depth 8, so at most nine levels are
    // built however deep the input nests "object" elements.
    if (depth < 8)
    {
        std::vector<TXmlElement*> children;
        XmlGetChildren(element, "object", children);
        for (const TXmlElement* child : children)
        {
            TObject* read = ReadTree(child, depth + 1);
            // Each child is linked to its parent before it is added, so the whole tree is in place
            // before any update or event reaches it.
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
    // Input that fails to parse, or that has no root element, ends here before any object is made.
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return 0;
    TObject* object = ReadTree(doc.RootElement(), 0);
    // Three passes move the pointer one step each time from the object's position: (X, Y), then
    // (X+1, Y+1), then (X+2, Y+2).
    for (int i = 0; i < 3; ++i)
    {
        object->Update(0.5f);
        const TObjectEvent event{int32_t(object->GetX()) + i, int32_t(object->GetY()) + i, 1, nullptr};
        // Starts false, so the move is treated as not yet handled by anything else.
        bool taken = false;
        object->OnMouseMove(event, taken);
        object->OnMouseDown(event);
        object->OnMouseUp(event);
        std::string hint;
        object->GetHintText(hint, event);
        object->RunAfterEventLists(i);
        object->Activate(0, 0, 0);
        object->OnClicked(0, 0, 0);
    }
    TBaseBuffer buffer;
    // The state is written and then read straight back into the same object, so the reader meets
    // exactly what the writer produced.
    object->SaveState(buffer);
    object->LoadState(buffer);
    delete object;
    // Clears the given tool records so nothing from this input is left for the next one.
    GivenToolRecords().clear();
    return 0;
}
