#pragma once
// The hint a room gives when nothing in it can be pointed at: an arrow on the
// way out, pulsing gently until its time is up.
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "graphics/ValueSwinger.h"

#include <string>

class TEffectBackHint : public DrawObject
{
public:
    // The image is centred on (x, y); the effect lives |duration| seconds.
    TEffectBackHint(float x, float y, const std::string& image, float duration);

    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    // Always at full alpha, whatever the parent's.
    virtual void DrawImage();

    StaticImage mImage;
    // The arrow's scale: 1.0, 0.95, 0.9, 0.95, 1.0, a second a step, for ever.
    TValueSwinger mPulse;
    // 0 to 1 over the lifetime; the effect ends with it.
    IncValue mLifetime;
};

// Shows a localised tip in the tip panel when the player has tips on. Only an
// adventure profile carries that option and this game has none, so it shows
// nothing and plays no sound.
void ShowTip(const std::string& textKey, float fadeTime);
// Lets a test see every tip asked for; null stops it.
using TShowTipObserver = void (*)(const std::string& textKey, float fadeTime);
void SetShowTipObserver(TShowTipObserver observer);
