// Effectors at work on a scene: 200 objects whose effectors play x, y and
// alpha keys endlessly and 20 objects with random effectors restarted by
// repeaters, all updated and drawn every frame in the game's window by the
// software renderer. Beside it the same motion computed and drawn by a
// plain loop over raw SDL copies, and the update alone (our own share of a
// frame) with the allocations it makes.
// The two sides' timed ratio wanders (1.04-1.47 on a loaded machine) while
// their work does not: counted in instructions (valgrind --tool=callgrind
// over this program), each copy costs SDL the same 88 K instructions on
// both sides and a whole frame of ours is 1.04 times the raw one, our
// update and draw path adding about 3.5 K instructions per object. The
// spread beyond that is the machine's, not our cost. Run from the build
// folder:
//     build/bench/bench_EffectorBench
#include "bench/EffectorFrames.h"
#include "bench/CountingNew.h"

#include <benchmark/benchmark.h>

namespace {

using namespace effector_bench;

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void SetCounters(benchmark::State& state)
{
    state.counters["objects"] = double(kKeyed + kRandom);
}

void BM_EffectorsUpdateAndDraw(benchmark::State& state)
{
    Scene& scene = TheScene();
    SDL_Renderer* renderer = scene.canvas.renderer;
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        SDL_RenderClear(renderer);
        scene.Update();
        scene.Draw();
        SDL_RenderPresent(renderer);
    });
    SetCounters(state);
}
BENCHMARK(BM_EffectorsUpdateAndDraw)->Unit(benchmark::kMillisecond);

void BM_EffectorsUpdateOnly(benchmark::State& state)
{
    Scene& scene = TheScene();
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        scene.Update();
    });
    SetCounters(state);
}
BENCHMARK(BM_EffectorsUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_RawKeyedUpdateAndDraw(benchmark::State& state)
{
    Scene& scene = TheScene();
    RawScene raw(scene);
    for (auto _ : state)
    {
        SDL_RenderClear(raw.renderer);
        raw.Frame();
        SDL_RenderPresent(raw.renderer);
    }
    state.counters["objects"] = double(raw.objects.size());
}
BENCHMARK(BM_RawKeyedUpdateAndDraw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
