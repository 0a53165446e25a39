#pragma once
// The board's hint button: a recharging button that also stays off while
// the player's rules give hints no recharge time at all.
#include "ui/MyButton.h"

class THintButton : public TStandartRegenerateButton
{
public:
    explicit THintButton(TMyWindowContainer* parent) : TStandartRegenerateButton(parent) {}

    // The recharge decides first; no hints at all keeps the button off.
    bool Update(float dt) override
    {
        const bool result = TStandartRegenerateButton::Update(dt);
        if (mHintsOff)
            mDisabled = true;
        return result;
    }

    // Set by the board from the player's rules.
    void SetHintsOff(bool off)
    {
        mHintsOff = off;
        mDisabled = off || mRecharge.mCurrent != 1.0f;
    }

    bool mHintsOff = false;
};
