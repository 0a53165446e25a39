#include "media/PlaySound.h"

#include "media/SoundManager.h"

void PlaySoundByName(const char* id)
{
    // After the shut-down there is no manager, and none is made again.
    if (TSoundManager* manager = TSoundManager::Instance())
        manager->PlaySound(id ? id : "");
}

void PlaySoundIfNamed(const std::string& id)
{
    if (!id.empty())
        PlaySoundByName(id.c_str());
}
