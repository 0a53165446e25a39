#pragma once
// No audio device for the fuzzer: a room's sound calls go nowhere.
#include "rooms/GameSoundPlayer.h"

#include <string>

class FuzzSilentRoomSounds : public TSpaceSoundSystem
{
public:
    void PlaySound(const std::string&) override {}
    void StopSound(const std::string&) override {}
    bool IsSoundPlaying(const std::string&) override { return false; }
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
    void AddSoundList(const std::string&, const TXmlElement*) override {}
    void LoadStreams(const std::string&) override {}
    void ReleaseStreams(const std::string&) override {}
};
