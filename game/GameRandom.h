#pragma once
// The board effects' random float: (rand() % 32767) / 32767 of the way from a to b.
#include "platform/Random.h"

inline float GameRandomFloat(float a, float b)
{
    return static_cast<float>(orv::Rand() % 32767) / 32767.0f * (b - a) + a;
}
