// Text speed on the software renderer: a 60-character line of the bundled
// body font measured and drawn 1,000 times per frame, beside the same glyph copies and
// state calls made by raw SDL calls. Run from the build
// folder's bench/ (the build copies assets/ beside it):
//     SDL_VIDEODRIVER=dummy build/bench/bench_FontBench
#include "bench/FontFrames.h"
#include "bench/CountingNew.h"

#include <benchmark/benchmark.h>

#include <new>

namespace {

using namespace font_bench;

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

void SetLineCounters(benchmark::State& state)
{
    state.counters["line"] = benchmark::Counter(double(state.iterations()) * kLinesPerFrame,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MeasureLine(benchmark::State& state)
{
    ImageFont& font = *TheScreen().font;
    font.GetStringWidth(kLine);
    const long before = gAllocations;
    for (int i = 0; i < kLinesPerFrame; ++i)
        benchmark::DoNotOptimize(font.GetStringWidth(kLine));
    const long allocations = gAllocations - before;
    for (auto _ : state)
        for (int i = 0; i < kLinesPerFrame; ++i)
            benchmark::DoNotOptimize(font.GetStringWidth(kLine));
    SetLineCounters(state);
    state.counters["allocations_per_frame"] = double(allocations);
}
BENCHMARK(BM_MeasureLine)->Unit(benchmark::kMillisecond);

void BM_DrawLine(benchmark::State& state)
{
    Screen& screen = TheScreen();
    ImageFont& font = *screen.font;
    std::vector<GlyphBox> glyphs;
    font.DrawStringEx(0, 0, kLine, 0xFF2B2D42, nullptr, &glyphs, nullptr, false);
    // One textured draw per record; each draw also sets colour, alpha and blend on the texture.
    int drawn = 0;
    for (const GlyphBox& g : glyphs)
        drawn += g.width > 0 && g.height > 0;
    for (auto _ : state)
        OurFrame(screen);
    SetLineCounters(state);
    state.counters["draws_per_glyph"] = double(drawn) / double(kLine.size());
    state.counters["records_per_glyph"] = double(glyphs.size()) / double(kLine.size());
}
BENCHMARK(BM_DrawLine)->Unit(benchmark::kMillisecond);

// The same glyph copies and state calls as BM_DrawLine, made directly.
void BM_RawGlyphCopies(benchmark::State& state)
{
    RawGlyphs raw(TheScreen());
    for (auto _ : state)
        raw.Frame();
    SetLineCounters(state);
}
BENCHMARK(BM_RawGlyphCopies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
