#pragma once
// The combo badge: flies in from the board's corner with the number of quick
// multi-cell strokes, counts each further stroke (restarting its life), and
// flies back when none has come for the combo time. Deleting it hands the
// final number to the listener.
#include "game/BoardListeners.h"
#include "graphics/CadrImage2.h"
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "graphics/ObjectsManager.h"
#include "ui/SimpleTextImage.h"

#include <cstdint>

struct TBonusTimePlacement
{
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t numberOffsetX = 0;
    int32_t numberOffsetY = 0;
    float flightTime = 0.5f;
    float comboTime = 5.0f;
};

class EffectBonusTime : public DrawObject
{
public:
    static constexpr const char* kBadgeFile = "ui/combo.xml";

    EffectBonusTime(const TBonusTimePlacement& placement, EffectBonusTimeListener* listener);
    ~EffectBonusTime() override;

    // A further multi-cell stroke.
    void AddPair();
    bool Update(float dt) override;
    // The inherited Draw draws nothing: the owner calls this one.
    virtual void DrawEffect();

    TBonusTimePlacement mPlacement;
    EffectBonusTimeListener* mListener = nullptr;
    TTimeAccumulator mCountdown;
    int32_t mCount = 2;
    // 0 arriving, 1 shown, 2 leaving.
    int32_t mPhase = 0;
    TLineMover mPath;
    TCadrImage2 mBadge;
    TSimpleTextImage mNumber;
    IncValue mFade;

private:
    void StartLeaving();
    void SetNumberText();
};
