/*
 * Declares the widget class built on the container record. TMyWindow adds virtual hooks for
 * drawing, pointer, key and text input, showing and hiding, geometry and hover, along with sound
 * names, a listener pointer and alignment values. The window manager drives these hooks. It sends
 * mouse events to the widget found by the container's hit search, and key and text events to the
 * topmost modal overlay or the top window. The geometry getters read the container's mX, mY, mW
 * and mH directly. The AsWindow overrides let container code reach the widget side without a
 * run-time type test.
 */
#pragma once
// The widget with pointer and key handling, sounds, a listener and
// alignment. A TMyWindow owns its children and deletes them with itself.
#include "ui/MyWindowContainer.h"
#include "ui/WidgetEvents.h"

#include <cstdint>
#include <string>

class TMyWindowListener;

// Pass flags: events a widget forwards unchanged to its parent.
enum : int32_t
{
    // These are bit values, so they combine in mPassFlags: 1 | 4 = 5 forwards both moves and
    // button releases.
    kPassMove = 1,
    kPassDown = 2,
    kPassUp = 4,
};

// A plain rectangle whose only use here is SetRect, which hands its four fields to SetBounds.
struct TIntRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

class TMyWindow : public TMyWindowContainer
{
public:
    // Appends itself to the parent's children when a parent is given.
    explicit TMyWindow(TMyWindowContainer* parent = nullptr);
    // The defaulted copy shares the listener pointer with the original and copies the sound names.
    // The child list and parent are handled by the container's copy rules.
    TMyWindow(const TMyWindow&) = default;
    TMyWindow& operator=(const TMyWindow&) = default;
    // Deletes the children in list order; a hovered widget restores the
    // default cursor.
    ~TMyWindow() override;

    virtual void SetListener(TMyWindowListener* listener) { mListener = listener; }
    // Nothing when hidden; DrawSelf, the drawable children, DrawAfterChildren.
    virtual void Draw();
    virtual void DrawSelf() {}
    virtual void DrawAfterChildren() {}
    virtual void OnMouseDown(const TMouseEvent& event);
    virtual void OnMouseMove(const TMouseEvent& event);
    virtual void OnMouseUp(const TMouseEvent& event);
    virtual void OnMouseDrag(const TMouseEvent& event) { (void)event; }
    virtual void OnMouseEvent4(const TMouseEvent& event) { (void)event; }
    virtual void OnMouseEvent3(const TMouseEvent& event) { (void)event; }
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void SetHandCursor(bool on);
    virtual void OnShow();
    virtual void OnHide();
    virtual void Show();
    virtual void Hide();
    virtual bool OnKeyDown(const TKeyEvent& event);
    virtual bool OnKeyUp(const TKeyEvent& event);
    virtual void OnTextInput(int32_t character);
    virtual bool IsPointInRect(int32_t x, int32_t y) const;
    // The hit search calls this only after HitTest has passed, with widget-local coordinates. An
    // override can therefore reject points inside the rectangle, for example transparent corners.
    virtual bool AcceptPoint(int32_t x, int32_t y) { (void)x, (void)y; return true; }
    virtual bool HitTest(int32_t x, int32_t y);
    virtual void SetPosition(int32_t x, int32_t y);
    virtual void SetSize(int32_t w, int32_t h);
    virtual int32_t GetX() const { return mX; }
    virtual int32_t GetY() const { return mY; }
    // Integer division rounds down: x 10 and width 5 give a centre of 12.
    virtual int32_t GetCenterX() const { return mX + mW / 2; }
    virtual int32_t GetCenterY() const { return mY + mH / 2; }
    virtual int32_t GetWidth() const { return mW; }
    virtual int32_t GetHeight() const { return mH; }
    virtual void SetHeight(int32_t h) { mH = h; }
    virtual void SetWidth(int32_t w) { mW = w; }
    virtual void SetPaused(bool paused) { mPaused = paused; }
    virtual bool IsPaused() const { return mPaused; }
    virtual void MoveBy(int32_t dx, int32_t dy);
    // Place only forwards, so an override of SetPosition also changes what Place does.
    virtual void Place(int32_t x, int32_t y) { SetPosition(x, y); }
    virtual void SetRect(const TIntRect& rect) { SetBounds(rect.x, rect.y, rect.w, rect.h); }
    virtual void SetBounds(int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void Refresh() {}
    virtual void UpdateChildrenHover(int32_t x, int32_t y);
    virtual void BringToFront();
    virtual bool IsActive() const;
    virtual void ApplyAlignment(int32_t x, int32_t y, int32_t& outX, int32_t& outY) const;

    TMyWindowListener* GetListener() const { return mListener; }
    // Lets FindChildAt consider the widget itself as a hit when none of its children is hit. A
    // bare container answers null and is never hit.
    TMyWindow* AsWindow() override { return this; }
    const TMyWindow* AsWindow() const override { return this; }

    // The manager calls SetHandCursor on hover enter and leave only when this is set.
    bool mHandCursor = false;
    // The manager skips Update for a paused window. It sets this on windows that arrive while the
    // pause window is listed.
    bool mPaused = false;
    bool mMouseAllowed = true;
    // The hit search asks the listener's AcceptPoint before the widget's own. The manager reports
    // additions and removals to it.
    TMyWindowListener* mListener = nullptr;
    int32_t mPassFlags = 0;
    std::string mEnterSound;
    std::string mLeaveSound;
    std::string mDownSound;
    int32_t mVAlign = -1;
    int32_t mHAlign = -1;
};
