/*
 * Runs the shutter reveal as a small state machine kept in mState. Activate starts a leftward
 * slide of the object itself. Update moves it each frame; when the slide ends it runs after-event
 * stage 1, activates the "sh_ball" child found in OnShow and reuses the same mover to drop that
 * ball. Finish runs stage 0. The state byte and the mover are saved, so a reveal resumes in
 * whichever step it was saved.
 */
#include "kinds/ShutterObject.h"

#include "app/BaseBuffer.h"
#include "scene/CadrObject.h"
#include "kinds/KindHelpers.h"

#include <cmath>

TShutterObject::~TShutterObject() = default;

TObjectKind TShutterObject::GetKind() const
{
    return 34;
}

bool TShutterObject::IsMoveable() const
{
    return true;
}

void TShutterObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mShutterOffset = XmlGetInt(element, "shutter_offset", 0);
    mBallOffset = XmlGetInt(element, "ball_offset", 0);
}

void TShutterObject::OnShow()
{
    TObject::OnShow();
    mBall = dynamic_cast<TCadrObject*>(FindChildByName("sh_ball"));
}

void TShutterObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    mState = kSliding;
    const float left = std::trunc(GetX());
    const float top = std::trunc(GetY());
    // The slide runs from the truncated corner to the same row shifted left by shutter_offset; at
    // x 300 with an offset of 120 it ends at x 180.
    mSlide.Move(left, top, std::trunc(GetX() - float(mShutterOffset)), top, 0.2f, 0.0f, 0, false);
}

void TShutterObject::Finish()
{
    mState = kDone;
    RunAfterEventLists(0);
}

bool TShutterObject::Update(float dt)
{
    TObject::Update(dt);
    // Closed and done shutters have nothing to animate.
    if (mState != kSliding && mState != kDropping)
        return false;
    const bool ended = mSlide.Update(dt);
    if (mState == kSliding)
    {
        // The mover's point is truncated before the corner is placed, so the shutter stays on
        // whole pixels.
        PlaceCorner(*this, std::trunc(mSlide.mX), std::trunc(mSlide.mY), 0);
        if (!ended)
            return false;
        RunAfterEventLists(1);
        // Without its ball the reveal has nothing left to drop.
        if (!mBall)
        {
            Finish();
            return false;
        }
        mState = kDropping;
        mBall->ActivateDefault();
        const float x = std::trunc(mBall->GetX());
        const float y = std::trunc(mBall->GetY());
        // The drop goes straight down by ball_offset from the ball's own corner, over 0.4 s.
        mSlide.Move(x, y, x, std::trunc(mBall->GetY() + float(mBallOffset)), 0.4f, 0.0f, 0, false);
    }
    else if (!mBall)
        Finish();
    else
    {
        PlaceCorner(*mBall, std::trunc(mSlide.mX), std::trunc(mSlide.mY), 1);
        if (ended)
        {
            mBall->DeactivateDefault();
            Finish();
        }
    }
    return false;
}

void TShutterObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteByte(mState);
    mSlide.Save(buffer);
}

void TShutterObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mState = buffer.ReadByte();
    mSlide.Load(buffer);
}
