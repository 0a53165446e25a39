/*
 * Builds and runs the pulsing back-hint effect, and forwards tip requests to an optional observer.
 */
#include "rooms/EffectBackHint.h"

TEffectBackHint::TEffectBackHint(float x, float y, const std::string& image, float duration)
{
    mX = x;
    mY = y;
    mImage.SetImage(image);
    mImage.SetPosition(x, y, 1);
    mPulse.mRepeat = -1;
    mPulse.Init(1.0f, 0.95f, 0.9f, 1.0f);
    mLifetime.StartUnit(duration);
}

bool TEffectBackHint::Update(float dt)
{
    mLifetime.Update(dt);
    mPulse.Update(dt);
    mImage.SetScale(mPulse.mValue.mCurrent);
    // The effect is finished exactly when its lifetime is; a space deletes a hint effect once it
    // reports finished.
    mFinished = mLifetime.mFinished;
    return mFinished;
}

void TEffectBackHint::Draw(float parentAlpha)
{
    (void)parentAlpha;
    DrawImage();
}

void TEffectBackHint::DrawImage()
{
    mImage.Draw(1.0f);
}

namespace {
TShowTipObserver gShowTipObserver = nullptr;
} // namespace

void SetShowTipObserver(TShowTipObserver observer)
{
    gShowTipObserver = observer;
}

void ShowTip(const std::string& textKey, float fadeTime)
{
    // Without an observer a tip request does nothing at all.
    if (gShowTipObserver)
        gShowTipObserver(textKey, fadeTime);
}
