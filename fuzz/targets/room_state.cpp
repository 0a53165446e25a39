// A room's saved record read back into a room loaded from its file, then the
// room used as after a restore: shown, updated, drawn, saved again, hidden.
#include "FuzzSupport.h"
#include "RoomStateRoom.h"
#include "SilentRoomSounds.h"

#include "app/BaseUserInfo.h"
#include "app/BufferBin.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/ReactionLists.h"
#include "scene/ToolList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    static bool prepared = false;
    static FuzzSilentRoomSounds muted;
    if (!prepared)
    {
        prepared = true;
        TObjectFactory::Instance();
        TEffectorsFactory::Instance();
        SetSpaceSounds(&muted);
        const std::string room(kFuzzStateRoom);
        FuzzWriteFile("assets/stateroom.xml", reinterpret_cast<const uint8_t*>(room.data()), room.size());
    }
    {
        TRoom room;
        room.Load("stateroom.xml");
        TBufferBin saved;
        saved.mData.assign(data, data + size);
        saved.mWritePos = saved.mHighWater = static_cast<int32_t>(size * 8);
        room.LoadState(saved);
        room.LoadTextures();
        room.Show();
        room.ShowPocket(room.FindPocketByName("box"), 10.0f, 10.0f);
        for (int i = 0; i < 4; ++i)
            room.Update(0.1f);
        room.ShowHint();
        room.DrawLayer0();
        room.DrawEffects();
        TBufferBin again;
        room.SaveState(again);
        room.Hide();
        room.UnloadTextures();
    }
    TToolList::Global().Clear();
    GivenToolRecords().clear();
    // The record names rooms and pockets, and the profile keeps a pair for
    // each one shown or hidden: it would grow with every input.
    CurrentUserInfo()->Reset();
    return 0;
}
