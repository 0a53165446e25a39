/*
 * Routes space sound calls to the sound manager, or to a replacement installed with
 * SetSpaceSounds. Play and list calls get the manager through Instance. Stop, query and stream
 * calls use Existing and do nothing when it is null.
 */
#include "rooms/GameSoundPlayer.h"

#include "media/SoundManager.h"

TGameSoundPlayer::~TGameSoundPlayer() = default;
// The base player plays nothing.
void TGameSoundPlayer::PlaySound(const std::string&) {}
void TGameSoundPlayer::PlaySoundList() {}

TSpaceSoundSystem::~TSpaceSoundSystem() = default;

void TSpaceSoundSystem::PlaySound(const std::string& id)
{
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->PlaySound(id);
}

void TSpaceSoundSystem::StopSound(const std::string& id)
{
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->StopSound(id);
}

bool TSpaceSoundSystem::IsSoundPlaying(const std::string& id)
{
    TSoundManager* sounds = TSoundManager::Existing();
    return sounds && sounds->IsSoundPlaying(id);
}

void TSpaceSoundSystem::PlayMusic(const std::string& id)
{
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->PlayMusic(id);
}

void TSpaceSoundSystem::StopMusic()
{
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->StopMusic();
}

void TSpaceSoundSystem::AddSoundList(const std::string& group, const TXmlElement* element)
{
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->AddSoundList(group, element, "sound", false, 0);
}

void TSpaceSoundSystem::LoadStreams(const std::string& group)
{
    TSoundManager* sounds = TSoundManager::Existing();
    if (!sounds)
        return;
    auto it = sounds->mSoundLists.find(group);
    // A missing group, or a group entry that holds no list, is skipped.
    if (it != sounds->mSoundLists.end() && it->second.Get())
        it->second.Get()->LoadStreams();
}

void TSpaceSoundSystem::ReleaseStreams(const std::string& group)
{
    TSoundManager* sounds = TSoundManager::Existing();
    if (!sounds)
        return;
    auto it = sounds->mSoundLists.find(group);
    if (it != sounds->mSoundLists.end() && it->second.Get())
        it->second.Get()->ReleaseStreams();
}

namespace {
// The default system, used while none is installed, so SpaceSounds always has one to return.
TSpaceSoundSystem gManagerSounds;
TSpaceSoundSystem* gInstalledSounds = nullptr;
} // namespace

TSpaceSoundSystem* SpaceSounds()
{
    return gInstalledSounds ? gInstalledSounds : &gManagerSounds;
}

void SetSpaceSounds(TSpaceSoundSystem* sounds)
{
    // Not owned; null goes back to the default.
    gInstalledSounds = sounds;
}
