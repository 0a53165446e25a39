// Text speed on the software renderer: a 60-character line of the bundled
// body font measured and drawn 1,000 times per frame. Run from the build
// folder's bench/ (the build copies assets/ beside it):
//     SDL_VIDEODRIVER=dummy build/bench/bench_FontBench
#include "bench/BenchCanvas.h"
#include "app/Renderer.h"
#include "graphics/FontRegistry.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

namespace {

// Every operator new of the program is counted, to show that measuring
// allocates nothing.
long gAllocations = 0;

constexpr int kLinesPerFrame = 1000;
const std::u16string kLine = u"Orvalle paints the picture cell by cell: \u00c5ngstr\u00f6m, \u0141\u00f3d\u017a 42!";

struct Screen
{
    Screen()
    {
        TFontRegistry::Instance()->Load(XmlLoadShared("fonts.xml"));
        XmlFreeShared();
        font = TFontRegistry::Instance()->Find("body");
        if (!font || !font->mData->mLoaded)
            std::abort();
    }
    ~Screen()
    {
        TFontRegistry::Destroy();
    }

    BenchCanvas canvas;
    ImageFont* font = nullptr;
};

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
    {
        for (int i = 0; i < kLinesPerFrame; ++i)
            font.DrawString(20, 30 + (i % 24) * 30, kLine, 0xFF2B2D42, nullptr, true);
    }
    SetLineCounters(state);
    state.counters["draws_per_glyph"] = double(drawn) / double(kLine.size());
    state.counters["records_per_glyph"] = double(glyphs.size()) / double(kLine.size());
}
BENCHMARK(BM_DrawLine)->Unit(benchmark::kMillisecond);

} // namespace

// GCC takes the free below for a mismatch with the new above; they are a pair.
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

BENCHMARK_MAIN();
