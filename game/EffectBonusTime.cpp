/*
 * Animates the combo badge through three phases kept in mPhase. It flies from the start point to
 * the target, counts down the combo time while shown, then flies back while fading out. AddPair
 * raises the count and restarts both the countdown and the badge animation. The destructor reports
 * the final count to the listener.
 */
#include "game/EffectBonusTime.h"

#include "media/PlaySound.h"

#include <cstdio>

EffectBonusTime::EffectBonusTime(const TBonusTimePlacement& placement, EffectBonusTimeListener* listener)
    : mPlacement(placement), mListener(listener)
{
    // The countdown runs backwards from the combo time but stays stopped until the badge has
    // arrived.
    mCountdown.mValue = placement.comboTime;
    mCountdown.mBackwards = true;
    mCountdown.mStopped = true;
    mPath.Move(float(placement.startX), float(placement.startY), float(placement.targetX), float(placement.targetY),
               placement.flightTime, 0.0f, 0, false);
    mBadge.LoadFile(true, kBadgeFile);
    // Spreads the badge frames over the combo time, so 5 seconds over 10 frames gives 0.5 seconds
    // a frame, holding on the last frame. With no frames the loaded frame time is kept.
    if (mBadge.mSeqFrameCount > 0)
        mBadge.mSeqFrameTime = placement.comboTime / float(mBadge.mSeqFrameCount);
    mBadge.mSeqStayOnLast = true;
    mBadge.Reset();
    mBadge.SetPosition(float(placement.startX), float(placement.startY), 1);
    mNumber.SetFont("big");
    mNumber.SetSize(54, 34);
    mNumber.mNormalColor = {0.0f, 0.0f, 1.0f, 1.0f};
    SetNumberText();
    // Fades in over half the flight, starting a third of the way in. With a 0.5 second flight,
    // that runs from about 0.17 to 0.42 seconds.
    mFade.Set(0.0f, 1.0f, placement.flightTime * 0.5f, true);
    mFade.mStartDelay = placement.flightTime / 3.0f;
}

EffectBonusTime::~EffectBonusTime()
{
    if (mListener)
        mListener->OnBonusTime(mCount);
    mBadge.ReleaseTextures();
}

void EffectBonusTime::SetNumberText()
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%d", mCount);
    mNumber.SetText(text);
}

void EffectBonusTime::AddPair()
{
    PlaySoundByName("newpair");
    ++mCount;
    // Restarting the countdown and the badge gives the combo its full time again after each
    // stroke.
    mCountdown.mValue = mPlacement.comboTime;
    SetNumberText();
    mBadge.Reset();
}

void EffectBonusTime::StartLeaving()
{
    mPath.Move(float(mPlacement.targetX), float(mPlacement.targetY), float(mPlacement.startX),
               float(mPlacement.startY), mPlacement.flightTime, 0.0f, 0, false);
    mFade.Set(1.0f, 0.0f, mPlacement.flightTime * 0.5f, true);
    mFade.mStartDelay = 0.0f;
    // Phase 2 makes Update run the reversed path. The listener hears about the leaving here, but
    // it receives the count only when the badge is deleted.
    mPhase = 2;
    if (mListener)
        mListener->OnBonusTimeShown(this);
}

bool EffectBonusTime::Update(float dt)
{
    if (mFinished)
        return true;
    mBadge.Update(dt);
    // Badge and number follow the path position from the previous step. When a flight ends, the
    // badge is placed again at the path's final point.
    mBadge.SetPosition(mPath.mX, mPath.mY, 1);
    mNumber.SetPosition(int32_t(float(mPlacement.numberOffsetX) + mPath.mX),
                        int32_t(float(mPlacement.numberOffsetY) + mPath.mY));
    mFade.Update(dt);
    switch (mPhase)
    {
    case 0:
        if (mPath.Update(dt))
        {
            mBadge.SetPosition(mPath.mX, mPath.mY, 1);
            mCountdown.mStopped = false;
            mPhase = 1;
        }
        break;
    case 1:
        mCountdown.Update(dt);
        // Leaving starts once the countdown reaches zero or goes below it.
        if (mCountdown.mValue <= 0.0f)
            StartLeaving();
        break;
    case 2:
        if (mPath.Update(dt))
        {
            mBadge.SetPosition(mPath.mX, mPath.mY, 1);
            mFinished = true;
        }
        break;
    default:
        break;
    }
    return mFinished;
}

void EffectBonusTime::DrawEffect()
{
    mBadge.Draw(mFade.mCurrent);
    mNumber.mAlpha = mFade.mCurrent;
    mNumber.DrawSelf();
}
