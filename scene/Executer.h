#pragma once
// A shared piece of click logic a scene object borrows by keyword; the base
// does nothing. Executers keep no state, so one instance serves every object.
#include "scene/ObjectEvent.h"

#include <map>
#include <memory>
#include <string>

class TObject;

class TExecuter
{
public:
    virtual ~TExecuter();

    // False refuses the tool part (the object then does not accept the tool).
    virtual bool CanApplyTool(TObject* object, const std::string& partName);
    // False refuses the press before anything is counted.
    virtual bool FilterClick(TObject* object, const TObjectEvent& event);
    // After a click's reaction lists and after a tool's.
    virtual void AfterClick(TObject* object, const TObjectEvent& event);
    virtual void AfterTool(TObject* object, const TObjectEvent& event);
    // Only when the pointer hits the object.
    virtual void OnMouseMove(TObject* object, const TObjectEvent& event);
    virtual void OnMouseUp(TObject* object, const TObjectEvent& event);
    // Every tick of the object that holds it.
    virtual void OnUpdate(TObject* object, float dt);
    // The hint the room shows for the object; only the hint kind has one.
    virtual void GetHintText(TObject* object, std::string& out, const TObjectEvent& event);
};

// The shared executers by keyword, made on first use in a fixed order and
// deleted at exit.
class TExecuterRegistry
{
public:
    // Null (and a debug line) for a keyword it does not hold.
    static TExecuter* Find(const std::string& keyword);
    // The keywords in the order the executers were made.
    static const char* const* Keywords(int& count);

private:
    static std::map<std::string, std::unique_ptr<TExecuter>>& Map();
};
