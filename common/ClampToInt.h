#pragma once
// Values from description and save files are unchecked: sums and scaled
// values are worked out wide and kept within int32 instead of overflowing
// (or, for floats, instead of an undefined conversion).
#include <cstdint>

inline int32_t ClampToInt32(double value)
{
    if (!(value > -2147483648.0))
        return value != value ? 0 : INT32_MIN;
    if (value >= 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}
