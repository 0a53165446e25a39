/*
 * Runs a room's frame, show, completion and drawing on top of the game space. Update ticks the
 * base space and tells the host. It then updates each object itself: ghosts and infrared objects
 * advance only through the catcher mask. After the objects come the current item list and the
 * delayed effects. Show clears the held tool and cursor, frees the show-only effect, hands the
 * host the tasks for this show stage and starts or stops music. Hint markers are slots pointing
 * into the space's hint effects, which own them, so every read goes through HintMarker to drop a
 * slot whose effect is gone.
 */
#include "rooms/BaseRoom.h"

#include "app/BaseBuffer.h"
#include "rooms/InventoryPanel.h"
#include "scene/Object.h"
#include "scene/Tool.h"
#include "ui/GameCursors.h"

#include <algorithm>

TBaseRoom::TBaseRoom()
{
    // A room updates its objects itself; the space must not update them too.
    mUpdateObjects = false;
}

TBaseRoom::~TBaseRoom()
{
    // The item lists are freed here; the base destructor then frees the hint effects, including
    // any marker still live.
    DeleteItemLists();
}

void TBaseRoom::DeleteItemLists()
{
    for (ItemsList* list : mItemLists)
        delete list;
    mItemLists.clear();
    // mCurrentList points into the lists just deleted, so it is cleared with them.
    mCurrentList = nullptr;
}

int TBaseRoom::GetKind() const
{
    // Kind 1 marks a plain room; Show starts or stops music only when GetKind() returns 1, so a
    // subclass with another kind leaves music alone.
    return 1;
}

DrawObject* TBaseRoom::HintMarker(int index)
{
    // A reference into the slot, so clearing it here forgets a marker for good. The index must be
    // 0, 1 or 2.
    DrawObject*& marker = mHintMarkers[size_t(index)];
    // The stored pointer is only compared, never dereferenced, until it is found in the list. A
    // marker that finished and was deleted by TGameSpace::Update is not found, so its slot becomes
    // null.
    if (marker && std::find(mHintEffects.begin(), mHintEffects.end(), marker) == mHintEffects.end())
        marker = nullptr;
    return marker;
}

void TBaseRoom::DropHintMarker(int index)
{
    if (DrawObject* marker = HintMarker(index))
    {
        // HintMarker returned the marker only because it is in mHintEffects, so this find cannot
        // come back at end().
        mHintEffects.erase(std::find(mHintEffects.begin(), mHintEffects.end(), marker));
        delete marker;
    }
    // Cleared in both cases, so the slot never keeps a pointer to a deleted effect.
    mHintMarkers[size_t(index)] = nullptr;
}

void TBaseRoom::SetHintMarker(int index, DrawObject* effect)
{
    // Any earlier marker in this slot is freed first, so each slot stands for at most one live
    // effect; a null effect just empties the slot.
    DropHintMarker(index);
    mHintMarkers[size_t(index)] = effect;
    if (effect)
        mHintEffects.push_back(effect);
}

bool TBaseRoom::Update(float dt)
{
    // The base moves the space along its tweens, runs the show effector and the hint effects. It
    // skips the objects because the constructor cleared mUpdateObjects, so the loop below is their
    // only update.
    TGameSpace::Update(dt);
    if (mHost)
        mHost->OnSpaceUpdate(this);
    for (TObject* object : mObjects)
    {
        const int kind = object->GetKind();
        // Masked kinds never get a plain Update here; their mask functions call Update only while
        // they are under a catcher.
        if (kind == 22)
            UpdateGhostMask(object, dt);
        else if (kind == 23)
            UpdateInfraredMask(object, dt);
        else
            object->Update(dt);
    }
    ItemsList* list = CurrentItemList();
    // An empty or missing current list is neither updated nor checked for completion.
    if (list && !list->mEntries.empty())
    {
        list->Update(dt);
        // The room decides completion; a found list hands its lists over once.
        if (!list->mCompleteReported && list->IsComplete())
        {
            // The flag is set before the callback, so a list that stays complete reports it once,
            // not every frame.
            list->mCompleteReported = true;
            OnItemsListComplete(list);
        }
    }
    mEffects.Update(dt);
    return false;
}

