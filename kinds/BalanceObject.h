#pragma once
// A balance driven by four magnets: three sliders and a limited clock hand
// each add their weighted share to a balance value, shown by two sliders as
// a pair of pans. The middle completes the first stage; the hand turned
// near its upper bound after an activation completes the third.
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "kinds/TransparentObject.h"

#include <array>
#include <cstdint>
#include <vector>

class TLimitedArrowObject;
class TSliderObject;

class TBalanceObject : public TTransparentObject
{
public:
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnShow() override;
    void Activate(int stage, int x, int y) override;
    void OnEffectorChannelEnd(int channel) override;

    // Finds the magnets, pans and ball among the direct children by name.
    void LookUpParts();
    // The balance value of the magnets as they stand. A missing magnet adds
    // nothing, a missing hand counts as standing at 0, missing weights are
    // 0, and a hand whose bounds are equal adds its whole weight.
    int32_t ComputeBalance() const;
    // Shows the value on the pans, at once or by a half-second swing; the
    // middle runs the first stage once. A fifth weight of 0 shows nothing.
    void SetBalance(int32_t balance, bool swing);
    // Weight 1..5; 0 for one the description does not give.
    int32_t Weight(size_t index) const;

    std::array<TSliderObject*, 3> mMagnets{};
    TLimitedArrowObject* mHand = nullptr;
    TSliderObject* mLeftPan = nullptr;
    TSliderObject* mRightPan = nullptr;
    TObject* mBall = nullptr;
    int32_t mBallPos = 0;
    std::vector<int32_t> mValues;
    IncValue mPanSwing;
    TLineMover mBallGlide;
    bool mWatching = false;
    bool mBalanced = false;

private:
    void ComputeAndSwing();
};
