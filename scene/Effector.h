#pragma once
// The animator a space binds by name to a scene object; the object only
// starts, finishes and advances it. The kinds derive from it.
#include <string>

class TObject;

class TEffector
{
public:
    virtual ~TEffector();

    virtual void SetTarget(TObject* target);
    virtual void Update(float dt);
    virtual void Start();
    virtual void Finish();
    // True when the animation hides its target at the end (a trajectory with
    // its hide flag): the saved state then records the target as hidden.
    virtual bool HidesTarget() const;

    std::string mName;
    TObject* mTarget = nullptr;
};
