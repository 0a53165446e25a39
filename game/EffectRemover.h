#pragma once
// The hint trail: one invisible runner per target flies along a curve from
// the start point to its target in 1.25 s, leaving coloured lightning sparks;
// the listener hears each arrival and, once every spark has faded, the end.
#include "game/BoardListeners.h"
#include "graphics/DrawObject.h"
#include "graphics/MoveObj.h"
#include "graphics/Particle.h"
#include "app/Xml.h"

#include <cstdint>
#include <memory>
#include <vector>


class EffectRemover : public DrawObject
{
public:
    // Runners travel at 0.8 path lengths per second.
    static constexpr float kSpeedFactor = 0.8f;
    static constexpr const char* kSparkPicture = "textures/effect/particle_lightning";

    EffectRemover(int32_t startX, int32_t startY, const std::vector<TIntPoint>& targets,
                  EffectRemoverListener* listener, MosaicLayout_t* context);
    ~EffectRemover() override;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;

    // The arc's bulge of runner i: neighbours bend to opposite sides.
    static float Bulge(size_t index, float distance) { return (index % 2 == 0 ? 1.0f : -1.0f) * distance / 6.0f; }

    struct Runner
    {
        std::unique_ptr<TTrajectory> mPath;
        MoveObj_t mMover;
        // A start on its target has no way to go: it is there at once.
        bool mZeroLength = false;
        bool Arrived() const { return mZeroLength || mMover.IsPathFinished(); }
    };

    MosaicLayout_t* mContext = nullptr;
    EffectRemoverListener* mListener = nullptr;
    bool mAllArrived = false;
    // Live sparks in creation order; finished ones go back to the pool.
    std::vector<Particle*> mSparks;
    std::vector<std::unique_ptr<Runner>> mRunners;
    std::vector<bool> mArrived;
    std::vector<TIntPoint> mTargets;

private:
    void Spawn(float x, float y, size_t runnerIndex);
    std::vector<std::unique_ptr<Particle>> mSparkStore;
    std::vector<Particle*> mFreeSparks;
};
