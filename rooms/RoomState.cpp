// A room's saved record: the space record, its flags, show count and item
// list, the object block once more, then one nested record per pocket. It
// holds no names or counts: it reads back only into a room loaded from the
// same file, and a length that does not fit what remains reads as nothing.
#include "app/BaseBuffer.h"
#include "app/BufferBin.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"

void TRoom::SaveState(TBaseBuffer& buffer)
{
    TGameSpace::SaveState(buffer);
    buffer.WriteByte(mMapFlag ? 1 : 0);
    buffer.WriteByte(mNotEntered ? 1 : 0);
    buffer.WriteInt32(mShowCount);
    buffer.WriteInt32(mCurrentListIndex);
    SaveObjectsState(buffer);
    for (TPocket* pocket : mPockets)
    {
        TBufferBin inner;
        pocket->SaveState(inner);
        buffer.WriteBuffer(inner);
    }
}

void TRoom::LoadState(TBaseBuffer& buffer)
{
    TGameSpace::LoadState(buffer);
    mMapFlag = buffer.ReadByte() != 0;
    mNotEntered = buffer.ReadByte() != 0;
    mShowCount = buffer.ReadInt32();
    mCurrentListIndex = buffer.ReadInt32();
    TBaseRoom::LoadObjectsState(buffer);
    for (TPocket* pocket : mPockets)
    {
        TBufferBin inner;
        buffer.ReadBuffer(inner);
        pocket->LoadState(inner);
    }
}
