#pragma once
// An effector whose channel ends are reported to its target's parent object
// instead of the target itself ("parent_signal").
#include "scene/Effector.h"

class TParentSignalEffector : public TEffector
{
public:
    ~TParentSignalEffector() override;
    void OnChannelEnd(int channel) override;
};
