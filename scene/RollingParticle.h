#pragma once
// A small glowing dot that circles a centre at one radian per second while
// it fades out over 2.5 seconds. Its owner draws it with DrawParticle.
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <cstdint>

class RollingParticle : public DrawObject
{
public:
    RollingParticle(int32_t x, int32_t y, int32_t centreX, int32_t centreY, int32_t radius, float angle);
    ~RollingParticle() override;

    bool Update(float dt) override;
    virtual void DrawParticle();

    int32_t mCentreX = 0;
    int32_t mCentreY = 0;
    StaticImage mPicture;
    int32_t mDotX = 0;
    int32_t mDotY = 0;
    int32_t mRadius = 0;
    float mElapsed = 0.0f;
    float mRollAngle = 0.0f;
    IncValue mFade;
    float mRed = 1.0f;
    float mGreen = 1.0f;
    float mBlue = 1.0f;
    float mFourth = 1.0f;
};
