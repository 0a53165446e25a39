#pragma once
// Shakes its target about its position ("shake"): five short moves through
// four points around it and back, again and again until finished, then one
// move home in 0.2 seconds.
#include "graphics/LineMover.h"
#include "scene/Effector.h"

#include <cstdint>

class TShakeEffector : public TEffector
{
public:
    ~TShakeEffector() override;
    // Runs with a target whether playing or not.
    void Update(float dt) override;
    void LoadDescription(const TXmlElement* element) override;
    // Builds the shake around the target's position now; without a target
    // the first update that has one builds it.
    void Start() override;
    void Finish() override;
    void ClearKeys() override;
    TEffector* Clone() const override;

    TLineMover mPath;
    bool mStopped = false;
    int32_t mStartPointX = 0;
    int32_t mStartPointY = 0;
    bool mBuildPending = false;

private:
    void BuildShake();
};
