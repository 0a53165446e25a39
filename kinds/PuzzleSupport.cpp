#include "kinds/PuzzleSupport.h"

#include "app/StringUtils.h"
#include "graphics/StaticImage.h"
#include "kinds/KindHelpers.h"
#include "scene/ObjectSpace.h"

#include <cmath>
#include <cstdlib>

void PlayPuzzleRootSound(const TObject& object, const std::string& name)
{
    if (name.empty())
        return;
    if (TObjectSpace* root = object.GetRootSpace())
        root->PlaySpaceSound(name);
}

void PlayPuzzleManagerSound(const std::string& name)
{
    if (name.empty())
        return;
    PlayKindSound(name);
}

std::vector<int32_t> ParsePuzzleIntList(const std::string& text, char separator)
{
    std::vector<int32_t> values;
    if (text.empty())
        return values;
    std::vector<std::string> parts;
    SplitString(text.c_str(), separator, parts);
    for (const std::string& part : parts)
        values.push_back(int32_t(std::atoi(part.c_str())));
    return values;
}

bool PuzzlePictureHit(const StaticImage& picture, int x, int y)
{
    if (picture.mCustomCentre)
        return picture.HitTest(x, y);
    float left = picture.mX;
    float top = picture.mY;
    if (picture.mCentred)
    {
        left -= float(picture.GetWidth()) * picture.mScaleX * 0.5f;
        top -= float(picture.GetHeight()) * picture.mScaleY * 0.5f;
    }
    const float px = float(x) - std::trunc(left);
    const float py = float(y) - std::trunc(top);
    if (!(std::fabs(px) < 1e9f && std::fabs(py) < 1e9f))
        return false;
    return picture.HitTest(int(px), int(py));
}
