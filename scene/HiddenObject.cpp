/*
 * Animates a scene object's alpha in one of four ways read from its description: a one-way fade, a
 * flip-flop between the min and max alpha, a single flash out and back, or a repeating flash.
 * StartAnimation picks the target and sets up either the fade value or the flash swinger. Update
 * advances whichever one is running and copies its value into mAlpha. When a run ends, Update
 * either restarts the repeating types (at once or after the pause timer) or deactivates the object
 * and runs its after-event lists.
 */
#include "scene/HiddenObject.h"

#include "app/BaseBuffer.h"
#include "scene/ObjectSpace.h"

#include <cmath>

THiddenObject::~THiddenObject() = default;

TObjectKind THiddenObject::GetKind() const
{
    return 1;
}

// Parks both animators at the given alpha with no run active, so Update advances neither until
// StartAnimation sets one up.
void THiddenObject::RestAt(float alpha)
{
    mFade.Set(alpha, alpha, 0.0f, false);
    mFade.mFinished = true;
    mFade.mRunning = false;
    // At rest, not run: its finished flag stays clear until a flash ends.
    mFlash.Init(alpha, alpha, alpha, 0.0f);
    mFlash.mRunning = false;
}

void THiddenObject::PlayStepSounds()
{
    TObjectSpace* root = GetRootSpace();
    if (!root)
        return;
    for (const std::string& name : mStepSounds)
        root->PlaySpaceSound(name);
}

void THiddenObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    // "speed" wins over "time" when both are given; only the absolute value is used as the run
    // length, so a negative one still animates.
    mDuration = XmlGetFloat(e, "speed", XmlGetFloat(e, "time", 1.0f));
    mMaxAlpha = XmlGetFloat(e, "maxalpha", 1.0f);
    mMinAlpha = XmlGetFloat(e, "minalpha", 1.0f);
    const std::string type = XmlGetString(e, "animtype", "");
    // A missing or unknown animtype falls back to a one-way fade.
    mAnimType = type == "flipflop" ? kFlipFlop : type == "flash" ? kFlash : type == "flashrepeat" ? kFlashRepeat : kFade;
    RestAt(mAlpha);
    mPause = XmlGetFloat(e, "pause", 0.0f);
    // A fresh timer drops any pause left over from an earlier description.
    mPauseTimer = IncValue();
    // Cleared first so that a second load starts from an empty list.
    mStepSounds.clear();
    XmlGetStringList(e, "soundasteps", ',', mStepSounds);
}

void THiddenObject::StartAnimation(bool resume)
{
    // A zero duration leaves the object static: no animator is set up and mAlpha is left
    // unchanged.
    if (mDuration == 0.0f)
        return;
    const float length = std::fabs(mDuration);
    if (mAnimType == kFlipFlop)
    {
        if (!resume)
            mTargetAlpha = mAlpha > mMinAlpha ? mMinAlpha : mMaxAlpha;
        mFade.Set(mAlpha, mTargetAlpha, length, true);
        PlayStepSounds();
    }
    else if (mAnimType == kFlash || mAnimType == kFlashRepeat)
    {
        if (!resume)
            mTargetAlpha = mMaxAlpha - mAlpha;
        mFlash.Init(mAlpha, mTargetAlpha, mAlpha, length);
        PlayStepSounds();
    }
    else
    {
        if (!resume)
            mTargetAlpha = mMaxAlpha - mAlpha;
        mFade.Set(mAlpha, mTargetAlpha, length, true);
    }
    // Brings mAlpha in step with the animator just set up, before the first Update.
    mAlpha = (mAnimType == kFlash || mAnimType == kFlashRepeat) ? mFlash.mValue.mCurrent : mFade.mCurrent;
}

bool THiddenObject::Update(float dt)
{
    TObject::Update(dt);
    if (mFade.mRunning && mFade.Update(dt))
    {
        mAlpha = mFade.mCurrent;
        if (mAnimType == kFlipFlop)
        {
            // A nonzero pause delays the next flip-flop run; the pause-timer branch below starts
            // it when the timer ends.
            if (mPause != 0.0f)
                mPauseTimer.StartUnit(mPause);
            else
                StartAnimation(false);
        }
        else
        {
            // The one-shot types end here and hand over to the after-event lists.
            mActive = false;
            RunAfterEventLists(0);
        }
    }
    if (mFlash.mRunning && mFlash.Update(dt))
    {
        mAlpha = mFlash.mValue.mCurrent;
        if (mAnimType == kFlashRepeat)
        {
            if (mPause != 0.0f)
                mPauseTimer.StartUnit(mPause);
            else
                StartAnimation(false);
        }
        else
        {
            mActive = false;
            RunAfterEventLists(0);
        }
    }
    if (mPauseTimer.mRunning && mPauseTimer.Update(dt))
        if (mAnimType == kFlipFlop || mAnimType == kFlashRepeat)
            StartAnimation(false);
    // Overwrites mAlpha on every frame from the animator that matches the type, even when neither
    // is running.
    mAlpha = (mAnimType == kFlash || mAnimType == kFlashRepeat) ? mFlash.mValue.mCurrent : mFade.mCurrent;
    return false;
}

void THiddenObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // A fade runs only once per object; the other types start a new run on each activation.
    if (mAnimType == kFade && mStarted)
        return;
    StartAnimation(false);
    mStarted = true;
    mClickDelayLeft = mClickDelay;
    mActive = true;
}

void THiddenObject::OnClicked(int, int, int)
{
    if (!mClickable || (mAnimType == kFade && mStarted))
        return;
    StartAnimation(false);
    mStarted = true;
    if (!mSounds[kSoundClick].empty())
        if (TObjectSpace* root = GetRootSpace())
            root->PlaySpaceSound(mSounds[kSoundClick]);
}

void THiddenObject::ResetKindState()
{
    mAnimType = kFlipFlop;
    mDuration = 0.0f;
    mFade.Set(0.0f, 0.0f, 0.0f, false);
    mFade.mFinished = true;
    mFade.mRunning = false;
    mStarted = false;
    mTargetAlpha = 0.0f;
    mMaxAlpha = 1.0f;
    mMinAlpha = 0.0f;
    mPause = 0.0f;
}

void THiddenObject::SaveState(TBaseBuffer& buffer)
{
    // Fields follow the base state in a fixed order that LoadState reads back in the same order.
    TObject::SaveState(buffer);
    buffer.WriteBool(mActive);
    // Only the low byte of the type is written, which is enough for all four types.
    buffer.WriteByte(uint8_t(mAnimType & 0xFF));
    buffer.WriteFloat(mTargetAlpha);
    mFlash.Save(buffer);
    mFade.Save(buffer);
}

void THiddenObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mActive = buffer.ReadBool();
    mAnimType = int32_t(buffer.ReadByte());
    mTargetAlpha = buffer.ReadFloat();
    mFlash.Load(buffer);
    mFade.Load(buffer);
    // Only an active run is started again, with resume set so that the saved target is kept rather
    // than recomputed from the current alpha.
    if (mActive)
        StartAnimation(true);
}
