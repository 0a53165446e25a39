/*
 * Implements the container record behind every widget: parent links and the child list, per-tick
 * update, alpha and delay bookkeeping, lookups by id or name, and the hit search. AddChild,
 * DetachChild, RemoveAllChildren and the destructor each change a child's mParent together with
 * the parent's list, so the two stay in step. The hit search runs from the top down. FindChildAt
 * moves the point into this widget's coordinates. SearchChildren then walks the children from last
 * to first, trying each child's subtree before the child itself. The widget itself is considered
 * only when no child is hit.
 */
#include "ui/MyWindowContainer.h"

#include "ui/MyWindow.h"
#include "ui/NameProbe.h"
#include "ui/UIInfoHolder.h"
#include "ui/WindowListeners.h"

#include <algorithm>

TMyWindowContainer::~TMyWindowContainer()
{
    // A widget deleted directly must not stay behind in its parent's list.
    if (mParent)
    {
        // remove_if drops every occurrence, so a widget entered twice leaves no stale entry. The
        // cast compares base-class pointers, because the list holds TMyWindow pointers.
        auto& siblings = mParent->mChildren;
        const TMyWindowContainer* self = this;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [self](const TMyWindow* child) {
                                          return static_cast<const TMyWindowContainer*>(child) == self;
                                      }),
                       siblings.end());
        mParent = nullptr;
    }
}

bool TMyWindowContainer::Update(float dt)
{
    // A child may remove or delete itself or a sibling while it updates, so
    // the list is walked by index and re-read at every step.
    for (size_t i = 0; i < mChildren.size(); ++i)
    {
        TMyWindow* child = mChildren[i];
        // A fixed-step child is updated with 0.016 s even when the frame passed, say, 0.05 s. The
        // children's return values are ignored here.
        child->Update(child->mFixedStep ? kFixedStepDt : dt);
    }
    // The manager treats true as the end of a top-level window: it removes and hides the window,
    // and deletes it when mAutoDelete is set.
    return mCloseRequest;
}

void TMyWindowContainer::ShowChild(const std::string& name, bool show)
{
    // Only the first child with that name is changed. An unknown name changes nothing.
    if (TMyWindow* child = FindChildByName(name))
    {
        child->mVisible = show;
        if (!show)
            child->mHover = false;
    }
}

float TMyWindowContainer::GetEffectiveAlpha() const
{
    float alpha = 1.0f;
    // For example, parent alpha 0.5 under a grandparent alpha 0.4 gives 0.2. A root widget gets 1.
    for (const TMyWindowContainer* p = mParent; p; p = p->mParent)
        alpha *= p->mAlpha;
    return alpha;
}

bool TMyWindowContainer::UpdateDelay(float dt)
{
    if (mStartDelay > 0.0f)
    {
        // The clamp matters because IsDelayOver tests for exactly zero. A delay of 0.01 with dt
        // 0.016 becomes −0.006 and is then set to 0, so the delay is over on that tick.
        mStartDelay -= dt;
        if (mStartDelay < 0.0f)
            mStartDelay = 0.0f;
    }
    return IsDelayOver();
}

void TMyWindowContainer::ReloadResources()
{
    // The children are walked by index and the size is re-read, so the loop stays within the list
    // if a child changes it.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->ReloadResources();
}

void TMyWindowContainer::FreeResources()
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->FreeResources();
}

TMyWindow* TMyWindowContainer::FindChildById(int32_t id) const
{
    // The first match wins. Because the default id is −1, asking for −1 finds the first child
    // whose id was never set.
    for (TMyWindow* child : mChildren)
        if (child->mId == id)
            return child;
    return nullptr;
}

TMyWindow* TMyWindowContainer::FindChildByName(const std::string& name) const
{
    // The description asked is that of the nearest window read from a file.
    for (const TMyWindowContainer* p = this; p; p = p->mParent)
        if (const TUIInfoHolder* holder = p->DescriptionHolder())
        {
            // The loop stops at the first holder found, and the search below does not use
            // ProbeName's result.
            ProbeName(holder->mFile, name);
            break;
        }
    for (TMyWindow* child : mChildren)
        if (child->mName == name)
            return child;
    return nullptr;
}

void TMyWindowContainer::RemoveAllChildren(bool deleteChildren, bool recurse)
{
    while (!mChildren.empty())
    {
        // The child is unlinked before it can be deleted. Its container destructor then finds no
        // parent and leaves this list alone while it is being emptied.
        TMyWindow* child = mChildren.front();
        child->mParent = nullptr;
        mChildren.erase(mChildren.begin());
        // Without recurse, a deleted child's grandchildren are handled by its own destructor, and
        // a kept child keeps its subtree.
        if (recurse)
            child->RemoveAllChildren(deleteChildren, recurse);
        if (deleteChildren)
            delete child;
    }
}

