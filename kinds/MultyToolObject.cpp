/*
 * Combines the tool needs of a parent and its children. AcceptsTool and FindToolChild pick the
 * child a dropped tool belongs to. OnMouseDown applies the tool to that child and sets
 * mAllToolsGiven once IsSolved reports every tool-taking child served, which then also applies the
 * tool to the parent. A press without a tool goes through ClickWithoutTool instead. In group mode
 * the parent itself takes the tool and forwards pointer events to its children in reverse list
 * order.
 */
#include "kinds/MultyToolObject.h"

#include "app/BaseBuffer.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"
#include "scene/ReactionLists.h"
#include "scene/Tool.h"

#include <algorithm>
#include <cstdint>

void TMultyToolObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mKeepOrder = XmlGetBool(element, "keeporder", false);
    mCheckCoords = XmlGetBool(element, "checkcoords", false);
    mGroup = XmlGetBool(element, "group", false);
}

// True when the parent or any child takes some tool; OnMouseDown offers tools only in that case.
bool TMultyToolObject::AcceptsAnyTool() const
{
    if (TObject::AcceptsAnyTool())
        return true;
    for (const TObject* child : mChildren)
        if (child->AcceptsAnyTool())
            return true;
    return false;
}

// With keeporder, the walk stops at the first tool-taking child still unserved. For example, if
// child 0 still needs its tool, a tool meant for child 1 is refused.
bool TMultyToolObject::AcceptsTool(TTool* tool)
{
    if (TObject::AcceptsTool(tool))
        return true;
    for (TObject* child : mChildren)
    {
        if (child->AcceptsTool(tool))
            return true;
        // In order: an earlier child still waiting for its tool comes first.
        if (mKeepOrder && child->AcceptsAnyTool() && !child->mToolApplied)
            return false;
    }
    return false;
}

bool TMultyToolObject::IsSolved() const
{
    // A group never counts as solved here, so mAllToolsGiven stays false in group mode.
    if (mGroup)
        return false;
    // Children that take no tool are skipped, so a parent without tool-taking children counts as
    // solved at once.
    for (const TObject* child : mChildren)
        if (child->AcceptsAnyTool() && !child->mToolApplied)
            return false;
    return true;
}

void TMultyToolObject::ResetKindState()
{
    // The group and coordinate-check options are cleared along with the completion flag, so
    // afterwards FindToolChild matches on part name alone.
    mAllToolsGiven = false;
    mCheckCoords = false;
    mGroup = false;
}

TObjectBounds TMultyToolObject::GetBounds() const
{
    // An object with its own size keeps the base bounds; only a zero-size parent takes the union
    // of its children's bounds.
    if (GetWidth() != 0 || GetHeight() != 0)
        return TObject::GetBounds();
    if (mChildren.empty())
        return TObjectBounds{};
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool first = true;
    for (const TObject* child : mChildren)
    {
        const TObjectBounds b = child->GetBounds();
        if (first)
        {
            left = b.x;
            top = b.y;
            right = b.x + b.w;
            bottom = b.y + b.h;
            first = false;
            continue;
        }
        left = std::min(left, b.x);
        top = std::min(top, b.y);
        right = std::max(right, b.x + b.w);
        bottom = std::max(bottom, b.y + b.h);
    }
    // With children at {10,20,30,40} and {0,50,20,20}, the left edge is 0, top 20, right 40 and
    // bottom 70, giving {0,20,40,50}.
    return TObjectBounds{left, top, right - left, bottom - top};
}

TObject* TMultyToolObject::FindToolChild(const TObjectEvent& event)
{
    if (mGroup)
        return this;
    // The tool is matched by the name of its current part, against each child's tool list.
    const std::string part = event.tool->GetCurrentPartName();
    for (TObject* child : mChildren)
    {
        if (std::find(child->mTools.begin(), child->mTools.end(), part) == child->mTools.end())
            continue;
        if (child->mToolApplied)
            continue;
        if (mCheckCoords && !child->ContainsPoint(event.x, event.y))
            continue;
        return child;
    }
    return nullptr;
}

