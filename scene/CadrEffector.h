#pragma once
// An effector that lays out the frame strip of the frame-animation object it
// is bound to ("cadr"); its keys animate that object like any effector's.
#include "scene/Effector.h"

#include <cstdint>

class TCadrEffector : public TEffector
{
public:
    ~TCadrEffector() override;
    void SetTarget(DrawObject* target) override;
    void LoadDescription(const TXmlElement* element) override;

    int32_t mFrameWidth = -1;
    int32_t mFrameHeight = -1;
    int32_t mFrameCount = -1;
    int32_t mTextureWidth = 0;
    int32_t mTextureHeight = 0;
    float mSecondsPerFrame = 0.0f;
};
