/*
 * Group kinds built on a list of children. TGroupObject does its own work and then passes its
 * hints, a cursor, activation, locks and visibility down to each child. TFoudedGroupObject adds a
 * completion check on each press, and TBringToTopObject reorders its children. TMouseEventsGroup
 * offers every pointer event to every child, and TMouseEnterObject shows or hides its first child
 * as the pointer enters and leaves.
 */
#include "kinds/GroupObjects.h"

#include "scene/ObjectSpace.h"

#include <algorithm>

TObjectKind TGroupObject::GetKind() const
{
    return 42;
}

void TGroupObject::LinkChildren()
{
    // A group that takes tools but names no cursor shows the tool cursor
    // over its children. Each child keeps its own "wrongtoolhint" records.
    const std::string& cursor = mTools.empty() || !mCursorName.empty() ? mCursorName : std::string("tool");
    for (TObject* child : mChildren)
    {
        child->mHintTexts = mHintTexts;
        child->mCursorName = cursor;
    }
}

void TGroupObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    for (TObject* child : mChildren)
        child->Activate(stage, x, y);
}

void TGroupObject::Unlock()
{
    TObject::Unlock();
    for (TObject* child : mChildren)
        child->Unlock();
}

void TGroupObject::Lock()
{
    TObject::Lock();
    for (TObject* child : mChildren)
        child->Lock();
}

void TGroupObject::SetVisible(bool visible)
{
    TObject::SetVisible(visible);
    for (TObject* child : mChildren)
        child->SetVisible(visible);
}

void TGroupObject::CollectHintable(std::vector<TObject*>& out)
{
    // The group itself is never collected, and a hintable group with no children adds nothing.
    if (IsHintable() && !mChildren.empty())
        out.push_back(mChildren.front());
}

bool TGroupObject::OnMouseDown(const TObjectEvent& event)
{
    const bool taken = TTransparentObject::OnMouseDown(event);
    // The tool has done its last work here: the children stop asking for it.
    if (taken && event.tool && mCursorName.empty() && IsLastStage())
        for (TObject* child : mChildren)
            child->mCursorName.clear();
    return taken;
}

bool TFoudedGroupObject::AllChildrenAtLastStage() const
{
    return std::all_of(mChildren.begin(), mChildren.end(), [](const TObject* child) { return child->IsLastStage(); });
}

bool TFoudedGroupObject::OnMouseDown(const TObjectEvent& event)
{
    const bool taken = TGroupObject::OnMouseDown(event);
    // This runs whether or not the press was taken. With no children all_of is true, so every
    // press runs the completion.
    if (AllChildrenAtLastStage())
    {
        RunAfterEventLists(0);
        ApplyStageFlags(0, mFlags[kAfterEvent]);
        ApplyStageStates(0, mStates[kAfterEvent]);
    }
    return taken;
}

TObjectKind TBringToTopObject::GetKind() const
{
    return 41;
}

bool TBringToTopObject::OnMouseDown(const TObjectEvent& event)
{
    // The group's own result does not count: false comes back unless some child took the press.
    TObject::OnMouseDown(event);
    // Children are asked from last to first, the reverse of drawing order. Example: with children
    // A, B, C, if C and B decline and A takes the press, the order becomes B, C, A.
    for (size_t i = mChildren.size(); i-- > 0;)
    {
        if (!mChildren[i]->OnMouseDown(event))
            continue;
        // Drawn last and asked first from now on; the record keeps the
        // file's order, so that the children load back into their own.
        KeepSavedOrder();
        std::rotate(mChildren.begin() + std::ptrdiff_t(i), mChildren.begin() + std::ptrdiff_t(i) + 1,
                    mChildren.end());
        return true;
    }
    return false;
}

TObjectKind TMouseEventsGroup::GetKind() const
{
    return 55;
}

bool TMouseEventsGroup::OnMouseDown(const TObjectEvent& event)
{
    bool taken = TObject::OnMouseDown(event);
    for (TObject* child : mChildren)
        taken = child->OnMouseDown(event) || taken;
    return taken;
}

bool TMouseEventsGroup::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    bool taken = TObject::OnMouseMove(event, hoverTaken);
    for (TObject* child : mChildren)
        taken = child->OnMouseMove(event, hoverTaken) || taken;
    return taken;
}

bool TMouseEventsGroup::OnMouseUp(const TObjectEvent& event)
{
    bool taken = TObject::OnMouseUp(event);
    for (TObject* child : mChildren)
        taken = child->OnMouseUp(event) || taken;
    return taken;
}

bool TMouseEventsGroup::OnMouseDrag(const TObjectEvent& event)
{
    // Drags skip the group's own handler and reach only the children.
    bool taken = false;
    for (TObject* child : mChildren)
        taken = child->OnMouseDrag(event) || taken;
    return taken;
}

TObjectKind TMouseEnterObject::GetKind() const
{
    return 84;
}

void TMouseEnterObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mOver = XmlGetBool(element, "over", false);
    mCanSelect = XmlGetBool(element, "canselect", false);
    mSelect = XmlGetBool(element, "select", false);
}

TObject* TMouseEnterObject::FirstChild() const
{
    return mChildren.empty() ? nullptr : mChildren.front();
}

void TMouseEnterObject::LinkChildren()
{
    // The first child starts shown or hidden according to the "over" value read from the
    // description.
    if (TObject* child = FirstChild())
        child->SetVisible(mOver);
}

void TMouseEnterObject::PlayHoverSound(const std::string& name)
{
    if (name.empty())
        return;
    if (TObjectSpace* root = GetRootSpace())
        root->PlaySpaceSound(name);
}

void TMouseEnterObject::PlayMouseEnterSound(int, int)
{
    PlayHoverSound(mSounds[kSoundMouseEnter]);
    mOver = true;
    if (TObject* child = FirstChild())
        child->SetVisible(true);
}

void TMouseEnterObject::PlayMouseLeaveSound(int, int)
{
    PlayHoverSound(mSounds[kSoundMouseLeave]);
    mOver = false;
    if (TObject* child = FirstChild())
        child->SetVisible(false);
}

void TMouseEnterObject::ClickAction(const TObjectEvent& event)
{
    // The selection toggles before the base click action runs.
    if (mCanSelect)
        mSelect = !mSelect;
    TObject::ClickAction(event);
}

void TMouseEnterObject::Draw(float)
{
    // A selected object keeps its first child shown after the pointer left.
    if (mCanSelect && !mOver)
        if (TObject* child = FirstChild())
            child->SetVisible(mSelect);
    // The parent's alpha is ignored; the object always draws at full alpha.
    TObject::Draw(1.0f);
}
