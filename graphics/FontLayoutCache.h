#pragma once
// Lines a font has laid out, kept so that text drawn every frame is laid out
// once: glyph positions relative to the pen start (so the same line can move),
// the layer each glyph comes from (so the colour can change) and the order the
// glyphs are drawn in. A few ways per set of a small hashed table; the least
// recently used way of a set makes room. The owner clears it whenever its
// layers change.
#include "graphics/FontLayer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LaidOutGlyph
{
    int64_t dx = 0;
    int64_t dy = 0;
    GlyphRect source;
    uint32_t layer = 0;
    uint8_t order = 0;
};

struct LaidOutLine
{
    std::u16string text;
    bool eightBit = false;
    uint64_t hash = 0;
    uint64_t lastUse = 0;
    bool valid = false;
    // Layout order: the order glyph boxes are reported in.
    std::vector<LaidOutGlyph> glyphs;
    // Indices into glyphs, stably sorted by draw order.
    std::vector<uint16_t> drawOrder;
    // The pen's advance over the whole line.
    int64_t width = 0;

    // Fills drawOrder from the glyphs' orders.
    void SortForDrawing();
};

class FontLayoutCache
{
public:
    static constexpr int kSets = 16;
    static constexpr int kWays = 4;

    FontLayoutCache() = default;
    // A copy starts empty: its owner has layers of its own.
    FontLayoutCache(const FontLayoutCache&) {}
    FontLayoutCache& operator=(const FontLayoutCache&) = delete;

    static uint64_t Hash(std::u16string_view text, bool eightBit);
    // The kept line, or null.
    const LaidOutLine* Find(std::u16string_view text, bool eightBit, uint64_t hash);
    // The way to lay the line out into (its old glyphs are still there, to
    // reuse their storage); it becomes valid for the text at once.
    LaidOutLine& Replace(std::u16string_view text, bool eightBit, uint64_t hash);
    void Clear();

private:
    std::array<LaidOutLine, kSets * kWays> mLines;
    uint64_t mClock = 0;
};
