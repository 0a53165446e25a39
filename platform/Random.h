#pragma once
// The one source of randomness of the game: the classic 15-bit rand()
// (0..32767), the same sequence on every platform. Seed 1 at start.

namespace orv {

constexpr int kRandMax = 32767;

int Rand();
void SeedRand(unsigned seed);

} // namespace orv
