// TObject: tools, targets, hint wishes and the reaction lists handed to the listener.
#include "scene/Object.h"

#include "media/SoundManager.h"
#include "scene/Executer.h"
#include "scene/HintStore.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"
#include "scene/RoomServices.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

#include <algorithm>

namespace {

// Hands one moment's lists of one stage to the object's listener. The
// listener is asked for again before each list: a handler may detach it.
struct TStageHandOver
{
    // Held by reference: the helper is built inside a single hand-over call and must not outlive
    // the object.
    TObject& object;
    // One of kAfterTool, kAfterClick or kAfterEvent. It indexes the second dimension of mReactions
    // and the three-entry task arrays, and is added to a plain-list base index.
    int moment = 0;
    // A stage at or past a list's size hands nothing from that list. For example, a list with 2
    // stages gives nothing at stage 2.
    size_t stage = 0;

    // Hands the one entry of the reaction list for this kind, moment and stage.
    void Objects(int kind, void (TObjectListener::*op)(const std::vector<TObjectRef>&)) const
    {
        const TObjectStages& list = object.mReactions[size_t(kind)][size_t(moment)];
        if (object.mListener && stage < list.size())
            (object.mListener->*op)(list[stage]);
    }

    // Like Objects, but also passes the object as the owner. It is used for the effector lists.
    void Owned(int kind, void (TObjectListener::*op)(const std::vector<TObjectRef>&, TObject*)) const
    {
        const TObjectStages& list = object.mReactions[size_t(kind)][size_t(moment)];
        if (object.mListener && stage < list.size())
            (object.mListener->*op)(list[stage], &object);
    }

    // Task lists live outside mReactions, one array per operation, and the caller passes the one
    // it wants.
    void Tasks(const std::array<TTaskStages, 3>& lists,
               void (TObjectListener::*op)(const std::vector<std::string>&, TObject*)) const
    {
        const TTaskStages& list = lists[size_t(moment)];
        if (object.mListener && stage < list.size())
            (object.mListener->*op)(list[stage], &object);
    }

    // A plain list of n names goes whole after each of the stages 0 to n - 1.
    void Plain(int first, void (TObjectListener::*op)(const std::vector<std::string>&, TObject*)) const
    {
        // The plain lists of one kind sit in consecutive slots, one per moment, so base plus
        // moment picks the list. For example, with 3 names the whole list goes after stages 0, 1
        // and 2, and nothing goes after stage 3.
        const std::vector<std::string>& list = object.mObjectLists[size_t(first + moment)];
        if (object.mListener && stage < list.size())
            (object.mListener->*op)(list, &object);
    }
};

} // namespace

// The hand-over order used after a tool or a click: locks, visibility, activation, tasks,
// effectors, then plain object lists. Handlers see earlier lists already applied.
void TObject::HandOverStagedLists(int moment, int stage)
{
    const TStageHandOver give{*this, moment, static_cast<size_t>(stage)};
    give.Objects(kReactLock, &TObjectListener::OnLockObjects);
    give.Objects(kReactUnlock, &TObjectListener::OnUnlockObjects);
    give.Objects(kReactShow, &TObjectListener::OnShowObjects);
    give.Objects(kReactHide, &TObjectListener::OnHideObjects);
    // The "Cf" variants reuse the plain show and hide operations, right after them.
    give.Objects(kReactShowCf, &TObjectListener::OnShowObjects);
    give.Objects(kReactHideCf, &TObjectListener::OnHideObjects);
    give.Objects(kReactActivate, &TObjectListener::OnActivateObjects);
    give.Objects(kReactDeactivate, &TObjectListener::OnDeactivateObjects);
    give.Tasks(mAddTasks, &TObjectListener::OnAddTasks);
    give.Tasks(mRemoveTasks, &TObjectListener::OnRemoveTasks);
    give.Owned(kReactEffectors, &TObjectListener::OnRunEffectors);
    give.Owned(kReactEffector, &TObjectListener::OnRunEffector);
    give.Plain(kPlainRemove, &TObjectListener::OnRemoveObjects);
    give.Plain(kPlainChange, &TObjectListener::OnChangeObjects);
    give.Plain(kPlainAdd, &TObjectListener::OnAddObjects);
}