void TBaseRoom::Show()
{
    TGameSpace::Show();
    // A show starts with no held tool, so ghosts stay hidden until a catcher is held again.
    mHeldTool = nullptr;
    TGameCursors::Instance()->SetDefaultCursor();
    // The effect keyed "909090" does not outlive a show. Taking it out of
    // the list does not free it, and the list owned it: free it here.
    if (DrawObject* effect = mEffects.FindByKeyName())
    {
        mEffects.Remove(effect);
        delete effect;
    }
    // The stage is the zero-based show number: with mShowCount 3, entry 2 of each show task list
    // is used. Freeze pins it to 0, and mShowCount 0 gives -1, which the range checks below skip.
    const int stage = mLists.mFreeze ? 0 : mShowCount - 1;
    if (mHost)
    {
        // A stage past the end of either list adds or removes nothing, and nothing is sent without
        // a host.
        if (stage >= 0 && size_t(stage) < mLists.mTasksShow.size())
            OnAddTasks(mLists.mTasksShow[size_t(stage)], nullptr);
        if (stage >= 0 && size_t(stage) < mLists.mTasksShowRemove.size())
            OnRemoveTasks(mLists.mTasksShowRemove[size_t(stage)], nullptr);
    }
    if (GetKind() == 1)
    {
        // Example: StartMusicNow false and AnywayStartMusicAfterShowCount 3. Shows 1 and 2 start
        // nothing (and stop the previous music if StopPrevMusic is set); show 3 and later play the
        // first music entry.
        const bool start =
            mStartMusicNow || (mMusicAfterShowCount > 0 && mShowCount >= mMusicAfterShowCount);
        if (start && !mMusic.empty())
            SpaceSounds()->PlayMusic(mMusic.front());
        else if (!start && mStopPrevMusic)
            SpaceSounds()->StopMusic();
    }
    // mHintOnShow is kept, since it travels with the save state.
    mHintText.clear();
    // No tip panel exists in this game, so the hint on show is not shown.
    SetShowActiveZones(gShowActiveZones);
}

void TBaseRoom::Hide()
{
    // The hint text is cleared on the way out as well as on show, so none carries over between
    // shows.
    mHintText.clear();
    TGameSpace::Hide();
}

void TBaseRoom::Complete()
{
    // Without a host nothing is handed over and no completion is reported.
    if (!mHost)
        return;
    // The host gets the lists before OnSpaceComplete.
    HandOverCompletionLists();
    mHost->OnSpaceComplete(this);
}

void TBaseRoom::HandOverCompletionLists()
{
    // Only stage 0 of each plain list is handed over, in this fixed order: unlock, lock, show,
    // hide, activate, deactivate.
    const int p = TSpaceActionLists::kPlain;
    if (!mLists.mUnlock[p].empty())
        OnUnlockObjects(mLists.mUnlock[p][0]);
    if (!mLists.mLock[p].empty())
        OnLockObjects(mLists.mLock[p][0]);
    if (!mLists.mVisible[p].empty())
        OnShowObjects(mLists.mVisible[p][0]);
    if (!mLists.mHide[p].empty())
        OnHideObjects(mLists.mHide[p][0]);
    if (!mLists.mActivate[p].empty())
        OnActivateObjects(mLists.mActivate[p][0]);
    if (!mLists.mDeactivate[p].empty())
        OnDeactivateObjects(mLists.mDeactivate[p][0]);
    ApplySpaceStageFlags(0, mLists.mFlags[p]);
    ApplySpaceStageStates(0, mLists.mStates[p]);
}

void TBaseRoom::DrawLayer0()
{
    {
        // The clip covers only the objects: it ends with this block, so hint effects and delayed
        // effects draw unclipped.
        const TClipScope clip(*this);
        for (TObject* object : mObjects)
        {
            if (object->mDrawLayer != 0)
                continue;
            // A ghost in layer 0 is drawn only while a held catcher at the cursor overlaps it.
            if (object->GetKind() == 22 && !GhostUnderCursorCatcher(object))
                continue;
            object->Draw(1.0f);
        }
    }
    // The inventory marker is drawn with the room's effects, above the panel.
    DrawObject* inventoryMarker = HintMarker(2);
    for (DrawObject* effect : mHintEffects)
        if (effect != inventoryMarker)
            effect->Draw(1.0f);
    // Delayed effects are drawn last, above the hint effects.
    mEffects.Draw();
}

void TBaseRoom::LoadObjectsState(TBaseBuffer& buffer)
{
    TGameSpace::LoadObjectsState(buffer);
    // Read after the base state, in the order SaveObjectsState writes: the base data, then this
    // one string.
    mHintOnShow = buffer.ReadString();
}

void TBaseRoom::SaveObjectsState(TBaseBuffer& buffer)
{
    TGameSpace::SaveObjectsState(buffer);
    buffer.WriteString(mHintOnShow);
}

void TBaseRoom::SetShowActiveZones(bool on)
{
    // Bounds show only when both the caller and the global option ask; otherwise every object's
    // mShowBounds is cleared.
    const bool show = on && gActiveZonesOption;
    for (TObject* object : mObjects)
    {
        bool active = false;
        if (show)
        {
            const bool target = !object->mTargets[TObject::kTargetRoomXo].empty() ||
                                !object->mTargets[TObject::kTargetRoom].empty() ||
                                !object->mTargets[TObject::kTargetPocket].empty() ||
                                !object->mTargets[TObject::kTargetMinigame].empty();
            // An object is an active zone if it is hintable, is an unlocked link to a room, pocket
            // or minigame, is of kind 64, or accepts any tool.
            active = object->IsHintable() || (!object->IsLocked() && target) || object->GetKind() == 64 ||
                     object->AcceptsAnyTool();
        }
        object->mShowBounds = active;
    }
}

void TBaseRoom::RemoveHintEffects()
{
    for (TObject* object : mObjects)
        object->DropHints();
}

void TBaseRoom::MoveObjectsBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (TObject* object : mObjects)
        object->MoveBy(dx, dy);
}

