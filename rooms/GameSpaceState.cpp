// The saved record of a game space: positional, without counts; it reads
// back only into a space built from the same description.
#include "app/BaseBuffer.h"
#include "app/BufferBin.h"
#include "rooms/GameSpace.h"
#include "scene/Effector.h"
#include "scene/Object.h"

#include <cmath>

namespace {

int32_t Thousandths(float seconds)
{
    const double value = std::trunc(double(seconds) * 1000.0);
    if (!(value > -2147483648.0))
        return INT32_MIN;
    return value < 2147483647.0 ? int32_t(value) : INT32_MAX;
}

} // namespace

void TGameSpace::SaveState(TBaseBuffer& buffer)
{
    if (mDottedName.empty())
        mDottedName = GetDottedName();
    buffer.WriteSection("gamespace_" + mDottedName);
    buffer.WriteString(mName);
    buffer.WriteBool(mSavedFlag);
    buffer.WriteBool(mHintUsed);
    buffer.WriteString(mSavedText);
    buffer.WriteInt32(Thousandths(mTime));
    for (TEffector* effector : mEffectors)
    {
        TBufferBin inner;
        effector->SaveState(inner);
        buffer.WriteBuffer(inner);
    }
    mTweenX.Save(buffer);
    mTweenY.Save(buffer);
    SaveObjectsState(buffer);
}

void TGameSpace::SaveObjectsState(TBaseBuffer& buffer)
{
    for (TObject* object : SavedObjects())
    {
        TBufferBin inner;
        object->SaveState(inner);
        buffer.WriteBuffer(inner);
    }
}

void TGameSpace::LoadState(TBaseBuffer& buffer)
{
    if (mDottedName.empty())
        mDottedName = GetDottedName();
    buffer.ReadSection("gamespace_" + mDottedName);
    // A damaged or short record reads an empty name: the room keeps the one
    // it was read with, which its tools and lookups go by.
    if (std::string name = buffer.ReadString(); !name.empty())
        mName = std::move(name);
    mSavedFlag = buffer.ReadBool();
    mHintUsed = buffer.ReadBool();
    mSavedText = buffer.ReadString();
    mTime = float(buffer.ReadInt32()) / 1000.0f;
    for (TEffector* effector : mEffectors)
    {
        // A nested length past the bytes that remain reads as an empty buffer.
        TBufferBin inner;
        buffer.ReadBuffer(inner);
        effector->LoadState(inner);
    }
    mTweenX.Load(buffer);
    mX = mTweenX.mCurrent;
    mTweenY.Load(buffer);
    mY = mTweenY.mCurrent;
    LoadObjectsState(buffer);
}

void TGameSpace::LoadObjectsState(TBaseBuffer& buffer)
{
    for (TObject* object : SavedObjects())
    {
        TBufferBin inner;
        buffer.ReadBuffer(inner);
        object->LoadState(inner);
    }
}
