// A room description file read by a real room, then used as a room is:
// textures loaded, shown, updated, pressed, saved and read back, hidden and
// deleted. The menu's backdrop scene and its pictures are there to be named.
#include "FuzzSupport.h"
#include "SilentRoomSounds.h"

#include "app/BufferBin.h"
#include "rooms/Room.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/ReactionLists.h"
#include "scene/ToolList.h"
#include "kinds/InteractiveKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    static bool prepared = false;
    static FuzzSilentRoomSounds silent;
    if (!prepared)
    {
        prepared = true;
        RegisterInteractiveKinds();
        TObjectFactory::Instance();
        TEffectorsFactory::Instance();
        SetSpaceSounds(&silent);
        FuzzCopyAsset("scenes");
        FuzzCopyAsset("textures/menu");
        FuzzCopyAsset("textures/scene");
    }
    FuzzWriteFile("assets/fuzzroom.xml", data, size);
    {
        TRoom room;
        room.Load("fuzzroom.xml");
        room.LoadTextures();
        room.Show();
        for (int i = 0; i < 4; ++i)
        {
            TObjectEvent event{40 * i, 30 * i, 1, nullptr};
            room.OnMouseMove(event);
            room.OnMouseDown(event);
            room.OnMouseUp(event);
            std::string cursor;
            room.GetCursorName(event.x, event.y, cursor);
            room.Update(0.05f);
        }
        room.DrawLayer0();
        room.DrawLayer1();
        room.DrawLayer2();
        room.DrawEffects();
        TBufferBin saved;
        room.SaveState(saved);
        room.LoadState(saved);
        room.Hide();
        room.HasWorkLeftForMap();
        room.UnloadTextures();
    }
    TToolList::Global().Clear();
    GivenToolRecords().clear();
    return 0;
}
