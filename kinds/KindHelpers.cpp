/*
 * Play and stop pass a sound id to the space sounds only when it is non-empty, while the playing
 * query passes any id, empty ones too. PlaceCorner adds the object's start-minus-current offset to
 * the target point.
 */
#include "kinds/KindHelpers.h"

#include "rooms/GameSoundPlayer.h"
#include "scene/Object.h"

void PlayKindSound(const std::string& id)
{
    if (!id.empty())
        SpaceSounds()->PlaySound(id);
}

void StopKindSound(const std::string& id)
{
    if (!id.empty())
        SpaceSounds()->StopSound(id);
}

bool IsKindSoundPlaying(const std::string& id)
{
    return SpaceSounds()->IsSoundPlaying(id);
}

void PlaceCorner(TObject& object, float x, float y, int moveChildren)
{
    object.SetPosition(x + (object.mStartX - object.GetX()), y + (object.mStartY - object.GetY()), moveChildren);
}
