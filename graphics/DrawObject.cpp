/*
 * Supplies the base behaviour of the drawable objects: plain getters and setters over the public
 * fields, and empty hooks for drawing, starting, touching, resetting and ending that derived
 * classes override.
 */
#include "graphics/DrawObject.h"

DrawObject::~DrawObject() = default;

void DrawObject::SetTag(int32_t tag)
{
    mTag = tag;
}

void DrawObject::Draw(float) {}

void DrawObject::IsEnded() {}

bool DrawObject::Update(float)
{
    // Always false, so a plain DrawObject never reports itself finished from Update; mFinished is
    // not changed here.
    return false;
}

bool DrawObject::IsFinished() const
{
    return mFinished;
}

void DrawObject::SetPosition(float x, float y, int32_t)
{
    // The start position is overwritten too, so every SetPosition also moves the point mStartX and
    // mStartY record; the third argument is ignored in the base.
    mX = mStartX = x;
    mY = mStartY = y;
}

void DrawObject::Start() {}

void DrawObject::SetVisible(bool visible)
{
    mVisible = visible;
}

bool DrawObject::IsVisible() const
{
    return mVisible;
}

void DrawObject::Touch() {}

float DrawObject::GetX() const
{
    return mX;
}

float DrawObject::GetY() const
{
    return mY;
}

void DrawObject::SetScale(float s)
{
    SetScaleXY(s, s);
}

void DrawObject::SetScaleXY(float sx, float sy)
{
    mScaleX = sx;
    mScaleY = sy;
}

float DrawObject::GetScaleX() const
{
    return mScaleX;
}

float DrawObject::GetScaleY() const
{
    return mScaleY;
}

void DrawObject::Reset() {}

void DrawObject::SetAngle(float radians)
{
    mAngle = radians;
}

float DrawObject::GetAngle() const
{
    return mAngle;
}

void DrawObject::SetWidth(int32_t width)
{
    mWidth = width;
}

int32_t DrawObject::GetWidth() const
{
    return mWidth;
}

void DrawObject::SetHeight(int32_t height)
{
    mHeight = height;
}

int32_t DrawObject::GetHeight() const
{
    return mHeight;
}