void TMultyToolObject::ClickWithoutTool(const TObjectEvent& event)
{
    if (!mTools.empty() && !IsLastStage() && !mSounds[kSoundNeedTool].empty())
        if (TObjectSpace* root = GetRootSpace())
            root->PlaySpaceSound(mSounds[kSoundNeedTool]);
    // The stage rises by one while it is below maxclicks minus one, capped at freezeclicks minus
    // one. With stage -1, maxclicks 3 and freezeclicks 2, it goes to 0, then 1, and then stays at
    // 1.
    if (int64_t(mClickStage) < int64_t(mMaxClicks) - 1)
    {
        // Held to int: "freezeclicks" may be the bottom of int.
        const int64_t next = std::min<int64_t>(int64_t(mClickStage) + 1, int64_t(mFreezeClicks) - 1);
        mClickStage = int32_t(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
        // Negative stages carry no flags; OnClicked receives the stage counted from one.
        if (mClickStage >= 0)
            ApplyStageFlags(mClickStage, mFlags[kAfterClick]);
        OnClicked(mClickStage + 1, event.x, event.y);
        if (!mSounds[kSoundClick].empty())
            if (TObjectSpace* root = GetRootSpace())
                root->PlaySpaceSound(mSounds[kSoundClick]);
    }
    RunAfterClickLists(event.x, event.y);
    // When the stage indexes a tool record, the record is handed out and the object hides and
    // locks, skipping the listener and hide-on-click.
    if (!mToolRecords.empty() && mClickStage >= 0 && mClickStage < int32_t(mToolRecords.size()))
    {
        GiveToolRecord(mClickStage, mToolRecords);
        SetVisible(false);
        Lock();
        return;
    }
    if (mListener)
        mListener->OnObjectClicked(this);
    if (mHideOnClick)
        SetVisible(false);
}

bool TMultyToolObject::OnMouseDown(const TObjectEvent& event)
{
    // The wrong-tool flag holds only for the current press.
    mWrongTool = false;
    const bool hit = HitTest(event.x, event.y, true);
    // A miss, or a parent already complete, returns false without reaching group children.
    if (!hit || mAllToolsGiven)
        return false;
    if (TTool* tool = event.tool)
    {
        if (AcceptsAnyTool())
        {
            if (AcceptsTool(tool) && tool->IsCompleted())
            {
                // With "checkcoords" a tool dropped beside every matching
                // child is taken but given to none.
                TObject* target = FindToolChild(event);
                // The tool is applied only when AdvanceStageIndex accepts the child's tool stage.
                if (target && AdvanceStageIndex(target->mToolStage, target->mMaxToolClicks))
                {
                    target->ApplyTool(event);
                    mAllToolsGiven = IsSolved();
                    if (mAllToolsGiven && AdvanceStageIndex(mToolStage, mMaxToolClicks))
                        ApplyTool(event);
                }
            }
            else
            {
                // No wrong-tool texts are filled in this game, so no hint
                // goes to the listener.
                mWrongTool = true;
            }
        }
    }
    else
    {
        ClickWithoutTool(event);
    }
    // A group also passes the press to its children in reverse list order, and the first child
    // that takes it stops the walk; the return value stays the parent's own hit.
    if (mGroup)
        for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
            if ((*it)->OnMouseDown(event))
                break;
    return hit;
}

bool TMultyToolObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    if (TObject::OnMouseMove(event, hoverTaken))
        return true;
    if (mGroup)
        for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
            if ((*it)->OnMouseMove(event, hoverTaken))
                return true;
    return false;
}

bool TMultyToolObject::OnMouseUp(const TObjectEvent& event)
{
    if (TObject::OnMouseUp(event))
        return true;
    if (mGroup)
        for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
            if ((*it)->OnMouseUp(event))
                return true;
    return false;
}

bool TMultyToolObject::OnMouseDrag(const TObjectEvent& event)
{
    // Only a group handles drags, and then only through its children.
    if (!mGroup)
        return false;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->OnMouseDrag(event))
            return true;
    return false;
}

void TMultyToolObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // One byte after the base state, read back in the same order by LoadState.
    buffer.WriteByte(mAllToolsGiven ? 1 : 0);
}

void TMultyToolObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mAllToolsGiven = buffer.ReadByte() != 0;
}
