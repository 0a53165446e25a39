#pragma once
// One free-flying sprite: drifts by a fixed velocity per update, fades by a
// fixed step per update (its life is also its alpha), optionally runs a row
// of frames, and reports its end when the life is gone.
#include "graphics/ColorARGB.h"
#include "graphics/DrawObject.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <string>

class Particle : public DrawObject
{
public:
    Particle(float x, float y, float velocityY, const std::string& imageName, int32_t stripX = 0, int32_t stripY = 0,
             int32_t frameWidth = 0, int32_t frameHeight = 0);
    ~Particle() override;

    void Draw(float parentAlpha) override;
    // Per update, whatever dt: the steps do not depend on time.
    bool Update(float dt) override;
    bool IsFinished() const override;

    float mOriginX = 0.0f;
    float mOriginY = 0.0f;
    float mVelocityY = 0.0f;
    float mVelocityX = 0.0f;
    float mPosX = 0.0f;
    float mPosY = 0.0f;
    float mSpriteAngle = 0.0f;
    float mFadeStep = 0.1f;
    int32_t mSpriteFrame = 0;
    float mLife = 1.0f;
    int32_t mTicks = 0;
    StaticImage mImage;
    TColorARGB mColour{0xFFFFFFFFu};
    float mSpriteScale = 1.0f;
    bool mAdditive = true;
    int32_t mFrameStep = 2;
    int32_t mSpriteFrameCount = 0;
    int32_t mStripX = 0;
    int32_t mStripY = 0;
    int32_t mStripFrameWidth = 0;
    int32_t mStripFrameHeight = 0;
    bool mSpriteCentred = false;
};
