// A room's answers to its objects and item lists: click and after-tool
// targets, given tools, flags, the lock lists and the pointer notifications.
#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "app/Log.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/Object.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

void TRoom::RunTarget(TObject* object, const std::array<std::string, 6>& targets, bool byTool)
{
    // Only the first non-empty target runs, in this order: pocket, room, roomxo, minigame, dialog,
    // then dialog2.
    if (!targets[TObject::kTargetPocket].empty())
    {
        TPocket* pocket = FindPocketByName(targets[TObject::kTargetPocket]);
        // An unknown pocket name ends the call, so the later targets are not tried.
        if (!pocket)
            return;
        // A pocket that is already open, or that cannot be opened, is ignored.
        if (!pocket->mOpen && pocket->CanBeOpened())
        {
            // Tool openings pass (0, 0) and clicks pass the object's centre; either way, a pocket
            // whose start point is already set keeps its own.
            const float x = byTool ? 0.0f : float(object->GetCenterX());
            const float y = byTool ? 0.0f : float(object->GetCenterY());
            ShowPocket(pocket, x, y);
        }
        return;
    }
    if (!targets[TObject::kTargetRoom].empty())
    {
        if (TBaseUserInfo* user = CurrentUserInfo())
            user->AddPair("IHelpShown", "WAS_ENTER_ROOM");
        // Without a host, the help pair is still recorded, but no room change happens.
        if (mHost)
            mHost->GoToRoom(targets[TObject::kTargetRoom], this, 1);
        return;
    }
    if (!targets[TObject::kTargetRoomXo].empty())
    {
        if (TBaseUserInfo* user = CurrentUserInfo())
            user->AddPair("IHelpShown", "WAS_ENTER_ROOM");
        if (mHost)
            mHost->GoToRoomXo(targets[TObject::kTargetRoomXo], this);
        return;
    }
    if (!targets[TObject::kTargetMinigame].empty())
    {
        PostGameMessage(TGameMessage("runminigame", 0, targets[TObject::kTargetMinigame]), false);
        return;
    }
    if (!targets[TObject::kTargetDialog].empty())
    {
        PostGameMessage(TGameMessage("dialog", 300, targets[TObject::kTargetDialog]), false);
        return;
    }
    if (!targets[TObject::kTargetDialog2].empty())
        PostGameMessage(TGameMessage("dialog2", 300, "personages/" + targets[TObject::kTargetDialog2]), false);
}

void TRoom::OnObjectClicked(TObject* object)
{
    // Targets run only when the click mode is empty or "simple".
    if (!object || !(object->mClickMode.empty() || object->mClickMode == "simple"))
        return;
    RunTarget(object, object->mTargets, false);
}

void TRoom::OnObjectToolApplied(TObject* object, TTool* tool, bool applied)
{
    if (!object)
        return;
    if (mHost)
    {
        mHost->OnObjectToolApplied(this, object, tool);
        // The host writes the answer into confirmed; only a confirmed answer calls
        // OnToolApplyConfirmed, while the after-tool targets run with or without a host.
        bool confirmed = false;
        mHost->AskToolApplied(tool ? tool->mMaxUses : 0, object->mHoldToolAfterUse, confirmed);
        if (confirmed)
            mHost->OnToolApplyConfirmed(applied);
    }
    RunTarget(object, object->mAfterToolTargets, true);
}

void TRoom::PostCloseMessage(bool pocketDelays, uint32_t roomDelay, bool allowDuplicate)
{
    if (GetKind() == 8)
    {
        // For kind 8 the delay is 350 when pocketDelays holds and the current pocket has a show
        // effector, otherwise 150; roomDelay applies only to other kinds.
        const bool animated = pocketDelays && mCurrentPocket && mCurrentPocket->mShowEffector;
        TGameMessage message("closepocket", animated ? 350 : 150, "");
        message.mReserved1 = 1;
        PostGameMessage(message, allowDuplicate);
    }
    else
    {
        PostGameMessage(TGameMessage("goback", roomDelay, ""), allowDuplicate);
    }
}

void TRoom::OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float delay)
{
    for (const TToolRecord* record : records)
    {
        if (!record)
            continue;
        TTool* tool = TToolList::Global().FindTool(record->mName);
        if (tool && tool->IsCompletedByNextPart())
            if (TBaseUserInfo* user = CurrentUserInfo())
                user->AddPair("T", tool->mId);
    }
    // Closing needs a non-empty list whose every name some room object gives, and the
    // all-tools-taken setting overrides that result. For example, with {key, lamp} and no lamp
    // giver the result is false, unless the setting is on and all tools are taken.
    bool close = !mToolsToClosePocket.empty();
    for (const std::string& name : mToolsToClosePocket)
        close = close && AnyObjectGivesTool(name);
    if (mCloseAfterAllToolsTaken)
        close = AllToolsTaken();
    if (close)
        PostCloseMessage(true, 800, true);
    if (mHost)
        mHost->OnGiveTools(records, object, delay);
}

void TRoom::OnSetFlag(const TFlagRecord& flag, TObject* object)
{
    // The flag's value becomes the message delay through FlagDelayMs, and the object is recorded
    // as the sender.
    TGameMessage message(flag.mName, FlagDelayMs(flag.mValue), flag.mText);
    message.mSender = object;
    PostGameMessage(message, false);
}

void TRoom::OnUnlockObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnUnlockObjects(entries);
    // With automatic collection on, the tools-to-open lists are rebuilt after every lock change.
    if (mToolsToOpenPocketAuto)
        CollectToolsToOpenPockets();
}

void TRoom::OnLockObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnLockObjects(entries);
    if (mToolsToOpenPocketAuto)
        CollectToolsToOpenPockets();
}

void TRoom::OnObjectMouseEnter(TObject* object, const TObjectEvent& event)
{
    if (mHost)
        mHost->OnObjectMouseEnter(object, event);
}

void TRoom::OnObjectMouseLeave(TObject* object, const TObjectEvent& event)
{
    if (mHost)
        mHost->OnObjectMouseLeave(object, event);
}

void TRoom::OnObjectMouseOver(TObject* object, const TObjectEvent& event)
{
    if (mHost)
        mHost->OnObjectMouseOver(object, event);
}

void TRoom::OnObjectMouseDown(TObject* object, const TObjectEvent& event)
{
    if (mHost)
        mHost->OnObjectMouseDown(object, event);
}

void TRoom::OnItemsListComplete(ItemsList* list)
{
    if (!list)
        return;
    // Only the first entry of each list is used, in this order: unlock, lock, show, hide,
    // activate, deactivate, tasks and removed tasks, then stage flags and states at 0.
    if (!list->mUnlock.empty())
        OnUnlockObjects(list->mUnlock[0]);
    if (!list->mLock.empty())
        OnLockObjects(list->mLock[0]);
    if (!list->mVisible.empty())
        OnShowObjects(list->mVisible[0]);
    if (!list->mHide.empty())
        OnHideObjects(list->mHide[0]);
    if (!list->mActivate.empty())
        OnActivateObjects(list->mActivate[0]);
    if (!list->mDeactivate.empty())
        OnDeactivateObjects(list->mDeactivate[0]);
    if (!list->mTasks.empty())
        OnAddTasks(list->mTasks[0], nullptr);
    if (!list->mTasksRemove.empty())
        OnRemoveTasks(list->mTasksRemove[0], nullptr);
    ApplySpaceStageFlags(0, list->mFlags);
    ApplySpaceStageStates(0, list->mStates);
}