// The coordinates are ignored. A negative stage, meaning none counted yet, hands nothing.
void TObject::RunAfterToolLists(int, int)
{
    if (mListener && mToolStage >= 0)
        HandOverStagedLists(kAfterTool, mToolStage);
}

void TObject::RunAfterClickLists(int, int)
{
    if (mListener && mClickStage >= 0)
        HandOverStagedLists(kAfterClick, mClickStage);
}

void TObject::RunAfterEventLists(int stage)
{
    if (stage < 0)
        return;
    // The same lists as after a click or tool, in an order of their own.
    const TStageHandOver give{*this, kAfterEvent, static_cast<size_t>(stage)};
    give.Objects(kReactActivate, &TObjectListener::OnActivateObjects);
    give.Objects(kReactDeactivate, &TObjectListener::OnDeactivateObjects);
    give.Objects(kReactLock, &TObjectListener::OnLockObjects);
    give.Objects(kReactUnlock, &TObjectListener::OnUnlockObjects);
    give.Objects(kReactShow, &TObjectListener::OnShowObjects);
    give.Objects(kReactHide, &TObjectListener::OnHideObjects);
    // Here the single effector comes before the effector list, which is the reverse of the tool
    // and click order.
    give.Owned(kReactEffector, &TObjectListener::OnRunEffector);
    give.Owned(kReactEffectors, &TObjectListener::OnRunEffectors);
    give.Tasks(mAddTasks, &TObjectListener::OnAddTasks);
    give.Tasks(mRemoveTasks, &TObjectListener::OnRemoveTasks);
    give.Plain(kPlainRemove, &TObjectListener::OnRemoveObjects);
    give.Plain(kPlainChange, &TObjectListener::OnChangeObjects);
    give.Plain(kPlainAdd, &TObjectListener::OnAddObjects);
    // After an event, flags and states follow the lists directly. After a tool or click they are
    // applied only after the executer and listener calls.
    ApplyStageFlags(stage, mFlags[kAfterEvent]);
    ApplyStageStates(stage, mStates[kAfterEvent]);
}

// Each flag of the stage goes to OnSetFlag, then OnFlagsChanged runs once. A stage out of range,
// an empty stage or a missing listener produces no calls.
void TObject::ApplyStageFlags(int stage, const TFlagStages& lists)
{
    if (stage < 0 || static_cast<size_t>(stage) >= lists.size() || !mListener)
        return;
    const std::vector<TFlagRecord>& flags = lists[static_cast<size_t>(stage)];
    for (const TFlagRecord& flag : flags)
        mListener->OnSetFlag(flag, this);
    if (!flags.empty())
        mListener->OnFlagsChanged();
}

// Unlike flags, states need no listener. They are written straight into the hint store, in list
// order.
void TObject::ApplyStageStates(int stage, const TStateStages& lists)
{
    if (stage < 0 || static_cast<size_t>(stage) >= lists.size())
        return;
    // Only a store of adventure states keeps them; without one they are dropped.
    TObjectHintStore* store = GetObjectHintStore();
    if (!store)
        return;
    for (const TStateRecord& state : lists[static_cast<size_t>(stage)])
        store->SetValue(state.mName, state.mValue);
}

// True when any of the three tool lists names a tool. It does not check any particular tool.
bool TObject::AcceptsAnyTool() const
{
    return !mTools.empty() || !mToolsToOpenPocket.empty() || !mToolsToOpenMinigame.empty();
}

// Matching uses the tool's current part name. An executer veto comes first and blocks even pocket
// and mini-game tools.
bool TObject::AcceptsTool(TTool* tool)
{
    if (!tool)
        return false;
    const std::string part = tool->GetCurrentPartName();
    if (mExecuter && !mExecuter->CanApplyTool(this, part))
        return false;
    if (std::find(mTools.begin(), mTools.end(), part) != mTools.end())
        return true;
    return ToolOpensPocket(tool) || ToolOpensMinigame(tool);
}

// Depth first in child order. Each child is tested before its own children, and this object itself
// is never tested.
TObject* TObject::FindToolTarget(TTool* tool)
{
    for (TObject* child : mChildren)
    {
        if (child->AcceptsTool(tool))
            return child;
        if (TObject* found = child->FindToolTarget(tool))
            return found;
    }
    return nullptr;
}

