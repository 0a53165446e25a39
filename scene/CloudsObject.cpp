/*
 * Draws a background picture and up to two strip layers that scroll endlessly inside a described
 * rectangle, sideways or vertically. LoadDescription reads the settings and then copies them into
 * the running set through ApplySettings. LoadTextures uses that running rectangle to place the
 * background once. Update moves each layer's entry in mOffsets by its speed. Draw tiles copies of
 * each layer from its offset, clipping to the rectangle when clipping is on. A layer whose texture
 * width is zero is skipped by both Update and Draw.
 */
#include "scene/CloudsObject.h"

#include "app/Renderer.h"
#include "graphics/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Zero when no texture is loaded; callers treat a zero width as a layer to skip.
int32_t CloudsTextureWidth(const StaticImage& image)
{
    const TTexture* texture = image.GetTexture();
    return texture ? texture->GetWidth() : 0;
}

int32_t CloudsTextureHeight(const StaticImage& image)
{
    const TTexture* texture = image.GetTexture();
    return texture ? texture->GetHeight() : 0;
}

// The first copy of a strip at start, moved back by whole strip lengths
// while it would begin past limit: such copies lie outside the rectangle.
float CloudsFirstCopy(float start, float limit, float length)
{
    // Example: start 1500, limit 1366, length 400 gives ceil(134 / 400) = 1, so the first copy
    // starts at 1100.
    if (start > limit && length > 0.0f)
        start -= std::ceil((start - limit) / length) * length;
    return start;
}

// Past these (the design space) no copy can be seen, clipped or not.
constexpr float kCloudsDesignWidth = 1366.0f;
constexpr float kCloudsDesignHeight = 768.0f;

} // namespace

TCloudsObject::TCloudsObject() = default;

TCloudsObject::~TCloudsObject() = default;

void TCloudsObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    const std::string rect = XmlGetString(e, "rect", "");
    // Only the numbers found are set; the rest keep their values.
    int values[4] = {mRect.x, mRect.y, mRect.w, mRect.h};
    std::sscanf(rect.c_str(), "%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3]);
    mRect = {values[0], values[1], values[2], values[3]};
    const std::string back = XmlGetString(e, "imgback", "");
    if (!back.empty())
        mBackName = (folder.empty() ? std::string("textures/") : folder) + back;
    const bool useFolder = XmlGetBool(e, "udf", true);
    const auto layerName = [&](const std::string& name) {
        if (name.empty())
            return std::string();
        // A layer uses the folder only when the folder is non-empty and "udf" (default true) is
        // set; an empty name stays empty.
        return (!folder.empty() && useFolder ? folder : std::string("textures/")) + name;
    };
    mLayerNames[0] = layerName(XmlGetString(e, "imgclouds", ""));
    mSpeeds[0] = XmlGetFloat(e, "speed", 0.0f);
    mLayerNames[1] = layerName(XmlGetString(e, "imgclouds2", ""));
    mSpeeds[1] = XmlGetFloat(e, "speed2", 0.0f);
    mUp = XmlGetBool(e, "up", false);
    mClip = XmlGetBool(e, "setcliprect", true);
    // Runs last, so the running rectangle, speeds and direction match what was just read before
    // any texture is placed.
    ApplySettings();
}

void TCloudsObject::ApplySettings()
{
    mRunRect = mRect;
    mRunSpeeds = mSpeeds;
    mRunUp = mUp;
}

void TCloudsObject::LoadTextures()
{
    mBack.SetImage(mBackName);
    // Placed only here; Draw never moves the background, so a later ApplySettings leaves it where
    // it was until the textures are loaded again.
    mBack.SetPosition(float(mRunRect.x), float(mRunRect.y), 0);
    LoadPicture(mLayers[0], mLayerNames[0]);
    LoadPicture(mLayers[1], mLayerNames[1]);
}

void TCloudsObject::ReleaseTextures()
{
    mBack.ReleaseTexture();
    mLayers[0].ReleaseTexture();
    mLayers[1].ReleaseTexture();
}

bool TCloudsObject::Update(float dt)
{
    if (!mVisible)
        return false;
    for (size_t i = 0; i < mLayers.size(); ++i)
    {
        const float width = float(CloudsTextureWidth(mLayers[i]));
        if (width == 0.0f)
            continue;
        const float height = float(CloudsTextureHeight(mLayers[i]));
        const float speed = mRunSpeeds[i];
        float& offset = mOffsets[i];
        // Example: speed 30 and dt 0.5 move the offset by 15 points, to the right or down for a
        // positive speed.
        offset += speed * dt;
        if (!mRunUp)
        {
            if (speed > 0.0f)
            {
                // Sideways wrap, one texture width per update: with w 800 and width 512, an offset
                // of 805 becomes 293; a negative speed adds a width once the offset drops below
                // zero.
                if (offset > float(mRunRect.w))
                    offset -= width;
            }
            else if (offset < 0.0f)
                offset += width;
        }
        else if (speed > 0.0f)
        {
            if (offset > height)
                offset -= height;
        }
        else if (offset < height)
            offset += height;
    }
    // Never reports a change.
    return false;
}

void TCloudsObject::Draw(float parentAlpha)
{
    if (!mVisible)
        return;
    SDL_Renderer* renderer = gRenderer ? gRenderer->mRenderer : nullptr;
    // Clipping needs both the flag and a live renderer; without it, copies are laid out to at
    // least the design size instead.
    const bool clip = mClip && renderer;
    if (clip)
    {
        const SDL_Rect rect{mRunRect.x, mRunRect.y, mRunRect.w, mRunRect.h};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    if (CloudsTextureWidth(mBack) != 0)
    {
        // The background is drawn fully opaque, whatever the object's alpha or the parent's alpha.
        mBack.mAlpha = 1.0f;
        mBack.Draw(1.0f);
    }
    for (StaticImage& layer : mLayers)
    {
        const float width = float(CloudsTextureWidth(layer));
        if (width == 0.0f)
            continue;
        const float height = float(CloudsTextureHeight(layer));
        layer.mAlpha = mAlpha;
        layer.mParams.mBlend = mBlendMode;
        // The layer's position in the array selects its scroll offset.
        const size_t index = size_t(&layer - mLayers.data());
        if (!mRunUp)
        {
            float right = float(mRunRect.x) + float(mRunRect.w);
            if (!clip)
                right = std::max(right, kCloudsDesignWidth);
            // Copies go from right to left, one width apart, while some part lies right of zero.
            // Example: start 1100, width 400 draws at 1100, 700, 300 and -100, then stops at -500.
            for (float x = CloudsFirstCopy(float(mRunRect.x) + mOffsets[index], right, width); x > -width; x -= width)
            {
                layer.SetPosition(x, float(mRunRect.y), 0);
                layer.Draw(parentAlpha);
            }
        }
        else if (height > 0.0f)
        {
            float bottom = float(mRunRect.y) + float(mRunRect.h);
            if (!clip)
                bottom = std::max(bottom, kCloudsDesignHeight);
            // The same tiling vertically, from the bottom copy upward in steps of one texture
            // height.
            for (float y = CloudsFirstCopy(float(mRunRect.y) + mOffsets[index], bottom, height); y > -height;
                 y -= height)
            {
                layer.SetPosition(float(mRunRect.x), y, 0);
                layer.Draw(parentAlpha);
            }
        }
    }
    // Resets the clip rectangle so that later drawing is not clipped.
    if (clip)
        SDL_RenderSetClipRect(renderer, nullptr);
}
