#pragma once
// A star that, once activated, turns its picture around its centre without
// end, one whole turn per "rot_time" seconds, either way round.
#include "graphics/IncValue.h"
#include "scene/Object.h"

class TSpinStarObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    // Starts the next whole turn.
    void Reset() override;
    void LoadTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;

    IncValue mTurn;
    float mRotTime = 0.0f;
    bool mClockwise = false;
    bool mTurning = false;
};
