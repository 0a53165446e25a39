#include "kinds/SoundObject.h"

#include "media/SoundManager.h"

namespace {

void PlaySoundObjectSound(const std::string& id)
{
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->PlaySound(id);
}

// Only a manager that exists can be playing it.
void StopSoundObjectSound(const std::string& id)
{
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->StopSound(id);
}

} // namespace

TObjectKind TSoundObject::GetKind() const
{
    return 54;
}

void TSoundObject::OnShow()
{
    TObject::OnShow();
    if (!mLocked)
        PlaySoundObjectSound(mName);
}

void TSoundObject::OnHide()
{
    TObject::OnHide();
    StopSoundObjectSound(mName);
}

void TSoundObject::Lock()
{
    TObject::Lock();
    StopSoundObjectSound(mName);
}

void TSoundObject::Unlock()
{
    TObject::Unlock();
    PlaySoundObjectSound(mName);
}
