/*
 * Spins the object and its picture. Activate sets mTurning and starts a 0 to 360 degree IncValue
 * over |rot_time|. Update turns the current degrees into radians for both, and each finished turn
 * starts the next. Only the turning flag is saved, so a loaded star restarts its turn from 0.
 */
#include "kinds/SpinStarObject.h"

#include "app/BaseBuffer.h"
#include "graphics/StaticImage.h"

#include <cmath>

TObjectKind TSpinStarObject::GetKind() const
{
    return 14;
}

void TSpinStarObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mRotTime = XmlGetFloat(element, "rot_time", 3.0f);
    mClockwise = XmlGetBool(element, "clockwise", true);
}

void TSpinStarObject::LoadTextures()
{
    TObject::LoadTextures();
    // Anchoring at the centre after the texture loads makes the angle turn the picture about its
    // middle.
    AnchorAtCenter();
}

void TSpinStarObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    mTurning = true;
    Reset();
}

void TSpinStarObject::Reset()
{
    mTurn.Set(0.0f, 360.0f, std::fabs(mRotTime), true);
}

bool TSpinStarObject::Update(float dt)
{
    TObject::Update(dt);
    if (mTurn.mRunning)
    {
        mTurn.Update(dt);
        // Counterclockwise runs the same count backwards, from 360 down to 0.
        const float degrees = mClockwise ? mTurn.mCurrent : 360.0f - mTurn.mCurrent;
        // Degrees times pi/180.
        const float radians = degrees * 0.017453292f;
        SetAngle(radians);
        if (mImage)
            mImage->SetAngle(radians);
        if (mTurn.mFinished)
            Reset();
    }
    return false;
}

void TSpinStarObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteBool(mTurning);
}

void TSpinStarObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    // A star saved while turning is activated again with a fresh turn.
    if (buffer.ReadBool())
        Activate(0, 0, 0);
}
