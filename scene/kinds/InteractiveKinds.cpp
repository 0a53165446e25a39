#include "scene/kinds/InteractiveKinds.h"

#include "scene/ObjectFactory.h"
#include "scene/kinds/DialogObject.h"
#include "scene/kinds/MechanismKinds.h"
#include "scene/kinds/SoundObject.h"

void RegisterInteractiveKinds()
{
    TBaseObjectFactory::RegisterCreator("sound_obj", &CreateSceneObject<TSoundObject>);
    TBaseObjectFactory::RegisterCreator("dialog_obj", &CreateSceneObject<TDialogObject>);

    // Mechanisms: hands and clock, movers, balance, buttons, changers.
    RegisterMechanismKinds();
}
