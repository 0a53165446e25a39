#pragma once
// Small helpers the puzzle kinds share: sounds through the root space or the
// sound manager, and the comma lists of numbers their descriptions hold.
#include "scene/Object.h"

class StaticImage;

#include <cstdint>
#include <string>
#include <vector>

// Through the sound player of the object's root space; nothing without one.
void PlayPuzzleRootSound(const TObject& object, const std::string& name);
// Through the spaces' sound side, as the sound manager plays.
void PlayPuzzleManagerSound(const std::string& name);
// Each item converted as atoi does: a word that is no number counts as 0.
std::vector<int32_t> ParsePuzzleIntList(const std::string& text, char separator);
// The picture's pixel test at a point of the scene: the test itself reads
// texture pixels, so the point is first taken into the picture (a centred
// picture's position is its middle).
bool PuzzlePictureHit(const StaticImage& picture, int x, int y);
