#pragma once
// Zooms a panel open from a point ("showpocket"): the panel grows from a
// small scale to its own while the point it grows about travels from the
// start point to the end point. The owner sets the points, scales and
// duration before Start and hears when the zoom is done.
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "scene/Effector.h"

#include <cstdint>

class TShowPocketEffector;

class TShowPocketEffectorListener
{
public:
    virtual ~TShowPocketEffectorListener() = default;
    // Told at every update once the zoom has ended.
    virtual void OnShowPocketEffectorListenerDone(TShowPocketEffector* effector) { (void)effector; }
};

class TShowPocketEffector : public TEffector
{
public:
    ~TShowPocketEffector() override;
    // Runs with a target whether playing or not.
    void Update(float dt) override;
    void LoadDescription(const TXmlElement* element) override;
    void Start() override;
    // Jumps to the end; the target follows at the next update.
    void Finish() override;
    void ClearKeys() override;
    TEffector* Clone() const override;

    // 0 opening; any other value closing.
    int32_t mMode = 0;
    TLineMover mPath;
    IncValue mScaleXRun;
    IncValue mScaleYRun;
    float mStartPointX = 0.0f;
    float mStartPointY = 0.0f;
    float mEndPointX = 0.0f;
    float mEndPointY = 0.0f;
    float mScaleFromX = 0.2f;
    float mScaleFromY = 0.2f;
    float mScaleToX = 1.0f;
    float mScaleToY = 1.0f;
    float mDuration = 0.3f;
    bool mDone = false;
    TShowPocketEffectorListener* mDoneListener = nullptr;
};
