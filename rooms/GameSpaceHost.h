#pragma once
// The outside receiver of a game space's events. It extends the room host
// that the click executers report to, so a room answers one host pointer to
// both. Nothing in this game implements it: every call is made only when a
// host is set, and the defaults do nothing.
#include "scene/ObjectEvent.h"
#include "scene/ReactionLists.h"
#include "scene/RoomServices.h"
#include "scene/ToolRecord.h"

#include <string>
#include <vector>

class TGameSpace;
class TTool;
class TObject;

class TGameSpaceHost : public TRoomHost
{
public:
    void OnXoItemFound(TObject* object, TRoomServices* room) override;
    void OnXoMiss(TObject* object, TRoomServices* room) override;
    void OnInteractionFound(TObject* object, TRoomServices* room) override;

    virtual void OnSpaceFirstShown(TGameSpace* space);
    virtual void OnSpaceShown(TGameSpace* space);
    virtual void OnSpaceHidden(TGameSpace* space);
    virtual void OnSpaceUpdate(TGameSpace* space);
    virtual void OnSpaceComplete(TGameSpace* space);
    virtual void OnMiniGameClosed(TGameSpace* space);
    virtual void Notify37(int value);
    virtual void OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float delay);
    virtual void OnUnlockObjects(const std::vector<TObjectRef>& entries);
    virtual void OnLockObjects(const std::vector<TObjectRef>& entries);
    virtual void OnActivateObjects(const std::vector<TObjectRef>& entries);
    virtual void OnDeactivateObjects(const std::vector<TObjectRef>& entries);
    virtual void OnShowObjects(const std::vector<TObjectRef>& entries);
    virtual void OnHideObjects(const std::vector<TObjectRef>& entries);
    virtual void OnRunEffector(const std::vector<TObjectRef>& entries, TObject* object);
    virtual void OnRunEffectors(const std::vector<TObjectRef>& entries, TObject* object);
    virtual void OnAddTasks(const std::vector<std::string>& names, TObject* object);
    virtual void OnRemoveTasks(const std::vector<std::string>& names, TObject* object);
    virtual void OnAddObjects(const std::vector<std::string>& names, TObject* object);
    virtual void OnRemoveObjects(const std::vector<std::string>& names, TObject* object);
    virtual void OnChangeObjects(const std::vector<std::string>& names, TObject* object);
    // An entry of the current item list was found.
    virtual void OnItemFound(const TToolRecord& record);
    virtual void OnSignal15();
    virtual void OnObjectMouseEnter(TObject* object, const TObjectEvent& event);
    virtual void OnObjectMouseLeave(TObject* object, const TObjectEvent& event);
    virtual void OnObjectMouseOver(TObject* object, const TObjectEvent& event);
    virtual void OnObjectMouseDown(TObject* object, const TObjectEvent& event);
    // A room or close-up target of a clicked object (or of a tool applied to it).
    virtual void GoToRoom(const std::string& name, TGameSpace* space, int mode);
    virtual void GoToRoomXo(const std::string& name, TGameSpace* space);
    virtual void OnObjectToolApplied(TGameSpace* space, TObject* object, TTool* tool);
    // Sets confirmed when the tool's use counts.
    virtual void AskToolApplied(int maxUses, int holdToolAfterUse, bool& confirmed);
    virtual void OnToolApplyConfirmed(bool value);
};
