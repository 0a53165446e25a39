/*
 * Registers the mechanism kinds' words with the object factory, one direct call per word, each
 * paired with CreateSceneObject for its type. The words are not always the type names:
 * "light_checkbutton2" makes a TLCBResetOnUnlockObject and "trajectorymovercadr2" a
 * TrajectoryMoverCadrImage2Object. RegisterInteractiveKinds calls this before the collection and
 * puzzle registrations.
 */
#include "kinds/MechanismKinds.h"

#include "scene/ObjectFactory.h"
#include "kinds/ArcMoverObject.h"
#include "kinds/BalanceObject.h"
#include "kinds/ClockArrowObject.h"
#include "kinds/GunBallObject.h"
#include "kinds/ImageChangerObjects.h"
#include "kinds/MoverObject.h"
#include "kinds/MultyToolObject.h"
#include "kinds/PushButtonObjects.h"
#include "kinds/TrajectoryImageObject.h"

void RegisterMechanismKinds()
{
    TBaseObjectFactory::RegisterCreator("clockarrow", &CreateSceneObject<TClockArrowObject>);
    TBaseObjectFactory::RegisterCreator("limitedarrow", &CreateSceneObject<TLimitedArrowObject>);
    TBaseObjectFactory::RegisterCreator("clock", &CreateSceneObject<TClockObject>);
    TBaseObjectFactory::RegisterCreator("balance_object", &CreateSceneObject<TBalanceObject>);
    TBaseObjectFactory::RegisterCreator("mover", &CreateSceneObject<TMoverObject>);
    TBaseObjectFactory::RegisterCreator("finder_mover", &CreateSceneObject<TFinderMoverObject>);
    TBaseObjectFactory::RegisterCreator("target", &CreateSceneObject<TTargetObject>);
    TBaseObjectFactory::RegisterCreator("arc_mover", &CreateSceneObject<TArcMoverObject>);
    TBaseObjectFactory::RegisterCreator("trajectorymovercadr2", &CreateSceneObject<TrajectoryMoverCadrImage2Object>);
    TBaseObjectFactory::RegisterCreator("gun_ball", &CreateSceneObject<TGunBallObject>);
    // Changers and their parents come in pairs, each parent word being its changer's word with a
    // trailing "p". The click parent checks the click changers among its children, and the
    // activate parent links activate changers, so each parent is only useful above changers of its
    // own pair.
    TBaseObjectFactory::RegisterCreator("change_on_click", &CreateSceneObject<TChangeOnClickObject>);
    TBaseObjectFactory::RegisterCreator("change_on_clickp", &CreateSceneObject<TChangeOnClickParentObject>);
    TBaseObjectFactory::RegisterCreator("change_on_activate", &CreateSceneObject<TChangeOnActivateObject>);
    TBaseObjectFactory::RegisterCreator("change_on_activatep", &CreateSceneObject<TChangeOnActivateParentObject>);
    TBaseObjectFactory::RegisterCreator("light_checkbutton", &CreateSceneObject<TLightCheckButtonObject>);
    TBaseObjectFactory::RegisterCreator("light_checkbutton2", &CreateSceneObject<TLCBResetOnUnlockObject>);
    TBaseObjectFactory::RegisterCreator("click_button", &CreateSceneObject<TClickButtonObject>);
    TBaseObjectFactory::RegisterCreator("button_seq_control", &CreateSceneObject<TButtonSequenceControlObject>);
    TBaseObjectFactory::RegisterCreator("multytool", &CreateSceneObject<TMultyToolObject>);
}
