/*
 * Ties the sound named by the object's id to the object: showing plays it unless locked, unlocking
 * plays it, and hiding or locking stops it.
 */
#include "kinds/SoundObject.h"

#include "kinds/KindHelpers.h"

TObjectKind TSoundObject::GetKind() const
{
    return 54;
}

void TSoundObject::OnShow()
{
    TObject::OnShow();
    if (!mLocked)
        PlayKindSound(mName);
}

void TSoundObject::OnHide()
{
    TObject::OnHide();
    StopKindSound(mName);
}

void TSoundObject::Lock()
{
    TObject::Lock();
    StopKindSound(mName);
}

void TSoundObject::Unlock()
{
    TObject::Unlock();
    PlayKindSound(mName);
}
