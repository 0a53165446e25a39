/*
 * Moves a target along the mover's current path each frame, copying its position and angle to it.
 * With hide set, the target is shown only while the path runs. Start begins the mover and arms a
 * pending show. Update shows the target on the first frame where both a target and a running mover
 * exist, then moves it. When the path ends, Update restarts it for a loop count of -1 and
 * otherwise hides the target.
 */
#include "scene/TrajectoryEffector.h"

#include "graphics/DrawObject.h"

#include <memory>

TTrajectoryEffector::~TTrajectoryEffector() = default;

void TTrajectoryEffector::LoadDescription(const TXmlElement* element)
{
    mHide = XmlGetBool(element, "hide", true);
    mMover.LoadDescription(element);
    TEffector::LoadDescription(element);
}

void TTrajectoryEffector::Start()
{
    mMover.Start();
    mShowPending = true;
    // With a target already bound, the show happens at once and the pending flag is cleared.
    if (mHide && mTarget)
    {
        mTarget->SetVisible(true);
        mShowPending = false;
    }
}

void TTrajectoryEffector::Update(float dt)
{
    TEffector::Update(dt);
    if (!mTarget || !mMover.IsRunning())
        return;
    if (mShowPending)
    {
        mShowPending = false;
        if (mHide)
            mTarget->SetVisible(true);
    }
    mMover.Update(dt);
    mTarget->SetPosition(mMover.GetX(), mMover.GetY(), 1);
    mTarget->SetAngle(mMover.GetAngle());
    if (mMover.IsRunning())
        return;
    // A loop count of -1 restarts the path on the same frame it ended, so the target is never
    // hidden between runs.
    if (mLoopCount == -1)
        mMover.Start();
    else if (mHide)
        mTarget->SetVisible(false);
}

void TTrajectoryEffector::Finish()
{
    mMover.Stop();
}

void TTrajectoryEffector::ClearKeys() {}

TEffector* TTrajectoryEffector::Clone() const
{
    auto* copy = new TTrajectoryEffector();
    CopyBaseTo(*copy);
    TTrajectoryMover& mover = copy->mMover;
    mover.mFileName = mMover.mFileName;
    mover.mTimes = mMover.mTimes;
    mover.mPathIndex = mMover.mPathIndex;
    mover.mCalcAngle = mMover.mCalcAngle;
    // The paths themselves: an "ellipse" loop has no file to read again.
    for (size_t i = 0; i < mMover.mPaths.Count(); ++i)
        mover.mPaths.mTrajectories.push_back(std::make_unique<TTrajectory>(*mMover.mPaths.At(i)));
    // The copy's mover starts its own run at the current path index; it does not carry the
    // original's progress along the path.
    if (mMover.IsRunning())
        mover.Start();
    copy->mHide = mHide;
    copy->mShowPending = mShowPending;
    return copy;
}

bool TTrajectoryEffector::HidesTarget() const
{
    return mHide;
}
