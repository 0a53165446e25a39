/*
 * Fades a shadow picture's alpha in three states. Show and Hide restart the IncValue toward the
 * maximum or toward zero over |mTime| seconds. Update copies the fade's value into mAlpha until an
 * end is reached, then tells the listener and changes state.
 */
#include "ui/Shadow.h"

#include "ui/FaderShadow.h"

#include <cmath>

TShadow::TShadow()
{
    // Only drawn, never hit-tested: no alpha map.
    TakeShadowPicture(mImage, false);
}

void TShadow::Show()
{
    mFade.Set(0.0f, mMaxAlpha, std::fabs(mTime), true);
}

void TShadow::Hide()
{
    mState = kFalling;
    mFade.Set(mAlpha, 0.0f, std::fabs(mTime), true);
}

bool TShadow::Update(float dt)
{
    // Each end is checked before the fade advances, so the tick that finds alpha at an end returns
    // without moving it.
    switch (mState)
    {
    case kRising:
        if (mAlpha >= mMaxAlpha)
        {
            mAlpha = mMaxAlpha;
            if (mListener)
                mListener->OnShadowShown();
            if (mHold)
                mState = kDone;
            else
            {
                // Without mHold the shadow turns straight back down from its peak.
                mState = kFalling;
                mFade.Set(mAlpha, 0.0f, std::fabs(mTime), true);
            }
            return false;
        }
        break;
    case kFalling:
        if (mAlpha <= 0.0f)
        {
            mState = kDone;
            mDone = true;
            mAlpha = 0.0f;
            if (mListener)
                mListener->OnShadowHidden();
            return true;
        }
        break;
    default:
        break;
    }
    mFade.Update(dt);
    mAlpha = mFade.mCurrent;
    return false;
}

void TShadow::Draw()
{
    mImage.Draw(mAlpha);
}
