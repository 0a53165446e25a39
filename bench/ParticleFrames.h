#pragma once
// ParticleBench's 20 emitters of 500 live particles and one frame of each of
// its sides: the emitters updated, moved and drawn through ParticleSystem,
// and the same update with every particle's copy made by raw SDL calls (the
// same colour, blend and alpha state, the same copies).
#include "bench/BenchCanvas.h"
#include "bench/RawCopies.h"
#include "app/IniFile.h"
#include "graphics/ParticleSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace particle_bench {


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
        SeedBenchRandomness();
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

inline void OurFrame(Scene& scene)
{
    scene.Step();
    for (const auto& ps : scene.emitters)
        ps->Render(1.0f, 0.0f, 0.0f);
}

inline void RawFrame(Scene& scene)
{
    scene.Step();
    for (const auto& ps : scene.emitters)
        raw_copies::CopyParticles(scene.canvas.renderer, *ps, 1.0f);
}

} // namespace particle_bench
