// Text speed on the software renderer: a 60-character line of the bundled
// body font measured and drawn 1,000 times per frame, beside the same glyph copies and
// state calls made by raw SDL calls. Run from the build
// folder's bench/ (the build copies assets/ beside it):
//     SDL_VIDEODRIVER=dummy build/bench/bench_FontBench
#include "bench/BenchCanvas.h"
#include "bench/CountingNew.h"
#include "app/Renderer.h"
#include "graphics/FontRegistry.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

namespace {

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

// The same glyph copies and state calls as BM_DrawLine, made directly: the
// layout of each of the 24 rows is taken once from the font (in its draw
// order), then every frame sets each glyph's colour, blend and alpha and
// copies its rectangle, as the font's draw does.
void BM_RawGlyphCopies(benchmark::State& state)
{
    Screen& screen = TheScreen();
    ImageFont& font = *screen.font;
    struct Glyph
    {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        Uint8 r, g, b, a;
    };
    std::vector<std::vector<Glyph>> rows(24);
    for (int row = 0; row < 24; ++row)
    {
        font.DrawStringEx(20, 30 + row * 30, kLine, 0xFF2B2D42, nullptr, nullptr, nullptr, false);
        for (GlyphRecord* head : gOrderHeads)
            for (const GlyphRecord* r = head; r; r = r->next)
            {
                // The font's draw skips a glyph without texture or alpha before any SDL call.
                if (!r->texture || !*r->texture || (r->colour >> 24) == 0)
                    continue;
                const GlyphRect& s = r->source;
                rows[size_t(row)].push_back({(*r->texture)->GetSDLTexture(),
                                             {s.x, s.y, s.width, s.height},
                                             {float(r->x), float(r->y), float(s.width), float(s.height)},
                                             Uint8(r->colour >> 16), Uint8(r->colour >> 8), Uint8(r->colour),
                                             Uint8(r->colour >> 24)});
            }
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kLinesPerFrame; ++i)
            for (const Glyph& g : rows[size_t(i % 24)])
            {
                SDL_SetTextureColorMod(g.texture, g.r, g.g, g.b);
                SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(g.texture, g.a);
                if (g.src.w > 0 && g.src.h > 0)
                    SDL_RenderCopyF(screen.canvas.renderer, g.texture, &g.src, &g.dst);
            }
    }
    SetLineCounters(state);
}
BENCHMARK(BM_RawGlyphCopies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
