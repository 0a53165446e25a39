/*
 * Defines the out-of-line destructor and a do-nothing body for each listener operation. Scene
 * objects call these whenever mListener is set, so any call a derived space does not override has
 * no effect beyond the object itself.
 */
#include "scene/ObjectListener.h"

TObjectListener::~TObjectListener() = default;
// GiveToolRecord passes only the records whose give mode is 0, with a delay of 0.1.
void TObjectListener::OnGiveTools(const std::vector<TToolRecord*>&, TObject*, float) {}
void TObjectListener::OnObjectToolApplied(TObject*, TTool*, bool) {}
void TObjectListener::OnObjectClicked(TObject*) {}
void TObjectListener::OnSetFlag(const TFlagRecord&, TObject*) {}
void TObjectListener::OnFlagsChanged() {}
void TObjectListener::OnUnlockObjects(const std::vector<TObjectRef>&) {}
void TObjectListener::OnLockObjects(const std::vector<TObjectRef>&) {}
void TObjectListener::OnActivateObjects(const std::vector<TObjectRef>&) {}
void TObjectListener::OnDeactivateObjects(const std::vector<TObjectRef>&) {}
void TObjectListener::OnShowObjects(const std::vector<TObjectRef>&) {}
void TObjectListener::OnHideObjects(const std::vector<TObjectRef>&) {}
// Receives the single-effector list of a stage, together with the object that owns it.
void TObjectListener::OnRunEffector(const std::vector<TObjectRef>&, TObject*) {}
void TObjectListener::OnRunEffectors(const std::vector<TObjectRef>&, TObject*) {}
void TObjectListener::OnAddTasks(const std::vector<std::string>&, TObject*) {}
void TObjectListener::OnRemoveTasks(const std::vector<std::string>&, TObject*) {}
void TObjectListener::OnAddObjects(const std::vector<std::string>&, TObject*) {}
void TObjectListener::OnRemoveObjects(const std::vector<std::string>&, TObject*) {}
void TObjectListener::OnChangeObjects(const std::vector<std::string>&, TObject*) {}
void TObjectListener::OnObjectMouseEnter(TObject*, const TObjectEvent&) {}
void TObjectListener::OnObjectMouseLeave(TObject*, const TObjectEvent&) {}
void TObjectListener::OnObjectMouseOver(TObject*, const TObjectEvent&) {}
void TObjectListener::OnObjectMouseDown(TObject*, const TObjectEvent&) {}
void TObjectListener::OnObjectMouseUp(TObject*, const TObjectEvent&) {}
