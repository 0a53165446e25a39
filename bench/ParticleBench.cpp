// Particle speed on the software renderer in the game's window: 20
// emitters of 500 live particles each, updated, moved and drawn every frame
// through ParticleSystem, beside the same update with the sprites drawn by
// raw SDL calls (the same colour, blend and alpha state calls and the same
// copies). Also the
// update alone, with the allocations it makes per frame. Run from the build
// folder's bench/ (the build copies assets/ beside it):
//     build/bench/bench_ParticleBench
#include "bench/ParticleFrames.h"
#include "bench/CountingNew.h"

#include <benchmark/benchmark.h>

namespace {

using namespace particle_bench;

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void SetCounters(benchmark::State& state)
{
    state.counters["particles"] = double(kEmitters * ParticleSystem::kPoolSize);
}

void BM_ParticlesUpdateAndDraw(benchmark::State& state)
{
    Scene& scene = TheScene();
    SDL_Renderer* renderer = scene.canvas.renderer;
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        SDL_RenderClear(renderer);
        OurFrame(scene);
        SDL_RenderPresent(renderer);
    });
    SetCounters(state);
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Unit(benchmark::kMillisecond);

void BM_ParticlesUpdateOnly(benchmark::State& state)
{
    Scene& scene = TheScene();
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        scene.Step();
    });
    SetCounters(state);
}
BENCHMARK(BM_ParticlesUpdateOnly)->Unit(benchmark::kMillisecond);

// The same update, then the same sprites as Render draws them straight to
// SDL: per particle the colour, blend and alpha state, then one copy of its
// rectangle, scaled.
void BM_RawParticleCopies(benchmark::State& state)
{
    Scene& scene = TheScene();
    SDL_Renderer* renderer = scene.canvas.renderer;
    for (auto _ : state)
    {
        SDL_RenderClear(renderer);
        RawFrame(scene);
        SDL_RenderPresent(renderer);
    }
    state.counters["particles"] = double(kEmitters * ParticleSystem::kPoolSize);
}
BENCHMARK(BM_RawParticleCopies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