void TBaseRoom::ResetObjects()
{
    for (TObject* object : mObjects)
        object->OnResetObjects();
}

void TBaseRoom::NotifyHost37(int value)
{
    if (mHost)
        mHost->Notify37(value);
}

int TBaseRoom::GetItemListCount() const
{
    return int(mItemLists.size());
}

TItemsListView* TBaseRoom::GetItemList(int index) const
{
    // A negative or past-end index answers null.
    return index >= 0 && size_t(index) < mItemLists.size() ? mItemLists[size_t(index)] : nullptr;
}

int TBaseRoom::GetCurrentListIndex() const
{
    return mCurrentListIndex;
}

void TBaseRoom::SetCurrentList(TItemsListView* list)
{
    // The cast gives null for a view of another type. CurrentItemList recomputes mCurrentList from
    // mCurrentListIndex, so this value lasts until its next call.
    mCurrentList = dynamic_cast<ItemsList*>(list);
}

ItemsList* TBaseRoom::CurrentItemList()
{
    // The index decides, not the stored pointer: with three lists, index -1 or 5 gives null.
    mCurrentList = mCurrentListIndex >= 0 && size_t(mCurrentListIndex) < mItemLists.size()
                       ? mItemLists[size_t(mCurrentListIndex)]
                       : nullptr;
    return mCurrentList;
}

TObject* TBaseRoom::FindObject(const std::string& name)
{
    return TGameSpace::FindObject(name);
}

void TBaseRoom::OnItemFound(const TToolRecord& record)
{
    if (mHost)
        mHost->OnItemFound(record);
}

std::vector<DrawObject*>& TBaseRoom::GetHintEffects()
{
    return mHintEffects;
}

TRoomHost* TBaseRoom::GetHost() const
{
    return mHost;
}

namespace {

// Where the object stands (a scene object keeps its place in its anchor, not
// in the drawable's own x and y, which stay 0).
TRectF ObjectRect(const TObject* object)
{
    return TRectF{object->GetX(), object->GetY(), float(object->GetWidth()), float(object->GetHeight())};
}

} // namespace

bool TBaseRoom::GhostUnderCursorCatcher(TObject* ghost)
{
    // Kind 3 marks a catcher; any other tool, or none, hides the ghost.
    if (!mHeldTool || mHeldTool->GetKind() != 3)
        return false;
    TGameCursors* cursors = TGameCursors::Instance();
    TRectF shape;
    // A failed CatcherShape at the cursor point also hides the ghost.
    if (!CatcherShape(mHeldTool, float(cursors->mPointerX), float(cursors->mPointerY), shape))
        return false;
    return OverlapsShape(ObjectRect(ghost), shape);
}

void TBaseRoom::UpdateGhostMask(TObject* ghost, float dt)
{
    // An object of these kinds that is not a TCatcherMasked is neither masked nor updated.
    auto* masked = dynamic_cast<TCatcherMasked*>(ghost);
    if (!masked)
        return;
    // A ghost uses the inventory's first catcher slot and its drag point, and only while a catcher
    // is held.
    TInventorySlot* slot = gInventoryPanel && mHeldTool && mHeldTool->GetKind() == 3
                               ? gInventoryPanel->FirstCatcherSlot()
                               : nullptr;
    TRectF shape;
    const TRectF rect = ObjectRect(ghost);
    if (slot && CatcherShape(mHeldTool, float(slot->mDragX), float(slot->mDragY), shape) &&
        OverlapsShape(rect, shape))
    {
        // The mask offset is the object's place relative to the shape: an object at (120, 80)
        // under a shape at (100, 50) gets (20, 30).
        masked->SetCatcherMask(int(rect.x - shape.x), int(rect.y - shape.y), mHeldTool->GetShapeImage());
        // Only while under the catcher does the object advance this frame.
        ghost->Update(dt);
        masked->mUnderCatcher = true;
        return;
    }
    // Out from under the catcher there is no mask and no update, so the object stands still.
    masked->ClearCatcherMask();
    masked->mUnderCatcher = false;
}

void TBaseRoom::UpdateInfraredMask(TObject* object, float dt)
{
    auto* masked = dynamic_cast<TCatcherMasked*>(object);
    if (!masked)
        return;
    // Unlike a ghost, this needs the slot that holds the held tool, a catcher in it, and a drag in
    // progress.
    TInventorySlot* slot = gInventoryPanel ? gInventoryPanel->FindSlotByTool(mHeldTool) : nullptr;
    TRectF shape;
    const TRectF rect = ObjectRect(object);
    if (slot && slot->mTool && slot->mTool->GetKind() == 3 && slot->mDragging &&
        CatcherShape(mHeldTool, float(slot->mDragX), float(slot->mDragY), shape) && OverlapsShape(rect, shape))
    {
        // The visible part is the overlap of the object and the shape.
        masked->mCatcherRect = IntersectRectF(rect, shape);
        masked->SetCatcherMask(int(rect.x - shape.x), int(rect.y - shape.y), mHeldTool->GetShapeImage());
        object->Update(dt);
        masked->mUnderCatcher = true;
        return;
    }
    masked->ClearCatcherMask();
    masked->mUnderCatcher = false;
}
