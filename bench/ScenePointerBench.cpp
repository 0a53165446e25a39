// A room's pointer work per event: a move and a press offered, last to
// first, to 200 top-level objects of three children each, as a space offers
// them. Every object and child lies over the same point with a pixel-exact
// test on, and the point falls on a clear texel, so each event runs all 800
// texture tests (the worst case: nothing is hit). A second pair hits the
// last object first and stops there. Allocations per event are counted. Run:
//     build/bench/bench_ScenePointerBench
#include "bench/BenchCanvas.h"
#include "scene/Object.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// The replaced operator new below pairs with this delete; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> gAllocations{0};

} // namespace

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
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

namespace {

struct Scene
{
    Scene()
    {
        for (int i = 0; i < 200; ++i)
        {
            auto* object = Make();
            for (int c = 0; c < 3; ++c)
                object->AddChild(Make());
            object->LoadTextures();
            objects.push_back(object);
        }
    }
    ~Scene()
    {
        for (TObject* object : objects)
            delete object;
    }
    // The 32 x 32 picture of four alpha columns (0, 62, 63, 255) at (100, 100).
    static TObject* Make()
    {
        auto* object = new TObject();
        object->mImageName = "textures/effect/adot_alpha";
        object->mAlphaThreshold = 63;
        object->SetPosition(100, 100);
        return object;
    }
    // As a space offers them: a move to every object with one shared flag,
    // a press until one takes it, skipping objects at their last stage.
    int Move(int x, int y)
    {
        bool taken = false;
        int hits = 0;
        const TObjectEvent event{x, y, 1, nullptr};
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            hits += (*it)->OnMouseMove(event, taken) ? 1 : 0;
        return hits;
    }
    bool Press(int x, int y)
    {
        const TObjectEvent event{x, y, 1, nullptr};
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (!(*it)->IsLastStage() && (*it)->OnMouseDown(event))
                return true;
        return false;
    }

    BenchCanvas canvas;
    std::vector<TObject*> objects;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void Report(benchmark::State& state, long before)
{
    state.counters["allocs/event"] = benchmark::Counter(double(gAllocations.load() - before) / double(state.iterations()));
}

// Column 2 of the picture: alpha 0.
void BM_MoveNothingHit(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Move(102, 110);
    const long before = gAllocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Move(102, 110));
    Report(state, before);
}
BENCHMARK(BM_MoveNothingHit);

void BM_PressNothingHit(benchmark::State& state)
{
    Scene& scene = TheScene();
    const long before = gAllocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Press(102, 110));
    Report(state, before);
}
BENCHMARK(BM_PressNothingHit);

// Column 28: alpha 255, so every object is hit; the move still visits all 200.
void BM_MoveAllHit(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Move(128, 110);
    const long before = gAllocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Move(128, 110));
    Report(state, before);
}
BENCHMARK(BM_MoveAllHit);

// The last object takes the press (a counted click each time: no limit).
void BM_PressTopHit(benchmark::State& state)
{
    Scene& scene = TheScene();
    const long before = gAllocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Press(128, 110));
    Report(state, before);
}
BENCHMARK(BM_PressTopHit);

} // namespace

BENCHMARK_MAIN();
