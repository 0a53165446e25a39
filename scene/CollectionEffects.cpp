// The registry's collection flights: a slot apart from the space lookup, as
// a room installs its spaces but nothing of this game shows the flights.
#include "scene/RoomServices.h"

namespace {
TCollectionEffects* gCollectionEffects = nullptr;
}

TCollectionEffects* TGameSpaceRegistry::GetCollectionEffects()
{
    return gCollectionEffects;
}

void TGameSpaceRegistry::SetCollectionEffects(TCollectionEffects* effects)
{
    gCollectionEffects = effects;
}
