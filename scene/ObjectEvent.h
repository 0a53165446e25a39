#pragma once
// The pointer event a space hands to its scene objects.
#include <cstdint>

class TTool;

struct TObjectEvent
{
    int32_t x = 0;
    int32_t y = 0;
    // 1 left, 2 right.
    int32_t button = 0;
    // The tool the player holds; null without one.
    TTool* tool = nullptr;
};
