#pragma once
// The small drawables that point the player at scene objects: the rings of
// rolling sparks of a room's hint, the glint an object shows now and then,
// and the cloud of rising sparks over an object (with its single spark).
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "graphics/ObjectsManager.h"
#include "graphics/StaticImage.h"
#include "graphics/ValueSwinger.h"

#include <cstdint>
#include <string>

class TObject;

class EffectHint : public DrawObject
{
public:
    EffectHint(int32_t x, int32_t y, TObject* target);
    ~EffectHint() override;
    // Adds a ring while rings are left, advances the sparks; finished when none remain.
    bool Update(float dt) override;
    void Draw(float parentAlpha) override;

    TObject* mTarget = nullptr;
    int32_t mCentreX = 0;
    int32_t mCentreY = 0;
    int32_t mRingsLeft = 20;
    int32_t mRingRadius = 50;
    ObjectsManager mSparks;
};

class EffectBlink : public DrawObject
{
public:
    EffectBlink(float x, float y, float duration, const std::string& imageName, float longestDelay);
    ~EffectBlink() override;
    bool Update(float dt) override;
    bool IsFinished() const override;
    void Draw(float parentAlpha) override;

    StaticImage mImage;
    IncValue mTurn;
    TValueSwinger mScalePulse;
    TValueSwinger mAlphaPulse;
    float mDelayLeft = 0.0f;
    float mDuration = 0.0f;

private:
    void Begin();
};

class TEffectRoomXoItemHint : public DrawObject
{
public:
    TEffectRoomXoItemHint(int32_t x, int32_t y);
    ~TEffectRoomXoItemHint() override;
    bool Update(float dt) override;
    void Draw(float parentAlpha) override;

    StaticImage mImage;
    TValueSwinger mScalePulse;
    TValueSwinger mAlphaPulse;
    TLineMover mRise;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    bool mLaunched = false;
    float mStartDelay = 0.0f;
    float mElapsed = 0.0f;
};

class TEffectRoomXoHint : public DrawObject
{
public:
    TEffectRoomXoHint(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~TEffectRoomXoHint() override;
    // Runs until its object drops it: always false.
    bool Update(float dt) override;
    void Draw(float parentAlpha) override;

    ObjectsManager mSparks;
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mRight = 0;
    int32_t mBottom = 0;
    int32_t mSparkLimit = 0;
};

// The makers an object uses for its XO hint and its glint (2 s, within 5 s).
DrawObject* MakeXoHintEffect(int left, int top, int right, int bottom, TObject* object);
DrawObject* MakeGlintEffect(float x, float y, TObject* object);
