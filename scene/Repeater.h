#pragma once
// Starts an effector again and again: the first time after an interval drawn
// around "stime", then after intervals drawn around "time". The effector
// holds it through a counted pointer and updates it while it plays.
#include "app/Timer.h"
#include "app/Xml.h"

class TBaseBuffer;
class TEffector;

// One uniform draw in [0, 1) from the game's generator, as every random
// choice of the effectors makes it.
float EffectorRandomFraction();
// A value drawn in [mean - spread, mean + spread).
float EffectorRandomAround(float mean, float spread);

class TRepeater
{
public:
    virtual ~TRepeater();
    virtual void Update(float dt) = 0;
    virtual void SaveState(TBaseBuffer& buffer) = 0;
    virtual void LoadState(TBaseBuffer& buffer) = 0;
    // The same repeater, counting the same interval, for another effector.
    virtual TRepeater* CloneFor(TEffector* effector) const = 0;
};

class TVariousTimeRepeater : public TRepeater
{
public:
    // Reads the element and draws the first interval.
    TVariousTimeRepeater(const TXmlElement* element, TEffector* effector);

    void Update(float dt) override;
    // The interval in whole milliseconds (int32) and the active flag; the
    // time already counted is not stored.
    void SaveState(TBaseBuffer& buffer) override;
    void LoadState(TBaseBuffer& buffer) override;
    TRepeater* CloneFor(TEffector* effector) const override;

    TEffector* mEffector = nullptr;
    TTimer mTimer;
    float mTime = 0.0f;
    float mOffset = 0.0f;
    float mStartTime = 0.0f;
    float mStartOffset = 0.0f;

private:
    TVariousTimeRepeater() = default;
};

// "type" "vartime" (the default) makes a TVariousTimeRepeater; any other
// type makes nothing.
TRepeater* CreateRepeater(const TXmlElement* element, TEffector* effector);
