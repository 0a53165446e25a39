#pragma once
// One 32-bit colour word 0xAARRGGBB.
#include <cstdint>

class TColorARGB
{
public:
    TColorARGB() = default;
    explicit TColorARGB(uint32_t value) : mValue(value) {}
    // Only the low byte of r, g and b counts; a is shifted in whole.
    void Set(int32_t r, int32_t g, int32_t b, int32_t a)
    {
        mValue = (uint32_t(a) << 24) | ((uint32_t(r) & 255u) << 16) | ((uint32_t(g) & 255u) << 8) |
                 (uint32_t(b) & 255u);
    }
    uint8_t A() const { return uint8_t(mValue >> 24); }
    uint8_t R() const { return uint8_t(mValue >> 16); }
    uint8_t G() const { return uint8_t(mValue >> 8); }
    uint8_t B() const { return uint8_t(mValue); }

    uint32_t mValue = 0;
};
