/*
 * Covers the screen with a flat shadow image whose opacity follows a small state machine. Start
 * raises the opacity from 0 to 1 over half of mFadeTime. Update then runs the same leg back down
 * and reports the cover, waits mHoldTime once the fall ends, and reports the end. Draw applies the
 * current opacity to the image. The picture can be deferred until the first fade.
 */
#include "ui/FaderShadow.h"

#include "app/DisplayMode.h"

#include <cmath>

void TakeShadowPicture(StaticImage& image, bool alphaMap)
{
    image.SetImageWithCopies(kShadowImage, alphaMap, false);
    const TTexture* texture = image.GetTexture();
    if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0)
        image.SetScaleXY(float(mDesignWidth) / float(texture->GetWidth()),
                         float(mDesignHeight) / float(texture->GetHeight()));
}

TFaderShadow::TFaderShadow(TPictureLoad load)
{
    if (load == kPictureNow)
        TakePicture();
}

void TFaderShadow::TakePicture()
{
    mPictureWanted = true;
    // Only drawn, never hit-tested: no alpha map.
    TakeShadowPicture(mImage, false);
}

void TFaderShadow::Start()
{
    if (!mPictureWanted)
        TakePicture();
    // Each leg takes half the fade time, so the rise and fall together last mFadeTime.
    mFade.Set(0.0f, 1.0f, std::fabs(mFadeTime * 0.5f), true);
    mState = kCovering;
    mHoldCountdown = 0.0f;
    if (mListener)
        mListener->OnFadeStart(this);
}

void TFaderShadow::StartFade(float from, float to, float time)
{
    if (!mPictureWanted)
        TakePicture();
    mFade.Set(from, to, std::fabs(time), true);
    mState = kCovering;
    if (mListener)
        mListener->OnFadeStart(this);
}

void TFaderShadow::Update(float dt)
{
    switch (mState)
    {
    case kCovering:
        mFade.Update(dt);
        // With mStopWhenCovered the fade stays at its target and no cover is reported, which lets
        // it act as a dimming layer.
        if (mFade.mFinished && !mStopWhenCovered)
        {
            mState = kUncovering;
            // The fall is the rise reversed: StartFade(0, 0.6, 1) later falls from 0.6 back to 0
            // over 1.
            mFade.Set(mFade.mTo, mFade.mFrom, mFade.mDuration, true);
            if (mListener)
                mListener->OnFadeCovered(this);
        }
        break;
    case kUncovering:
        mFade.Update(dt);
        if (mFade.mFinished)
        {
            // A zero hold ends the fade at once; any other value counts down in kHolding.
            if (mHoldTime == 0.0f)
            {
                mState = kIdle;
                if (mListener)
                    mListener->OnFadeEnd(this);
            }
            else
            {
                mHoldCountdown = mHoldTime;
                mState = kHolding;
            }
        }
        break;
    case kHolding:
        mHoldCountdown -= dt;
        if (mHoldCountdown <= 0.0f)
        {
            mHoldCountdown = 0.0f;
            mState = kIdle;
            if (mListener)
                mListener->OnFadeEnd(this);
        }
        break;
    default:
        break;
    }
}

void TFaderShadow::Draw()
{
    mImage.mAlpha = mFade.mCurrent;
    mImage.Draw(1.0f);
}

void TFaderShadow::Reload()
{
    mImage.ReleaseTexture();
    // A picture still waiting for the first fade is read then.
    if (mPictureWanted)
        TakePicture();
}
