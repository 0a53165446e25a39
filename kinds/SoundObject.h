#pragma once
// A scene object that is a sound: its id names a sound of the sound manager,
// which plays while the object is shown and unlocked.
#include "scene/Object.h"

class TSoundObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    void OnShow() override;
    void OnHide() override;
    void Lock() override;
    void Unlock() override;
};
