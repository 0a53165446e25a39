#pragma once
// Counts every operator new of a benchmark program, to show which paths
// allocate. Include it from exactly one source file of the program: it
// defines the replacement operators.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

inline long gAllocations = 0;

// GCC takes the free below for a mismatch with the new above; they are a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop

// The benchmark's loop with frame() as its body, counting the operator new
// calls each frame makes; their mean goes to the named counter.
template <typename Frame>
void RunCountingAllocations(benchmark::State& state, const char* counter, Frame&& frame)
{
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = gAllocations;
        frame();
        allocations += gAllocations - before;
    }
    state.counters[counter] = double(allocations) / double(state.iterations() ? state.iterations() : 1);
}
