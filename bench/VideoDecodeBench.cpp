// Theora decoding into a texture on the software renderer: one 640 x 360
// frame per iteration decoded and converted into a streaming texture through
// TVideoWindow, and beside it the same work done with raw libtheora and SDL
// calls (decode the next packet, take the planes, convert with the same
// integer formula, write into the locked texture). Run from the build folder:
//     build/bench/bench_VideoDecodeBench
#include "bench/VideoDecodeFrames.h"

#include <benchmark/benchmark.h>

namespace {

using namespace video_bench;

void BM_VideoWindowFrameToTexture(benchmark::State& state)
{
    OurVideo ours;
    if (ours.fps <= 0.0f)
    {
        state.SkipWithError("bench/data/wide640.ogv did not open");
        return;
    }
    for (auto _ : state)
        ours.Frame();
    state.counters["decoded"] = ours.video.mDecodedFrames;
}
BENCHMARK(BM_VideoWindowFrameToTexture)->Unit(benchmark::kMillisecond);

// The same work without the player: pages read, packets taken and decoded,
// rewinding at the end.
void BM_RawTheoraFrameToTexture(benchmark::State& state)
{
    RawVideo raw;
    if (!raw.decoder)
    {
        state.SkipWithError("bench/data/wide640.ogv did not open");
        return;
    }
    for (auto _ : state)
        raw.Frame();
}
BENCHMARK(BM_RawTheoraFrameToTexture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
