#pragma once
// Kinds that animate their own alpha: a swing in and out once per
// activation, an endless random flicker, and a focuser that fades to full
// or to nothing at alternate activations and catches every press while seen.
#include "graphics/IncValue.h"
#include "graphics/ValueSwinger.h"
#include "scene/Object.h"

class TBlendingObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;
    void OnHide() override;
    void Activate(int stage, int x, int y) override;

    bool mOnShow = false;
    float mTime = 2.0f;
    TValueSwinger mSwinger;
};

class TLightObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    // Aims at a new alpha, from the object's alpha now.
    void StartMovement();
    void SetLightAlpha(float alpha);

    float mDa = 0.2f;
    float mMinA = 0.0f;
    float mMaxA = 1.0f;
    float mMinT = 0.5f;
    float mMaxT = 1.0f;
    float mAcceleration = 0.0f;
    float mSpeed = 0.0f;
    float mStartAlpha = 0.0f;
    float mCurrentAlpha = 0.0f;
    float mTargetAlpha = 0.0f;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    bool mMoving = false;
};

class TFocuserObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    // Anywhere, while the object can be seen at all.
    bool ContainsPoint(int x, int y) override;

    IncValue mFade;
    float mFullAlpha = 1.0f;
    float mTime = 1.0f;
    bool mTowardsFull = true;
};
