/*
 * Adds the interactive scene object kinds to the object factory, each under the type word that
 * descriptions use, and then runs the mini-puzzle kinds' own registration. Every creator is
 * CreateSceneObject instantiated for one class. When the factory meets a word, it builds that
 * word's class.
 */
#include "scene/kinds/InteractiveKinds.h"

#include "scene/ObjectFactory.h"
#include "scene/kinds/AnimFileObject.h"
#include "scene/kinds/AnimObject.h"
#include "scene/kinds/BallShooterObject.h"
#include "scene/kinds/CadrItemsObject.h"
#include "scene/kinds/DialogObject.h"
#include "scene/kinds/FlexibleObject.h"
#include "scene/kinds/MovingClockArrow.h"
#include "scene/kinds/PuzzleKinds.h"
#include "scene/kinds/ShutterObject.h"
#include "scene/kinds/SliderObject.h"
#include "scene/kinds/SoundObject.h"
#include "scene/kinds/SpinStarObject.h"
#include "scene/kinds/TextObjects.h"
#include "scene/kinds/TransparentObject.h"

// Call this before objects of these kinds are built from descriptions, so their words are already
// registered when they are looked up.
void RegisterInteractiveKinds()
{
    TBaseObjectFactory::RegisterCreator("sound_obj", &CreateSceneObject<TSoundObject>);
    TBaseObjectFactory::RegisterCreator("dialog_obj", &CreateSceneObject<TDialogObject>);
    // Containers, sliders, texts, walkers, the self-turning hand, the star,
    // flexing and frame sets, the launcher and the shutter.
    TBaseObjectFactory::RegisterCreator("transp", &CreateSceneObject<TTransparentObject>);
    TBaseObjectFactory::RegisterCreator("slider", &CreateSceneObject<TSliderObject>);
    // slider and dragslider name two different classes, so the word in a description picks between
    // them.
    TBaseObjectFactory::RegisterCreator("dragslider", &CreateSceneObject<TDragSliderObject>);
    TBaseObjectFactory::RegisterCreator("springedobj", &CreateSceneObject<TSpringedObject>);
    TBaseObjectFactory::RegisterCreator("text_obj", &CreateSceneObject<TTextObject>);
    TBaseObjectFactory::RegisterCreator("textinfo", &CreateSceneObject<TTextInfoObject>);
    TBaseObjectFactory::RegisterCreator("textinfoswitch", &CreateSceneObject<TTextInfoSwitchImageObject>);
    TBaseObjectFactory::RegisterCreator("anim", &CreateSceneObject<TAnimObject>);
    TBaseObjectFactory::RegisterCreator("animlinemover", &CreateSceneObject<TLineMovingAnimObject>);
    TBaseObjectFactory::RegisterCreator("moving_clock_arrow", &CreateSceneObject<TMovingClockArrowObject>);
    // The star is registered under the word "asterix" exactly as spelled here.
    TBaseObjectFactory::RegisterCreator("asterix", &CreateSceneObject<TSpinStarObject>);
    TBaseObjectFactory::RegisterCreator("udflex", &CreateSceneObject<TUDFlexibleObject>);
    TBaseObjectFactory::RegisterCreator("cadritemsobj", &CreateSceneObject<TCadrItemsObject>);
    TBaseObjectFactory::RegisterCreator("animfile", &CreateSceneObject<TAnimFileObject>);
    TBaseObjectFactory::RegisterCreator("ball_shooter_object", &CreateSceneObject<TBallShooterObject>);
    TBaseObjectFactory::RegisterCreator("shutter_object", &CreateSceneObject<TShutterObject>);

    // Mini-puzzles: spinners, lock, rotator, places, tiles, scales.
    RegisterPuzzleKinds();
}
