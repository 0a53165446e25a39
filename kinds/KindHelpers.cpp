#include "kinds/KindHelpers.h"

#include "graphics/StaticImage.h"
#include "rooms/GameSoundPlayer.h"
#include "scene/Object.h"

#include <cmath>

void PlayKindSound(const std::string& id)
{
    SpaceSounds()->PlaySound(id);
}

void StopKindSound(const std::string& id)
{
    SpaceSounds()->StopSound(id);
}

bool IsKindSoundPlaying(const std::string& id)
{
    return SpaceSounds()->IsSoundPlaying(id);
}

bool PictureHitAt(const StaticImage& picture, int x, int y)
{
    if (!picture.GetTexture() || !picture.IsVisible())
        return false;
    // The picture's test takes a point from its corner; a centred picture
    // stands half its drawn size left of and above its position.
    float left = std::trunc(picture.GetX());
    float top = std::trunc(picture.GetY());
    if (picture.mCentred)
    {
        left -= float(picture.GetWidth()) * picture.mScaleX * 0.5f;
        top -= float(picture.GetHeight()) * picture.mScaleY * 0.5f;
    }
    const float px = float(x) - left;
    const float py = float(y) - top;
    if (!(std::fabs(px) < 1e9f && std::fabs(py) < 1e9f))
        return false;
    return picture.HitTest(int(std::floor(px)), int(std::floor(py)));
}

void PlaceCorner(TObject& object, float x, float y, int moveChildren)
{
    object.SetPosition(x + (object.mStartX - object.GetX()), y + (object.mStartY - object.GetY()), moveChildren);
}
