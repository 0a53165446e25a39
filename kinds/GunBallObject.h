#pragma once
// A ball that, when activated, flies to an end point and back. A movable
// barrier of the same space can catch it: the ball bounces back off the
// barrier's underside on the way out, and on the way back it lands on the
// barrier's top and rides along until the barrier stands at "offBoardX",
// when it flies to its delivery point, hides and runs its after-event lists.
#include "app/Timer.h"
#include "graphics/LineMover.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>

class TGunBallObject : public TObject
{
public:
    enum : int32_t
    {
        kReady = 0,
        kFlyingOut = 1,
        kPausing = 2,
        kFlyingBack = 3,
        kRiding = 4,
        kDelivering = 5,
        kDelivered = 6,
    };

    bool Update(float dt) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void Activate(int stage, int x, int y) override;

    // The barrier's object when its space knows it by now, else null.
    TObject* LookUpBarrier();

    int32_t mBallStartX = 0;
    int32_t mBallStartY = 0;
    int32_t mEndX = 0;
    int32_t mEndY = 0;
    TObject* mBarrier = nullptr;
    std::string mBarrierName;
    int32_t mOffBoardX = 0;
    int32_t mDeliveredX = 0;
    int32_t mDeliveredY = 0;
    TLineMover mFlight;
    TTimer mPause;
    int32_t mRideOffsetX = 0;
    int32_t mRideOffsetY = 0;
    int32_t mState = kReady;

private:
    bool OverlapsBarrier() const;
    void FlyFromHereTo(int32_t x, int32_t y, float seconds);
    void PlaceAtFlight();
};
