#include "scene/kinds/InteractiveKinds.h"

#include "scene/ObjectFactory.h"
#include "scene/kinds/DialogObject.h"
#include "scene/kinds/SoundObject.h"
// Collections, groups and pointer helpers, counters, timers, the map marker,
// fading and texture-window kinds.
#include "scene/kinds/CollectionObjects.h"
#include "scene/kinds/CounterObjects.h"
#include "scene/kinds/FadingObjects.h"
//GROUPS #include "scene/kinds/GroupObjects.h"
#include "scene/kinds/MapObject.h"
#include "scene/kinds/ShapeObject.h"
#include "scene/kinds/UVObject.h"

#include <utility>

namespace {

// Collections, groups and pointer helpers, counters, timers, the map marker,
// fading and texture-window kinds.
void RegisterCollectionAndTimedKinds()
{
    const std::pair<const char*, TObjectCreator> kinds[] = {
        {"collection_item", &CreateSceneObject<TCollectionItemObject>},
        {"note_collection", &CreateSceneObject<TNoteCollectionObject>},
        {"note_collection_item", &CreateSceneObject<TNoteCollectionItemObject>},
//GROUPS        {"group", &CreateSceneObject<TGroupObject>},
//GROUPS        {"fgroup", &CreateSceneObject<TFoudedGroupObject>},
//GROUPS        {"bring_to_top", &CreateSceneObject<TBringToTopObject>},
//GROUPS        {"me_group", &CreateSceneObject<TMouseEventsGroup>},
//GROUPS        {"mouse_enter", &CreateSceneObject<TMouseEnterObject>},
        {"shape", &CreateSceneObject<TShapeObject>},
        {"counter", &CreateSceneObject<TActivateCounter>},
        {"timer", &CreateSceneObject<TTimerObject>},
        {"seq_show", &CreateSceneObject<TShowSequenceObject>},
        {"doublescorecounter", &CreateSceneObject<TDoubleHOCadrObject>},
        {"delay_loops_sound", &CreateSceneObject<TDelayLoopsSoundObject>},
        {"map_obj", &CreateSceneObject<TMapObject>},
        {"blending_obj", &CreateSceneObject<TBlendingObject>},
        {"light_obj", &CreateSceneObject<TLightObject>},
        {"fading_video", &CreateSceneObject<TLightObject>},
        {"focuser", &CreateSceneObject<TFocuserObject>},
        {"uv_obj", &CreateSceneObject<TUVObject>},
        {"uvspin_obj", &CreateSceneObject<TUVSpinObject>},
    };
    for (const auto& [word, creator] : kinds)
        TBaseObjectFactory::RegisterCreator(word, creator);
}

} // namespace

void RegisterInteractiveKinds()
{
    TBaseObjectFactory::RegisterCreator("sound_obj", &CreateSceneObject<TSoundObject>);
    TBaseObjectFactory::RegisterCreator("dialog_obj", &CreateSceneObject<TDialogObject>);
    RegisterCollectionAndTimedKinds();
}
