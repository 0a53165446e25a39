#pragma once
// A dimming layer its owner updates and draws itself: rises to its maximum,
// optionally holds there until Hide, falls back and answers true once.
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <cstdint>

class TShadowListener
{
public:
    virtual ~TShadowListener() = default;
    virtual void OnShadowShown() {}
    virtual void OnShadowHidden() {}
};

class TShadow
{
public:
    enum : int32_t
    {
        kRising = 0,
        kFalling = 1,
        kDone = 2,
    };

    TShadow();
    TShadow(const TShadow&) = delete;
    TShadow& operator=(const TShadow&) = delete;
    virtual ~TShadow() = default;
    // True once, on the tick that finds the shadow back at 0.
    virtual bool Update(float dt);
    virtual void Draw();
    void Show();
    void Hide();

    TShadowListener* mListener = nullptr;
    bool mHold = false;
    StaticImage mImage;
    bool mDone = false;
    int32_t mState = kRising;
    float mAlpha = 0.0f;
    float mMaxAlpha = 1.0f;
    float mTime = 1.0f;
    IncValue mFade;
};
