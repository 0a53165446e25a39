/*
 * Implements the three slider kinds, which keep the value and the thumb position together.
 * SetValue turns a value in 0..1 into a pixel offset along the bar, and MoveThumb turns a pointer
 * position back into a value. TakeOrDrop flips mDragging on left-button presses and records where
 * on the thumb the press landed, so the thumb does not jump under the pointer. The plain slider
 * routes presses and bare moves to these. The drag slider moves on drags and drops on release. The
 * springed slider also animates the value back to its default through an IncValue once it is let
 * go.
 */
#include "kinds/SliderObject.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "common/ClampToInt.h"
#include "kinds/KindHelpers.h"

#include <cmath>

TSliderObject::~TSliderObject() = default;

TObjectKind TSliderObject::GetKind() const
{
    return 35;
}

bool TSliderObject::IsMoveable() const
{
    return true;
}

void TSliderObject::Draw(float)
{
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    mBar.Draw(1.0f);
    mThumb.Draw(1.0f);
}

void TSliderObject::Start()
{
    if (!mDragging)
        SetValue(mDefaultValue);
}

void TSliderObject::SetValue(float value)
{
    // Written so that NaN fails too.
    if (!(value >= 0.0f && value <= 1.0f))
        return;
    mValue = value;
    // The offset is truncated to whole pixels; a length of 200 and a value of 0.333 put the thumb
    // 66 pixels along from the object's corner.
    const float along = std::trunc(float(mLength) * value);
    if (mHorizontal)
        mThumb.SetPosition(std::trunc(GetX()) + along, std::trunc(GetY()), 1);
    else
        mThumb.SetPosition(GetX(), std::trunc(GetY()) + along, 1);
}

bool TSliderObject::TakeOrDrop(const TObjectEvent& event)
{
    const bool answer = TObject::OnMouseDown(event);
    if (event.button != 1)
        return answer;
    // A press while the thumb is already held ends here and drops it, as does a press off the
    // thumb's drawn pixels or on a locked or zero-length slider.
    if (!CanSlide() || mDragging || mLocked || !mThumb.HitsDrawnPixel(event.x, event.y))
    {
        mDragging = false;
        return answer;
    }
    mDragging = true;
    // The grab offset is the pointer's distance from the thumb's corner along the axis; a press at
    // x 130 on a thumb at x 100 stores 30, and later moves subtract it.
    mGrabOffset = ClampToInt32(mHorizontal ? double(event.x) - double(ClampToInt32(mThumb.GetX()))
                                           : double(event.y) - double(ClampToInt32(mThumb.GetY())));
    return answer;
}

bool TSliderObject::MoveThumb(const TObjectEvent& event, bool& hoverTaken)
{
    const bool answer = TObject::OnMouseMove(event, hoverTaken);
    if (!mDragging)
        return answer;
    // The sound starts again only once it has stopped, so a drag does not stack copies of it.
    if (!mSlideSound.empty() && !IsKindSoundPlaying(mSlideSound))
        PlayKindSound(mSlideSound);
    // 64-bit values keep the subtraction here and the addition of the length below from
    // overflowing.
    const int64_t p = int64_t(mHorizontal ? event.x : event.y) - mGrabOffset;
    const int64_t o = ClampToInt32(mHorizontal ? GetX() : GetY());
    // Past either end the value snaps through SetValue; with the bar at x 100 and a length of 200,
    // p 350 gives 1, p 50 gives 0, and p 150 gives 0.25 in the branch below.
    if (p > o + mLength)
        SetValue(1.0f);
    else if (p < o)
        SetValue(0.0f);
    else
    {
        // The value is set directly here, so the thumb sits exactly at p rather than at a value
        // rounded back to pixels; mLength is positive because taking the thumb required CanSlide.
        mValue = float(p - o) / float(mLength);
        if (mHorizontal)
            mThumb.SetPosition(float(p), std::trunc(mThumb.GetY()), 1);
        else
            mThumb.SetPosition(std::trunc(mThumb.GetX()), float(p), 1);
    }
    return answer;
}

bool TSliderObject::OnMouseDown(const TObjectEvent& event)
{
    return TakeOrDrop(event);
}

