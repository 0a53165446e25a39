/*
 * Implements the window manager singleton. It keeps three window lists: a stack of screens,
 * overlays above the stack, and pending overlays still counting down a start delay. Each tick
 * updates the stack from the top down using a snapshot, moves finished pending windows into the
 * overlays, updates the flagged overlays, then runs the message bus and the current fader. Input
 * enters through HandleEvent and goes to the capture widget, the topmost modal overlay or the
 * stack's hit search. The hover, press and capture pointers are re-checked with IsLiveObject
 * because handlers can delete windows. A screen change with a fader waits in mWaitingWindow until
 * OnFadeCovered swaps it in.
 */
#include "ui/MyWindowManager.h"

#include "app/Log.h"
#include "app/MyMessageManager.h"
#include "platform/KeptStretch.h"
#include "platform/Memory.h"
#include "ui/MyWindow.h"
#include "ui/WindowListeners.h"

#include <algorithm>
#include <unordered_set>

namespace {
// Created on first use by Instance and read without creating by Existing. Destroy clears it before
// deleting.
TMyWindowManager* gManager = nullptr;

bool Contains(const std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

// The bool result lets RemoveWindow notify a listener only when the window was actually found.
bool EraseFirst(std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The pause window while it is listed, else null.
TMyWindow* ListedPauseWindow(const std::vector<TMyWindow*>& overlays)
{
    for (TMyWindow* window : overlays)
        if (window->mId == kPauseWindowId)
            return window;
    return nullptr;
}

// Where an overlay joins: at the top, or just under the pause window.
std::vector<TMyWindow*>::iterator OverlaySlot(std::vector<TMyWindow*>& overlays, const TMyWindow* window)
{
    // The pause window itself goes to the top. Any other overlay goes just under a listed pause
    // window: [A, P] plus B gives [A, B, P].
    TMyWindow* pause = window->mId == kPauseWindowId ? nullptr : ListedPauseWindow(overlays);
    return pause ? std::find(overlays.begin(), overlays.end(), pause) : overlays.end();
}

TMouseEvent LocalEvent(const TMouseEvent& event, int32_t x, int32_t y, int32_t modifiers)
{
    // The screen position and button are kept, while the position is replaced by widget-local
    // values. Drag and codes 3 and 4 pass modifiers 0.
    TMouseEvent local;
    local.mX = x;
    local.mY = y;
    local.mScreenX = event.mScreenX;
    local.mScreenY = event.mScreenY;
    local.mButton = event.mButton;
    local.mModifiers = modifiers;
    return local;
}
} // namespace

TMyWindowManager* TMyWindowManager::Instance()
{
    if (!gManager)
        gManager = new TMyWindowManager();
    return gManager;
}

TMyWindowManager* TMyWindowManager::Existing()
{
    return gManager;
}

void TMyWindowManager::Destroy()
{
    // The global is cleared first, so Existing answers null while the destructor runs.
    TMyWindowManager* manager = gManager;
    gManager = nullptr;
    delete manager;
}

TMyWindowManager::~TMyWindowManager()
{
    // A window may sit in two lists (the manager only guards the list it adds
    // to); each one is deleted once.
    std::unordered_set<TMyWindow*> deleted;
    // The set ensures a pointer found in both the stack and the overlays is deleted only once.
    auto release = [&deleted](TMyWindow* window) {
        if (window && deleted.insert(window).second)
            delete window;
    };
    std::vector<TMyWindow*> stack;
    std::vector<TMyWindow*> overlays;
    std::vector<TMyWindow*> pending;
    // The lists are swapped out and the pointers cleared before any deletion, so any manager call
    // made while a window is deleted finds empty lists.
    stack.swap(mStack);
    overlays.swap(mOverlays);
    pending.swap(mPending);
    mHovered = mPressed = mCapture = nullptr;
    for (TMyWindow* window : stack)
        release(window);
    for (TMyWindow* window : overlays)
        release(window);
    // Pending windows are deleted only when they are auto-deleting and were not already deleted
    // from another list.
    for (size_t i = pending.size(); i-- > 0;)
        if (deleted.count(pending[i]) == 0 && pending[i]->mAutoDelete)
            release(pending[i]);
    // A window still waiting for a fader's cover is in no list.
    if (mWaitingWindow && deleted.count(mWaitingWindow) == 0 && mWaitingWindow->mAutoDelete)
        release(mWaitingWindow);
    mWaitingWindow = mOldTop = nullptr;
    // The manager owns the faders and deletes them here.
    for (TFader* fader : mFaders)
        delete fader;
    mFaders.clear();
    mCurrentFader = nullptr;
}

void TMyWindowManager::DropHoverUnlessLive()
{
    // The hover is dropped without calling the leave hook, because the widget is no longer in any
    // listed tree.
    if (mHovered && !IsLiveObject(mHovered))
        mHovered = nullptr;
}

TMyWindow* TMyWindowManager::LiveCapture()
{
    if (mCapture && !IsLiveObject(mCapture))
        mCapture = nullptr;
    return mCapture;
}

void TMyWindowManager::UpdateWindow(TMyWindow* window, float dt, const std::vector<TMyWindow*>& list)
{
    // A window that came while the pause window shows (a screen, a dialog it
    // opened) waits paused with the rest until the pause window leaves.
    if (window->mId != kPauseWindowId && !window->IsPaused() && ListedPauseWindow(mOverlays))
        window->SetPaused(true);
    if (window->IsPaused())
        return;
    // mUpdating is saved and restored so nested updates keep the right value. AddWindow and
    // DeleteOverlays read it to defer deleting a window whose Update is still on the call stack.
    TMyWindow* const outer = mUpdating;
    mUpdating = window;
    const bool ended = window->Update(dt);
    mUpdating = outer;
    // DeleteOverlays, called from inside this update (a screen shown at once
    // by the window's own result), left the window to be deleted here: its
    // update was still running.
    if (mDeleteAfterUpdate == window)
    {
        mDeleteAfterUpdate = nullptr;
        delete window;
        return;
    }
    // The window may have removed or deleted itself (or been removed by
    // another) while it updated: it ends here only while it is still listed.
    if (!ended || !Contains(list, window))
        return;
    // An ended window is removed, hidden, loses any stale hover, and is deleted only if it is
    // auto-deleting.
    RemoveWindow(window);
    window->Hide();
    DropHoverUnlessLive();
    if (window->mAutoDelete)
        delete window;
}

void TMyWindowManager::Update(float dt)
{
    // Windows may add, remove and delete windows from inside their update,
    // so every list is re-read at every step. The stack is walked on a copy
    // kept between ticks, so a tick allocates nothing.
    mStackCopy.assign(mStack.begin(), mStack.end());
    // The stack is updated from the top down, and entries already gone from mStack are skipped.
    for (size_t i = mStackCopy.size(); i-- > 0;)
        if (Contains(mStack, mStackCopy[i]))
            UpdateWindow(mStackCopy[i], dt, mStack);

    // The pending list is walked in reverse with a bounds check, because an update can add or
    // remove pending windows.
    for (size_t i = mPending.size(); i-- > 0;)
    {
        if (i >= mPending.size())
            continue;
        TMyWindow* window = mPending[i];
        if (window->UpdateDelay(dt))
        {
            // The window leaves the pending list before AddOverlay, so it never sits in both
            // lists.
            mPending.erase(mPending.begin() + static_cast<std::ptrdiff_t>(i));
            AddOverlay(window, 0.0f);
        }
    }

    // The overlays are walked by index with the size re-read, so an overlay appended during the
    // loop is still updated this tick.
    for (size_t i = 0; i < mOverlays.size(); ++i)
    {
        TMyWindow* window = mOverlays[i];
        if (window->mFlags & 1)
            UpdateWindow(window, dt, mOverlays);
    }

    if (TMyMessageManager* bus = TMyMessageManager::Existing())
        bus->Update(dt);
    if (mCurrentFader)
        mCurrentFader->Update(dt);
}

void TMyWindowManager::Draw()
{
    // Drawing goes from the bottom of the stack to the top, then the overlays in list order, then
    // the fader over everything. The last window drawn is the first one the hit search tries.
    for (size_t i = 0; i < mStack.size(); ++i)
        if (mStack[i]->mDrawable)
            mStack[i]->Draw();
    for (size_t i = 0; i < mOverlays.size(); ++i)
        if (mOverlays[i]->mDrawable)
            mOverlays[i]->Draw();
    if (mCurrentFader)
        mCurrentFader->Draw();
}

bool TMyWindowManager::HandleEvent(const TInputEvent& input)
{
    TMouseEvent event;
    event.mX = event.mScreenX = input.mX;
    event.mY = event.mScreenY = input.mY;
    // mButton starts as the raw input value. The button cases below overwrite it.
    event.mButton = input.mValue;
    event.mModifiers = input.mModifiers;
    switch (input.mCode)
    {
    case kInputLeftDown:
        event.mButton = 1;
        OnMousePress(event);
        return true;
    // A value of 1 is a press and 0 a release. Other values are still reported as handled.
    case kInputRightButton:
        event.mButton = 2;
        if (input.mValue == 1)
            OnMousePress(event);
        else if (input.mValue == 0)
            OnMouseRelease(event);
        return true;
    case 3:
        OnMouseEvent3(event);
        return true;
    case 4:
        // This code is delivered at the last pointer position, not at the input's coordinates.
        event.mX = event.mScreenX = mLastX;
        event.mY = event.mScreenY = mLastY;
        OnMouseEvent4(event);
        return true;
    case kInputLeftUp:
        OnMouseRelease(event);
        return true;
    case kInputMove:
        OnMouseMove(event);
        return true;
    case kInputKeyDown:
        OnKeyDown(TKeyEvent{input.mValue, input.mModifiers});
        return true;
    case kInputKeyUp:
        OnKeyUp(TKeyEvent{input.mValue, input.mModifiers});
        return true;
    case kInputText:
        OnTextInput(input.mValue);
        return true;
    // Unknown codes return false so the caller can handle them elsewhere.
    default:
        return false;
    }
}

TMyWindow* TMyWindowManager::FindWindowAt(int32_t x, int32_t y, int32_t* localX, int32_t* localY)
{
    return FindWindowUnder(nullptr, x, y, localX, localY);
}

TMyWindow* TMyWindowManager::FindWindowUnder(const TMyWindow* overlay, int32_t x, int32_t y, int32_t* localX,
                                             int32_t* localY)
{
    TMyWindow* capture = LiveCapture();
    // The capture widget takes every point, unless it is the excluded overlay or lies inside it.
    if (capture && capture != overlay && !(overlay && overlay->ContainsDescendant(capture)))
    {
        // The local point subtracts only the capture widget's own offset, not its ancestors'.
        if (localX)
            *localX = x - capture->GetX();
        if (localY)
            *localY = y - capture->GetY();
        return capture;
    }
    // A modal overlay blocks everything below it. A point that misses it returns null rather than
    // falling through to the stack.
    if (TMyWindow* modal = FindModalOverlayBut(overlay))
        return modal->FindChildAt(x, y, nullptr, localX, localY);
    // The stack is searched from the top, and the first window reporting a hit wins.
    for (size_t i = mStack.size(); i-- > 0;)
    {
        bool found = false;
        TMyWindow* hit = mStack[i]->FindChildAt(x, y, &found, localX, localY);
        if (found && hit)
            return hit;
    }
    return nullptr;
}

void TMyWindowManager::OnMousePress(const TMouseEvent& event)
{
    int32_t lx = -1;
    int32_t ly = -1;
    TMyWindow* target = FindWindowAt(event.mX, event.mY, &lx, &ly);
    // The mask is replaced, not combined, so a new press leaves only its own button held.
    mButtonMask = event.mButton;
    mPressed = target;
    if (target)
        target->OnMouseDown(LocalEvent(event, lx, ly, event.mModifiers));
}

void TMyWindowManager::OnMouseRelease(const TMouseEvent& event)
{
    // A release is delivered only for a held button. With mask 1, a release of button 2 changes
    // nothing but the cleared bit.
    if (mPressed && (mButtonMask & event.mButton))
    {
        TMyWindow* target = IsLiveObject(mPressed) ? mPressed : nullptr;
        mButtonMask &= ~event.mButton;
        // mPressed is kept until every held button is released.
        if (mButtonMask == 0)
            mPressed = nullptr;
        if (target)
            target->OnMouseUp(
                LocalEvent(event, event.mX - target->GetX(), event.mY - target->GetY(), event.mModifiers));
        return;
    }
    mButtonMask &= ~event.mButton;
}

void TMyWindowManager::OnMouseMove(const TMouseEvent& event)
{
    if (mButtonMask == 0)
    {
        HandleMouseMove(event);
        return;
    }
    // While buttons are held, a move carries the held mask and is handled as both a move and a
    // drag.
    TMouseEvent held = event;
    held.mButton = mButtonMask;
    HandleMouseMove(held);
    OnMouseDrag(held);
}

void TMyWindowManager::HandleMouseMove(const TMouseEvent& event)
{
    const int32_t previousX = mLastX;
    const int32_t previousY = mLastY;
    mLastX = event.mX;
    mLastY = event.mY;
    int32_t lx = -1;
    int32_t ly = -1;
    TMyWindow* target = FindWindowAt(event.mX, event.mY, &lx, &ly);
    const TMouseEvent local = LocalEvent(event, lx, ly, event.mModifiers);
    if (target != mHovered)
    {
        TMyWindow* old = mHovered;
        // The hover is cleared before the leave hook runs, so code running inside the hook sees no
        // hovered widget.
        mHovered = nullptr;
        if (old && IsLiveObject(old))
            ClearHover(old);
        // Leaving may have closed the target's window.
        if (target && !IsLiveObject(target))
            target = nullptr;
        mHovered = target;
        if (target)
        {
            SetHover(target);
            if (IsLiveObject(target))
                target->OnMouseMove(local);
        }
        return;
    }
    // With an unchanged target, a move event is sent only when the position actually changed.
    if (target && (previousX != event.mX || previousY != event.mY))
        target->OnMouseMove(local);
}

void TMyWindowManager::OnMouseDrag(const TMouseEvent& event)
{
    mLastX = event.mX;
    mLastY = event.mY;
    // During a drag, only the pressed widget can stay hovered.
    if (mHovered && mHovered != mPressed)
    {
        TMyWindow* old = mHovered;
        mHovered = nullptr;
        if (IsLiveObject(old))
            ClearHover(old);
    }
    if (!mPressed)
        return;
    if (!IsLiveObject(mPressed))
    {
        mPressed = nullptr;
        return;
    }
    int32_t ax = 0;
    int32_t ay = 0;
    // The absolute position is the parent's absolute position plus the widget's own offset. The
    // drag event gets the pointer relative to that point.
    if (mPressed->mParent)
        mPressed->mParent->GetAbsolutePosition(ax, ay);
    ax += mPressed->mX;
    ay += mPressed->mY;
    mPressed->OnMouseDrag(LocalEvent(event, event.mX - ax, event.mY - ay, 0));
    // The drag handler may have closed or deleted the pressed widget.
    if (!mPressed || !IsLiveObject(mPressed))
    {
        mPressed = nullptr;
        return;
    }
    // The pressed widget is hovered again when the pointer returns over it, and loses hover when
    // the pointer leaves it.
    TMyWindow* target = FindWindowAt(event.mX, event.mY, nullptr, nullptr);
    if (target == mPressed)
    {
        if (!mHovered)
        {
            mHovered = mPressed;
            SetHover(mPressed);
        }
    }
    else if (mHovered)
    {
        TMyWindow* old = mHovered;
        mHovered = nullptr;
        if (IsLiveObject(old))
            ClearHover(old);
    }
}

void TMyWindowManager::OnMouseEvent3(const TMouseEvent& event)
{
    int32_t lx = -1;
    int32_t ly = -1;
    if (TMyWindow* target = FindWindowAt(event.mX, event.mY, &lx, &ly))
        target->OnMouseEvent3(LocalEvent(event, lx, ly, 0));
    // The event's button bit is cleared whether or not a target was found.
    mButtonMask &= ~event.mButton;
}

void TMyWindowManager::OnMouseEvent4(const TMouseEvent& event)
{
    int32_t lx = -1;
    int32_t ly = -1;
    if (TMyWindow* target = FindWindowAt(mLastX, mLastY, &lx, &ly))
        target->OnMouseEvent4(LocalEvent(event, lx, ly, 0));
}

void TMyWindowManager::OnKeyDown(const TKeyEvent& event)
{
    // Key and text input go to the topmost modal overlay, else to the top of the stack. Whether it
    // was handled is ignored.
    if (TMyWindow* modal = FindModalOverlay())
        modal->OnKeyDown(event);
    else if (TMyWindow* top = GetTopWindow())
        top->OnKeyDown(event);
}

void TMyWindowManager::OnKeyUp(const TKeyEvent& event)
{
    if (TMyWindow* modal = FindModalOverlay())
        modal->OnKeyUp(event);
    else if (TMyWindow* top = GetTopWindow())
        top->OnKeyUp(event);
}

void TMyWindowManager::OnTextInput(int32_t character)
{
    if (TMyWindow* modal = FindModalOverlay())
        modal->OnTextInput(character);
    else if (TMyWindow* top = GetTopWindow())
        top->OnTextInput(character);
}

void TMyWindowManager::AddOverlay(TMyWindow* window, float delay)
{
    if (!window)
        return;
    // A zero or negative delay keeps whatever mStartDelay the window already has.
    if (delay > 0.0f)
        window->mStartDelay = delay;
    if (window->IsDelayOver())
    {
        if (Contains(mOverlays, window))
            return;
        window->Show();
        mOverlays.insert(OverlaySlot(mOverlays, window), window);
        // The listener is told only on the first listing, because a window already listed returns
        // above.
        if (TMyWindowListener* listener = window->GetListener())
            listener->OnWindowAdded(window);
        return;
    }
    // A window still counting down is listed in pending once and promoted by Update.
    if (!Contains(mPending, window))
        mPending.push_back(window);
}

void TMyWindowManager::AddFader(TFader* fader)
{
    if (fader)
        mFaders.push_back(fader);
}

void TMyWindowManager::AddWindow(TMyWindow* window, bool replace, int32_t faderIndex)
{
    if (!window || Contains(mStack, window))
        return;
    // A fader index of 0 or less changes the screen at once. A positive index picks a fader
    // counted from 1.
    if (faderIndex <= 0)
    {
        if (replace && !mStack.empty())
        {
            TMyWindow* old = mStack.back();
            RemoveWindow(old);
            DropHoverUnlessLive();
            // As after a fade: a replaced auto-deleting window is deleted,
            // once its own update has returned when it is the one asking.
            if (old->mAutoDelete && old != window)
            {
                if (old == mUpdating)
                    mDeleteAfterUpdate = old;
                else
                    delete old;
            }
        }
        // The new window's listener is notified before its Show runs.
        mStack.push_back(window);
        if (TMyWindowListener* listener = window->GetListener())
            listener->OnWindowAdded(window);
        window->Show();
        return;
    }
    // A second change before the cover: the earlier waiting window would be
    // left in no list.
    if (mWaitingWindow && mWaitingWindow != window)
    {
        LOG("window %d replaced by %d before the fade covered it", mWaitingWindow->mId, window->mId);
        if (mWaitingWindow->mAutoDelete)
            delete mWaitingWindow;
        mWaitingWindow = nullptr;
    }
    mWaitingWindow = window;
    // The old top is captured when the change is requested and is removed when the cover comes.
    if (replace)
        mOldTop = GetTopWindow();
    // Asked for by a screen shown at the cover (a level that cannot start
    // asks for the map): swapped in under the same cover, and the running
    // fade uncovers it, so the screen that asked is never seen.
    if (mSwappingUnderCover)
        return;
    // With two faders, index 3 takes this path.
    if (static_cast<size_t>(faderIndex) > mFaders.size())
    {
        // No such fader: the swap happens at once, as at a cover.
        LOG("no fader %d: the window is shown without a fade", faderIndex);
        OnFadeCovered(nullptr);
        return;
    }
    // The chosen fader is pointed back at this manager and restarted on each request.
    mCurrentFader = mFaders[static_cast<size_t>(faderIndex) - 1];
    mCurrentFader->mListener = this;
    mCurrentFader->Start();
}

void TMyWindowManager::OnFadeCovered(TFader*)
{
    // Screens that ask for the next one as they are shown are bounded, so a
    // pair asking for each other costs fades, not a frame without end.
    constexpr int kMaxSwapsUnderCover = 8;
    // While this flag is set, AddWindow calls made from inside Show only record the waiting
    // window, and the loop takes them up.
    mSwappingUnderCover = true;
    int swaps = 0;
    do
    {
        TMyWindow* window = mWaitingWindow;
        TMyWindow* old = mOldTop;
        mWaitingWindow = nullptr;
        mOldTop = nullptr;
        if (window && !Contains(mStack, window))
            mStack.push_back(window);
        // The old top may have closed, been removed or been deleted while the
        // fader ran: only a window still on the stack is touched.
        const bool oldListed = old && old != window && Contains(mStack, old);
        // The old screen is hidden before the new one is shown, and removed after it.
        if (oldListed)
            old->Hide();
        if (window)
            window->Show();
        if (oldListed)
        {
            RemoveWindow(old);
            if (old->mAutoDelete)
                delete old;
        }
    } while (mWaitingWindow && ++swaps < kMaxSwapsUnderCover);
    mSwappingUnderCover = false;
    // Without a current fader, the leftover window keeps waiting until a later request.
    if (mWaitingWindow)
    {
        LOG("window %d asked for at every cover: it waits for a fade of its own", mWaitingWindow->mId);
        if (mCurrentFader)
            mCurrentFader->Start();
    }
    DropHoverUnlessLive();
    // The old screen is gone, under the cover of the fade.
    orv::DropKeptStretches();
    orv::ReturnFreedMemory();
}

void TMyWindowManager::OnFadeEnd(TFader*)
{
    // With the fader cleared, Update and Draw stop calling it.
    mCurrentFader = nullptr;
}

TMyWindow* TMyWindowManager::RemoveWindow(TMyWindow* window)
{
    if (!window)
        return nullptr;
    // This is worked out before erasing, because IsOverlay is false once the window is gone.
    const bool pauseWindow = window->mId == kPauseWindowId && IsOverlay(window);
    // Short-circuiting removes the window from the first list holding it, and the listener is
    // notified only when it was found.
    if (EraseFirst(mStack, window) || EraseFirst(mOverlays, window) || EraseFirst(mPending, window))
        if (TMyWindowListener* listener = window->GetListener())
            listener->OnWindowRemoved(window);
    // Its leaving resumes the game, the windows that came while it showed too.
    if (pauseWindow && !ListedPauseWindow(mOverlays))
        SetAllPaused(false);
    // The window is returned even when it was in no list. It is never deleted here, so its
    // ownership stays with the caller.
    return window;
}

bool TMyWindowManager::IsOverlay(const TMyWindow* window) const
{
    return window && std::find(mOverlays.begin(), mOverlays.end(), window) != mOverlays.end();
}

void TMyWindowManager::ForgetWindow(TMyWindow* window)
{
    if (!window)
        return;
    // Every occurrence is removed from all three lists and the input pointers are cleared, without
    // notifying the listener or deleting anything.
    for (auto* list : {&mOverlays, &mStack, &mPending})
        list->erase(std::remove(list->begin(), list->end(), window), list->end());
    for (TMyWindow** pointer : {&mHovered, &mPressed, &mCapture})
        if (*pointer == window)
            *pointer = nullptr;
}

TMyWindow* TMyWindowManager::RemoveWindowById(int32_t id)
{
    TMyWindow* window = FindWindowById(id);
    return window ? RemoveWindow(window) : nullptr;
}

TMyWindow* TMyWindowManager::FindWindowById(int32_t id) const
{
    // The search order is stack, overlays, pending, and the first match wins.
    for (const auto* list : {&mStack, &mOverlays, &mPending})
        for (TMyWindow* window : *list)
            if (window->mId == id)
                return window;
    return nullptr;
}

TMyWindow* TMyWindowManager::FindModalOverlay() const
{
    return FindModalOverlayBut(nullptr);
}

TMyWindow* TMyWindowManager::FindModalOverlayBut(const TMyWindow* overlay) const
{
    // Any overlay that is visible, enabled and not fully transparent counts as modal. The topmost
    // such overlay is returned.
    for (size_t i = mOverlays.size(); i-- > 0;)
    {
        TMyWindow* window = mOverlays[i];
        if (window != overlay && window->mVisible && !window->mDisabled && window->mAlpha > 0.0f)
            return window;
    }
    return nullptr;
}

void TMyWindowManager::DeleteOverlays()
{
    std::vector<TMyWindow*> overlays;
    std::vector<TMyWindow*> pending;
    // The members are emptied before deleting, so a destructor that reaches the manager finds no
    // overlays.
    overlays.swap(mOverlays);
    pending.swap(mPending);
    std::unordered_set<TMyWindow*> deleted;
    for (auto* list : {&overlays, &pending})
        for (TMyWindow* window : *list)
        {
            // A window present in both lists is deleted only once.
            if (!deleted.insert(window).second)
                continue;
            // The pause window is owed to the focus: only its return
            // closes it, whatever screen comes meanwhile.
            if (window->mId == kPauseWindowId && list == &overlays)
            {
                mOverlays.push_back(window);
                continue;
            }
            if (window == mUpdating)
                mDeleteAfterUpdate = window;
            else
                delete window;
        }
    DropHoverUnlessLive();
}

void TMyWindowManager::BringOverlayToFront(TMyWindow* window)
{
    if (!window)
        return;
    // The window is moved to the top, or just under the pause window. A window not yet listed is
    // inserted too.
    EraseFirst(mOverlays, window);
    mOverlays.insert(OverlaySlot(mOverlays, window), window);
}

void TMyWindowManager::SetAllPaused(bool paused)
{
    // Pending windows are not paused here, but UpdateWindow pauses them on their first update
    // while the pause window is listed.
    for (TMyWindow* window : mStack)
        window->SetPaused(paused);
    for (TMyWindow* window : mOverlays)
        window->SetPaused(paused);
}

void TMyWindowManager::OnDeviceReset()
{
    // Textures are reloaded only after a reset of a renderer that loses
    // them; ours never do.
}

bool TMyWindowManager::IsLiveObject(const TMyWindowContainer* widget) const
{
    if (!widget)
        return false;
    // Each stack and overlay tree is scanned. Pending windows and a window waiting for a fade
    // count as not live.
    for (const auto* list : {&mStack, &mOverlays})
        for (const TMyWindow* window : *list)
            if (static_cast<const TMyWindowContainer*>(window) == widget || window->ContainsDescendant(widget))
                return true;
    return false;
}

void TMyWindowManager::SetHover(TMyWindow* widget)
{
    widget->mHover = true;
    // The enter and leave hooks may remove the widget, so the cursor is changed only for a widget
    // that is still live.
    widget->OnMouseEnter();
    if (IsLiveObject(widget) && widget->mHandCursor)
        widget->SetHandCursor(true);
}

void TMyWindowManager::ClearHover(TMyWindow* widget)
{
    widget->mHover = false;
    widget->OnMouseLeave();
    if (IsLiveObject(widget) && widget->mHandCursor)
        widget->SetHandCursor(false);
}

void TMyWindowManager::OnFocusChanged(bool gained)
{
    if (gained)
    {
        // Deleting null does nothing when no pause window exists. The unconditional resume covers
        // windows that were paused without one.
        delete RemoveWindowById(kPauseWindowId);
        SetAllPaused(false);
        return;
    }
    SetAllPaused(true);
    // Without a factory, losing focus only pauses the windows.
    if (mPauseWindowFactory)
        AddOverlay(mPauseWindowFactory(), 0.0f);
}
