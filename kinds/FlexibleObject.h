#pragma once
// Objects that stretch their picture: a flex command (SetScaleXY) tweens the
// stretch factor, and the kind decides how a factor is shown. The up-down
// kind ("udflex") scales its picture vertically and keeps its bottom edge.
#include "graphics/IncValue.h"
#include "scene/Object.h"

struct TFlexRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

class TFlexibleObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    // The flex command: the factor runs from the present one to target over
    // |seconds| (the description's "time" when seconds is negative).
    void SetScaleXY(float target, float seconds) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnAfterShow() override;
    void OnShow() override;
    bool IsMoveable() const override;

    virtual void SetStretch(float factor) = 0;
    virtual float ScaleForHeight(int32_t height) = 0;
    virtual int32_t FlexedHeight() = 0;

    TFlexRect mBase;
    TFlexRect mCurrent;
    float mFactor = 0.0f;
    float mTime = 0.0f;
    IncValue mTween;
};

class TUDFlexibleObject : public TFlexibleObject
{
public:
    TObjectKind GetKind() const override;
    void SetStretch(float factor) override;
    float ScaleForHeight(int32_t height) override;
    int32_t FlexedHeight() override;
};
