#pragma once
// A spring launcher: the player pulls the springed handle and lets go; the
// ball flies up with a speed set by the pull, falls under gravity, bounces
// off the underside of the moving bar, rides along on its top until the bar
// passes the delivery line, then glides to the delivery point and the puzzle
// completes (stage 0 of the after-event lists, then locked). A ball that
// misses the bar falls back onto the spring. The flight counts updates.
#include "graphics/LineMover.h"
#include "kinds/TransparentObject.h"

#include <string>

class TSpringedObject;
class TUDFlexibleObject;

class TBallShooterObject : public TTransparentObject
{
public:
    ~TBallShooterObject() override;
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnShow() override;
    void OnEffectorChannelEnd(int channel) override;

    // Every part found (after a show): without them the launcher is inert.
    bool HasParts() const { return mBar && mBall && mSpring && mHandle; }
    // The line the ball rests on: the spring's top less 0.8 of the ball's height.
    int32_t RestLine() const;

    enum
    {
        kIdle = 0,
        kOnSpring = 1,
        kFlying = 2,
        kRiding = 3,
        kDelivering = 4,
    };

    // Not owned: descendants named by the description.
    TObject* mBar = nullptr;
    TObject* mBall = nullptr;
    TUDFlexibleObject* mSpring = nullptr;
    TSpringedObject* mHandle = nullptr;
    std::string mBarName;
    std::string mBallName;
    std::string mHandleName;
    std::string mSpringName;
    uint16_t mState = kIdle;
    TLineMover mGlide;
    float mSpeed = 0.0f;
    float mGravity = 0.0f;
    int32_t mRideX = 0;
    int32_t mRideY = 0;
    // The record has no ride offset: a ball loaded riding gets it again.
    bool mRideOffsetLost = false;
    int32_t mDeliveryX = 0;
    int32_t mDeliveryY = 0;
    int32_t mDeliveryLine = 0;
    std::string mShotSound;
    std::string mKickSound;
    bool mMissingReported = false;

private:
    void Fly();
    void RestoreRideOffset();
};
