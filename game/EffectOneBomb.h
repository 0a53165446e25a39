#pragma once
// One picture at a point that grows from a start to a target scale while it
// fades out; after its cycles it reports itself finished.
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <string>

class EffectOneBomb;

class EffectOneBombListener
{
public:
    virtual ~EffectOneBombListener() = default;
    virtual void OnEffectOneBombFinished(EffectOneBomb* effect) { (void)effect; }
};

class EffectOneBomb : public DrawObject
{
public:
    EffectOneBomb(float x, float y, float duration, float startScale, float targetScale,
                  EffectOneBombListener* listener, const std::string& picture);
    ~EffectOneBomb() override;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    // Begins a cycle: back to the anchor, full alpha and the start scale.
    void Start() override;

    float mPosX = 0.0f;
    float mPosY = 0.0f;
    StaticImage mPicture;
    IncValue mAlphaRun;
    IncValue mScaleRun;
    float mAnchorX = 0.0f;
    float mAnchorY = 0.0f;
    float mStartScale = 1.0f;
    float mTargetScale = 1.0f;
    int32_t mCyclesDone = 0;
    float mDuration = 0.0f;
    // -1 endless.
    int32_t mRepeatCount = 1;
    EffectOneBombListener* mListener = nullptr;
};
