#pragma once
// Pictures that breathe: a second picture over the object pulses its alpha
// between two limits with pauses between the fades; the double kind also
// fades the object's own picture the opposite way, so the two cross-fade.
#include "app/Timer.h"
#include "common/SharedPtr.h"
#include "graphics/AlphaStaticImage.h"
#include "graphics/IncValue.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>

// The two pause lengths and which one follows the next fade.
struct TMorphPauses
{
    float mPause = 0.0f;
    float mPause2 = 0.0f;
    int32_t mNext = 0;
};

class TMorphingObject : public TObject
{
public:
    TMorphingObject();
    ~TMorphingObject() override;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    // No alpha test: the box holding the object and its morph picture.
    bool ContainsPoint(int x, int y) override;

    virtual void ResetAlphas();
    virtual void FadeTo(bool upward);

    AlphaStaticImage mMorph;
    std::string mMorphName;
    TTimer mPauseTimer;
    float mFadeTime = 2.0f;
    SharedPtr<TMorphPauses> mPauses;
    float mMinAlpha = 0.0f;
    float mMaxAlpha = 1.0f;
};

class TDoubleMorphingObject : public TMorphingObject
{
public:
    TDoubleMorphingObject();
    ~TDoubleMorphingObject() override;

    bool Update(float dt) override;
    void ResetAlphas() override;
    void FadeTo(bool upward) override;

    // The alpha of the object's own picture.
    IncValue mCounter;
};
