/*
 * Provides the base widget. Each widget keeps a list of children that it deletes when it is
 * deleted, and attaches itself to a given parent when it is built. Draw paints the widget, then
 * each drawable child shifted by this widget's position, then DrawAfterChildren. Mouse events go
 * to the listener first, then on to the parent window when the matching pass bit is set. Key
 * events go to the children in order until one handles them. Positions go through SetBounds, which
 * turns an anchor point into a top-left corner using the alignment fields.
 */
#include "ui/MyWindow.h"

#include "media/PlaySound.h"
#include "ui/GameCursors.h"
#include "ui/WindowListeners.h"

#include <algorithm>

TMyWindow::TMyWindow(TMyWindowContainer* parent)
{
    if (parent)
        parent->AddChild(this);
}

TMyWindow::~TMyWindow()
{
    // A hovered widget puts the cursor back to the default as it goes.
    if (mHover)
        TMyWindow::SetHandCursor(false);
    // Each child is taken out of the list before it goes, so its own
    // detaching finds nothing to do.
    while (!mChildren.empty())
    {
        TMyWindow* child = mChildren.front();
        mChildren.erase(mChildren.begin());
        child->mParent = nullptr;
        delete child;
    }
}

void TMyWindow::Draw()
{
    if (!mVisible)
        return;
    DrawSelf();
    // Children are drawn in list order, so later ones cover earlier ones.
    for (size_t i = 0; i < mChildren.size(); ++i)
    {
        TMyWindow* child = mChildren[i];
        if (!child->mDrawable)
            continue;
        // The offset is this widget's own position, not accumulated further up.
        child->mDrawOffsetX = child->mAbsolute ? 0 : mX;
        child->mDrawOffsetY = child->mAbsolute ? 0 : mY;
        child->Draw();
        child->mDrawOffsetX = 0;
        child->mDrawOffsetY = 0;
    }
    DrawAfterChildren();
}

namespace {
TMyWindow* ParentWindow(TMyWindowContainer* parent)
{
    // A container that is not a window gives null, and the event stops there.
    return parent ? parent->AsWindow() : nullptr;
}
} // namespace

void TMyWindow::OnMouseDown(const TMouseEvent& event)
{
    if (mListener)
        mListener->OnMouseDown(this, event);
    PlaySoundIfNamed(mDownSound);
    // The parent gets the same event, with the point still in the child's coordinates.
    if (mPassFlags & kPassDown)
        if (TMyWindow* parent = ParentWindow(mParent))
            parent->OnMouseDown(event);
}

void TMyWindow::OnMouseMove(const TMouseEvent& event)
{
    if (mListener)
        mListener->OnMouseMove(this, event);
    if (mPassFlags & kPassMove)
        if (TMyWindow* parent = ParentWindow(mParent))
            parent->OnMouseMove(event);
}

void TMyWindow::OnMouseUp(const TMouseEvent& event)
{
    if (mListener)
        mListener->OnMouseUp(this, event);
    if (mPassFlags & kPassUp)
        if (TMyWindow* parent = ParentWindow(mParent))
            parent->OnMouseUp(event);
}

void TMyWindow::OnMouseEnter()
{
    // Sounds are muted for a disabled widget, but hover and the listener still change.
    if (!mDisabled)
        PlaySoundIfNamed(mEnterSound);
    mHover = true;
    if (mListener)
        mListener->OnMouseEnter(this);
}

void TMyWindow::OnMouseLeave()
{
    if (!mDisabled)
        PlaySoundIfNamed(mLeaveSound);
    mHover = false;
    if (mListener)
        mListener->OnMouseLeave(this);
}

void TMyWindow::SetHandCursor(bool on)
{
    TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors)
        return;
    if (on)
        cursors->SelectCursor("hand");
    else
        cursors->SetDefaultCursor();
}

void TMyWindow::OnShow()
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->OnShow();
}

void TMyWindow::OnHide()
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->OnHide();
}

void TMyWindow::Show()
{
    mVisible = true;
    OnShow();
}

void TMyWindow::Hide()
{
    mVisible = false;
    mHover = false;
    OnHide();
}

bool TMyWindow::OnKeyDown(const TKeyEvent& event)
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->OnKeyDown(event))
            return true;
    return false;
}

bool TMyWindow::OnKeyUp(const TKeyEvent& event)
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->OnKeyUp(event))
            return true;
    return false;
}

void TMyWindow::OnTextInput(int32_t character)
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->OnTextInput(character);
}

bool TMyWindow::IsPointInRect(int32_t x, int32_t y) const
{
    // The point is in the parent's coordinates, half-open on the right and bottom edges.
    return mX <= x && x < mX + mW && mY <= y && y < mY + mH;
}

bool TMyWindow::HitTest(int32_t x, int32_t y)
{
    // AcceptPoint gets the point relative to the widget's corner.
    return IsPointInRect(x, y) && AcceptPoint(x - GetX(), y - GetY());
}

void TMyWindow::SetPosition(int32_t x, int32_t y)
{
    SetBounds(x, y, GetWidth(), GetHeight());
}

void TMyWindow::SetSize(int32_t w, int32_t h)
{
    SetBounds(GetX(), GetY(), w, h);
}

// Moves the aligned corner directly, with no alignment applied again, unlike SetPosition.
void TMyWindow::MoveBy(int32_t dx, int32_t dy)
{
    mX += dx;
    mY += dy;
}

void TMyWindow::SetBounds(int32_t x, int32_t y, int32_t w, int32_t h)
{
    mW = w;
    mH = h;
    // The width and height are stored first because the alignment reads them. For example, mHAlign
    // 0, x 100 and w 40 give mX 80; mHAlign 1 gives 60; any other value keeps 100.
    ApplyAlignment(x, y, mX, mY);
}

void TMyWindow::UpdateChildrenHover(int32_t x, int32_t y)
{
    // The point is made relative to this widget so children can be hit-tested in their parent's
    // coordinates.
    const int32_t cx = x - GetX();
    const int32_t cy = y - GetY();
    for (size_t i = 0; i < mChildren.size(); ++i)
    {
        TMyWindow* child = mChildren[i];
        // Only children that still show hover and no longer contain the point get a leave; the
        // others are untouched.
        if (!child->mHover || child->HitTest(cx, cy))
            continue;
        child->mHover = false;
        child->OnMouseLeave();
        if (child->mHandCursor)
            child->SetHandCursor(false);
    }
}

void TMyWindow::BringToFront()
{
    if (!mParent)
        return;
    auto& siblings = mParent->mChildren;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // Moving to the end of the list draws the widget last, on top of its siblings.
    siblings.push_back(this);
}

bool TMyWindow::IsActive() const
{
    // A widget at zero alpha counts as inactive even when visible.
    return mMouseAllowed && mVisible && mAlpha > 0.0f;
}

void TMyWindow::ApplyAlignment(int32_t x, int32_t y, int32_t& outX, int32_t& outY) const
{
    outX = x;
    outY = y;
    if (mHAlign == 0)
        outX -= mW / 2;
    else if (mHAlign == 1)
        outX -= mW;
    if (mVAlign == 0)
        outY -= mH / 2;
    else if (mVAlign == 1)
        outY -= mH;
}
