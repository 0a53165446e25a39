#pragma once
// Small numeric helpers shared by the mechanism kinds (hands, movers, arcs,
// the gun ball): saturating sums and angle folding.
#include <cmath>
#include <cstdint>

namespace mechanism {

// a + b, saturating at the int32 limits.
inline int32_t SatAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t(a) + int64_t(b);
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

inline constexpr float kDegPerRad = 57.295776f;
inline constexpr float kRadPerDeg = 0.017453292f;

// Degrees folded into [0, 360).
inline float FoldDegrees(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    float folded = std::fmod(degrees, 360.0f);
    if (folded < 0.0f)
        folded += 360.0f;
    if (folded >= 360.0f)
        folded -= 360.0f;
    return folded;
}

// The shorter way round between two angles in degrees, 0..180.
inline float CircularDistance(float a, float b)
{
    const float d = std::fabs(FoldDegrees(a) - FoldDegrees(b));
    return d > 180.0f ? 360.0f - d : d;
}

} // namespace mechanism
