#pragma once
// A shared piece of click logic a scene object borrows by keyword; the base
// does nothing. Executers keep no state, so one instance serves every object.
#include "scene/ObjectEvent.h"

#include <string>

class TObject;

class TExecuter
{
public:
    virtual ~TExecuter();

    // Every tick of the object that holds it.
    virtual void OnUpdate(TObject* object, float dt);
    // The hint the room shows for the object; the base has none.
    virtual void GetHintText(TObject* object, std::string& out, const TObjectEvent& event);
};
