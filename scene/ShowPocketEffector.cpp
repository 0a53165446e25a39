#include "scene/ShowPocketEffector.h"

#include "graphics/DrawObject.h"

TShowPocketEffector::~TShowPocketEffector() = default;

void TShowPocketEffector::LoadDescription(const TXmlElement* element)
{
    TEffector::LoadDescription(element);
}

void TShowPocketEffector::Start()
{
    // Each start is one move of its own: keys of an earlier start would run on after it.
    mPath.mKeys.clear();
    mPath.Move(mStartPointX, mStartPointY, mEndPointX, mEndPointY, mDuration, 0.0f, 0, true);
    mScaleXRun.Set(mScaleFromX, mScaleToX, mDuration, true);
    mScaleYRun.Set(mScaleFromY, mScaleToY, mDuration, true);
    mDone = false;
}

void TShowPocketEffector::Update(float dt)
{
    if (!mTarget)
        return;
    mPath.Update(dt);
    mScaleXRun.Update(dt);
    mScaleYRun.Update(dt);
    mTarget->SetScaleXY(mScaleXRun.mCurrent, mScaleYRun.mCurrent);
    // The panel grows about the path's point P: with k = 1 that point stays
    // where it is on the screen while the panel scales.
    const float kx = mMode == 0 ? mScaleToX : mScaleFromX;
    const float ky = mMode == 0 ? mScaleToY : mScaleFromY;
    const float x = (kx - mTarget->GetScaleX()) * mPath.mX;
    const float y = (ky - mTarget->GetScaleY()) * mPath.mY;
    mTarget->SetPosition(x, y, 1);
    mDone = mScaleYRun.mFinished;
    if (mDone && mDoneListener)
        mDoneListener->OnShowPocketEffectorListenerDone(this);
}

void TShowPocketEffector::Finish()
{
    mPath.Move(mEndPointX, mEndPointY, mEndPointX, mEndPointY, 0.0f, 0.0f, 0, true);
    mScaleXRun.SetValue(mScaleToX);
    mScaleYRun.SetValue(mScaleToY);
    mDone = true;
}

void TShowPocketEffector::ClearKeys() {}

TEffector* TShowPocketEffector::Clone() const
{
    auto* copy = new TShowPocketEffector();
    CopyBaseTo(*copy);
    copy->mMode = mMode;
    copy->mPath = mPath;
    copy->mScaleXRun = mScaleXRun;
    copy->mScaleYRun = mScaleYRun;
    copy->mStartPointX = mStartPointX;
    copy->mStartPointY = mStartPointY;
    copy->mEndPointX = mEndPointX;
    copy->mEndPointY = mEndPointY;
    copy->mScaleFromX = mScaleFromX;
    copy->mScaleFromY = mScaleFromY;
    copy->mScaleToX = mScaleToX;
    copy->mScaleToY = mScaleToY;
    copy->mDuration = mDuration;
    copy->mDone = mDone;
    copy->mDoneListener = mDoneListener;
    return copy;
}
