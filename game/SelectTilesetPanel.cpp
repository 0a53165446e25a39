/*
 * Fades a tileset picture and the tileset images in and out, moving through opening, at rest and
 * closing. A countdown of mCloseDelay starts when opening ends. Pointer positions inside the
 * picture restart the countdown, and when it runs out the panel closes with a fade. The images are
 * reached through mImages, which may be null, and they follow the panel's alpha and visibility.
 */
#include "game/SelectTilesetPanel.h"

#include "ui/MyImage.h"
#include "ui/MyWindowManager.h"

#include <cmath>

namespace {
constexpr float kPanelFadeTime = 0.3f;
}

TSelectTilesetPanel::TSelectTilesetPanel()
{
    mFade.SetValue(0.0f);
    mPicture.SetImage("textures/gui/gamescreen/selecttileset");
}

bool TSelectTilesetPanel::IsInside(int32_t x, int32_t y) const
{
    const float left = mPicture.mX;
    const float top = mPicture.mY;
    // The edges are half-open, so the right and bottom edges lie outside.
    return float(x) >= left && float(y) >= top && float(x) < left + float(mPicture.GetWidth()) &&
           float(y) < top + float(mPicture.GetHeight());
}

void TSelectTilesetPanel::Open(int32_t index)
{
    if (mFade.mCurrent != 1.0f)
        mFade.Set(mFade.mCurrent, 1.0f, (1.0f - mFade.mCurrent) * kPanelFadeTime, true);
    mState = kOpening;
    if (!mImages)
        return;
    for (TMyImage* image : *mImages)
    {
        image->mVisible = true;
        // Only the image whose id equals the index is checked.
        image->mChecked = image->mId == index;
    }
}

void TSelectTilesetPanel::Close(bool atOnce)
{
    if (atOnce && mFade.mCurrent != 0.0f)
    {
        // An immediate close snaps the fade to 0 and hides the images. When the fade is already 0,
        // it changes nothing.
        mFade.SetValue(0.0f);
        mState = kAtRest;
        HideImages();
        return;
    }
    if (atOnce)
        return;
    // For example, closing from 0.5 takes 0.15 seconds.
    mFade.Set(mFade.mCurrent, 0.0f, mFade.mCurrent * kPanelFadeTime, true);
    mState = kClosing;
}

void TSelectTilesetPanel::HideImages()
{
    if (!mImages)
        return;
    for (TMyImage* image : *mImages)
    {
        image->mVisible = false;
        image->mHover = false;
    }
}

void TSelectTilesetPanel::Update(float dt)
{
    if (mState == kAtRest)
    {
        const TMyWindowManager* manager = TMyWindowManager::Existing();
        if (manager && IsInside(manager->mLastX, manager->mLastY))
            mCloseCountdown = mCloseDelay;
    }
    else if (mState == kOpening)
    {
        // When the fade in ends, the panel rests open and the close countdown starts.
        if (mFade.Update(dt))
        {
            mCloseCountdown = mCloseDelay;
            mState = kAtRest;
        }
    }
    else if (mState == kClosing)
    {
        if (mFade.Update(dt))
        {
            mState = kAtRest;
            HideImages();
        }
    }
    if (mCloseCountdown > 0.0f)
    {
        mCloseCountdown -= dt;
        // When the countdown runs out, it is reset to 0 and the panel starts a fade-out close.
        if (mCloseCountdown <= 0.0f)
        {
            mCloseCountdown = 0.0f;
            Close(false);
        }
    }
}

void TSelectTilesetPanel::OnPointerMove(int32_t x, int32_t y)
{
    if (mState == kOpening && IsInside(x, y))
        mCloseCountdown = mCloseDelay;
}

void TSelectTilesetPanel::Draw()
{
    mPicture.Draw(mFade.mCurrent);
    if (!mImages)
        return;
    // The images fade with the panel picture.
    for (TMyImage* image : *mImages)
        image->SetAlpha(mFade.mCurrent);
}
