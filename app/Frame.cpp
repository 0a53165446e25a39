/*
 * Runs one frame of the main loop. FrameStep drains SDL's queue, turns each event into engine
 * input records, passes them through HandleInputEvent, then advances time and draws. The core
 * reaches the windows, cursors and sounds only through the single TFrameHooks that FrameHooks()
 * returns, and an empty hook is skipped. Frames share state through globals: gQuit stops the
 * frame, gLastTick measures elapsed time between frames, and gHasFocus follows focus events.
 * Together with the full-screen setting, gHasFocus decides whether the screen is kept awake.
 */
#include "app/Frame.h"

#include "app/DisplayMode.h"
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "app/MyMessageManager.h"
#include "app/Renderer.h"
#include "app/Settings.h"
#include "platform/Clock.h"
#include "platform/Screen.h"

#include <SDL.h>

#include <cmath>

TFrameHooks& FrameHooks()
{
    // A function-local static, so the hooks exist on first use whatever the order of static
    // initialisation.
    static TFrameHooks hooks;
    return hooks;
}

void FrameStep()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
            gQuit = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && gRenderer)
            gRenderer->UpdateScale();
        // Room for every character one text event can carry; any other event fills only inputs[0].
        TInputEvent inputs[kMaxTextEventChars];
        size_t count = 0;
        if (event.type == SDL_TEXTINPUT)
            count = TranslateSdlText(event, inputs, kMaxTextEventChars);
        else if (TranslateSdlEvent(event, inputs[0]))
            count = 1;
        for (size_t i = 0; i < count; ++i)
        {
            if (!HandleInputEvent(inputs[i]))
            {
                // The rest of the queue stays for later; nothing is updated or drawn.
                gQuit = true;
                return;
            }
        }
    }
    // A quit seen among this frame's events, such as a window close, ends the frame before any
    // update or draw.
    if (gQuit)
        return;
    const uint32_t now = orv::GetTicks();
    // Equal ticks give dt 0, so the update is skipped. Ticks 1000 then 1016 give dt 0.016 s. The
    // unsigned difference stays right across a wrap of the 32-bit counter.
    if (now != gLastTick)
        FrameUpdate(static_cast<float>(now - gLastTick) / 1000.0f);
    gLastTick = now;
    if (gRenderer && gRenderer->mRenderer)
    {
        SDL_RenderClear(gRenderer->mRenderer);
        FrameDraw();
        SDL_RenderPresent(gRenderer->mRenderer);
    }
}

bool HandleInputEvent(const TInputEvent& original)
{
    TInputEvent event = original;
    TFrameHooks& hooks = FrameHooks();
    if (gApp)
    {
        // Window coordinates become game coordinates: divide by the scale, subtract the offset,
        // truncate toward zero. For example x 300 at scale 1.5 and offset 10 gives 190.
        event.mX = static_cast<int32_t>(std::trunc(event.mX * (1.0f / scalex) - offsetx));
        event.mY = static_cast<int32_t>(std::trunc(event.mY * (1.0f / scaley) - offsety));
    }
    switch (event.mCode)
    {
    case kInputLeave:
        if (hooks.setPointerInside)
            hooks.setPointerInside(false);
        break;
    case kInputQuit:
    {
        // The quit is also pushed onto SDL's queue, so a later poll sees SDL_QUIT as well as the
        // false returned here.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return false;
    }
    case kInputMove:
        if (hooks.setPointerInside)
            hooks.setPointerInside(true);
        if (hooks.setPointerPosition)
            hooks.setPointerPosition(event.mX, event.mY);
        break;
    case kInputFocus:
        gHasFocus = event.mValue != 0;
        LOG(gHasFocus ? "Got Focus" : "Lost Focus");
        if (hooks.focusChanged)
            hooks.focusChanged(gHasFocus);
        break;
    default:
        break;
    }
    // When the game does not draw its own cursor, a left press or release also moves the pointer
    // to the click position before the event reaches the windows.
    const bool drawn = hooks.usesDrawnCursor && hooks.usesDrawnCursor();
    if (!drawn && (event.mCode == kInputLeftDown || event.mCode == kInputLeftUp) && hooks.setPointerPosition)
        hooks.setPointerPosition(event.mX, event.mY);
    // The windows get the copy in game coordinates, for every code except quit.
    if (hooks.handleEvent)
        hooks.handleEvent(event);
    return true;
}

void FrameUpdate(float dt)
{
    TFrameHooks& hooks = FrameHooks();
    if (hooks.soundUpdate)
        hooks.soundUpdate(dt);
    if (hooks.cursorUpdate)
        hooks.cursorUpdate(dt);
    // The bus is advanced when it exists; the frame never makes it.
    if (TMyMessageManager* bus = TMyMessageManager::Existing())
        bus->Update(dt);
    // UpdateAppTask runs the window task only when its 16 ms period is due, so a given frame may
    // update no windows.
    if (gApp)
        gApp->UpdateAppTask(0);
    KeepAwake();
}

void FrameDraw()
{
    // The scale is set before each draw. The cursor is drawn after the windows, so it lies on top.
    if (gRenderer && gRenderer->mRenderer)
        SDL_RenderSetScale(gRenderer->mRenderer, scalex, scaley);
    TFrameHooks& hooks = FrameHooks();
    if (hooks.windowsDraw)
        hooks.windowsDraw();
    if (hooks.cursorDraw)
        hooks.cursorDraw();
}

void KeepAwake()
{
    TSettings* settings = GetSettings();
    const bool fullscreen = settings && settings->IsFullscreen();
    // The screen is kept awake only in full screen with focus; with no settings object the game
    // counts as windowed.
    orv::KeepScreenAwake(fullscreen && gHasFocus);
}
