// A scrolling texture window over the whole design screen (u 0..3 and v
// 0..4.27 of a 320 x 180 picture, so cells are cut at fractions and the v
// cuts move every frame) and twenty flickering glows, updated and drawn per
// frame in the game's window by the software renderer. Beside it the
// raw side: the very copies the objects made in 120 recorded frames, made
// straight with SDL. Also the update alone with
// the allocations it makes. Run from the build folder:
//     build/bench/bench_TextureWindowBench
#include "bench/TextureWindowFrames.h"
#include "bench/CountingNew.h"
#include "bench/RawCopies.h"

#include <benchmark/benchmark.h>

namespace {

using namespace texture_window_bench;

constexpr int kRecordedFrames = 120;

WindowScene& TheWindowScene()
{
    static WindowScene scene;
    return scene;
}

// The very copies the objects made in 120 frames, for the raw side.
const raw_copies::CopyTape& TheWindowTape()
{
    static const raw_copies::CopyTape tape =
        raw_copies::RecordCopies(kRecordedFrames, [] { TheWindowScene().Frame(); });
    return tape;
}

void BM_TextureWindowFrame(benchmark::State& state)
{
    WindowScene& scene = TheWindowScene();
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        SDL_RenderClear(scene.canvas.renderer);
        scene.Frame();
    });
}
BENCHMARK(BM_TextureWindowFrame)->Unit(benchmark::kMillisecond);

void BM_TextureWindowRawCopies(benchmark::State& state)
{
    WindowScene& scene = TheWindowScene();
    const raw_copies::CopyTape& tape = TheWindowTape();
    size_t frame = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(scene.canvas.renderer);
        raw_copies::ReplayCopies(scene.canvas.renderer, tape[frame]);
        frame = (frame + 1) % tape.size();
    }
    state.counters["copies_per_frame"] = double(tape.back().size());
}
BENCHMARK(BM_TextureWindowRawCopies)->Unit(benchmark::kMillisecond);

void BM_TextureWindowUpdateOnly(benchmark::State& state)
{
    WindowScene& scene = TheWindowScene();
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        scene.Update();
    });
}
BENCHMARK(BM_TextureWindowUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
