#pragma once
// A picture caption in the middle of the board: it fades in, stays, is held
// until one second after its creation, then grows a little while it fades
// out. The owner tells captions apart by their kind.
#include "game/BoardListeners.h"
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <string>

class EffectGo : public DrawObject
{
public:
    EffectGo(const std::string& picture, int32_t x, int32_t y, float stayTime, EffectGoListener* listener,
             int32_t kind, float fadeOutTime);
    ~EffectGo() override;

    // The picture at the scale run's value, with the alpha run's value; the
    // parent alpha is not used.
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;

    int32_t mKind = 0;
    IncValue mScaleRun;
    IncValue mAlphaRun;
    StaticImage mPicture;
    float mCenterX = 0.0f;
    float mCenterY = 0.0f;
    // 0 showing, 1 held, 2 leaving.
    int32_t mPhase = 0;
    // Time since creation, counted while showing and held.
    float mTimer = 0.0f;
    float mStayTime = 0.0f;
    float mFadeOutTime = 0.0f;
    EffectGoListener* mListener = nullptr;
    float mGrowthTarget = 1.1f;
    float mGrowthTime = 0.75f;
};
