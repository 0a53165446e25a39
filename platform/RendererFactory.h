#pragma once
// Renderer creation with a fallback, and pacing for renderers without vsync.
#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace orv {

struct RendererChoice
{
    SDL_Renderer* renderer = nullptr;
    std::string driverName;
    bool vsync = false;
};

// Tries an accelerated renderer with vsync and render targets first, then the
// software renderer. renderer is null when neither can be made.
RendererChoice CreateRenderer(SDL_Window* window);

// The millisecond clock and the sleep a limiter uses: SDL's unless a test
// gives its own.
struct FrameClock
{
    uint32_t (*ticks)() = nullptr;
    void (*delay)(uint32_t ms) = nullptr;
};

// Keeps a loop without vsync from spinning a core: waits out the rest of the
// frame period, counted from the previous Wait.
class FrameLimiter
{
public:
    explicit FrameLimiter(uint32_t periodMs = 16, FrameClock clock = {});
    void Wait();

private:
    uint32_t mPeriod;
    FrameClock mClock;
    uint32_t mLast = 0;
    bool mStarted = false;
};

} // namespace orv
