#pragma once
// Small helpers the puzzle kinds share: sounds through the root space, and
// the comma lists of numbers their descriptions hold.
#include "scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

// Through the sound player of the object's root space; nothing without one.
void PlayPuzzleRootSound(const TObject& object, const std::string& name);
// Each item converted as atoi does: a word that is no number counts as 0.
std::vector<int32_t> ParsePuzzleIntList(const std::string& text, char separator);
