/*
 * Forwards each channel end to the parent of its target, when the target is a scene object that
 * has one, and then to the effector's own listener.
 */
#include "scene/ParentSignalEffector.h"

#include "scene/Object.h"

TParentSignalEffector::~TParentSignalEffector() = default;

void TParentSignalEffector::OnChannelEnd(int channel)
{
    if (auto* object = dynamic_cast<TObject*>(mTarget); object && object->mParentObject)
        object->mParentObject->OnEffectorChannelEnd(channel);
    if (mListener)
        mListener->OnEffectorChannelEnd(this, channel);
}
