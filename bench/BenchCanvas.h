#pragma once
// The game's window as a benchmark draws into it: a 1024 x 768 surface (a
// 1024 x 768 desktop, the usual one below the design size) with SDL's
// software renderer, installed as the game's renderer, the 1366 x 768
// design space stretched onto it by the game's scale (0.75 x 1.0) and
// textures made under the game's scale-quality hint, so that SDL takes the
// paths it takes in the game. Works from the build tree's folder so the
// bundled assets load.
#include "app/Renderer.h"
#include "graphics/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/RenderCopyExFloat.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

struct BenchCanvas
{
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr float kScaleX = 0.75f;
    static constexpr float kScaleY = 1.0f;

    // ownCpu: the frame does all of our work and SDL draws nothing (every
    // copy and fill stops where it would reach SDL), into a 1 x 1 target so
    // that the frame's clear costs nothing either: what a frame then costs
    // is the game's own work. Timing the draws away is simpler and steadier
    // than subtracting a raw replay of the frames from the whole frame (two
    // large, noisy figures for a small one).
    explicit BenchCanvas(bool ownCpu = false) : skipsDraws(ownCpu)
    {
        // The assets are beside the bench folder in the build tree.
        if (char* base = SDL_GetBasePath())
        {
            if (chdir((std::string(base) + "..").c_str()) != 0)
                std::abort();
            SDL_free(base);
        }
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        // As the game's start-up sets it; SDL reads it for each new texture.
        SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "2");
        surface = SDL_CreateRGBSurfaceWithFormat(0, ownCpu ? 1 : kWidth, ownCpu ? 1 : kHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        gRenderer = new TRenderer(renderer, true);
        scalex = kScaleX;
        scaley = kScaleY;
        SDL_RenderSetScale(renderer, scalex, scaley);
        SetRenderDrawsSkipped(skipsDraws);
    }
    ~BenchCanvas()
    {
        SetRenderDrawsSkipped(false);
        TRenderer::Destroy();
        scalex = 1.0f;
        scaley = 1.0f;
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

    bool skipsDraws = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Every random draw from the start again, so that two set-ups of a benchmark
// (its two sides) see the same objects, particles and moves.
inline void SeedBenchRandomness()
{
    ParticleRandom::Cursor(); // the table fills itself on its first use
    orv::SeedRand(1);
    ParticleRandom::Fill();
    ParticleRandom::SetCursor(0);
    ParticleSystem::sRectCounter = 0;
}
