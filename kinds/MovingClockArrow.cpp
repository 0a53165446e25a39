/*
 * Drives a clock hand through an endless cycle: StartTurn plays the tick sound, eases the angle
 * from the current division to the next over the tick time and advances the division, then
 * StartRest waits out the tack time before Update starts the next turn. The dial size and the
 * tick/tack split come from the description. The phase, division, turn and rest timer are saved
 * and restored together.
 */
#include "kinds/MovingClockArrow.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "graphics/StaticImage.h"
#include "kinds/KindHelpers.h"

#include <cmath>

namespace {
// Radians per degree; the step angle is worked out in degrees and converted with this.
constexpr float kClockDegree = 0.017453292f;
} // namespace

TMovingClockArrowObject::~TMovingClockArrowObject() = default;

TObjectKind TMovingClockArrowObject::GetKind() const
{
    return 30;
}

bool TMovingClockArrowObject::IsMoveable() const
{
    return true;
}

void TMovingClockArrowObject::TurnTo(float radians)
{
    SetAngle(radians);
    if (mImage)
        mImage->SetAngle(radians);
}

void TMovingClockArrowObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mStartDivision = XmlGetInt(element, "start_count", 0);
    mDivisions = XmlGetInt(element, "div_num", 60);
    mTimePerDivision = XmlGetFloat(element, "time_per_div", 1.0f);
    float tick = XmlGetFloat(element, "time_tick", 0.0f);
    float tack = XmlGetFloat(element, "time_tack", 0.0f);
    mTickSound = XmlGetString(element, "tick_sound", "");
    // The division count divides the dial and wraps the index: a dial needs one.
    if (mDivisions < 1)
    {
        LOG("clock hand \"%s\": div_num %d is not a dial, using 60", mName.c_str(), mDivisions);
        mDivisions = 60;
    }
    // Only a nonzero time is kept, and the other time fills the rest of the division. With both
    // zero the split is a third and two thirds, so time_per_div 1.5 gives tick 0.5 and tack 1.0.
    if (tick == 0.0f)
    {
        if (tack == 0.0f)
        {
            tick = mTimePerDivision / 3.0f;
            tack = mTimePerDivision - mTimePerDivision / 3.0f;
        }
        else
            tick = mTimePerDivision - tack;
    }
    else
        tack = mTimePerDivision - tick;
    mTickTime = tick;
    mTackTime = tack;
    // The quotient is taken in whole degrees before conversion: 60 divisions give 6 degrees, about
    // 0.1047 radians.
    mStepAngle = float(360 / mDivisions) * kClockDegree;
}

void TMovingClockArrowObject::StartTurn()
{
    PlayKindSound(mTickSound);
    // The turn runs from the current division's angle to the next one's; fabs keeps a negative
    // tick time usable as a duration.
    mTurn.Set(float(mDivision) * mStepAngle, float(mDivision + 1) * mStepAngle, std::fabs(mTickTime), true);
    mPhase = kTurning;
    // The division advances as the turn begins, so a save taken mid-turn already holds the
    // destination division.
    mDivision = (mDivision + 1) % mDivisions;
}

void TMovingClockArrowObject::StartRest()
{
    // A rest time of zero or less leaves the timer unstarted, but the phase still becomes resting.
    if (mTackTime > 0.0f)
    {
        mTackTimer.mDuration = mTackTime;
        mTackTimer.mElapsed = 0.0f;
        mTackTimer.Start(mTackTime);
    }
    mPhase = kResting;
}

bool TMovingClockArrowObject::Update(float dt)
{
    // A locked hand neither turns nor counts down its rest, so it stays where it is in the cycle.
    if (mLocked)
        return false;
    if (mPhase == kTurning)
    {
        mTurn.Update(dt);
        TurnTo(mTurn.mCurrent);
        if (mTurn.mFinished)
            StartRest();
    }
    else if (mPhase == kResting)
    {
        if (mTackTimer.Update(dt))
            StartTurn();
    }
    return false;
}

void TMovingClockArrowObject::LoadTextures()
{
    TObject::LoadTextures();
    // Shows the current division's angle first, then Reset starts a turn, so loading textures sets
    // the hand going.
    TurnTo(float(mDivision) * mStepAngle);
    Reset();
}

void TMovingClockArrowObject::Reset()
{
    StartTurn();
}

void TMovingClockArrowObject::Start()
{
    mDivision = mStartDivision;
    // Update acts on neither idle phase, so the hand stays put until Reset or LoadTextures calls
    // StartTurn.
    mPhase = kIdle;
    TurnTo(float(mStartDivision) * mStepAngle);
}

void TMovingClockArrowObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // The write order here must match the reads in LoadState.
    buffer.WriteByte(uint8_t(mPhase));
    buffer.WriteInt32(mDivision);
    mTurn.Save(buffer);
    buffer.WriteFloat(mTackTimer.mDuration);
    buffer.WriteBool(mTackTimer.mActive);
}

void TMovingClockArrowObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mPhase = buffer.ReadByte();
    // Kept on the dial: the next turn counts on from it.
    mDivision = buffer.ReadInt32() % mDivisions;
    if (mDivision < 0)
        mDivision += mDivisions;
    mTurn.Load(buffer);
    mTackTimer.Load(buffer);
}
