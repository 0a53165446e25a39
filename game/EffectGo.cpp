/*
 * Update runs the caption through the three phases in mPhase, while Draw only reads the two runs'
 * current values. The listener hears the end of the hold and then the finish, once each.
 */
#include "game/EffectGo.h"

EffectGo::EffectGo(const std::string& picture, int32_t x, int32_t y, float stayTime, EffectGoListener* listener,
                   int32_t kind, float fadeOutTime)
    : mKind(kind), mCenterX(float(x)), mCenterY(float(y)), mStayTime(stayTime), mFadeOutTime(fadeOutTime),
      mListener(listener)
{
    mPicture.SetImage(picture);
    mPicture.SetPosition(mCenterX, mCenterY, 1);
    mScaleRun.SetValue(1.0f);
    mAlphaRun.Set(0.0f, 1.0f, 0.4f, true);
}

EffectGo::~EffectGo()
{
    mPicture.ReleaseTexture();
}

void EffectGo::Draw(float)
{
    mPicture.SetScale(mScaleRun.mCurrent);
    mPicture.Draw(mAlphaRun.mCurrent);
}

bool EffectGo::Update(float dt)
{
    if (mFinished)
        return true;
    if (mPhase == 0)
    {
        mTimer += dt;
        mAlphaRun.Update(dt);
        if (mAlphaRun.mFinished && mTimer >= mStayTime)
        {
            // Both runs are armed here but stepped only in phase 2, so during the hold the picture
            // keeps full alpha and scale 1.
            mAlphaRun.SetInt(1, 0, mFadeOutTime, true);
            mScaleRun.Set(1.0f, mGrowthTarget, mGrowthTime, true);
            mPhase = 1;
        }
    }
    else if (mPhase == 1)
    {
        mTimer += dt;
        // mTimer still counts from creation, so a stay time above one second (say 1.2 s) ends the
        // hold on the very next update.
        if (mTimer >= 1.0f)
        {
            mPhase = 2;
            if (mListener)
                mListener->OnEffectGoHoldEnd(this);
        }
    }
    else
    {
        mScaleRun.Update(dt);
        mAlphaRun.Update(dt);
        mFinished = mAlphaRun.mFinished;
        if (mFinished && mListener)
            mListener->OnEffectGoFinished(this);
    }
    return mFinished;
}
