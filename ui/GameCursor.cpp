#include "ui/GameCursor.h"

#include "app/AppEnvironment.h"
#include "app/Log.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>

void TGameCursor::ReadElement(const TXmlElement* element)
{
    mName = XmlGetString(element, "name", "");
    mFileName = XmlGetString(element, "filename", "");
    int rect[4] = {0, 0, 0, 0};
    if (XmlGetIntQuad(rect, ",", element, "rect"))
    {
        mRectX = rect[0];
        mRectY = rect[1];
        mRectW = rect[2];
        mRectH = rect[3];
    }
    const std::string hotspot = XmlGetString(element, "hotspot", "");
    int hx = 0;
    int hy = 0;
    if (std::sscanf(hotspot.c_str(), "%d,%d", &hx, &hy) == 2)
    {
        mHotspotX = hx;
        mHotspotY = hy;
    }
    mFrames = XmlGetInt(element, "frames", 1);
    mSpeed = XmlGetFloat(element, "speed", 0.0f);
    mSystem = XmlGetBool(element, "system", false);
}

void TGameCursor::LoadImage()
{
    mImage.SetImage(mFileName);
    // Not Activate: a system cursor would be installed by loading it.
    mFrame = 0;
    ShowFrame();
}

int32_t TGameCursor::FrameCount() const
{
    const TTexture* texture = mImage.GetTexture();
    // A strip needs a frame width between 1 and the image width; anything
    // else is shown as one still frame instead of dividing by zero.
    if (mFrames <= 1 || mRectW <= 0 || mRectH <= 0 || !texture || mRectW > texture->mWidth)
        return 1;
    return mFrames;
}

TIntRectF TGameCursor::GetFrameRect(int32_t n) const
{
    const TTexture* texture = mImage.GetTexture();
    const int32_t imageW = texture ? texture->mWidth : 0;
    const int32_t imageH = texture ? texture->mHeight : 0;
    if (FrameCount() > 1)
    {
        // Frames run in rows across the image from its top-left corner.
        const int32_t columns = imageW / mRectW;
        return {mRectW * (n % columns), mRectH * (n / columns), mRectW, mRectH};
    }
    if (mRectW <= 0)
        return {0, 0, imageW, imageH};
    return {mRectX, mRectY, mRectW, mRectH};
}

void TGameCursor::ShowFrame()
{
    const TIntRectF r = GetFrameRect(mFrame);
    mImage.mParams.SetSourceRect(float(r.x), float(r.y), float(r.w), float(r.h));
    mImage.mDirty = true;
}

void TGameCursor::Activate()
{
    mFrameTime = 0.0f;
    mFrame = 0;
    ShowFrame();
}

void TGameCursor::Update(float dt)
{
    mFrameTime += dt;
    if (mSpeed > mFrameTime)
        return;
    mFrameTime = 0.0f;
    ++mFrame;
    if (mFrame >= FrameCount())
        mFrame = 0;
    ShowFrame();
}

void TGameCursor::Draw(int32_t pointerX, int32_t pointerY)
{
    const TIntRectF r = GetFrameRect(mFrame);
    // Summed wide: a described hot spot may be any int.
    mImage.SetPosition(float(int64_t(pointerX) + r.w / 2 - mHotspotX), float(int64_t(pointerY) + r.h / 2 - mHotspotY), 1);
    mImage.Draw(1.0f);
}

void TGameCursor::DrawAt(int32_t x, int32_t y)
{
    mImage.SetPosition(float(x), float(y), 1);
    mImage.Draw(1.0f);
}

TSystemGameCursor::~TSystemGameCursor()
{
    if (mPlatformCursor)
    {
        // SDL must not keep pointing at a freed cursor.
        if (SDL_GetCursor() == mPlatformCursor)
            SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(mPlatformCursor);
    }
}

void TSystemGameCursor::Activate()
{
    if (!mPlatformCursor)
        mPlatformCursor = MakeColorCursor(mFileName, mHotspotX, mHotspotY);
    if (mPlatformCursor)
        SDL_SetCursor(mPlatformCursor);
}
