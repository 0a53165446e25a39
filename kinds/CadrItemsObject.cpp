/*
 * Plays its children as frames. Activation resets the pass count and starts a timed step, and each
 * finished step in Update shows the next child. Wrapping past the last child counts a pass. When
 * the passes reach "count" (never for -1), the step stops, the object goes inactive and stage 0
 * runs. Only the frame index is saved; loading keeps it among the children and restarts the steps
 * if active.
 */
#include "kinds/CadrItemsObject.h"

#include "app/BaseBuffer.h"
#include "kinds/KindHelpers.h"

#include <cmath>

TObjectKind TCadrItemsObject::GetKind() const
{
    return 19;
}

void TCadrItemsObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mSpeed = XmlGetFloat(element, "speed", 0.0f);
    mCount = XmlGetInt(element, "count", 1);
    mVisibleOnFirstEnter = XmlGetBool(element, "dovisibleonfirstenter", true);
}

void TCadrItemsObject::ShowFrame(int32_t index)
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->SetVisible(int64_t(i) == index);
}

void TCadrItemsObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    mActive = true;
    mPasses = 0;
    // The step uses the absolute "speed", so a negative speed plays at the same rate.
    mStep.StartUnit(std::fabs(mSpeed));
    ShowFrame(mFrameIndex);
}

void TCadrItemsObject::Deactivate(int stage, int x, int y)
{
    TObject::Deactivate(stage, x, y);
    mActive = false;
    if (!mActivationSounds.empty())
        StopKindSound(mActivationSounds.front());
}

bool TCadrItemsObject::Update(float dt)
{
    if (!mActive)
        return false;
    TObject::Update(dt);
    if (!mStep.Update(dt))
        return false;
    ++mFrameIndex;
    // At or past the end: a set without children completes its passes too.
    if (mFrameIndex >= int32_t(mChildren.size()))
    {
        ++mPasses;
        mFrameIndex = 0;
        // Example: with count 2 and three children, the second wrap after six steps ends the run.
        // The last child stays shown because ShowFrame is skipped.
        if (mCount != -1 && mPasses == mCount)
        {
            mStep.mRunning = false;
            mStep.mFinished = true;
            mActive = false;
            RunAfterEventLists(0);
            return false;
        }
    }
    mStep.StartUnit(std::fabs(mSpeed));
    ShowFrame(mFrameIndex);
    return false;
}

void TCadrItemsObject::OnAfterShow()
{
    if (mActive)
        Activate(0, 0, 0);
    else if (mVisibleOnFirstEnter)
        ShowFrame(mFrameIndex);
}

void TCadrItemsObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteInt32(mFrameIndex);
}

void TCadrItemsObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mFrameIndex = buffer.ReadInt32();
    // Frames count on from the restored one: keep it among the children.
    if (mFrameIndex < 0 || mFrameIndex >= int32_t(mChildren.size()))
        mFrameIndex = 0;
    if (mActive)
        Activate(0, 0, 0);
}
