#pragma once
// A clock hand that advances by itself: a short turn of one division with a
// tick sound, a rest, the next turn, around the dial for ever. Its picture
// is the object's own, turned; a locked hand freezes where it is.
#include "app/Timer.h"
#include "graphics/IncValue.h"
#include "scene/Object.h"

#include <string>

class TMovingClockArrowObject : public TObject
{
public:
    ~TMovingClockArrowObject() override;
    bool Update(float dt) override;
    // Back to the start division, idle.
    void Start() override;
    // Starts the next turn.
    void Reset() override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool IsMoveable() const override;

    void StartTurn();
    void StartRest();

    enum
    {
        kIdle = 0,
        kTurning = 1,
        kResting = 2,
    };

    int32_t mDivision = 0;
    int32_t mStartDivision = 0;
    int32_t mDivisions = 60;
    // Radians.
    float mStepAngle = 0.0f;
    float mTackTime = 0.0f;
    float mTickTime = 0.0f;
    float mTimePerDivision = 1.0f;
    TTimer mTackTimer;
    IncValue mTurn;
    int32_t mPhase = kIdle;
    std::string mTickSound;

private:
    void TurnTo(float radians);
};
