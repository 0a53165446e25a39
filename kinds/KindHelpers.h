#pragma once
// Small shared pieces of the interactive kinds. Their own sounds (a
// slider's slide, a clock hand's tick, a launcher's shot, a sound object's
// loop) go through the spaces' sound side, the one place a test can record
// them.
#include <string>

// An empty id is not passed on.
void PlayKindSound(const std::string& id);
void StopKindSound(const std::string& id);
bool IsKindSoundPlaying(const std::string& id);

class TObject;
// Puts the object's top-left corner (its x and y) at the point, whatever its
// draw type, pivot or owner offset; moveChildren as TObject::SetPosition.
void PlaceCorner(TObject& object, float x, float y, int moveChildren);
