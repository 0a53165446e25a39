/*
 * Every host callback, including the three taken over from TRoomHost, gets an empty body here, so
 * a subclass overrides only the events it wants and a call that reaches this base has no effect.
 */
#include "rooms/GameSpaceHost.h"

void TGameSpaceHost::OnXoItemFound(TObject*, TRoomServices*) {}
void TGameSpaceHost::OnXoMiss(TObject*, TRoomServices*) {}
void TGameSpaceHost::OnInteractionFound(TObject*, TRoomServices*) {}
// With this base the space notifications go nowhere, so a space's show, hide, update and
// completion have effects only inside the space itself.
void TGameSpaceHost::OnSpaceFirstShown(TGameSpace*) {}
void TGameSpaceHost::OnSpaceShown(TGameSpace*) {}
void TGameSpaceHost::OnSpaceHidden(TGameSpace*) {}
void TGameSpaceHost::OnSpaceUpdate(TGameSpace*) {}
void TGameSpaceHost::OnSpaceComplete(TGameSpace*) {}
void TGameSpaceHost::OnMiniGameClosed(TGameSpace*) {}
void TGameSpaceHost::Notify37(int) {}
void TGameSpaceHost::OnGiveTools(const std::vector<TToolRecord*>&, TObject*, float) {}
void TGameSpaceHost::OnUnlockObjects(const std::vector<TObjectRef>&) {}
void TGameSpaceHost::OnLockObjects(const std::vector<TObjectRef>&) {}
void TGameSpaceHost::OnActivateObjects(const std::vector<TObjectRef>&) {}
void TGameSpaceHost::OnDeactivateObjects(const std::vector<TObjectRef>&) {}
void TGameSpaceHost::OnShowObjects(const std::vector<TObjectRef>&) {}
void TGameSpaceHost::OnHideObjects(const std::vector<TObjectRef>&) {}
void TGameSpaceHost::OnRunEffector(const std::vector<TObjectRef>&, TObject*) {}
void TGameSpaceHost::OnRunEffectors(const std::vector<TObjectRef>&, TObject*) {}
void TGameSpaceHost::OnAddTasks(const std::vector<std::string>&, TObject*) {}
void TGameSpaceHost::OnRemoveTasks(const std::vector<std::string>&, TObject*) {}
void TGameSpaceHost::OnAddObjects(const std::vector<std::string>&, TObject*) {}
void TGameSpaceHost::OnRemoveObjects(const std::vector<std::string>&, TObject*) {}
void TGameSpaceHost::OnChangeObjects(const std::vector<std::string>&, TObject*) {}
void TGameSpaceHost::OnItemFound(const TToolRecord&) {}
void TGameSpaceHost::OnSignal15() {}
void TGameSpaceHost::OnObjectMouseEnter(TObject*, const TObjectEvent&) {}
void TGameSpaceHost::OnObjectMouseLeave(TObject*, const TObjectEvent&) {}
void TGameSpaceHost::OnObjectMouseOver(TObject*, const TObjectEvent&) {}
void TGameSpaceHost::OnObjectMouseDown(TObject*, const TObjectEvent&) {}
// Neither room jump looks at the name, the space or the mode, so no change of room follows from a
// click unless a subclass overrides them.
void TGameSpaceHost::GoToRoom(const std::string&, TGameSpace*, int) {}
void TGameSpaceHost::GoToRoomXo(const std::string&, TGameSpace*) {}
void TGameSpaceHost::OnObjectToolApplied(TGameSpace*, TObject*, TTool*) {}
// The flag is left untouched, so the caller's starting value alone decides whether the tool's use
// counts.
void TGameSpaceHost::AskToolApplied(int, int, bool&) {}
void TGameSpaceHost::OnToolApplyConfirmed(bool) {}
