/*
 * Answers SDL's millisecond tick count, or a fixed fake value while a test has set one; both flags
 * are atomics accessed with relaxed order.
 */
#include "platform/Clock.h"

#include <SDL.h>

#include <atomic>

namespace orv {

namespace {
std::atomic<bool> gFake{false};
std::atomic<uint32_t> gFakeTicks{0};
} // namespace

uint32_t GetTicks()
{
    if (gFake.load(std::memory_order_relaxed))
        return gFakeTicks.load(std::memory_order_relaxed);
    return SDL_GetTicks();
}

void SetFakeTicks(uint32_t ticks)
{
    // The value is stored before the flag is raised.
    gFakeTicks.store(ticks, std::memory_order_relaxed);
    gFake.store(true, std::memory_order_relaxed);
}

void ClearFakeTicks()
{
    gFake.store(false, std::memory_order_relaxed);
}

} // namespace orv
