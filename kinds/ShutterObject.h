#pragma once
// A two-step reveal: activated, the shutter slides aside ("shutter_offset"
// to the left in 0.2 s), then the frame-strip ball behind it ("sh_ball")
// drops ("ball_offset" in 0.4 s). Each step ends with a stage of the
// after-event lists: 1 when the shutter is open, 0 when the ball has landed.
#include "graphics/LineMover.h"
#include "scene/Object.h"

class TCadrObject;

class TShutterObject : public TObject
{
public:
    ~TShutterObject() override;
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnShow() override;
    void Activate(int stage, int x, int y) override;
    bool IsMoveable() const override;

    enum
    {
        kClosed = 0,
        kSliding = 1,
        kDropping = 2,
        kDone = 3,
    };

    // Not owned.
    TCadrObject* mBall = nullptr;
    TLineMover mSlide;
    int32_t mShutterOffset = 0;
    int32_t mBallOffset = 0;
    uint8_t mState = kClosed;

private:
    void Finish();
};
