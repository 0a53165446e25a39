/*
 * Start arms every cycle, and Draw and Update hand drawing and cycle stepping to the PulseCycle
 * helpers. The listener hears the finish once, because a finished effect returns early.
 */
#include "game/EffectOneBomb.h"

#include "platform/Random.h"
#include "game/PulseCycle.h"

#include <cmath>

EffectOneBomb::EffectOneBomb(float x, float y, float duration, float startScale, float targetScale,
                             EffectOneBombListener* listener, const std::string& picture)
    : mPosX(x), mPosY(y), mAnchorX(x), mAnchorY(y), mStartScale(startScale), mTargetScale(targetScale),
      mDuration(duration), mListener(listener)
{
    // An empty name leaves the picture unloaded.
    if (!picture.empty())
    {
        mPicture.SetImage(picture);
        mPicture.mParams.mBlend = kBlendAlpha;
        mPicture.SetPosition(x, y, 1);
    }
    Start();
}

EffectOneBomb::~EffectOneBomb()
{
    mPicture.ReleaseTexture();
}

void EffectOneBomb::Start()
{
    mPosX = mAnchorX;
    mPosY = mAnchorY;
    // fabs keeps both durations non-negative. With a 0.5 s duration the scale run takes between
    // 0.5 and 0.6 s, so the growth can outlast the fade by up to 0.1 s.
    mScaleRun.Set(mStartScale, mTargetScale, std::fabs(orv::RandFloat(mDuration, mDuration + 0.1f)), true);
    mAlphaRun.Set(1.0f, 0.0f, std::fabs(mDuration), true);
}

void EffectOneBomb::Draw(float parentAlpha)
{
    if (mFinished)
        return;
    DrawPulsePicture(*this, parentAlpha);
}

bool EffectOneBomb::Update(float dt)
{
    if (mFinished)
        return true;
    mFinished = StepPulseCycles(*this, dt);
    if (mFinished && mListener)
        mListener->OnEffectOneBombFinished(this);
    return mFinished;
}
