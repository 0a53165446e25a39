/*
 * Each interface is a plain base class with a virtual destructor, so a widget can hold a pointer
 * to any implementer and call through it, and one object can implement several interfaces at once.
 * The defaults do nothing except where an answer is asked for: the point, key and character
 * checks, the click permission, the edit change and the disabled move all give true,
 * GetButtonState gives false and GetType gives 0. An override that changes one of these answers
 * affects every widget wired to that listener.
 */
#pragma once
// The listener interfaces of the widgets. Every operation has a default, so
// an implementer overrides only what it needs; none of them is owned by the
// widget that notifies it.
#include "ui/WidgetEvents.h"

#include <cstdint>
#include <string>

// Only declared here, since the interfaces pass these types by pointer and never look inside them.
class TMyWindow;
class TMyWindowContainer;

// Pointer, hover and child-list notifications for any widget; the widget pointer passed to each
// call lets one listener serve many widgets and tell them apart.
class TMyWindowListener
{
public:
    virtual ~TMyWindowListener() = default;
    virtual void OnMouseEnter(TMyWindow* widget) { (void)widget; }
    virtual void OnMouseLeave(TMyWindow* widget) { (void)widget; }
    virtual void OnMouseDown(TMyWindow* widget, const TMouseEvent& event) { (void)widget, (void)event; }
    virtual void OnMouseUp(TMyWindow* widget, const TMouseEvent& event) { (void)widget, (void)event; }
    virtual void OnMouseMove(TMyWindow* widget, const TMouseEvent& event) { (void)widget, (void)event; }
    // Asked by the hit search with the point in the widget's parent's
    // coordinates; false passes the widget over.
    virtual bool AcceptPoint(TMyWindow* widget, int32_t x, int32_t y)
    {
        (void)widget, (void)x, (void)y;
        return true;
    }
    virtual void OnWindowAdded(TMyWindow* window) { (void)window; }
    virtual void OnWindowRemoved(TMyWindow* window) { (void)window; }
};

// Calls carry the id of the button's parent window (or -1), the parent, the
// button's id and the button.
class TMyButtonListener
{
public:
    virtual ~TMyButtonListener() = default;
    // The widget kind of the listener (0 unless it is itself a widget).
    virtual int32_t GetType() const { return 0; }
    // The permission travels in an out-parameter rather than a return value; the default writes
    // true into it whatever the caller put there, so an override that never assigns it leaves the
    // caller's own value in place.
    virtual void CanClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button,
                          bool& allow)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
        allow = true;
    }
    virtual void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnDisabledClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    // Returns true by default, like the other yes-by-default checks here.
    virtual bool OnDisabledMove(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
        return true;
    }
    virtual void OnButtonDown(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnButtonEnter(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnButtonLeave(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    // The move and raw callbacks get only the button, without the parent and ids that the click
    // calls carry.
    virtual void OnButtonMoveDone(TMyWindow* button) { (void)button; }
    virtual void OnButtonMoveStart(TMyWindow* button) { (void)button; }
    virtual void OnRawMouseUp(TMyWindow* button) { (void)button; }
    virtual void OnRawMouseDown(TMyWindow* button) { (void)button; }
    virtual void OnRawMouseMove(TMyWindow* button) { (void)button; }
    // False: the button decides its own state.
    virtual bool GetButtonState(TMyWindow* button, int32_t& state)
    {
        (void)button, (void)state;
        // Returning false leaves state unwritten, so a caller must not read it in that case.
        return false;
    }
};

// Lifecycle notifications of a fly window, each carrying the window and its id; only
// OnFlyWindowClosed adds a result.
class TFlyWindowListener
{
public:
    virtual ~TFlyWindowListener() = default;
    virtual void OnFlyWindowOpen(TMyWindow* window, int32_t id) { (void)window, (void)id; }
    virtual void OnFlyWindowShown(TMyWindow* window, int32_t id) { (void)window, (void)id; }
    virtual void OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result) { (void)window, (void)id, (void)result; }
    virtual void OnFlyWindowButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId,
                                        TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnFlyWindowClosing(TMyWindow* window, int32_t id) { (void)window, (void)id; }
    virtual void OnFlyWindowShow(TMyWindow* window, int32_t id) { (void)window, (void)id; }
    virtual void OnFlyWindowHide(TMyWindow* window, int32_t id) { (void)window, (void)id; }
};

class TBaseSliderListener
{
public:
    virtual ~TBaseSliderListener() = default;
    // Change and release receive the same id, value and slider, so a listener can react on every
    // change and act once on release.
    virtual void OnSliderChange(int32_t sliderId, float value, TMyWindow* slider) { (void)sliderId, (void)value, (void)slider; }
    virtual void OnSliderRelease(int32_t sliderId, float value, TMyWindow* slider) { (void)sliderId, (void)value, (void)slider; }
};

class TMyEditListener
{
public:
    virtual ~TMyEditListener() = default;
    virtual void OnEditEnter(int32_t id, const std::u16string& text) { (void)id, (void)text; }
    // AcceptKey, AcceptChar and OnEditChanged all default to true, so a listener refuses a key,
    // character or change only by overriding them.
    virtual bool AcceptKey(int32_t id, int32_t key)
    {
        (void)id, (void)key;
        return true;
    }
    virtual bool AcceptChar(int32_t id, int32_t character)
    {
        (void)id, (void)character;
        return true;
    }
    // The text arrives as UTF-16 here and in OnEditEnter alike.
    virtual bool OnEditChanged(int32_t id, const std::u16string& text)
    {
        (void)id, (void)text;
        return true;
    }
};
