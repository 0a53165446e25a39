#pragma once
// An image with a timed alpha fade: a start delay, a listener, and a
// back-and-forth mode.
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

class AlphaStaticImageListener
{
public:
    virtual ~AlphaStaticImageListener() = default;
    // The start delay ran out.
    virtual void OnAlphaDelayEnd() {}
    // A back-and-forth fade reached an end; true stops it there.
    virtual bool OnAlphaFadeLoop(float alpha)
    {
        (void)alpha;
        return false;
    }
};

class AlphaStaticImage : public StaticImage
{
public:
    AlphaStaticImage();
    ~AlphaStaticImage() override;

    bool Update(float dt) override;
    // The fade's finished flag.
    bool IsFinished() const override;

    // Mode 0; the fade jumps to a (finished, not running); mAlpha = a.
    void SetAlpha(float a);
    void SetAlphaValue(float a);
    // From, to, duration in seconds (its absolute value); mAlpha = from.
    void Fade(float from, float to, float duration);

    AlphaStaticImageListener* mListener = nullptr;
    float mDelay = 0.0f;
    IncValue mFade;
    // 0 fade once, 1 back and forth.
    int32_t mLoopMode = 0;
};
