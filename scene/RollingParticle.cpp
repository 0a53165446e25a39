/*
 * Moves one additive-blended dot around a fixed centre, turning its angle by dt each update. Its
 * fade runs alongside, and Update reports the dot finished once the fade reaches 0.
 */
#include "scene/RollingParticle.h"

#include <cmath>

namespace {

// A colour channel as the renderer will see it: through one byte.
float ThroughByte(float value)
{
    // Truncates toward zero: 0.5 becomes 127 / 255, about 0.498.
    return static_cast<float>(static_cast<int>(value * 255.0f)) / 255.0f;
}

} // namespace

RollingParticle::RollingParticle(int32_t x, int32_t y, int32_t centreX, int32_t centreY, int32_t radius,
                                 float angle)
    : mCentreX(centreX), mCentreY(centreY), mDotX(x), mDotY(y), mRadius(radius), mRollAngle(angle)
{
    mPicture.SetImage("textures/effect/adot_alpha");
    mFade.Set(1.0f, 0.0f, 2.5f, true);
}

RollingParticle::~RollingParticle() = default;

bool RollingParticle::Update(float dt)
{
    mElapsed += dt;
    mRollAngle += dt;
    // The offset (c + s, c - s) has length radius × √2. At angle 0 it is (radius, radius).
    const float s = std::sin(-mRollAngle) * static_cast<float>(mRadius);
    const float c = std::cos(-mRollAngle) * static_cast<float>(mRadius);
    mDotX = static_cast<int32_t>(c + s) + mCentreX;
    mDotY = static_cast<int32_t>(c - s) + mCentreY;
    mFade.Update(dt);
    // Only an exact 0 ends the particle, so the fade must land on its end value.
    mFinished = mFade.mCurrent == 0.0f;
    return mFinished;
}

void RollingParticle::DrawParticle()
{
    mPicture.SetPosition(static_cast<float>(mDotX), static_cast<float>(mDotY), 1);
    mPicture.SetAngle(mRollAngle);
    mPicture.SetScale(0.3f);
    mPicture.mParams.SetColour(ThroughByte(mRed), ThroughByte(mGreen), ThroughByte(mBlue));
    mPicture.mParams.mColourA = ThroughByte(mFourth);
    mPicture.mAlpha = mFade.mCurrent;
    mPicture.mParams.mBlend = kBlendAdd;
    mPicture.Draw(1.0f);
}
