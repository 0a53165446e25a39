#pragma once
// The one source of randomness of the game: the classic 15-bit rand()
// (0..32767), the same sequence on every platform. Seed 1 at start.

namespace orv {

constexpr int kRandMax = 32767;

int Rand();
void SeedRand(unsigned seed);

// A float (Rand() % 32767) / 32767 of the way from a to b: the effects' and
// the scene kinds' random spread.
inline float RandFloat(float a, float b)
{
    return static_cast<float>(Rand() % 32767) / 32767.0f * (b - a) + a;
}

} // namespace orv
