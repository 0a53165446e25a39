#pragma once
// The frame step lives in the application core, but the windows, the cursors
// and the sounds it drives are built above it. Each of those subsystems plugs
// its part of the frame in here when it starts; an empty hook is skipped.
#include "app/InputEvent.h"

#include <functional>

struct TFrameHooks
{
    // Input that reached the windows (the window manager's HandleEvent).
    std::function<void(const TInputEvent&)> handleEvent;
    // Focus changes: pause or resume sounds and windows, add or remove the
    // pause overlay.
    std::function<void(bool gained)> focusChanged;
    // Advances the sound manager and the cursors by the frame's dt.
    std::function<void(float dt)> soundUpdate;
    std::function<void(float dt)> cursorUpdate;
    // The window tick: every window and everything it owns.
    std::function<void(float dt)> windowsUpdate;
    std::function<void()> windowsDraw;
    // The drawn cursor: pointer state in, drawing out.
    std::function<void(bool inside)> setPointerInside;
    std::function<void(int x, int y)> setPointerPosition;
    std::function<bool()> usesDrawnCursor;
    std::function<void()> cursorDraw;
};

TFrameHooks& FrameHooks();
