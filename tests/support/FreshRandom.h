#pragma once
// The random numbers a fresh process starts with: the generator at seed 1,
// the particles' shared table refilled from it with its cursor at the start,
// and the particle rectangles' turn at zero. All of them live for the
// process, so a test whose pixels depend on them calls this first and draws
// the same whatever ran before it.
#include "graphics/ParticleSystem.h"
#include "platform/Random.h"

inline void StartRandomAsAFreshProcess()
{
    // The table is made on its first use: make it before it is refilled.
    ParticleRandom::Cursor();
    orv::SeedRand(1);
    ParticleRandom::Fill();
    ParticleRandom::SetCursor(0);
    ParticleSystem::sRectCounter = 0;
    orv::SeedRand(1);
}
