#pragma once
// The listener interfaces the board's effects report through. Every
// operation has an empty default, so an implementer overrides only what it
// needs.
class DrawObject;
class EffectGo;
class MosaicLayout_t;

class EffectGoListener
{
public:
    virtual ~EffectGoListener() = default;
    // The caption has faded out.
    virtual void OnEffectGoFinished(EffectGo* effect) { (void)effect; }
    virtual void OnEffectGoStarted(EffectGo* effect) { (void)effect; }
    // The hold has ended and the fade-out begins.
    virtual void OnEffectGoHoldEnd(EffectGo* effect) { (void)effect; }
};

class EffectRemoverListener
{
public:
    virtual ~EffectRemoverListener() = default;
    // The context is the layout the owner handed the effect (null for none).
    virtual void OnRemoverFinished(DrawObject* effect, MosaicLayout_t* context) { (void)effect, (void)context; }
    virtual void OnRemoverHit(DrawObject* effect, int index, MosaicLayout_t* context)
    {
        (void)effect, (void)index, (void)context;
    }
};

class EffectBonusTimeListener
{
public:
    virtual ~EffectBonusTimeListener() = default;
    virtual void OnBonusTime(int amount) { (void)amount; }
    virtual void OnBonusTimeShown(DrawObject* effect) { (void)effect; }
};

class BoardAppearEffect2Listener
{
public:
    virtual ~BoardAppearEffect2Listener() = default;
    virtual void OnBoardAppearStarted() {}
    virtual void OnBoardAppearStep() {}
    // The picture stands in place: play begins.
    virtual void OnBoardAppeared() {}
};

class BoardAppearMosaicEffectListener
{
public:
    virtual ~BoardAppearMosaicEffectListener() = default;
    virtual void OnMosaicAppearStarted() {}
    virtual void OnMosaicAppearStep() {}
    // Every tile of the cell mover has landed.
    virtual void OnMosaicAppeared() {}
};

class SwapListener
{
public:
    virtual ~SwapListener() = default;
    virtual void OnSwap(int value) { (void)value; }
};

class BonusChangeListener
{
public:
    virtual ~BonusChangeListener() = default;
    virtual void OnBonusChange(int value) { (void)value; }
};