bool TObject::ToolOpensPocket(TTool* tool)
{
    if (!tool)
        return false;
    const std::string part = tool->GetCurrentPartName();
    return std::find(mToolsToOpenPocket.begin(), mToolsToOpenPocket.end(), part) != mToolsToOpenPocket.end();
}

bool TObject::ToolOpensMinigame(TTool* tool)
{
    if (!tool)
        return false;
    const std::string part = tool->GetCurrentPartName();
    return std::find(mToolsToOpenMinigame.begin(), mToolsToOpenMinigame.end(), part) !=
           mToolsToOpenMinigame.end();
}

// Exact match against mTools of this object first, then each subtree in order.
TObject* TObject::FindByAcceptedTool(const std::string& name)
{
    if (std::find(mTools.begin(), mTools.end(), name) != mTools.end())
        return this;
    // The child itself answers, not the deeper object that named the tool.
    for (TObject* child : mChildren)
        if (child->FindByAcceptedTool(name))
            return child;
    return nullptr;
}

// Null when no pocket name is set, when there is no root space, when the root is not a room, or
// when the room has no pocket by that name.
TObjectSpace* TObject::GetPocketTarget() const
{
    if (mTargets[kTargetPocket].empty())
        return nullptr;
    TObjectSpace* root = GetRootSpace();
    TRoomServices* room = root ? root->AsRoom() : nullptr;
    return room ? room->FindPocket(mTargets[kTargetPocket]) : nullptr;
}

// Looked up in the global space registry and kept only when that space reports itself as a
// mini-game.
TObjectSpace* TObject::GetMinigameTarget() const
{
    if (mTargets[kTargetMinigame].empty())
        return nullptr;
    TObjectSpace* space = TGameSpaceRegistry::Find(mTargets[kTargetMinigame]);
    return space && space->IsMiniGame() ? space : nullptr;
}

// Uses the same target name as the mini-game, but keeps the space only when it is a room.
TObjectSpace* TObject::GetMinigameRoomTarget() const
{
    if (mTargets[kTargetMinigame].empty())
        return nullptr;
    TObjectSpace* space = TGameSpaceRegistry::Find(mTargets[kTargetMinigame]);
    return space && space->AsRoom() ? space : nullptr;
}

// With anyRoom false, a target that is the current space never asks for a hint.
bool TObject::RoomTargetWantsHint(bool anyRoom) const
{
    if (mTargets[kTargetRoom].empty())
        return false;
    TObjectSpace* space = TGameSpaceRegistry::Find(mTargets[kTargetRoom]);
    TRoomServices* room = space ? space->AsRoom() : nullptr;
    if (!room || (!anyRoom && space == TGameSpaceRegistry::Current()))
        return false;
    return room->HasHintTargets();
}

// Preorder: an object is listed before its children.
void TObject::CollectHintable(std::vector<TObject*>& out)
{
    if (IsHintable())
        out.push_back(this);
    for (TObject* child : mChildren)
        child->CollectHintable(out);
}

// Only records marked used count. Both record lists are searched, then every child recursively.
bool TObject::HasToolRecord(const std::string& toolName) const
{
    for (const auto* list : {&mToolRecords, &mToolRecordsAe})
        for (const auto& record : *list)
            if (record->mUsed && record->mName == toolName)
                return true;
    for (const TObject* child : mChildren)
        if (child->HasToolRecord(toolName))
            return true;
    return false;
}

// An object tree with no records at all counts as fully used.
bool TObject::AllToolRecordsUsed() const
{
    for (const auto* list : {&mToolRecords, &mToolRecordsAe})
        for (const auto& record : *list)
            if (!record->mUsed)
                return false;
    for (const TObject* child : mChildren)
        if (!child->AllToolRecordsUsed())
            return false;
    return true;
}

