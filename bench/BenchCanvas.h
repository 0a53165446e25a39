#pragma once
// A 1366 x 768 surface (or one of the given size) with SDL's software
// renderer, installed as the game's renderer, working from the build tree's
// folder so the bundled assets load.
#include "app/Renderer.h"
#include "graphics/ParticleSystem.h"
#include "platform/Random.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

struct BenchCanvas
{
    // A target of 1 x 1 takes the same logical space into one pixel: SDL
    // clips every copy away, so what a frame costs then is the game's own work.
    explicit BenchCanvas(int width = 1366, int height = 768)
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
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        gRenderer = new TRenderer(renderer, true);
    }
    ~BenchCanvas()
    {
        TRenderer::Destroy();
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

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
