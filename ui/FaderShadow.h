#pragma once
// The full-screen shadow fader: rises over half the fade time, reports the
// cover, falls over the other half, holds a moment and reports the end. It
// also serves as a dimming layer that stops at a given opacity.
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "ui/Fader.h"

#include <cstdint>

inline constexpr const char* kShadowImage = "textures/gui/sh1";

// Reads the shadow picture into the image, stretched over the whole design
// screen: the shadow is one flat colour, kept as a small picture.
void TakeShadowPicture(StaticImage& image, bool alphaMap);

class TFaderShadow : public TFader
{
public:
    enum : int32_t
    {
        kCovering = 0,
        kUncovering = 1,
        kHolding = 2,
        kIdle = 3,
    };

    // The picture is read at once, or (kPictureOnFirstFade) only when the
    // first fade starts: the screen-change fader made at start-up is not
    // needed for the first screen, and a full-screen picture costs a good
    // part of the start-up time.
    enum TPictureLoad : int32_t
    {
        kPictureNow = 0,
        kPictureOnFirstFade = 1,
    };
    explicit TFaderShadow(TPictureLoad load = kPictureNow);
    void Update(float dt) override;
    void Draw() override;
    void Start() override;
    void Reload() override;
    // From one opacity to another over the whole time.
    void StartFade(float from, float to, float time);
    float GetValue() const { return mFade.mCurrent; }

    StaticImage mImage;
    int32_t mState = kIdle;
    IncValue mFade;
    float mHoldTime = 0.2f;
    float mFadeTime = 1.0f;
    bool mStopWhenCovered = false;
    float mHoldCountdown = 0.2f;

private:
    void TakePicture();
    bool mPictureWanted = false;
};
