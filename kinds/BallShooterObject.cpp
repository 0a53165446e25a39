/*
 * Drives a spring launcher through a small state machine. OnShow finds the bar, ball, spring and
 * handle by name, and the mouse handlers pass presses and drags to the springed handle. Releasing
 * the handle while the ball rests on the spring launches it. Each Update then places the ball by
 * state: on the spring's rest line, flying under a per-update gravity, riding at a fixed offset on
 * the bar, or gliding to the delivery point, after which stage 0 runs and the launcher locks. A
 * ball loaded while riding gets its bar offset rebuilt on the next update.
 */
#include "kinds/BallShooterObject.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "common/ClampToInt.h"
#include "kinds/FlexibleObject.h"
#include "kinds/KindHelpers.h"
#include "kinds/SliderObject.h"

#include <cmath>
#include <cstdlib>

namespace {

// Integer box of an object, held in 64 bits so that sums such as x + w and differences of two
// clamped positions stay exact.
struct TShooterRect
{
    int64_t x = 0;
    int64_t y = 0;
    int64_t w = 0;
    int64_t h = 0;
};

// Positions are clamped to int32 before widening, so a far-off float position still gives a finite
// box.
TShooterRect ShooterRectOf(const TObject& object)
{
    return {ClampToInt32(object.GetX()), ClampToInt32(object.GetY()), object.GetWidth(), object.GetHeight()};
}

} // namespace

TBallShooterObject::~TBallShooterObject() = default;

TObjectKind TBallShooterObject::GetKind() const
{
    return 16;
}

void TBallShooterObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mBallName = XmlGetString(element, "ball", "");
    mBarName = XmlGetString(element, "bar", "");
    mHandleName = XmlGetString(element, "handle", "");
    mSpringName = XmlGetString(element, "spring", "");
    mDeliveryLine = XmlGetInt(element, "del_pos", 0);
    mDeliveryY = XmlGetInt(element, "ach_py", 0);
    mDeliveryX = XmlGetInt(element, "ach_px", 0);
    mShotSound = XmlGetString(element, "shot_sound", "");
    mKickSound = XmlGetString(element, "kick_sound", "");
}

void TBallShooterObject::OnShow()
{
    TObject::OnShow();
    mBar = FindChildByName(mBarName);
    mBall = FindChildByName(mBallName);
    // A child of another kind counts as missing, just as an absent one does.
    mSpring = dynamic_cast<TUDFlexibleObject*>(FindChildByName(mSpringName));
    mHandle = dynamic_cast<TSpringedObject*>(FindChildByName(mHandleName));
    // The missing-parts message is logged once per object, not on every show.
    if (!HasParts() && !mMissingReported)
    {
        mMissingReported = true;
        LOG("ball launcher \"%s\" lacks its bar, ball, up-down spring or springed handle; it stays still",
            mName.c_str());
    }
}

int32_t TBallShooterObject::RestLine() const
{
    // Example: a spring top at y 400 and a ball 50 high give a rest line of 400 - 40 = 360.
    return ClampToInt32(double(mSpring->mCurrent.y) - 0.8 * double(mBall->GetHeight()));
}

bool TBallShooterObject::OnMouseDown(const TObjectEvent& event)
{
    TObject::OnMouseDown(event);
    // A locked launcher stops forwarding to the handle, but the base handler still sees the press.
    if (!mLocked && mHandle)
        mHandle->OnMouseDown(event);
    return false;
}

bool TBallShooterObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    TObject::OnMouseMove(event, hoverTaken);
    // Pointer moves reach the handle as drags too.
    if (!mLocked && mHandle)
        mHandle->OnMouseDrag(event);
    return false;
}

bool TBallShooterObject::OnMouseDrag(const TObjectEvent& event)
{
    if (mLocked || !mHandle)
        return false;
    return mHandle->OnMouseDrag(event);
}

bool TBallShooterObject::OnMouseUp(const TObjectEvent& event)
{
    TObject::OnMouseUp(event);
    if (!HasParts())
        return false;
    mHandle->OnMouseUp(event);
    // Only a ball resting on the spring launches; in any other state a release only reaches the
    // handle.
    if (mState == kOnSpring)
    {
        mGravity = 1.06f;
        // Speed scales with the pull. A handle value of 0.5 gives 16.5 pixels per update upward,
        // which the 1.06 gravity brings to zero after about 16 updates.
        mSpeed = mHandle->mValue * 33.0f;
        mBall->ActivateDefault();
        mState = kFlying;
        PlayKindSound(mShotSound);
    }
    return false;
}

// When the ball's effector channel ends, the ball goes back on the spring whatever state it was
// in.
void TBallShooterObject::OnEffectorChannelEnd(int)
{
    if (!mBall)
        return;
    mBall->DeactivateDefault();
    mBall->mEffector = nullptr;
    mState = kOnSpring;
}

