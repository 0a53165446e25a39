#pragma once
// Playing a sound by its id from anywhere in the game: the widgets, the
// screens and the scene objects all come through here.
#include <string>

// Plays the sound of that id; an empty or unknown id plays nothing.
void PlaySoundByName(const char* id);
// The same, but an empty id is not even passed on.
void PlaySoundIfNamed(const std::string& id);
