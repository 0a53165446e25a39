// Particle speed on the software renderer into a 1366 x 768 surface: 20
// emitters of 500 live particles each, updated, moved and drawn every frame
// through ParticleSystem, beside the same sprites drawn by raw SDL calls (the
// same colour, blend and alpha state calls and the same copies). Also the
// update alone, with the allocations it makes per frame. Run from the build
// folder's bench/ (the build copies assets/ beside it):
//     build/bench/bench_ParticleBench
#include "bench/BenchCanvas.h"
#include "bench/CountingNew.h"
#include "app/IniFile.h"
#include "graphics/ParticleSystem.h"
#include "graphics/TextureCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kEmitters = 20;
constexpr float kStep = 0.016f;

// The bundled sparkle, made to keep its pool full: 2,000 births a second
// and lives of one to two seconds.
const char kDescription[] = "[Default]\n"
                            "nEmission=2000\nfLifetime=-1\nfParticleLifeMin=1\nfParticleLifeMax=2\n"
                            "fDirection=0\nfSpread=6.2831853\nfSpeedMin=0.2\nfSpeedMax=0.8\n"
                            "fGravityMin=0.5\nfGravityMax=1\nfRadialAccelMin=-0.5\nfRadialAccelMax=0.5\n"
                            "fSizeStart=0.4\nfSizeEnd=0.2\nfSizeVar=0.3\n"
                            "colColorStartR=0.95\ncolColorStartG=0.8\ncolColorStartB=0.56\ncolColorStartA=1\n"
                            "colColorEndR=0.88\ncolColorEndG=0.48\ncolColorEndB=0.37\ncolColorEndA=0\n"
                            "iDrawMode=1\nImageFile=textures/fx/particles\nbUseRandomRect=1\n"
                            "TextureRect0=0,0,32,32\nTextureRect1=32,0,32,32\nSrcAreaType=2\n"
                            "SrcAreaSizeX=60\nSrcAreaSizeY=30\n";

struct Scene
{
    Scene()
    {
        IniFile_t ini;
        ini.Parse(kDescription, sizeof(kDescription) - 1, true);
        for (int i = 0; i < kEmitters; ++i)
        {
            emitters.push_back(std::make_unique<ParticleSystem>());
            ParticleSystem& ps = *emitters.back();
            if (!ps.LoadInfo(ini, "Default") || !ps.mInfo.mImageRef)
                std::abort();
            ps.PlaceAt(float(80 + (i % 5) * 300), float(120 + (i / 5) * 180));
            ps.Fire();
        }
        // Two seconds of warm-up fill every pool.
        for (int frame = 0; frame < 150; ++frame)
            Step();
        for (const auto& ps : emitters)
            if (ps->mLiveCount != ParticleSystem::kPoolSize)
                std::abort();
    }
    ~Scene() { emitters.clear(); }

    void Step()
    {
        for (const auto& ps : emitters)
        {
            ps->Update(kStep);
            ps->MoveTo(kStep);
        }
    }

    BenchCanvas canvas;
    std::vector<std::unique_ptr<ParticleSystem>> emitters;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void SetCounters(benchmark::State& state, long allocations)
{
    state.counters["particles"] = double(kEmitters * ParticleSystem::kPoolSize);
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
}

void BM_ParticlesUpdateAndDraw(benchmark::State& state)
{
    Scene& scene = TheScene();
    SDL_Renderer* renderer = scene.canvas.renderer;
    long allocations = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(renderer);
        const long before = gAllocations;
        scene.Step();
        allocations += gAllocations - before;
        for (const auto& ps : scene.emitters)
            ps->Render(1.0f, 0.0f, 0.0f);
        SDL_RenderPresent(renderer);
    }
    SetCounters(state, allocations);
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Unit(benchmark::kMillisecond);

void BM_ParticlesUpdateOnly(benchmark::State& state)
{
    Scene& scene = TheScene();
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = gAllocations;
        scene.Step();
        allocations += gAllocations - before;
    }
    SetCounters(state, allocations);
}
BENCHMARK(BM_ParticlesUpdateOnly)->Unit(benchmark::kMillisecond);

// The same sprites as Render draws them, straight to SDL: per particle the
// colour, blend and alpha state, then one copy of its rectangle, scaled.
void BM_RawParticleCopies(benchmark::State& state)
{
    Scene& scene = TheScene();
    SDL_Renderer* renderer = scene.canvas.renderer;
    struct Sprite
    {
        SDL_Rect src;
        SDL_FRect dst;
        Uint8 r, g, b, a;
    };
    std::vector<Sprite> sprites;
    SDL_Texture* texture = scene.emitters[0]->mInfo.mImageRef->GetSDLTexture();
    const auto byte = [](float v) { return Uint8(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    for (const auto& ps : scene.emitters)
        for (int i = 0; i < ps->mLiveCount; ++i)
        {
            const TParticle& p = ps->mParticles[size_t(i)];
            const float scale = std::fabs(p.size);
            sprites.push_back({{p.srcX, p.srcY, p.srcW, p.srcH},
                               {p.x, p.y, float(p.srcW) * scale, float(p.srcH) * scale},
                               byte(p.colour[0]), byte(p.colour[1]), byte(p.colour[2]), byte(p.colour[3])});
        }
    for (auto _ : state)
    {
        SDL_RenderClear(renderer);
        for (const Sprite& s : sprites)
        {
            SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
            SDL_SetTextureAlphaMod(texture, s.a);
            SDL_RenderCopyF(renderer, texture, &s.src, &s.dst);
        }
        SDL_RenderPresent(renderer);
    }
    state.counters["particles"] = double(sprites.size());
}
BENCHMARK(BM_RawParticleCopies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