bool TBallShooterObject::Update(float dt)
{
    TObject::Update(dt);
    if (mLocked || !HasParts())
        return false;
    // The spring shortens as the handle is pulled, never below 0.2: a value of 0.9 gives 0.2, not
    // 0.1.
    mSpring->SetStretch(std::fmax(1.0f - mHandle->mValue, 0.2f));
    switch (mState)
    {
    case kOnSpring:
        // The ball keeps its x but is held on the rest line, so it follows the spring as it
        // stretches.
        PlaceCorner(*mBall, std::trunc(mBall->GetX()), float(RestLine()), 1);
        break;
    case kRiding:
        if (mRideOffsetLost)
            RestoreRideOffset();
        PlaceCorner(*mBall, std::trunc(mBar->GetX() + float(mRideX)), std::trunc(mBar->GetY() + float(mRideY)), 1);
        // Delivery starts once the bar's x falls below "del_pos".
        if (ClampToInt32(mBar->GetX()) < mDeliveryLine)
        {
            mState = kDelivering;
            mGlide.Move(mBall->GetX(), mBall->GetY(), float(mDeliveryX), float(mDeliveryY), 0.3f, 0.0f, 0, false);
        }
        break;
    case kDelivering: {
        const bool ended = mGlide.Update(dt);
        PlaceCorner(*mBall, mGlide.mX, mGlide.mY, 1);
        if (ended)
        {
            // Stage 0 runs once; locking then makes every later Update return early.
            RunAfterEventLists(0);
            Lock();
        }
        break;
    }
    case kFlying:
        Fly();
        break;
    default:
        break;
    }
    return false;
}

void TBallShooterObject::Fly()
{
    // The ball rises by the whole part of the speed, then gravity lowers the speed. Flight is
    // counted in updates, not in dt.
    PlaceCorner(*mBall, std::trunc(mBall->GetX()), std::trunc(mBall->GetY() - std::trunc(mSpeed)), 1);
    mSpeed -= mGravity;
    const TShooterRect ball = ShooterRectOf(*mBall);
    const TShooterRect bar = ShooterRectOf(*mBar);
    // True when neither ball edge lies within 14 of the opposite bar end, so a ball grazing either
    // end of the bar neither bounces nor lands.
    const bool nearEnds = std::llabs(ball.x - bar.x - bar.w) > 14 && std::llabs(ball.w + ball.x - bar.x) > 14;
    // Only a ball under or over the bar meets it; one beside it flies past.
    const bool overlap = ball.x < bar.x + bar.w && ball.x + ball.w > bar.x;
    // A rising ball whose top is within 10 of the bar's bottom turns downward at the same speed
    // and is set at the bar's middle height.
    if (std::llabs(ball.y - bar.y - bar.h) <= 10 && nearEnds && overlap && mSpeed > 0.0f)
    {
        PlayKindSound(mKickSound);
        mSpeed = -std::fabs(mSpeed);
        PlaceCorner(*mBall, float(ball.x), std::trunc(float(bar.h) * 0.5f + float(bar.y)), 1);
    }
    else if (std::llabs(ball.h + ball.y - bar.y) <= 10 && nearEnds && overlap && mSpeed < 0.0f)
    {
        mState = kRiding;
        PlaceCorner(*mBall, float(ball.x), std::trunc(float(bar.y) - float(ball.h) * 0.9f), 1);
        mBall->DeactivateDefault();
        mRideX = ClampToInt32(double(ClampToInt32(mBall->GetX())) - double(bar.x));
        mRideY = ClampToInt32(double(ClampToInt32(mBall->GetY())) - double(bar.y));
        mRideOffsetLost = false;
    }
    else if (mSpeed < 0.0f && ball.y > RestLine())
    {
        PlaceCorner(*mBall, float(ball.x), float(RestLine()), 1);
        mBall->DeactivateDefault();
        mState = kOnSpring;
    }
}

void TBallShooterObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // Written in 16 bits and read back unsigned, matching the uint16_t state.
    buffer.WriteInt16(mState);
    buffer.WriteFloat(mSpeed);
    buffer.WriteFloat(mGravity);
    mGlide.Save(buffer);
}

void TBallShooterObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mState = buffer.ReadUInt16();
    mSpeed = buffer.ReadFloat();
    mGravity = buffer.ReadFloat();
    mGlide.Load(buffer);
    // The record holds no ride offset, so a riding state marks it for rebuilding in Update.
    mRideOffsetLost = mState == kRiding;
}

void TBallShooterObject::RestoreRideOffset()
{
    // The saved record keeps no ride offset (its layout stays as it is), so a
    // ball loaded riding is set on the bar's top as a landing sets it: where
    // it stands when that is over the bar, else in the bar's middle.
    const TShooterRect ball = ShooterRectOf(*mBall);
    const TShooterRect bar = ShooterRectOf(*mBar);
    const bool over = ball.x < bar.x + bar.w && ball.x + ball.w > bar.x;
    // Example: a 100-wide bar at x 200 and a 30-wide ball at x 500, not over it, give mRideX =
    // (100 - 30) / 2 = 35.
    mRideX = ClampToInt32(double(over ? ball.x - bar.x : (bar.w - ball.w) / 2));
    mRideY = ClampToInt32(double(std::trunc(float(bar.y) - float(ball.h) * 0.9f)) - double(bar.y));
    mRideOffsetLost = false;
}