void TMyWindowContainer::GetAbsolutePosition(int32_t& x, int32_t& y) const
{
    x = 0;
    y = 0;
    // The widget's own offset is included. A widget at (5, 5) under a root at (100, 20) gives
    // (105, 25).
    for (const TMyWindowContainer* w = this; w; w = w->mParent)
    {
        x += w->mX;
        y += w->mY;
    }
}

void TMyWindowContainer::SetChildrenDisabled(bool disabled)
{
    for (TMyWindow* child : mChildren)
    {
        child->mDisabled = disabled;
        // The flag is applied to the whole subtree, not just the direct children.
        child->SetChildrenDisabled(disabled);
    }
}

bool TMyWindowContainer::ContainsDescendant(const TMyWindowContainer* widget) const
{
    for (const TMyWindow* child : mChildren)
    {
        // The search is depth-first. A widget is not its own descendant, so passing this returns
        // false.
        if (static_cast<const TMyWindowContainer*>(child) == widget || child->ContainsDescendant(widget))
            return true;
    }
    return false;
}

TMyWindow* TMyWindowContainer::SearchChildren(int32_t cx, int32_t cy, int32_t& localX, int32_t& localY)
{
    // Topmost child first; the deepest hit wins.
    for (size_t i = mChildren.size(); i-- > 0;)
    {
        // Callbacks made during the search, such as AcceptPoint or a listener, can shrink the
        // list. Indexes that are now past the end are skipped.
        if (i >= mChildren.size())
            continue;
        TMyWindow* child = mChildren[i];
        // Hidden, inactive or fully transparent children are skipped together with their whole
        // subtree.
        if (!child->mVisible || !child->IsActive() || child->mAlpha == 0.0f)
            continue;
        // The recursion gets the point in the child's coordinates: child at (10, 20) and point
        // (15, 25) gives (5, 5). A deeper hit wins even when the child's own HitTest fails.
        if (TMyWindow* hit = child->SearchChildren(cx - child->mX, cy - child->mY, localX, localY))
            return hit;
        // HitTest takes the point in this container's coordinates, while AcceptPoint below takes
        // child-local ones.
        if (!child->HitTest(cx, cy))
            continue;
        if (TMyWindowListener* listener = child->GetListener(); listener && !listener->AcceptPoint(child, cx, cy))
            continue;
        if (child->AcceptPoint(cx - child->mX, cy - child->mY))
        {
            localX = cx - child->mX;
            localY = cy - child->mY;
            return child;
        }
    }
    return nullptr;
}

TMyWindow* TMyWindowContainer::FindChildAt(int32_t x, int32_t y, bool* found, int32_t* localX, int32_t* localY)
{
    // The point moves from parent coordinates into this widget's own coordinates, which is the
    // convention SearchChildren expects.
    const int32_t cx = x - mX;
    const int32_t cy = y - mY;
    int32_t lx = 0;
    int32_t ly = 0;
    TMyWindow* hit = SearchChildren(cx, cy, lx, ly);
    if (!hit)
    {
        // Nothing below: the widget itself, where a listener replaces the
        // visibility test.
        if (TMyWindow* self = AsWindow())
        {
            TMyWindowListener* listener = self->GetListener();
            const bool acceptable = listener ? listener->AcceptPoint(self, cx, cy) : (mVisible && mAlpha > 0.0f);
            // HitTest gets the untranslated point, in the parent's coordinates, matching how
            // SearchChildren calls it on children.
            if (acceptable && self->HitTest(x, y))
            {
                hit = self;
                lx = cx;
                ly = cy;
            }
        }
    }
    // The local outputs are written only on a hit, so on a miss callers keep their starting values
    // (the manager passes −1).
    if (found)
        *found = hit != nullptr;
    if (hit)
    {
        if (localX)
            *localX = lx;
        if (localY)
            *localY = ly;
    }
    return hit;
}

void TMyWindowContainer::AddChild(TMyWindow* child)
{
    if (!child)
        return;
    // Detaching first keeps a child in one list only. Adding a child to its current parent again
    // moves it to the end, which is the top of the hit-search order.
    if (child->mParent)
        child->mParent->DetachChild(child);
    child->mParent = this;
    mChildren.push_back(child);
}

bool TMyWindowContainer::DetachChild(TMyWindow* child)
{
    // Only the first occurrence is removed.
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end())
        return false;
    mChildren.erase(it);
    child->mParent = nullptr;
    return true;
}
