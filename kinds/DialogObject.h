#pragma once
// A scene object that, once activated, clicks itself each time its space is
// shown, so its click reactions run again until its clicks are used up.
#include "scene/Object.h"

class TDialogObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    void Activate(int stage, int x, int y) override;
    void OnShow() override;
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;

    bool mActivated = false;

private:
    bool HasClicksLeft() const;
    void ClickSelf();
};
