/*
 * Three kinds that drive their own alpha from Update. TBlendingObject restarts its TValueSwinger
 * with the description's time on each activation, copies the swung value to its alpha, and runs
 * its after-event lists once when the swing ends. TLightObject chains random movements without
 * end: each arrival at a target starts the next one. TFocuserObject tweens its alpha towards its
 * described alpha or towards 0, switching direction each time a tween finishes, and saves the
 * tween with its state.
 */
#include "kinds/FadingObjects.h"

#include "app/BaseBuffer.h"
#include "platform/Random.h"

#include <cmath>

namespace {

// A fresh random fraction in 0..1.
float LightRandom()
{
    // Rand() % 32767 gives 0..32766, so the fraction can be 0 but never reaches 1.
    return float(orv::Rand() % 32767) / 32767.0f;
}

} // namespace

TObjectKind TBlendingObject::GetKind() const
{
    return 63;
}

void TBlendingObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mOnShow = XmlGetBool(element, "onshow", false);
    mTime = XmlGetFloat(element, "time", 2.0f);
    if (XmlGetBool(element, "active", false))
        Activate(0, 0, 0);
    // An object activated here starts its swing from nothing as well.
    SetAlpha(0.0f);
}

void TBlendingObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    mSwinger.Init(0.0f, 0.5f, 1.0f, mTime);
}

bool TBlendingObject::Update(float dt)
{
    TObject::Update(dt);
    // After the swing has finished, the alpha is left alone until the next activation calls Init
    // again.
    if (mSwinger.mFinished)
        return false;
    const bool ended = mSwinger.Update(dt);
    SetAlpha(mSwinger.mValue.mCurrent);
    // The last swung alpha is set before the after-event lists run, so they see the final value.
    if (ended)
        RunAfterEventLists(0);
    return false;
}

void TBlendingObject::OnShow()
{
    TObject::OnShow();
    if (mOnShow)
        Activate(0, 0, 0);
}

void TBlendingObject::OnHide()
{
    TObject::OnHide();
    if (mOnShow)
        SetAlpha(0.0f);
}

void TLightObject::SetLightAlpha(float alpha)
{
    // A damaged range gives no number; the alpha stays where it was.
    if (std::isfinite(alpha))
        SetAlpha(alpha);
}

TObjectKind TLightObject::GetKind() const
{
    return 58;
}

void TLightObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mDa = XmlGetFloat(element, "da", 0.2f);
    mMinA = XmlGetFloat(element, "mina", 0.0f);
    mMaxA = XmlGetFloat(element, "maxa", 1.0f);
    mMinT = XmlGetFloat(element, "mint", 0.5f);
    mMaxT = XmlGetFloat(element, "maxt", 1.0f);
    StartMovement();
}

void TLightObject::StartMovement()
{
    // The test uses half the range's width, not its midpoint: with mina 0, maxa 1, da 0.2 and
    // alpha 0.8 the target lands in 0..0.2, and with alpha 0.3 it lands in 0.8..1.
    if (mAlpha > (mMaxA - mMinA) * 0.5f)
        mTargetAlpha = mMinA + LightRandom() * mDa;
    else
        mTargetAlpha = mMaxA - mDa + LightRandom() * mDa;
    mDuration = mMinT + LightRandom() * (mMaxT - mMinT);
    // shape is in 3..5; it becomes the ratio of end speed to start speed.
    const float shape = LightRandom() * 2.0f + 3.0f;
    mStartAlpha = mCurrentAlpha = mAlpha;
    mElapsed = 0.0f;
    mMoving = true;
    if (!(mDuration > 0.0f))
    {
        // No time to move in: the target holds at once, and the next
        // movement starts with the next update.
        mSpeed = 0.0f;
        mAcceleration = 0.0f;
        mCurrentAlpha = mTargetAlpha;
        SetLightAlpha(mTargetAlpha);
        mMoving = false;
        return;
    }
    // These values make the curve land on the target exactly at mDuration, because v0*T + a*T*T/2
    // = v0*T*(shape+1)/2. With a change of 0.6, shape 3 and T 1, the speed is 0.3 and the
    // acceleration 0.6, and 0.3 + 0.3 = 0.6.
    mSpeed = (mTargetAlpha - mStartAlpha) * 2.0f / ((shape + 1.0f) * mDuration);
    mAcceleration = (mSpeed * shape - mSpeed) / mDuration;
}

bool TLightObject::Update(float dt)
{
    TObject::Update(dt);
    // Only a movement with no duration leaves mMoving false. The next one starts here, and this
    // update does not move.
    if (!mMoving)
    {
        StartMovement();
        return false;
    }
    mElapsed += dt;
    // At or past mDuration the alpha snaps to the target, so a step that overshoots the end time
    // never shows a value beyond it.
    const bool arrived = !(mElapsed < mDuration);
    mMoving = !arrived;
    mCurrentAlpha = arrived ? mTargetAlpha : mSpeed * mElapsed + mStartAlpha + mAcceleration * mElapsed * mElapsed * 0.5f;
    SetLightAlpha(mCurrentAlpha);
    if (arrived)
        StartMovement();
    return false;
}

TObjectKind TFocuserObject::GetKind() const
{
    return 60;
}

void TFocuserObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // The described alpha becomes the full target, and the object starts unseen.
    mFullAlpha = mAlpha;
    mAlpha = 0.0f;
    mTime = XmlGetFloat(element, "time", 1.0f);
}

void TFocuserObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // The fade starts from its current value with the whole |time|. Activating in the middle of a
    // fade aims at the same target again, because the direction only flips when a fade finishes.
    mFade.Set(mFade.mCurrent, mTowardsFull ? mFullAlpha : 0.0f, std::fabs(mTime), true);
}

bool TFocuserObject::Update(float dt)
{
    if (mFade.mRunning)
    {
        const bool finished = mFade.Update(dt);
        // The object's alpha: its picture keeps its own.
        mAlpha = mFade.mCurrent;
        if (finished)
            mTowardsFull = !mTowardsFull;
    }
    TObject::Update(dt);
    return false;
}

bool TFocuserObject::ContainsPoint(int, int)
{
    // At alpha 0 no press lands. At any alpha above 0, every press does.
    return mAlpha > 0.0f;
}

void TFocuserObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteFloat(mFade.mCurrent);
    buffer.WriteByte(mTowardsFull ? 1 : 0);
    // LoadState reads these three values back in this same order.
    buffer.WriteByte(mFade.mRunning ? 1 : 0);
}

void TFocuserObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mFade.SetValue(buffer.ReadFloat());
    mTowardsFull = buffer.ReadByte() != 0;
    // The running flag is not restored directly. ActivateDefault is called after the value and
    // direction have been read back.
    if (buffer.ReadByte() != 0)
        ActivateDefault();
}
