/*
 * Creates the renderer, falling back from an accelerated vsync renderer to the software one, and
 * records its driver name and whether presenting really waits for the screen. FrameLimiter paces
 * loops where it does not: each Wait after the first sleeps out what remains of the period.
 */
#include "platform/RendererFactory.h"

#include <SDL.h>

namespace orv {

RendererChoice CreateRenderer(SDL_Window* window)
{
    RendererChoice choice;
    if (!window)
        return choice;
    choice.renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!choice.renderer)
        choice.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!choice.renderer)
        return choice;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(choice.renderer, &info) == 0)
    {
        choice.driverName = info.name ? info.name : "";
        // The software renderer reports vsync, but on a window framebuffer
        // (or no display at all) nothing actually waits for the screen.
        choice.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    return choice;
}

// Null clock fields fall back to SDL's own ticks and delay.
FrameLimiter::FrameLimiter(uint32_t periodMs, FrameClock clock) : mPeriod(periodMs), mClock(clock)
{
    if (!mClock.ticks)
        mClock.ticks = SDL_GetTicks;
    if (!mClock.delay)
        mClock.delay = SDL_Delay;
}

void FrameLimiter::Wait()
{
    const uint32_t now = mClock.ticks();
    if (mStarted)
    {
        // Unsigned subtraction stays right across the tick counter's wraparound; e.g. period 16
        // and 4 ms spent sleeps 12 ms.
        const uint32_t spent = now - mLast;
        if (spent < mPeriod)
            mClock.delay(mPeriod - spent);
    }
    mStarted = true;
    // Read again after the sleep, so the next period counts from when this Wait returns.
    mLast = mClock.ticks();
}

} // namespace orv
