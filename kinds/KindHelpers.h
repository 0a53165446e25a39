#pragma once
// Small shared pieces of the interactive kinds. Their own sounds (a
// slider's slide, a clock hand's tick, a launcher's shot) go through the
// spaces' sound side, the one place a test can record them.
#include <string>

void PlayKindSound(const std::string& id);
void StopKindSound(const std::string& id);
bool IsKindSoundPlaying(const std::string& id);

class StaticImage;
// Whether the picture is opaque enough (alpha 63 or more) at a design point,
// whether it is placed by its corner or by its centre.
bool PictureHitAt(const StaticImage& picture, int x, int y);

class TObject;
// Puts the object's top-left corner (its x and y) at the point, whatever its
// draw type, pivot or owner offset; moveChildren as TObject::SetPosition.
void PlaceCorner(TObject& object, float x, float y, int moveChildren);
