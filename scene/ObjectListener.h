/*
 * Declares the callbacks a scene object makes toward its owner: tool and click results, flag
 * changes, staged reaction lists and pointer events. The object holds the listener as mListener
 * and checks it before each call. The list operations are fed one stage at a time by
 * HandOverStagedLists and RunAfterEventLists.
 */
#pragma once
// How a scene object reports to the space that owns it. Every operation has
// an empty default, so a space overrides only what it acts on.
#include "scene/ObjectEvent.h"
#include "scene/ReactionLists.h"

#include <string>
#include <vector>

class TObject;

class TObjectListener
{
public:
    virtual ~TObjectListener();

    virtual void OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float delay);
    // ApplyTool reports each tool it applies here, passing true.
    virtual void OnObjectToolApplied(TObject* object, TTool* tool, bool applied);
    // Called after a click action, after a given tool record, and when a tool opens a pocket or
    // mini-game.
    virtual void OnObjectClicked(TObject* object);
    virtual void OnSetFlag(const TFlagRecord& flag, TObject* object);
    // Sent once after all of a stage's flags, and only when that stage has at least one flag.
    virtual void OnFlagsChanged();
    virtual void OnUnlockObjects(const std::vector<TObjectRef>& entries);
    virtual void OnLockObjects(const std::vector<TObjectRef>& entries);
    virtual void OnActivateObjects(const std::vector<TObjectRef>& entries);
    virtual void OnDeactivateObjects(const std::vector<TObjectRef>& entries);
    // The "Cf" show and hide lists arrive through these same two operations.
    virtual void OnShowObjects(const std::vector<TObjectRef>& entries);
    virtual void OnHideObjects(const std::vector<TObjectRef>& entries);
    virtual void OnRunEffector(const std::vector<TObjectRef>& entries, TObject* object);
    virtual void OnRunEffectors(const std::vector<TObjectRef>& entries, TObject* object);
    virtual void OnAddTasks(const std::vector<std::string>& names, TObject* object);
    virtual void OnRemoveTasks(const std::vector<std::string>& names, TObject* object);
    virtual void OnAddObjects(const std::vector<std::string>& names, TObject* object);
    virtual void OnRemoveObjects(const std::vector<std::string>& names, TObject* object);
    virtual void OnChangeObjects(const std::vector<std::string>& names, TObject* object);
    virtual void OnObjectMouseEnter(TObject* object, const TObjectEvent& event);
    virtual void OnObjectMouseLeave(TObject* object, const TObjectEvent& event);
    virtual void OnObjectMouseOver(TObject* object, const TObjectEvent& event);
    virtual void OnObjectMouseDown(TObject* object, const TObjectEvent& event);
    virtual void OnObjectMouseUp(TObject* object, const TObjectEvent& event);
};
