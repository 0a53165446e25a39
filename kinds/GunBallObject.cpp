/*
 * The ball's progress lives in mState. Activate starts it from kReady, and Update moves it each
 * frame through the flight out, a short pause, the flight back, riding the barrier and delivery.
 * The barrier is found by name in the root game space and kept as a raw pointer. The ball locks
 * the barrier while it flies to the delivery point and unlocks it on arrival.
 */
#include "kinds/GunBallObject.h"

#include "common/ClampToInt.h"
#include "rooms/GameSpace.h"

#include <cstdlib>


namespace {

constexpr float kGunBallFlightTime = 1.2f;
constexpr float kGunBallPauseTime = 0.07f;
constexpr float kGunBallDeliveryTime = 0.5f;
constexpr int64_t kGunBallContactSlack = 7;

} // namespace

void TGunBallObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mEndY = XmlGetInt(element, "endY", 0);
    mEndX = XmlGetInt(element, "endX", 0);
    mDeliveredY = XmlGetInt(element, "deliveredY", 0);
    mDeliveredX = XmlGetInt(element, "deliveredX", 0);
    mBarrierName = XmlGetString(element, "barrier", "");
    mBarrier = nullptr;
    LookUpBarrier();
    mOffBoardX = XmlGetInt(element, "offBoardX", 0);
    mBallStartX = ClampToInt32(mStartX);
    mBallStartY = ClampToInt32(mStartY);
    mState = kReady;
}

TObject* TGunBallObject::LookUpBarrier()
{
    // The barrier may be read after the ball: it is looked for again at each
    // update until its space has it.
    if (!mBarrier && !mBarrierName.empty())
        if (auto* space = dynamic_cast<TGameSpace*>(GetRootSpace()))
            mBarrier = space->FindObject(mBarrierName);
    return mBarrier;
}

void TGunBallObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // While the ball is under way, a further activation does only the base step.
    if (mState != kReady)
        return;
    mState = kFlyingOut;
    mFlight.Move(float(mBallStartX), float(mBallStartY), float(mEndX), float(mEndY), kGunBallFlightTime, 0.0f, 0,
                 false);
}

bool TGunBallObject::OverlapsBarrier() const
{
    if (!mBarrier)
        return false;
    const float bx = GetX();
    const float by = GetY();
    const float bw = float(GetWidth());
    const float bh = float(GetHeight());
    const float rx = mBarrier->GetX();
    const float ry = mBarrier->GetY();
    const float rw = float(mBarrier->GetWidth());
    const float rh = float(mBarrier->GetHeight());
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return bx < rx + rw && rx < bx + bw && by < ry + rh && ry < by + bh;
}

void TGunBallObject::FlyFromHereTo(int32_t x, int32_t y, float seconds)
{
    mFlight.Move(float(ClampToInt32(mStartX)), float(ClampToInt32(mStartY)), float(x), float(y), seconds, 0.0f, 0, false);
}

void TGunBallObject::PlaceAtFlight()
{
    SetPosition(float(ClampToInt32(mFlight.mX)), float(ClampToInt32(mFlight.mY)), 1);
}

bool TGunBallObject::Update(float dt)
{
    TObject::Update(dt);
    LookUpBarrier();
    switch (mState)
    {
    case kFlyingOut:
    case kFlyingBack: {
        mFlight.Update(dt);
        PlaceAtFlight();
        const int64_t ballY = ClampToInt32(GetY());
        const int64_t ballH = GetHeight();
        if (mState == kFlyingOut)
        {
            if (mFlight.mFinished)
            {
                mState = kPausing;
                // Both checks run in the same step. If the flight ends while the ball touches the
                // barrier's underside, the bounce below replaces the pause.
                mPause.Start(kGunBallPauseTime);
            }
            // The ball's top at the barrier's bottom edge: it bounces back.
            if (OverlapsBarrier() &&
                std::llabs(ballY - ClampToInt32(mBarrier->GetY()) - mBarrier->GetHeight()) <= kGunBallContactSlack)
            {
                // Example: a barrier at y 300 and 20 high has its bottom at 320. A ball top at 315
                // gives |315 − 300 − 20| = 5 ≤ 7, so the ball bounces home.
                mState = kFlyingBack;
                FlyFromHereTo(mBallStartX, mBallStartY, kGunBallFlightTime);
            }
        }
        else if (OverlapsBarrier() &&
                 std::llabs(ballH + ballY - ClampToInt32(mBarrier->GetY())) <= kGunBallContactSlack)
        {
            // The ball's bottom at the barrier's top: it lands and rides.
            mState = kRiding;
            // Example: against a barrier at (400, 300), a ball 30 high at x 420 is set to y 270.
            // Offsets (20, −30) then keep it in place as the barrier moves.
            SetPosition(float(ClampToInt32(GetX())), float(int64_t(ClampToInt32(mBarrier->GetY())) - ballH), 1);
            mRideOffsetX = int32_t(int64_t(ClampToInt32(GetX())) - ClampToInt32(mBarrier->GetX()));
            mRideOffsetY = int32_t(int64_t(ClampToInt32(GetY())) - ClampToInt32(mBarrier->GetY()));
        }
        else if (mFlight.mFinished)
        {
            // A flight back that misses the barrier ends in kReady, so the ball can be fired
            // again.
            mState = kReady;
        }
        break;
    }
    case kPausing: {
        // A pause timer that is not running counts as over at once.
        bool over = !mPause.mActive;
        if (!over)
            over = mPause.Update(dt);
        if (over)
        {
            mState = kFlyingBack;
            FlyFromHereTo(mBallStartX, mBallStartY, kGunBallFlightTime);
        }
        break;
    }
    case kRiding:
        if (!mBarrier)
            break;
        // Delivery needs the barrier's whole-number x to equal offBoardX exactly; a barrier that
        // passes over that value leaves the ball riding.
        if (ClampToInt32(mBarrier->GetX()) == mOffBoardX)
        {
            mState = kDelivering;
            FlyFromHereTo(mDeliveredX, mDeliveredY, kGunBallDeliveryTime);
            mBarrier->Lock();
        }
        else
        {
            SetPosition(float(int64_t(mRideOffsetX) + ClampToInt32(mBarrier->GetX())),
                        float(int64_t(mRideOffsetY) + ClampToInt32(mBarrier->GetY())), 1);
        }
        break;
    case kDelivering:
        mFlight.Update(dt);
        PlaceAtFlight();
        if (mFlight.mFinished)
        {
            mState = kDelivered;
            if (mBarrier)
                mBarrier->Unlock();
            SetVisible(false);
            // This runs once, because kDelivered has no case in Update and nothing in Update
            // leaves it.
            RunAfterEventLists(0);
        }
        break;
    default:
        break;
    }
    return false;
}
