#pragma once
// What the raw video sides share with each other: a clip's pages fed to
// libogg from its bytes in the player's 4 KiB blocks, and the player's
// integer formula from a decoded frame's planes to RGB.
#include <ogg/ogg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace raw_theora {

constexpr size_t kReadBlock = 4096;

// The next page of the clip; false once its bytes are all fed. at is the
// offset of the next block.
inline bool ReadPage(ogg_sync_state& sync, const std::vector<uint8_t>& bytes, size_t& at, ogg_page& page)
{
    while (ogg_sync_pageout(&sync, &page) != 1)
    {
        if (at >= bytes.size())
            return false;
        const size_t count = std::min(kReadBlock, bytes.size() - at);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(count));
        std::memcpy(buffer, bytes.data() + at, count);
        ogg_sync_wrote(&sync, static_cast<long>(count));
        at += count;
    }
    return true;
}

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// One pixel from its luma and the two chroma samples over it.
inline Rgb ToRgb(int luma, int cb, int cr)
{
    const int l = 9535 * (luma - 15);
    const int u = cb - 128;
    const int v = cr - 128;
    return Rgb{std::clamp((l + 13074 * v) >> 13, 0, 255), std::clamp((l - 3203 * u - 6660 * v) >> 13, 0, 255),
               std::clamp((l + 16531 * u) >> 13, 0, 255)};
}

inline uint32_t Argb(uint32_t alpha, const Rgb& c)
{
    return alpha << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 |
           static_cast<uint32_t>(c.b);
}

} // namespace raw_theora
