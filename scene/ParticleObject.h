#pragma once
// A particle emitter that starts when the object is activated, placed on a
// point, in the object's rectangle or along a list of points.
#include "graphics/ParticleSystem.h"
#include "scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TParticleObject : public TObject
{
public:
    TParticleObject();
    ~TParticleObject() override;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    // Drops the running effect; the next update starts a new one.
    void Activate(int stage, int x, int y) override;
    void ResetKindState() override;

    std::unique_ptr<ParticleSystem> mSystem;
    std::string mParticleFile;
    // 1 rectangle, 4 point list, else the description's own area.
    int32_t mEmissionType = 3;
    std::vector<TParticlePoint> mPoints;
};
