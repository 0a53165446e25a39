/*
 * Animates one sprite by fixed steps per Update call rather than per second: position moves by the
 * velocity, life shrinks by mFadeStep, and the strip frame advances every mFrameStep calls. Draw
 * then copies that state into the StaticImage's parameters, with the life used as the image's
 * alpha. Once the life reaches zero, Update reports the particle finished and Draw does nothing.
 */
#include "graphics/Particle.h"

#include <algorithm>

Particle::Particle(float x, float y, float velocityY, const std::string& imageName, int32_t stripX, int32_t stripY,
                   int32_t frameWidth, int32_t frameHeight)
    : mOriginX(x), mOriginY(y), mVelocityY(velocityY), mPosX(x), mPosY(y), mStripX(stripX), mStripY(stripY),
      mStripFrameWidth(frameWidth), mStripFrameHeight(frameHeight)
{
    mImage.SetImage(imageName);
}

Particle::~Particle() = default;

bool Particle::Update(float)
{
    if (mLife <= 0.0f)
        return true;
    ++mTicks;
    mPosX += mVelocityX;
    mPosY += mVelocityY;
    // With the defaults the life drops by 0.1 each call, ending after about ten updates; the clamp
    // keeps it within 0..1.
    mLife = std::clamp(mLife - mFadeStep, 0.0f, 1.0f);
    // With mFrameStep 2 and four frames, ticks 2, 4, 6 and 8 show frames 1, 2, 3 and 0.
    if (mSpriteFrameCount > 0 && mFrameStep > 0 && mTicks % mFrameStep == 0)
        mSpriteFrame = (mSpriteFrame + 1) % mSpriteFrameCount;
    return mLife <= 0.0f;
}

bool Particle::IsFinished() const
{
    return mLife <= 0.0f;
}

void Particle::Draw(float parentAlpha)
{
    if (mLife <= 0.0f)
        return;
    DrawParams& p = mImage.mParams;
    if (mStripFrameWidth != 0)
        p.SetSourceRect(float(mStripFrameWidth * mSpriteFrame + mStripX), float(mStripY), float(mStripFrameWidth),
                        float(mStripFrameHeight));
    p.mBlend = mAdditive ? kBlendAdd : kBlendAlpha;
    if (mSpriteScale != 1.0f)
        mImage.SetScale(mSpriteScale);
    // Colour channels are bytes scaled to 0..1.
    p.SetColour(float(mColour.R()) / 255.0f, float(mColour.G()) / 255.0f, float(mColour.B()) / 255.0f);
    p.mColourA = float(mColour.A()) / 255.0f;
    mImage.SetPosition(mPosX, mPosY, mSpriteCentred ? 1 : 0);
    mImage.SetAngle(-mSpriteAngle);
    mImage.mAlpha = mLife;
    mImage.Draw(parentAlpha);
}
