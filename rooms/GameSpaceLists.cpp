// The show and hide action lists of a game space: reading them, and what a
// show and a hide apply.
#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "rooms/GameSpace.h"
#include "scene/Object.h"

#include <algorithm>

namespace {

// A missing key gives the default text, so each list reader below sees the same input for an
// absent key.
std::string ListText(const TXmlElement* element, const char* key)
{
    return XmlGetString(element, key, "");
}

// The output is cleared first, so a missing key leaves the list empty rather than keeping names
// from an earlier read; the text is split at commas.
void ReadNames(const TXmlElement* element, const char* key, std::vector<std::string>& out)
{
    out.clear();
    XmlGetStringList(element, key, ',', out);
}

// The sign is tested before the cast, so a negative stage never wraps to a huge index: stage -1
// with count 3 gives false, stage 2 with count 3 gives true.
bool StageInside(int stage, size_t count)
{
    return stage >= 0 && size_t(stage) < count;
}

} // namespace

// For example, -5 gives 0 and 250 gives 250.
uint32_t FlagDelayMs(int32_t value)
{
    return uint32_t(std::max(value, 0));
}

// A stage outside the list does nothing; otherwise each flag of that stage is posted as its own
// message, in list order.
void ApplySpaceStageFlags(int stage, const TFlagStages& lists)
{
    if (!StageInside(stage, lists.size()))
        return;
    // Flags already set would be skipped here; this game sets none.
    for (const TFlagRecord& flag : lists[size_t(stage)])
        PostGameMessage(TGameMessage(flag.mName, FlagDelayMs(flag.mValue), flag.mText), false);
}

// Nothing is recorded when there is no current player; otherwise each state of the stage is added
// as a pair, in list order.
void ApplySpaceStageStates(int stage, const TStateStages& lists)
{
    if (!StageInside(stage, lists.size()))
        return;
    TBaseUserInfo* user = CurrentUserInfo();
    if (!user)
        return;
    for (const TStateRecord& state : lists[size_t(stage)])
        user->AddPair(state.mName, state.mValue);
}

void TGameSpace::ReadStateLists(const TXmlElement* element)
{
    TSpaceActionLists& l = mLists;
    enum
    {
        P = TSpaceActionLists::kPlain,
        S = TSpaceActionLists::kShow,
        H = TSpaceActionLists::kHide,
    };
    ReadStageObjectLists(ListText(element, "unlock"), "", l.mUnlock[P]);
    ReadStageObjectLists(ListText(element, "activate"), "", l.mActivate[P]);
    ReadStageObjectLists(ListText(element, "deactivate"), "", l.mDeactivate[P]);
    ReadStageObjectLists(ListText(element, "visible"), "", l.mVisible[P]);
    ReadStageObjectLists(ListText(element, "hide"), "", l.mHide[P]);
    ReadStageObjectLists(ListText(element, "lock"), "", l.mLock[P]);
    ReadStageObjectLists(ListText(element, "unlockshow"), "", l.mUnlock[S]);
    ReadStageObjectLists(ListText(element, "activateshow"), "", l.mActivate[S]);
    ReadStageObjectLists(ListText(element, "deactivateshow"), "", l.mDeactivate[S]);
    ReadStageObjectLists(ListText(element, "visibleshow"), "", l.mVisible[S]);
    ReadStageObjectLists(ListText(element, "hideshow"), "", l.mHide[S]);
    ReadStageObjectLists(ListText(element, "lockshow"), "", l.mLock[S]);
    ReadStageStateLists(ListText(element, "statesshow"), l.mStates[S]);
    ReadStageObjectLists(ListText(element, "unlockhide"), "", l.mUnlock[H]);
    ReadStageObjectLists(ListText(element, "activatehide"), "", l.mActivate[H]);
    ReadStageObjectLists(ListText(element, "deactivatehide"), "", l.mDeactivate[H]);
    ReadStageObjectLists(ListText(element, "visiblehide"), "", l.mVisible[H]);
    ReadStageObjectLists(ListText(element, "hidehide"), "", l.mHide[H]);
    // The hide lock list is spelled "lockshide" in the room files.
    ReadStageObjectLists(ListText(element, "lockshide"), "", l.mLock[H]);
    // "taskshide" fills the tasks-on-show list; a "tasksshow" replaces it.
    ReadStageTaskLists(ListText(element, "taskshide"), l.mTasksShow);
    ReadStageTaskLists(ListText(element, "tasksshow"), l.mTasksShow);
    ReadStageTaskLists(ListText(element, "tasksr"), l.mTasksRemove);
    ReadStageTaskLists(ListText(element, "tasksshowremove"), l.mTasksShowRemove);
    ReadStageFlagLists(ListText(element, "flagsshow"), l.mFlags[S]);
    ReadStageFlagLists(ListText(element, "flags"), l.mFlags[P]);
    ReadStageFlagLists(ListText(element, "flagshide"), l.mFlags[H]);
    ReadStageStateLists(ListText(element, "states"), l.mStates[P]);
    // "statesshow" is read into the show state list a second time, from the same text.
    ReadStageStateLists(ListText(element, "statesshow"), l.mStates[S]);
    ReadStageStateLists(ListText(element, "stateshide"), l.mStates[H]);
    ReadNames(element, "aobj", l.mAddObjects);
    ReadNames(element, "robj", l.mRemoveObjects);
    ReadNames(element, "cobj", l.mChangeObjects);
    ReadNames(element, "aobjshow", l.mAddObjectsShow);
    ReadNames(element, "robjshow", l.mRemoveObjectsShow);
    ReadNames(element, "cobjshow", l.mChangeObjectsShow);
    // A missing key means false; with freeze set, every show applies stage 0 instead of a stage
    // that advances with each show.
    l.mFreeze = XmlGetBool(element, "freeze", false);
    l.mFreezeHide = XmlGetBool(element, "freezehide", false);
}

