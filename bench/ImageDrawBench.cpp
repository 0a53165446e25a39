// Image drawing speed on the software renderer in the game's window:
// the same 2,000 images per frame drawn through StaticImage (transform
// rebuild, draw state, SDL_RenderCopyExFloat) and, beside it, the same
// textures through raw SDL_RenderCopyExF calls. Also the start-up cost of
// the bundled resources.xml. Run from the build folder's bench/ (the build
// copies assets/ beside it):
//     build/bench/bench_ImageDrawBench
// Our path must stay within 1.25 times the raw calls.
#include "bench/ImageDrawFrames.h"
#include "app/Xml.h"
#include "graphics/PreloadList.h"

#include <benchmark/benchmark.h>

namespace {

using namespace image_bench;

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

void DrawThroughStaticImage(benchmark::State& state, bool turned)
{
    Screen& screen = TheScreen();
    OurImages ours(turned);
    for (auto _ : state)
    {
        SDL_RenderClear(screen.canvas.renderer);
        ours.Frame();
        SDL_RenderPresent(screen.canvas.renderer);
    }
    state.counters["images/s"] = benchmark::Counter(double(kImagesPerFrame), benchmark::Counter::kIsIterationInvariantRate);
}

void DrawThroughRawCalls(benchmark::State& state, bool turned)
{
    Screen& screen = TheScreen();
    RawImages raw(screen, turned);
    for (auto _ : state)
    {
        SDL_RenderClear(screen.canvas.renderer);
        raw.Frame();
        SDL_RenderPresent(screen.canvas.renderer);
    }
    state.counters["images/s"] = benchmark::Counter(double(kImagesPerFrame), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StaticImage2000(benchmark::State& state)
{
    DrawThroughStaticImage(state, false);
}
void BM_RawRenderCopyExF2000(benchmark::State& state)
{
    DrawThroughRawCalls(state, false);
}
void BM_StaticImage2000Turned(benchmark::State& state)
{
    DrawThroughStaticImage(state, true);
}
void BM_RawRenderCopyExF2000Turned(benchmark::State& state)
{
    DrawThroughRawCalls(state, true);
}

// The start-up's preload of the bundled resources.xml: parse the list, load and
// decode every picture (the cache is empty again after each round).
void BM_PreloadResourcesXml(benchmark::State& state)
{
    TheScreen();
    for (auto _ : state)
    {
        TPreloadList::Load("resources.xml");
        const int count = TPreloadList::Instance()->LoadImages();
        if (count != 12)
            state.SkipWithError("resources.xml did not list 12 pictures");
        TPreloadList::Shutdown();
    }
}

BENCHMARK(BM_StaticImage2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRenderCopyExF2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticImage2000Turned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRenderCopyExF2000Turned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreloadResourcesXml)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
