// A saved room record of the interactive kinds: the first byte picks one of
// the kinds' fixture rooms (KindRooms.h), the rest is read back into that room
// as loaded from its file; the room is then shown, pressed, run, drawn and
// saved again.
#include "FuzzSupport.h"
#include "KindRooms.h"
#include "SilentRoomSounds.h"

#include "app/BaseUserInfo.h"
#include "app/BufferBin.h"
#include "app/GameMessage.h"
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
        FuzzPrepareKindRooms();
        SetSpaceSounds(&muted);
    }
    if (size < 1)
        return 0;
    {
        TRoom room;
        room.Load(FuzzKindRoomFile(data[0]));
        TBufferBin saved;
        saved.mData.assign(data + 1, data + size);
        saved.mWritePos = saved.mHighWater = static_cast<int32_t>((size - 1) * 8);
        room.LoadState(saved);
        room.LoadTextures();
        room.mOpen = true;
        room.Show();
        for (int i = 0; i < 4; ++i)
            room.Update(0.1f);
        FuzzPressKindObjects(room);
        room.ShowHint();
        room.DrawLayer0();
        room.DrawLayer1();
        room.DrawLayer2();
        room.DrawEffects();
        TBufferBin again;
        room.SaveState(again);
        room.Hide();
        room.UnloadTextures();
    }
    TToolList::Global().Clear();
    GivenToolRecords().clear();
    ClearPendingGameMessages();
    // The record names rooms and pockets, and the profile keeps a pair for
    // each one shown or hidden: it would grow with every input.
    CurrentUserInfo()->Reset();
    return 0;
}
