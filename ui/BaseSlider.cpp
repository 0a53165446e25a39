/*
 * Implements a horizontal slider window whose value in 0..1 places the thumb along a track inset
 * by mTrackInset at each end of the background picture. ApplyInfo copies position, offsets, images
 * and value from a descriptor and takes the size from the background picture. A press off the
 * thumb jumps the value there; drags set it from the pointer's x and tell the listener through
 * ReportedValue, which maps into mMinimum..mMaximum when those differ. Releasing clears the drag,
 * restores the default cursor and sends a final change followed by a release.
 */
#include "ui/BaseSlider.h"

#include "ui/GameCursors.h"
#include "ui/UIBoxInfo.h"

#include <algorithm>
#include <cstdint>

TBaseSlider::TBaseSlider(TMyWindowContainer* parent) : TMyWindow(parent) {}

TBaseSlider* TBaseSlider::CreateFromInfo(const TUIBaseSlider* info, TMyWindowContainer* parent)
{
    auto* slider = new TBaseSlider(parent);
    slider->ApplyInfo(info);
    return slider;
}

void TBaseSlider::ApplyInfo(const TUIBaseSlider* info)
{
    if (!info)
        return;
    mId = info->mId;
    mName = info->mName;
    mValue = info->mValue;
    mBackYOffset = info->mYOffset;
    mTrackInset = info->mXOffset;
    mThumbYOffset = info->mThumbYOffset;
    mBackground.SetImage(info->mImage);
    mThumb.SetImage(info->mThumb);
    mX = info->mX;
    mY = info->mY;
    mW = mBackground.GetWidth();
    mH = mBackground.GetHeight();
    mThumbW = info->mThumbW;
    mThumbH = info->mThumbH;
    // The thumb's source rectangle is set only for a positive described width; otherwise the whole
    // thumb picture is used.
    if (mThumbW > 0)
        mThumb.mParams.SetSourceRect(0.0f, 0.0f, float(mThumbW), float(mThumbH));
}

void TBaseSlider::SetValue(float value)
{
    mValue = std::clamp(value, 0.0f, 1.0f);
}

float TBaseSlider::ReportedValue() const
{
    // With a minimum of 10, a maximum of 20 and a value of 0.25 the listener hears 12.5; equal
    // bounds leave the raw 0..1 value.
    return mMinimum != mMaximum ? mMinimum + (mMaximum - mMinimum) * mValue : mValue;
}

float TBaseSlider::ValueAt(int32_t localX) const
{
    const int32_t track = TrackWidth();
    if (track <= 0)
        return 0.0f;
    // The subtraction is done in 64 bits so an extreme inset cannot overflow; with an inset of 10
    // and a track of 100, x 60 gives 0.5.
    return std::clamp(float(int64_t(localX) - mTrackInset) / float(track), 0.0f, 1.0f);
}

bool TBaseSlider::IsOnThumb(int32_t localX) const
{
    // A zero-width thumb still counts as one pixel wide, so it can be grabbed at its left edge.
    const int32_t width = std::max(mThumb.GetWidth(), 1);
    const int64_t left = ThumbLeft();
    return left <= localX && localX < left + width;
}

int32_t TBaseSlider::ThumbLeft() const
{
    // Centres the thumb on its position along the track; the width is halved in integers, so an
    // inset of 10, a position of 50 and a 21-wide thumb give 50.
    return ClampToInt32(double(mTrackInset) + double(ThumbPosition()) - double(mThumb.GetWidth() / 2));
}

void TBaseSlider::DrawSelf()
{
    const float bx = float(GetX() + mDrawOffsetX);
    const float by = float(GetY() + mDrawOffsetY);
    const float alpha = GetEffectiveAlpha() * mAlpha;
    mBackground.SetPosition(bx, by + float(mBackYOffset));
    mBackground.Draw(alpha);
    mThumb.SetPosition(bx + float(ThumbLeft()), by + float(mThumbYOffset));
    mThumb.Draw(alpha);
}

void TBaseSlider::OnMouseDown(const TMouseEvent& event)
{
    // A press on the thumb starts a drag and keeps the value; a press elsewhere jumps the value
    // without telling the listener.
    if (IsOnThumb(event.mX))
        mDragging = true;
    else
        SetValue(ValueAt(event.mX));
}

void TBaseSlider::OnMouseDrag(const TMouseEvent& event)
{
    // The listener is told only when the value actually changes; mDragging is not checked here.
    const float value = ValueAt(event.mX);
    if (value == mValue)
        return;
    mValue = value;
    if (mSliderListener)
        mSliderListener->OnSliderChange(mId, ReportedValue(), this);
}

void TBaseSlider::OnMouseUp(const TMouseEvent&)
{
    mDragging = false;
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SetDefaultCursor();
    if (mSliderListener)
    {
        // The change is sent again on release even when the value did not move, so the listener
        // always sees the final value before the release.
        mSliderListener->OnSliderChange(mId, ReportedValue(), this);
        mSliderListener->OnSliderRelease(mId, ReportedValue(), this);
    }
}

void TBaseSlider::OnMouseMove(const TMouseEvent& event)
{
    TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors)
        return;
    if (IsOnThumb(event.mX))
        cursors->SelectCursor("drag");
    else
        cursors->SetDefaultCursor();
}

void TBaseSlider::OnMouseLeave()
{
    // While dragging, the cursor is kept when the pointer leaves the slider.
    if (!mDragging)
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->SetDefaultCursor();
}
