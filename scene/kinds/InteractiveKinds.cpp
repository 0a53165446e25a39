#include "scene/kinds/InteractiveKinds.h"

#include "scene/ObjectFactory.h"
#include "scene/kinds/DialogObject.h"
#include "scene/kinds/PuzzleKinds.h"
#include "scene/kinds/SoundObject.h"

void RegisterInteractiveKinds()
{
    TBaseObjectFactory::RegisterCreator("sound_obj", &CreateSceneObject<TSoundObject>);
    TBaseObjectFactory::RegisterCreator("dialog_obj", &CreateSceneObject<TDialogObject>);

    // Mini-puzzles: spinners, lock, rotator, places, tiles, scales.
    RegisterPuzzleKinds();
}
