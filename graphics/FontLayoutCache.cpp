/*
 * Keeps laid-out lines in a table of 16 sets of 4 ways, picked by hash modulo the set count. A
 * running clock is stamped on each hit and each replacement, so the least recently used way of a
 * set is the one replaced. Each line's draw order comes from a counting sort.
 */
#include "graphics/FontLayoutCache.h"

// Each glyph of order o first counts into starts[o + 1], and the prefix sum then turns starts[o]
// into the first index for order o. Example: orders 5, 3, 5 give starts[3] = 0 and starts[5] = 1,
// so drawOrder becomes 1, 0, 2.
void LaidOutLine::SortForDrawing()
{
    // A counting sort over the 256 orders keeps the layout order within each.
    std::array<uint16_t, 257> starts{};
    for (const LaidOutGlyph& g : glyphs)
        ++starts[size_t(g.order) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] = uint16_t(starts[i] + starts[i - 1]);
    drawOrder.resize(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        drawOrder[starts[glyphs[i].order]++] = uint16_t(i);
}

// This is FNV-1a over the UTF-16 units, with a different start value for eight-bit text. The final
// shift-xor mixes high bits into the low bits that hash % kSets uses.
uint64_t FontLayoutCache::Hash(std::u16string_view text, bool eightBit)
{
    uint64_t h = eightBit ? 0x9E3779B97F4A7C15ull : 0xCBF29CE484222325ull;
    for (const char16_t c : text)
    {
        h ^= uint64_t(c);
        h *= 0x100000001B3ull;
    }
    return h ^ (h >> 29);
}

// Hash, mode and the full text must all match, so a hash collision never returns another line. A
// hit refreshes lastUse.
const LaidOutLine* FontLayoutCache::Find(std::u16string_view text, bool eightBit, uint64_t hash)
{
    LaidOutLine* set = &mLines[size_t(hash % kSets) * kWays];
    for (int way = 0; way < kWays; ++way)
    {
        LaidOutLine& line = set[way];
        if (line.valid && line.hash == hash && line.eightBit == eightBit && line.text == text)
        {
            line.lastUse = ++mClock;
            return &line;
        }
    }
    return nullptr;
}

// The first invalid way is taken if there is one, otherwise the way with the smallest lastUse.
// Clearing the vectors keeps their capacity for the new layout.
LaidOutLine& FontLayoutCache::Replace(std::u16string_view text, bool eightBit, uint64_t hash)
{
    LaidOutLine* set = &mLines[size_t(hash % kSets) * kWays];
    LaidOutLine* oldest = set;
    for (int way = 0; way < kWays; ++way)
    {
        if (!set[way].valid)
        {
            oldest = &set[way];
            break;
        }
        if (set[way].lastUse < oldest->lastUse)
            oldest = &set[way];
    }
    oldest->text.assign(text);
    oldest->eightBit = eightBit;
    oldest->hash = hash;
    oldest->lastUse = ++mClock;
    oldest->valid = true;
    oldest->glyphs.clear();
    oldest->drawOrder.clear();
    oldest->width = 0;
    return *oldest;
}

// Only the valid flags drop; text and glyph storage stay for Replace to reuse.
void FontLayoutCache::Clear()
{
    for (LaidOutLine& line : mLines)
        line.valid = false;
}
