/*
 * Keeps one shared state and advances it with a compare-exchange loop, so each call, even from
 * concurrent threads, takes exactly one step.
 */
#include "platform/Random.h"

#include <atomic>
#include <cstdint>

namespace orv {

namespace {
std::atomic<uint32_t> gRandState{1};
}

int Rand()
{
    uint32_t state = gRandState.load(std::memory_order_relaxed);
    uint32_t next = 0;
    do
    {
        next = state * 214013u + 2531011u;
    } while (!gRandState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    // Bits 16 to 30 of the new state, giving 0..32767.
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void SeedRand(unsigned seed)
{
    gRandState.store(seed, std::memory_order_relaxed);
}

} // namespace orv
