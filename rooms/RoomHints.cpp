// A room's hint: one object that still has something to offer is marked, with
// the place its tool is used (or the slot of a tool it needs); a room with
// nothing left shows the way back.
#include "platform/Random.h"
#include "rooms/EffectBackHint.h"
#include "rooms/InventoryPanel.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/HintEffects.h"
#include "scene/Object.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

namespace {

void HintPointOf(const TObject* object, int32_t& x, int32_t& y)
{
    // The hint point is the object's center moved by its hand offset.
    x = object->GetCenterX() + object->mHandX;
    y = object->GetCenterY() + object->mHandY;
}

// The inventory answer: the first complete held tool that a candidate
// takes, with the slot that shows it.
bool FindInventoryHint(const std::vector<TObject*>& candidates, int& candidate, TInventorySlot*& slot)
{
    TInventoryPanel* panel = gInventoryPanel;
    if (!panel || !panel->mTools)
        return false;
    // Tools form the outer loop, so the first completed tool in panel order wins, not the first
    // candidate.
    for (TTool* tool : *panel->mTools)
    {
        if (!tool || !tool->IsCompleted())
            continue;
        for (size_t i = 0; i < candidates.size(); ++i)
        {
            TObject* object = candidates[i];
            // The candidate must pass both AcceptsAnyTool and AcceptsTool for this tool.
            if (!object->AcceptsAnyTool() || !object->AcceptsTool(tool))
                continue;
            slot = panel->FindSlotByTool(tool);
            if (!slot)
            {
                const int index = panel->ShowToolSlot(tool);
                // The conditional binds more loosely than ||, so either mRowSwitch or a special
                // tool selects the second row. An index outside the row gives a null slot.
                auto& row = panel->mRowSwitch || tool->mSpecial ? panel->mSecondRow : panel->mFirstRow;
                slot = index >= 0 && size_t(index) < row.size() ? &row[size_t(index)] : nullptr;
            }
            // A missing slot ends the search with false instead of trying the remaining pairs.
            if (!slot)
                return false;
            candidate = int(i);
            return true;
        }
    }
    return false;
}

} // namespace

void TRoom::CollectHintCandidates(std::vector<TObject*>& out) const
{
    for (TObject* object : mObjects)
        object->CollectHintable(out);
}

bool TRoom::FindToolTargets(const std::vector<TObject*>& candidates, std::vector<TObject*>& targets)
{
    // targets runs parallel to candidates, with null where no target is found.
    targets.assign(candidates.size(), nullptr);
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        TObject* candidate = candidates[i];
        if (candidate->mToolRecords.empty())
            continue;
        // Only the candidate's first tool record is used, looked up in the global tool list.
        TTool* tool = TToolList::Global().FindTool(candidate->mToolRecords.front()->mName);
        if (!tool)
            continue;
        // Room objects are tried in mObjects order. An object that takes the tool directly wins
        // over its inner targets, and the first match ends the search.
        for (TObject* object : mObjects)
        {
            if (object->AcceptsAnyTool() && object->AcceptsTool(tool))
            {
                targets[i] = object;
                break;
            }
            if (TObject* inner = object->FindToolTarget(tool))
            {
                targets[i] = inner;
                break;
            }
        }
    }
    // Returns true whenever candidates is non-empty, even if no target was found.
    return !candidates.empty();
}

bool TRoom::ShowHint()
{
    mHintUsed = true;
    // While a pocket is open, the hint comes entirely from that pocket.
    if (mCurrentPocket)
        return mCurrentPocket->ShowHint();
    std::vector<TObject*> candidates;
    CollectHintCandidates(candidates);
    // With nothing left to hint, the back hint is shown only if the room allows it.
    if (candidates.empty())
    {
        bool shown = false;
        if (mCanShowBackHint)
            shown = ShowBackHint();
        mLastHintFoundObject = false;
        return shown;
    }
    for (int i = 0; i < 3; ++i)
        DropHintMarker(i);
    // Shuffles the candidates with Rand modulo the shrinking size, then picks a random index k.
    for (size_t i = candidates.size(); i > 1; --i)
        std::swap(candidates[i - 1], candidates[size_t(orv::Rand()) % i]);
    size_t k = size_t(orv::Rand()) % candidates.size();
    std::vector<TObject*> targets;
    FindToolTargets(candidates, targets);
    const int32_t roomX = int32_t(mX);
    const int32_t roomY = int32_t(mY);
    // A candidate whose tool has a target in the room marks that target with marker 1. Otherwise
    // an inventory match marks the slot's center with marker 2 and replaces k with that candidate.
    // Slot coordinates get no room offset: a slot at x 100, width 40, y 500, height 40, offset 4
    // marks (120,524).
    if (TObject* target = targets[k])
    {
        int32_t x = 0;
        int32_t y = 0;
        HintPointOf(target, x, y);
        SetHintMarker(1, new EffectHint(x + roomX, y + roomY, target));
    }
    else
    {
        int candidate = -1;
        TInventorySlot* slot = nullptr;
        if (FindInventoryHint(candidates, candidate, slot))
        {
            k = size_t(candidate);
            SetHintMarker(2, new EffectHint(slot->mX + slot->mW / 2, slot->mY + slot->mH / 2 + slot->mOffsetY, nullptr));
        }
    }
    TObject* chosen = candidates[k];
    int32_t x = 0;
    int32_t y = 0;
    HintPointOf(chosen, x, y);
    SetHintMarker(0, new EffectHint(x + roomX, y + roomY, chosen));
    mHintPoint1 = {x + roomX, y + roomY};
    mHintPoint2 = mHintPoint1;
    SpaceSounds()->PlaySound("hint");
    // The flag is false only when the chosen object's room target names a registered TRoom that
    // still has hint candidates.
    const std::string& roomTarget = chosen->mTargets[TObject::kTargetRoom];
    auto* next = roomTarget.empty() ? nullptr : dynamic_cast<TRoom*>(TGameSpaceRegistry::Find(roomTarget));
    mLastHintFoundObject = !(next && next->HasHintTargets());
    return true;
}

bool TRoom::LastHintFoundObject() const
{
    return mLastHintFoundObject;
}

bool TRoom::ShowBackHint()
{
    DropHintMarker(0);
    DropHintMarker(1);
    // (0,0) counts as "no point of its own". A panel with back button left 20, width 60, base 700
    // and height 40 gives (50,680).
    int32_t x = mBackHintX;
    int32_t y = mBackHintY;
    if (x == 0 && y == 0)
    {
        // Without a point of its own the room asks the panel's back button;
        // with no panel there is no place to point at.
        if (!gInventoryPanel)
            return false;
        x = gInventoryPanel->mBackLeft + gInventoryPanel->mBackWidth / 2;
        y = gInventoryPanel->mBackBase - gInventoryPanel->mBackHeight / 2;
    }
    SetHintMarker(0, new TEffectBackHint(float(x), float(y), "textures/gui/backarrow", 6.0f));
    SpaceSounds()->PlaySound("hint");
    return true;
}

bool TRoom::HasHintTargets() const
{
    // Guards the rooms that point at each other through their targets.
    if (mHintCheckGuard)
        return false;
    // While the check runs, a nested call on this room returns false.
    mHintCheckGuard = true;
    std::vector<TObject*> candidates;
    CollectHintCandidates(candidates);
    mHintCheckGuard = false;
    return !candidates.empty();
}
