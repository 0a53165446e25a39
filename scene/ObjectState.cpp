// TObject: the saved state record.
#include "scene/Object.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "scene/Effector.h"

namespace {

constexpr int32_t kSavedNoStageLimit = 9999;

void WriteStage(TBaseBuffer& buffer, int32_t index, int32_t limit)
{
    const bool atDefaultLimit = index == limit && limit == kNoStageLimit;
    buffer.WriteInt16(atDefaultLimit ? kSavedNoStageLimit : index);
}

int32_t ReadStage(TBaseBuffer& buffer)
{
    const uint16_t raw = buffer.ReadUInt16();
    if (raw == kSavedNoStageLimit)
        return kNoStageLimit;
    return static_cast<int16_t>(raw);
}

} // namespace

void TObject::LoadState(TBaseBuffer& buffer)
{
    if (mFullNameCache.empty())
        mFullNameCache = GetFullName();
    buffer.ReadSection(mFullNameCache);
    if (IsMoveable())
    {
        // Straight into the anchor: the next update or show places the
        // picture. The record holds the point before the pivot subtraction,
        // which the next first show makes (at once when that show is past).
        mStartX = buffer.ReadFloat();
        mStartY = buffer.ReadFloat();
        if (mPivotSubtracted)
        {
            mStartX -= float(mTcx);
            mStartY -= float(mTcy);
        }
    }
    mVisible = buffer.ReadBool();
    mAlpha = buffer.ReadFloat();
    mLocked = buffer.ReadBool();
    mSolved = buffer.ReadBool();
    mToolApplied = buffer.ReadBool();
    mDrawType = buffer.ReadInt32();
    mClickStage = ReadStage(buffer);
    mToolStage = ReadStage(buffer);
    mActive = buffer.ReadBool();
    mHintIndex = buffer.ReadInt16();
    if (mHintIndex < 0)
    {
        // The rotation counts up from 0: below it would read before the hints.
        LOG("object %s: saved hint index %d starts the hints over", mName.c_str(), mHintIndex);
        mHintIndex = 0;
    }
    mHintCounter2 = buffer.ReadInt16();
    for (auto& record : mToolRecords)
        record->mUsed = buffer.ReadBool();
    for (auto& record : mToolRecordsAe)
        record->mUsed = buffer.ReadBool();
    for (TObject* child : SavedChildren())
        child->LoadState(buffer);
}

void TObject::SaveState(TBaseBuffer& buffer)
{
    if (mFullNameCache.empty())
        mFullNameCache = GetFullName();
    buffer.WriteSection(mFullNameCache);
    if (IsMoveable())
    {
        // Always the anchor as before the first show: a space is saved before
        // it is first shown as well as after, and loading cannot tell which.
        const float pivotX = mPivotSubtracted ? float(mTcx) : 0.0f;
        const float pivotY = mPivotSubtracted ? float(mTcy) : 0.0f;
        buffer.WriteFloat(mStartX + pivotX);
        buffer.WriteFloat(mStartY + pivotY);
    }
    const bool hiddenByEffector = mEffector && mEffector->HidesTarget();
    buffer.WriteBool(mVisible && !hiddenByEffector);
    buffer.WriteFloat(mAlpha);
    buffer.WriteBool(mLocked);
    buffer.WriteBool(mSolved);
    buffer.WriteBool(mToolApplied);
    buffer.WriteInt32(mDrawType);
    WriteStage(buffer, mClickStage, mMaxClicks);
    WriteStage(buffer, mToolStage, mMaxToolClicks);
    buffer.WriteBool(mActive);
    buffer.WriteInt16(mHintIndex);
    buffer.WriteInt16(mHintCounter2);
    for (const auto& record : mToolRecords)
        buffer.WriteBool(record->mUsed);
    for (const auto& record : mToolRecordsAe)
        buffer.WriteBool(record->mUsed);
    for (TObject* child : SavedChildren())
        child->SaveState(buffer);
}