// Without a host nothing is handed over; otherwise removals go first, then changes, then
// additions, with no object, and each empty list is skipped.
void TGameSpace::HandOverFirstShowLists()
{
    if (!mHost)
        return;
    if (!mLists.mRemoveObjectsShow.empty())
        mHost->OnRemoveObjects(mLists.mRemoveObjectsShow, nullptr);
    if (!mLists.mChangeObjectsShow.empty())
        mHost->OnChangeObjects(mLists.mChangeObjectsShow, nullptr);
    if (!mLists.mAddObjectsShow.empty())
        mHost->OnAddObjects(mLists.mAddObjectsShow, nullptr);
}

// Each list is bounds-checked on its own, so lists may have different stage counts: a stage past
// the end of one list skips only that list. The order is unlock, lock, show, hide, activate,
// deactivate.
void TGameSpace::ApplyObjectStage(int stage, int which)
{
    const TSpaceActionLists& l = mLists;
    const size_t s = size_t(stage);
    if (StageInside(stage, l.mUnlock[which].size()))
        OnUnlockObjects(l.mUnlock[which][s]);
    if (StageInside(stage, l.mLock[which].size()))
        OnLockObjects(l.mLock[which][s]);
    if (StageInside(stage, l.mVisible[which].size()))
        OnShowObjects(l.mVisible[which][s]);
    if (StageInside(stage, l.mHide[which].size()))
        OnHideObjects(l.mHide[which][s]);
    if (StageInside(stage, l.mActivate[which].size()))
        OnActivateObjects(l.mActivate[which][s]);
    if (StageInside(stage, l.mDeactivate[which].size()))
        OnDeactivateObjects(l.mDeactivate[which][s]);
}

void TGameSpace::Show()
{
    if (mShowCount == 0)
    {
        OnFirstShow();
        // The count is tested again because an overriding OnFirstShow may change it; the lists are
        // handed over only while it is still zero.
        if (mShowCount == 0)
            HandOverFirstShowLists();
    }
    for (TObject* object : mObjects)
        object->OnShow();
    // The stage is the count before the increment: the first show applies stage 0, the second
    // applies stage 1.
    int stage = mShowCount;
    // A saved count comes back as it was written: it stops at the top.
    if (mShowCount < INT32_MAX)
        ++mShowCount;
    if (mLists.mFreeze)
        stage = 0;
    // Object lists come first, then player states, then flags, then the sounds, and the host hears
    // last.
    ApplyObjectStage(stage, TSpaceActionLists::kShow);
    ApplySpaceStageStates(stage, mLists.mStates[TSpaceActionLists::kShow]);
    ApplySpaceStageFlags(stage, mLists.mFlags[TSpaceActionLists::kShow]);
    PlaySound(mShowSound);
    PlaySoundList();
    if (mHost)
        mHost->OnSpaceShown(this);
}

void TGameSpace::Hide()
{
    // Hint effects are deleted before anything else on hide.
    DeleteHintEffects();
    PlaySound(mHideSound);
    for (TObject* object : mObjects)
        object->OnHide();
    // A saved count may stand at the bottom of int: no stage lies below it.
    const int stage = mLists.mFreezeHide ? 0 : int(std::max<int64_t>(int64_t(mShowCount) - 1, INT32_MIN));
    // The stage is the count minus one, the stage of the latest show: after one show the count is
    // 1, so stage 0 applies. A hide with no show before it gives -1, so no stage applies.
    ApplyObjectStage(stage, TSpaceActionLists::kHide);
    ApplySpaceStageStates(stage, mLists.mStates[TSpaceActionLists::kHide]);
    ApplySpaceStageFlags(stage, mLists.mFlags[TSpaceActionLists::kHide]);
    // Run sounds stop only after the hide stage has been applied.
    StopRunSounds();
    if (mHost)
        mHost->OnSpaceHidden(this);
}
