#pragma once
// The ghost catcher's green sparkles: six arcs fanning out from the point
// of the catch and meeting again below it, each leaving a trail of sparkles
// that fade as they spin.
#include "graphics/DrawObject.h"
#include "graphics/MoveObj.h"
#include "graphics/Particle.h"
#include "graphics/Trajectory.h"

#include <cstdint>
#include <memory>
#include <vector>

// One arc from (x0, y0) to (x1, y1), bent to one side by the direction (+1
// or -1) as far as the two points are apart, walked in one second.
class TEffectCatchGhost : public DrawObject
{
public:
    TEffectCatchGhost(int direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    ~TEffectCatchGhost() override;

    // Answers true once the walk has ended and every sparkle has faded.
    bool Update(float dt) override;
    virtual void DrawSparkles();

    std::unique_ptr<TTrajectory> mTrajectory;
    MoveObj_t mMover;
    std::vector<std::unique_ptr<Particle>> mSparkles;
    // The walk has ended (at once for an arc of no length).
    bool mWalkEnded = false;

private:
    void AddSparkle(float x, float y);
};

class TEffectCatchGhostFull : public DrawObject
{
public:
    TEffectCatchGhostFull(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    ~TEffectCatchGhostFull() override;

    // Answers true (and sets mFinished) once no trail is left.
    bool Update(float dt) override;
    virtual void DrawSparkles();

    std::vector<std::unique_ptr<TEffectCatchGhost>> mTrails;
};

// The sparkle strip: fourteen 10 x 10 frames in a row.
inline constexpr const char* kCatchSparklePicture = "textures/effect/sparklegreen";
