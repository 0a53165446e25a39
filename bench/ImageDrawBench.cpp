// Image drawing speed on the software renderer into a 1366 x 768 surface:
// the same 2,000 images per frame drawn through StaticImage (transform
// rebuild, draw state, SDL_RenderCopyExFloat) and, beside it, the same
// textures through raw SDL_RenderCopyExF calls. Also the start-up cost of
// the bundled resources.xml. Run from the build folder's bench/ (the build
// copies assets/ beside it):
//     build/bench/bench_ImageDrawBench
// Our path must stay within 1.25 times the raw calls.
#include "bench/BenchCanvas.h"
#include "app/Renderer.h"
#include "app/Xml.h"
#include "graphics/PreloadList.h"
#include "graphics/StaticImage.h"
#include "graphics/TextureCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kImagesPerFrame = 2000;

// The small interface pictures a screen is made of.
const char* const kPictures[] = {"textures/gui/star",  "textures/gui/stargrey", "textures/gui/heart",
                                 "textures/gui/hint",  "textures/gui/clock",    "textures/gui/cross",
                                 "textures/gui/cell",  "textures/demo/badge",   "textures/gui/button"};

struct Screen
{
    Screen()
    {
        for (const char* name : kPictures)
        {
            textures.push_back(TTextureCache::Get(name));
            if (!textures.back())
                std::abort();
        }
    }
    ~Screen()
    {
        textures.clear();
    }

    BenchCanvas canvas;
    std::vector<TTextureRef> textures;
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

// One scene, the same for both paths: positions spread over the screen,
// every fourth image centred; with turned set, every third one also turns
// and every fifth is scaled 1.5.
struct Sprite
{
    size_t texture;
    float x, y;
    bool centred;
    float angle;
    float scale;
};

std::vector<Sprite> MakeScene(bool turned)
{
    std::vector<Sprite> scene;
    for (int i = 0; i < kImagesPerFrame; ++i)
    {
        Sprite s;
        s.texture = size_t(i) % (sizeof(kPictures) / sizeof(kPictures[0]));
        s.x = float((i * 137) % 1300);
        s.y = float((i * 71) % 720);
        s.centred = i % 4 == 0;
        s.angle = (turned && i % 3 == 0) ? float(i % 360) * 0.017453292f : 0.0f;
        s.scale = (turned && i % 5 == 0) ? 1.5f : 1.0f;
        scene.push_back(s);
    }
    return scene;
}

void DrawThroughStaticImage(benchmark::State& state, bool turned)
{
    Screen& screen = TheScreen();
    std::vector<StaticImage> images(kImagesPerFrame);
    const std::vector<Sprite> scene = MakeScene(turned);
    for (size_t i = 0; i < scene.size(); ++i)
    {
        images[i].SetImage(kPictures[scene[i].texture]);
        images[i].SetPosition(scene[i].x, scene[i].y, scene[i].centred ? 1 : 0);
        images[i].SetAngle(scene[i].angle);
        images[i].SetScale(scene[i].scale);
    }
    for (auto _ : state)
    {
        SDL_RenderClear(screen.canvas.renderer);
        for (StaticImage& image : images)
            image.Draw(1.0f);
        SDL_RenderPresent(screen.canvas.renderer);
    }
    state.counters["images/s"] = benchmark::Counter(double(kImagesPerFrame), benchmark::Counter::kIsIterationInvariantRate);
}

void DrawThroughRawCalls(benchmark::State& state, bool turned)
{
    Screen& screen = TheScreen();
    const std::vector<Sprite> scene = MakeScene(turned);
    std::vector<SDL_Texture*> textures;
    for (const TTextureRef& t : screen.textures)
    {
        textures.push_back(t->GetSDLTexture());
        SDL_SetTextureColorMod(t->GetSDLTexture(), 255, 255, 255);
        SDL_SetTextureAlphaMod(t->GetSDLTexture(), 255);
        SDL_SetTextureBlendMode(t->GetSDLTexture(), SDL_BLENDMODE_BLEND);
    }
    for (auto _ : state)
    {
        SDL_RenderClear(screen.canvas.renderer);
        for (const Sprite& s : scene)
        {
            const TTexture* t = screen.textures[s.texture].Get();
            const float w = float(t->GetWidth()) * s.scale;
            const float h = float(t->GetHeight()) * s.scale;
            SDL_FRect dst{s.x, s.y, w, h};
            if (s.centred)
            {
                dst.x -= w * 0.5f;
                dst.y -= h * 0.5f;
            }
            // The same pivot as StaticImage: the centre of a centred image,
            // the top-left corner of the others.
            const SDL_FPoint centre = s.centred ? SDL_FPoint{w * 0.5f, h * 0.5f} : SDL_FPoint{0.0f, 0.0f};
            SDL_RenderCopyExF(screen.canvas.renderer, textures[s.texture], nullptr, &dst, double(s.angle) * (180.0 / M_PI),
                              &centre, SDL_FLIP_NONE);
        }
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
