#pragma once
// A combination lock of picture wheels: each wheel shows one band of a
// vertical strip and rolls to the next band when clicked; the lock completes
// when every wheel shows its digit, and a second stage follows a delay.
#include "app/Timer.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "scene/Object.h"
#include "kinds/TransparentObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TSlideRotatorListener
{
public:
    virtual ~TSlideRotatorListener() = default;
    // A wheel finished a roll.
    virtual void OnRotated() {}
};

class TSlideImageRotator : public TObject
{
public:
    ~TSlideImageRotator() override;

    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;

    // False for a band at or past the count.
    bool ShowImage(int32_t band);
    // Refused while rolling; from the last band it spins back to band 0.
    void Roll();

    StaticImage mStrip;
    float mRollTime = 0.15f;
    IncValue mRoll;
    // x, top, width, height of the band shown.
    std::array<int32_t, 4> mWindow{0, 0, 0, 0};
    int32_t mCurrent = 0;
    int32_t mCount = 0;
    bool mRolling = false;
    TSlideRotatorListener* mRotatorListener = nullptr;
};

class TCaseLockObject : public TTransparentObject, public TSlideRotatorListener
{
public:
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void LinkChildren() override;
    void Unlock() override;
    void Lock() override;
    void OnRotated() override;

    // The wheels among the direct children show the combination, in order.
    bool IsCombinationRight() const;

    std::vector<int32_t> mCombination;
    float mDelay = 1.0f;
    TTimer mTimer;
};
