#pragma once
// A short additive glow: a ring (or a picture given by the owner) grows from
// about a third of its size to a target scale while it fades out. One pulse
// is a cycle; after its cycles the effect reports itself finished.
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <string>

class EffectChange3One : public DrawObject
{
public:
    // At (x, y); with whiteRing the picture is the white ring and stays fixed.
    EffectChange3One(float x, float y, float duration, float scaleTarget, float startAlpha, bool whiteRing);
    // At (x + dx, y + dy), fully opaque at the start of each pulse.
    EffectChange3One(int32_t x, int32_t y, int32_t dx, int32_t dy, float scaleTarget, float duration);
    ~EffectChange3One() override;

    // Loads the owner's picture, centred at the anchor; every cycle keeps it.
    void SetImage(const std::string& name);
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    // Begins a cycle: a new ring colour unless the picture is fixed, new
    // random sizes, the alpha back at its start.
    void Start() override;

    // -1 endless.
    int32_t mRepeatCount = 1;
    float mPosX = 0.0f;
    float mPosY = 0.0f;
    StaticImage mPicture;
    IncValue mAlphaRun;
    IncValue mScaleRun;
    float mAnchorX = 0.0f;
    float mAnchorY = 0.0f;
    float mStartAlpha = 1.0f;
    float mScaleTarget = 1.0f;
    int32_t mCyclesDone = 0;
    float mDuration = 0.0f;
    bool mAdditive = true;
    bool mFixedPicture = false;

private:
    TTextureRef mRingTextures[3];
};

// The three ring pictures a pulse picks from, and the white ring.
extern const char* const kRingPictures[3];
extern const char* const kWhiteRingPicture;
