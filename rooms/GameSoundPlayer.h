#pragma once
// How a game space plays its sounds, and the sound calls the spaces make of
// the sound manager, gathered behind one small interface so that a test can
// record them instead of opening the audio device.
#include "app/Xml.h"

#include <string>

class TGameSoundPlayer
{
public:
    virtual ~TGameSoundPlayer();
    virtual void PlaySound(const std::string& name);
    // The space's run sounds, in order.
    virtual void PlaySoundList();
};

class TSpaceSoundSystem
{
public:
    virtual ~TSpaceSoundSystem();
    virtual void PlaySound(const std::string& id);
    virtual void StopSound(const std::string& id);
    // Only a manager that exists can be playing it.
    virtual bool IsSoundPlaying(const std::string& id);
    virtual void PlayMusic(const std::string& id);
    virtual void StopMusic();
    // The element's "sound" children as the play list named group.
    virtual void AddSoundList(const std::string& group, const TXmlElement* element);
    // Nothing when no list of that name exists.
    virtual void LoadStreams(const std::string& group);
    virtual void ReleaseStreams(const std::string& group);
};

// The sound manager's side, unless a test installed another; never null.
TSpaceSoundSystem* SpaceSounds();
// Null goes back to the sound manager.
void SetSpaceSounds(TSpaceSoundSystem* sounds);
