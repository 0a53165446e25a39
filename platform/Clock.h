#pragma once
// Millisecond tick count of the game. Tests can stop time and move it by hand,
// so that frame timing is checked without sleeping.
#include <cstdint>

namespace orv {

uint32_t GetTicks();

// While a fake time is set, GetTicks answers it instead of SDL_GetTicks.
void SetFakeTicks(uint32_t ticks);
void ClearFakeTicks();

} // namespace orv