// For example, with 3 records any index from 0 to 2 is accepted, and an index of 3 or -1 returns
// false with nothing changed.
bool TObject::GiveToolRecord(int index, std::vector<std::unique_ptr<TToolRecord>>& records)
{
    if (records.empty() || index < 0 || index > static_cast<int>(records.size()) - 1)
        return false;
    TToolRecord* record = records[static_cast<size_t>(index)].get();
    record->mUsed = true;
    std::vector<TToolRecord*> toGive;
    // Every accepted record is marked used and copied into GivenToolRecords. Only give mode 0 is
    // also sent to the listener as given.
    if (record->mGiveMode == 0)
        toGive.push_back(record);
    GivenToolRecords().push_back(*record);
    if (!toGive.empty() && mListener)
        mListener->OnGiveTools(toGive, this, 0.1f);
    if (mListener)
        mListener->OnObjectClicked(this);
    return true;
}

std::string TObject::GetWrongToolReaction(TTool* tool)
{
    // The ghost catcher has no wrong-tool text.
    if (tool && tool->GetKind() == 3)
        return std::string();
    // Clears the mark that OnMouseDown sets for a tool the object does not accept.
    mWrongTool = false;
    return "WrongTool1";
}

// Runs after OnMouseDown has counted the tool stage. Order: tool power, the tool's own apply,
// sound, Activate, the stage lists, executer, listener, then flags and states.
void TObject::ApplyTool(const TObjectEvent& event)
{
    TTool* tool = event.tool;
    if (mToolPower >= 0.0f && tool)
        tool->StartPower(mToolPower);
    if (tool)
        tool->Apply(event.x, event.y, mToolStage);
    // Through the owning space like the click sound, so the space's sound
    // side hears it; an object without a space goes to the manager itself.
    if (!mSounds[kSoundTool].empty())
    {
        if (GetRootSpace())
            PlayThroughRoot(mSounds[kSoundTool]);
        else if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->PlaySound(mSounds[kSoundTool]);
    }
    mToolApplied = true;
    // Activate receives the stage counted from 1.
    Activate(mToolStage + 1, event.x, event.y);
    RunAfterToolLists(event.x, event.y);
    if (mExecuter)
        mExecuter->AfterTool(this, event);
    if (mListener)
        mListener->OnObjectToolApplied(this, tool, true);
    if (mToolStage >= 0)
    {
        ApplyStageFlags(mToolStage, mFlags[kAfterTool]);
        ApplyStageStates(mToolStage, mStates[kAfterTool]);
    }
}

// skipLocked leaves out a locked object's own tools, but its children are still walked.
void TObject::CollectNeededTools(std::vector<std::string>& out, bool skipLocked) const
{
    if (!(mLocked && skipLocked))
        out.insert(out.end(), mTools.begin(), mTools.end());
    for (const TObject* child : mChildren)
        child->CollectNeededTools(out, skipLocked);
}

// Invisible or locked objects are never hintable. Ghosts follow a user setting, and hint mode 1 or
// 2 forces the answer. Otherwise an object without tools is hintable through its records or
// targets, and one with tools only when one of those tools is completed.
bool TObject::IsHintable() const
{
    if (!mVisible || mLocked)
        return false;
    constexpr TObjectKind kGhostKind = 22;
    if (GetKind() == kGhostKind)
    {
        const TObjectHintStore* store = GetHopaUserInfo();
        return store && store->HasPair("ShowGhostsHint", "true");
    }
    if (mHintMode == 1)
        return false;
    if (mHintMode == 2)
        return true;
    if (mTools.empty())
    {
        if (!mToolRecords.empty())
            return true;
        TObjectSpace* pocket = GetPocketTarget();
        if (pocket && pocket->AsRoom() && pocket->AsRoom()->HasHintTargets())
            return true;
        // A mini-game has no behaviour here and never asks for a hint.
        TObjectSpace* room = GetMinigameRoomTarget();
        // The space is non-null only when it is a room, so AsRoom cannot be null here.
        if (room && room->AsRoom()->HasHintTargets())
            return true;
        if (!mTargets[kTargetRoomXo].empty() || !mTargets[kTargetDialog].empty() || !mTargets[kTargetDialog2].empty())
            return true;
        return RoomTargetWantsHint(false);
    }
    for (const std::string& name : mTools)
    {
        const TTool* tool = TToolList::Global().FindTool(name);
        if (tool && tool->IsCompleted())
            return true;
    }
    return false;
}
