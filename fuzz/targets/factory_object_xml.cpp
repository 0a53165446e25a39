// Object elements of a room read through the object factory by their "type"
// word (the labyrinth's grid and map, the dialog and sound objects, and every
// other word the factory knows), then used as a room uses them: shown,
// updated, pressed on their cells, saved and loaded.
#include "FuzzSupport.h"
#include "SilentRoomSounds.h"

#include "app/BaseBuffer.h"
#include "scene/LabyrinthObject.h"
#include "scene/ObjectFactory.h"
#include "scene/ReactionLists.h"
#include "kinds/InteractiveKinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A press near the object; a described position far outside any screen
// (a corner past the int range after the children's offsets) is held at a
// large but representable point.
int32_t PressCoordinate(float v)
{
    return std::isfinite(v) ? int32_t(std::clamp(v, -1.0e9f, 1.0e9f)) : 0;
}


TObject* ReadFactoryTree(const TXmlElement* element, int depth)
{
    TObject* object = TObjectFactory::Instance()->Create(XmlGetString(element, "type", ""));
    if (!object)
        return nullptr;
    object->LoadDescription(element, "rooms/fuzz/");
    if (depth < 6)
    {
        std::vector<TXmlElement*> children;
        XmlGetChildren(element, "object", children);
        for (const TXmlElement* child : children)
            if (TObject* read = ReadFactoryTree(child, depth + 1))
            {
                read->mParentObject = object;
                object->AddChild(read);
            }
    }
    object->LinkChildren();
    return object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    RegisterInteractiveKinds();
    // The kinds' own sounds (ticks, slides, shots) go nowhere.
    static FuzzSilentRoomSounds silent;
    SetSpaceSounds(&silent);
    TXmlDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return 0;
    std::vector<TXmlElement*> elements;
    XmlGetChildren(doc.RootElement(), "object", elements);
    for (const TXmlElement* element : elements)
    {
        TObject* object = ReadFactoryTree(element, 0);
        if (!object)
            continue;
        object->LoadTextures();
        object->OnShow();
        object->OnAfterShow();
        object->Activate(0, 0, 0);
        object->OnShow();
        auto* maze = dynamic_cast<TLabyrinthObject*>(object);
        for (int i = 0; i < 4; ++i)
        {
            TObjectEvent event{PressCoordinate(object->GetX()) + 7 * i, PressCoordinate(object->GetY()) + 5 * i, 1, nullptr};
            if (maze && maze->IsPlayable())
            {
                const TLabyrinthCell cell = maze->GetCell(i % maze->mRows, (i * 3) % maze->mCols);
                event.x = cell.x;
                event.y = cell.y;
            }
            object->OnMouseDown(event);
            object->Update(0.15f);
        }
        object->Lock();
        object->Unlock();
        TBaseBuffer buffer;
        object->SaveState(buffer);
        object->LoadState(buffer);
        object->OnHide();
        object->ReleaseTextures();
        delete object;
    }
    GivenToolRecords().clear();
    return 0;
}
