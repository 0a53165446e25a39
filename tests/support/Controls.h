#pragma once
// The screens' controls found by name, for the tests of the widget toolkit
// and everything above it: one lookup that fails the test with the missing
// name (or a control of another kind), the point a click on a control aims
// at, and a press of a control through its own handlers. Header-only: the
// support library is linked by tests of folders below the toolkit.
#include "ui/MyWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The window's child of that name as a T; null, with a test failure, when
// there is none or it is not a T.
template <class T = TMyWindow> T* FindControl(const TMyWindowContainer& window, const std::string& name)
{
    TMyWindow* child = window.FindChildByName(name);
    if (!child)
    {
        ADD_FAILURE() << "no control \"" << name << "\"";
        return nullptr;
    }
    T* control = dynamic_cast<T*>(child);
    if (!control)
        ADD_FAILURE() << "control \"" << name << "\" is of another kind";
    return control;
}

// The middle of the control on the screen, in design points.
inline void ControlCentre(const TMyWindow& control, int32_t& x, int32_t& y)
{
    control.GetAbsolutePosition(x, y);
    x += control.GetWidth() / 2;
    y += control.GetHeight() / 2;
}

// The pointer enters, presses and releases the control, through its own
// handlers (no window manager in between).
inline void PressControl(TMyWindow& control)
{
    control.OnMouseMove(TMouseEvent{});
    control.OnMouseDown(TMouseEvent{});
    control.OnMouseUp(TMouseEvent{});
}
