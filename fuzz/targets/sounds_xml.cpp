// "sounds.xml": the play lists by group, over the bundled sound files, each
// id then played and stopped once. The lists are dropped after every input.
#include "FuzzSupport.h"

#include "media/SoundManager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(false);
        // The test environment selects OpenAL's null device; a fuzz run
        // started by hand may not.
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        FuzzCopyAsset("sounds");
        return true;
    }();
    (void)once;
    TSoundManager* manager = TSoundManager::Instance();
    if (!manager)
        return 0;
    if (manager->LoadSoundsFromBytes(reinterpret_cast<const char*>(data), size))
    {
        for (const auto& [group, list] : manager->mSoundLists)
            for (const auto& sound : list->mSounds)
                if (sound)
                {
                    manager->PlaySound(sound->mId);
                    manager->IsSoundPlaying(sound->mId);
                    manager->StopSound(sound->mId);
                }
        for (const auto& [group, list] : manager->mMusicLists)
            if (!list->mSounds.empty() && list->mSounds.front())
            {
                manager->PlayMusic(list->mSounds.front()->mId);
                manager->Update(0.016f);
                manager->StopMusic();
            }
        manager->Update(0.016f);
    }
    manager->StopMusic();
    manager->mSoundLists.clear();
    manager->mMusicLists.clear();
    return 0;
}