bool TSliderObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    return MoveThumb(event, hoverTaken);
}

void TSliderObject::LoadTextures()
{
    TObject::LoadTextures();
    // Pixel-exact hits on both pictures, whatever the object's own test is.
    mBar.SetImageWithCopies(std::string(mBar.mImageName), true, false);
    mThumb.SetImageWithCopies(std::string(mThumb.mImageName), true, false);
}

void TSliderObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mBar.ReleaseTexture();
    mThumb.ReleaseTexture();
}

void TSliderObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mLength = XmlGetInt(element, "length", 0);
    mSlideSound = XmlGetString(element, "slide_sound", "");
    mBar.mImageName = folder + XmlGetString(element, "slider", "");
    mThumb.mImageName = folder + XmlGetString(element, "thumb", "");
    mBar.SetPosition(std::trunc(GetX()), std::trunc(GetY()), 1);
    mThumb.SetPosition(std::trunc(GetX()), std::trunc(GetY()), 1);
    mDefaultValue = XmlGetFloat(element, "def_val", 0.0f);
    mHorizontal = XmlGetBool(element, "horiz", true);
    // A value per pixel of travel needs some travel: without it the thumb
    // stays where it is.
    if (mLength <= 0)
        LOG("slider \"%s\" has length %d; its thumb stays fixed", mName.c_str(), mLength);
    // An absent or out-of-range "val" is ignored by SetValue, which leaves the thumb at the corner
    // placed above.
    SetValue(XmlGetFloat(element, "val", 0.0f));
}

void TSliderObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteFloat(mValue);
}

void TSliderObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    // The saved value goes through SetValue so the thumb is placed again from it.
    SetValue(buffer.ReadFloat());
}

bool TSliderObject::HitTest(int x, int y, bool respectLocks)
{
    if (TObject::HitTest(x, y, respectLocks))
        return true;
    // Besides its own hit area, the slider is hit on the drawn pixels of its bar or its thumb.
    return mBar.HitsDrawnPixel(x, y) || mThumb.HitsDrawnPixel(x, y);
}

TObjectKind TDragSliderObject::GetKind() const
{
    return 36;
}

bool TDragSliderObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    // MoveThumb is skipped, so moving without the button held never moves the thumb.
    return TObject::OnMouseMove(event, hoverTaken);
}

bool TDragSliderObject::OnMouseDrag(const TObjectEvent& event)
{
    if (!mDragging)
        return false;
    bool hover = false;
    // The drag's hover flag is local and not passed on.
    return MoveThumb(event, hover);
}

bool TDragSliderObject::OnMouseUp(const TObjectEvent& event)
{
    if (!mDragging)
        return false;
    // On release TakeOrDrop sees mDragging set and drops the thumb; the event also reaches the
    // base press handler there.
    return TakeOrDrop(event);
}

TObjectKind TSpringedObject::GetKind() const
{
    return 37;
}

bool TSpringedObject::OnMouseUp(const TObjectEvent& event)
{
    const bool answer = TDragSliderObject::OnMouseUp(event);
    // The spring starts on every release, from whatever the value is at that moment.
    StartSpring();
    return answer;
}

void TSpringedObject::StartSpring()
{
    // The absolute value keeps a negative "time" from giving a negative duration.
    mSpring.Set(mValue, mDefaultValue, std::fabs(mSpringTime), true);
}

bool TSpringedObject::Update(float dt)
{
    TObject::Update(dt);
    if (mSpring.mRunning)
    {
        mSpring.Update(dt);
        // SetValue moves the thumb along with the spring's value.
        SetValue(mSpring.mCurrent);
    }
    return false;
}

void TSpringedObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TSliderObject::LoadDescription(element, folder);
    mSpringTime = XmlGetFloat(element, "time", 0.1f);
}

void TSpringedObject::SaveState(TBaseBuffer& buffer)
{
    TSliderObject::SaveState(buffer);
    // The spring follows the slider's value in the buffer, and LoadState reads it back in that
    // order.
    mSpring.Save(buffer);
}

void TSpringedObject::LoadState(TBaseBuffer& buffer)
{
    TSliderObject::LoadState(buffer);
    mSpring.Load(buffer);
}
