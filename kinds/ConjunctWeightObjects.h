#pragma once
// Linked sliders: each weight stands on one of a row of positions and glides
// one position further when clicked, back and forth like a pendulum, moving
// the weights it is coupled with too. The parent completes when all of its
// weights stand at one chosen position.
#include "graphics/LineMover.h"
#include "scene/Object.h"
#include "kinds/TransparentObject.h"

#include <cstdint>
#include <string>
#include <vector>

class TConjunctWeightObject : public TObject
{
public:
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;
    bool ContainsPoint(int x, int y) override;

    // One move; refused while gliding or with fewer than two positions.
    void Step();
    int32_t GetIndex() const { return mCurrent; }
    bool IsGliding() const { return mGlide.mRunning; }

    bool mForward = true;
    float mStepTime = 0.2f;
    TLineMover mGlide;
    std::vector<std::string> mCoupledNames;
    std::vector<TConjunctWeightObject*> mCoupled;
    std::vector<TIntPoint> mPositions;
    int32_t mCurrent = 0;
};

class TConjunctWeightParentObject : public TTransparentObject
{
public:
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void LinkChildren() override;

    int32_t mCorrectPosition = 0;
    std::vector<TConjunctWeightObject*> mWeights;
};
