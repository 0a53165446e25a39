/*
 * SetScaleXY starts an IncValue tween from the present factor. Each Update while the tween runs
 * passes the tweened value to the kind's SetStretch. OnShow resets the factor to 1 and records the
 * position and picture size as the base rectangle that later stretches are measured from.
 */
#include "kinds/FlexibleObject.h"

#include "common/ClampToInt.h"
#include "graphics/StaticImage.h"

#include <cmath>

TObjectKind TFlexibleObject::GetKind() const
{
    return 24;
}

bool TFlexibleObject::IsMoveable() const
{
    return true;
}

void TFlexibleObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mTime = XmlGetFloat(element, "time", 0.1f);
}

void TFlexibleObject::OnAfterShow()
{
    TObject::OnAfterShow();
}

void TFlexibleObject::OnShow()
{
    TObject::OnShow();
    mFactor = 1.0f;
    mBase.x = ClampToInt32(GetX());
    mBase.y = ClampToInt32(GetY());
    mBase.w = mImage ? mImage->GetWidth() : 0;
    mBase.h = mImage ? mImage->GetHeight() : 0;
    mCurrent = mBase;
}

void TFlexibleObject::SetScaleXY(float target, float seconds)
{
    // A negative seconds falls back to "time", and fabs turns a negative "time" or seconds into a
    // positive duration.
    mTween.Set(mFactor, target, seconds < 0.0f ? std::fabs(mTime) : std::fabs(seconds), true);
}

bool TFlexibleObject::Update(float dt)
{
    if (mTween.mRunning)
    {
        mTween.Update(dt);
        SetStretch(mTween.mCurrent);
    }
    return false;
}

TObjectKind TUDFlexibleObject::GetKind() const
{
    return 25;
}

int32_t TUDFlexibleObject::FlexedHeight()
{
    return ClampToInt32(double(mBase.h) * double(mFactor));
}

float TUDFlexibleObject::ScaleForHeight(int32_t height)
{
    return float(mBase.h) / float(height);
}

void TUDFlexibleObject::SetStretch(float factor)
{
    if (!mImage)
        return;
    mFactor = factor;
    const int32_t h = FlexedHeight();
    // The object's own scale is set directly: SetScaleXY is the flex command.
    mScaleX = 1.0f;
    mScaleY = factor;
    mImage->SetScaleXY(1.0f, factor);
    // Keeps the bottom edge fixed: with base y 100, height 40 and factor 0.5, h is 20 and the top
    // becomes 120, so the bottom stays at 140.
    const double top = double(mBase.y) + double(mBase.h) - double(h);
    TObject::SetPosition(float(mBase.x), float(top), 1);
    mCurrent = TFlexRect{mBase.x, ClampToInt32(top), mImage->GetWidth(), h};
}
