#include "scene/kinds/InteractiveKinds.h"

#include "scene/ObjectFactory.h"
#include "scene/kinds/DialogObject.h"
#include "scene/kinds/SoundObject.h"
// Video objects and the ghost hunt.
#include "scene/ToolList.h"
#include "scene/kinds/FinishVideoWrapperObject.h"
#include "scene/kinds/GhostCatcherTool.h"
#include "scene/kinds/GhostObject.h"
#include "scene/kinds/InfraredObject.h"
#include "scene/kinds/VideoObject.h"

void RegisterInteractiveKinds()
{
    TBaseObjectFactory::RegisterCreator("sound_obj", &CreateSceneObject<TSoundObject>);
    TBaseObjectFactory::RegisterCreator("dialog_obj", &CreateSceneObject<TDialogObject>);

    // Video objects and the ghost hunt.
    TBaseObjectFactory::RegisterCreator("video", &CreateSceneObject<TVideoObject>);
    TBaseObjectFactory::RegisterCreator("finish_video_wrapper", &CreateSceneObject<TFinishVideoWrapperObject>);
    TBaseObjectFactory::RegisterCreator("ghost", &CreateSceneObject<TGhostObject>);
    TBaseObjectFactory::RegisterCreator("infrared", &CreateSceneObject<TInfraredObject>);
    RegisterToolMaker("ghostcatcher", &MakeGhostCatcherTool);
}
