/*
 * Fills the object factory with the interactive kinds' words. Each word maps to CreateSceneObject
 * instantiated for one object type. Sound, dialog, video, ghost and container kinds are registered
 * one call at a time, while the collection and timed kinds come from a local table looped over in
 * order. The ghost catcher is the one entry that goes to the tool registry through
 * RegisterToolMaker instead of the object factory. The mechanism and puzzle words come from their
 * own register functions, called at the end.
 */
#include "kinds/InteractiveKinds.h"

#include "scene/ObjectFactory.h"
#include "kinds/AnimFileObject.h"
#include "kinds/AnimObject.h"
#include "kinds/BallShooterObject.h"
#include "kinds/CadrItemsObject.h"
#include "kinds/DialogObject.h"
#include "kinds/FlexibleObject.h"
#include "kinds/MechanismKinds.h"
#include "kinds/MovingClockArrow.h"
#include "kinds/PuzzleKinds.h"
#include "kinds/ShutterObject.h"
#include "kinds/SliderObject.h"
#include "kinds/SoundObject.h"
// Video objects and the ghost hunt.
#include "scene/ToolList.h"
#include "kinds/FinishVideoWrapperObject.h"
#include "kinds/GhostCatcherTool.h"
#include "kinds/GhostObject.h"
#include "kinds/InfraredObject.h"
#include "kinds/VideoObject.h"
#include "kinds/SpinStarObject.h"
#include "kinds/TextObjects.h"
#include "kinds/TransparentObject.h"
// Collections, groups and pointer helpers, counters, timers, the map marker,
// fading and texture-window kinds.
#include "kinds/CollectionObjects.h"
#include "kinds/CounterObjects.h"
#include "kinds/FadingObjects.h"
#include "kinds/GroupObjects.h"
#include "kinds/MapObject.h"
#include "kinds/ShapeObject.h"
#include "kinds/UVObject.h"

#include <utility>

namespace {

// Collections, groups and pointer helpers, counters, timers, the map marker,
// fading and texture-window kinds.
void RegisterCollectionAndTimedKinds()
{
    // Each pair is a kind word and its creator, so adding a kind is one line here. Both
    // "light_obj" and "fading_video" make a TLightObject, so the two words give objects of the
    // same type.
    const std::pair<const char*, TObjectCreator> kinds[] = {
        {"collection_item", &CreateSceneObject<TCollectionItemObject>},
        {"note_collection", &CreateSceneObject<TNoteCollectionObject>},
        {"note_collection_item", &CreateSceneObject<TNoteCollectionItemObject>},
        {"group", &CreateSceneObject<TGroupObject>},
        {"fgroup", &CreateSceneObject<TFoudedGroupObject>},
        {"bring_to_top", &CreateSceneObject<TBringToTopObject>},
        {"me_group", &CreateSceneObject<TMouseEventsGroup>},
        {"mouse_enter", &CreateSceneObject<TMouseEnterObject>},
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
    // Registers the pairs in table order, each word with its own creator.
    for (const auto& [word, creator] : kinds)
        TBaseObjectFactory::RegisterCreator(word, creator);
}

} // namespace

void RegisterInteractiveKinds()
{
    TBaseObjectFactory::RegisterCreator("sound_obj", &CreateSceneObject<TSoundObject>);
    TBaseObjectFactory::RegisterCreator("dialog_obj", &CreateSceneObject<TDialogObject>);

    // Video objects and the ghost hunt.
    TBaseObjectFactory::RegisterCreator("video", &CreateSceneObject<TVideoObject>);
    TBaseObjectFactory::RegisterCreator("finish_video_wrapper", &CreateSceneObject<TFinishVideoWrapperObject>);
    TBaseObjectFactory::RegisterCreator("ghost", &CreateSceneObject<TGhostObject>);
    TBaseObjectFactory::RegisterCreator("infrared", &CreateSceneObject<TInfraredObject>);
    // The catcher is a tool, not a scene object, so it goes to the tool makers under its word
    // rather than to the object factory.
    RegisterToolMaker("ghostcatcher", &MakeGhostCatcherTool);
    // Containers, sliders, texts, walkers, the self-turning hand, the star,
    // flexing and frame sets, the launcher and the shutter.
    TBaseObjectFactory::RegisterCreator("transp", &CreateSceneObject<TTransparentObject>);
    TBaseObjectFactory::RegisterCreator("slider", &CreateSceneObject<TSliderObject>);
    TBaseObjectFactory::RegisterCreator("dragslider", &CreateSceneObject<TDragSliderObject>);
    TBaseObjectFactory::RegisterCreator("springedobj", &CreateSceneObject<TSpringedObject>);
    TBaseObjectFactory::RegisterCreator("text_obj", &CreateSceneObject<TTextObject>);
    TBaseObjectFactory::RegisterCreator("textinfo", &CreateSceneObject<TTextInfoObject>);
    TBaseObjectFactory::RegisterCreator("textinfoswitch", &CreateSceneObject<TTextInfoSwitchImageObject>);
    TBaseObjectFactory::RegisterCreator("anim", &CreateSceneObject<TAnimObject>);
    TBaseObjectFactory::RegisterCreator("animlinemover", &CreateSceneObject<TLineMovingAnimObject>);
    TBaseObjectFactory::RegisterCreator("moving_clock_arrow", &CreateSceneObject<TMovingClockArrowObject>);
    TBaseObjectFactory::RegisterCreator("asterix", &CreateSceneObject<TSpinStarObject>);
    TBaseObjectFactory::RegisterCreator("udflex", &CreateSceneObject<TUDFlexibleObject>);
    TBaseObjectFactory::RegisterCreator("cadritemsobj", &CreateSceneObject<TCadrItemsObject>);
    TBaseObjectFactory::RegisterCreator("animfile", &CreateSceneObject<TAnimFileObject>);
    TBaseObjectFactory::RegisterCreator("ball_shooter_object", &CreateSceneObject<TBallShooterObject>);
    TBaseObjectFactory::RegisterCreator("shutter_object", &CreateSceneObject<TShutterObject>);

    // Mechanisms: hands and clock, movers, balance, buttons, changers.
    RegisterMechanismKinds();
    // The collection table is registered between the mechanism words and the puzzle words.
    RegisterCollectionAndTimedKinds();
    // Mini-puzzles: spinners, lock, rotator, places, tiles, scales.
    RegisterPuzzleKinds();
}
