#pragma once
// The data a font description builds: per-character glyph data in pages of
// 256 codes, and the layers (one glyph sheet each) that a font stacks. A
// glyph is found with two index operations: code / 256, code % 256.
#include "app/StringUtils.h"
#include "common/ClampToInt.h"
#include "graphics/Texture.h"

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class FontData;

constexpr int kFontPageCount = 256;
constexpr int kFontPageSize = 256;

inline int FontPageOf(char16_t code)
{
    return code >> 8;
}

inline int FontSlotOf(char16_t code)
{
    return code & 0xFF;
}


// One character of one layer.
class CharData
{
public:
    using KerningPage = std::array<int8_t, kFontPageSize>;

    CharData() = default;
    CharData(const CharData&) = delete;
    CharData& operator=(const CharData&) = delete;

    // The kerning value before `second`; 0 when its page does not exist.
    int Kerning(char16_t second) const
    {
        const size_t page = static_cast<size_t>(FontPageOf(second));
        if (page >= mKerning.size() || !mKerning[page])
            return 0;
        return (*mKerning[page])[FontSlotOf(second)];
    }
    void SetKerning(char16_t second, int value);
    // Bytes SetKerning(second, ...) would allocate: slots and a page.
    size_t KerningCost(char16_t second) const
    {
        const size_t page = static_cast<size_t>(FontPageOf(second));
        if (page < mKerning.size())
            return mKerning[page] ? 0 : sizeof(KerningPage);
        return (page + 1 - mKerning.size()) * sizeof(mKerning[0]) + sizeof(KerningPage);
    }

    int32_t mImageX = 0;
    int32_t mImageY = 0;
    int32_t mImageWidth = 0;
    int32_t mImageHeight = 0;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    // Indexed by the second character's code / 256.
    std::vector<std::unique_ptr<KerningPage>> mKerning;
    int32_t mAdvance = 0;
    int32_t mOrder = 0;
};

using CharPage = std::unique_ptr<CharData[]>;

class FontLayer
{
public:
    explicit FontLayer(FontData* owner = nullptr) : mOwner(owner) {}
    // Copies the settings only: a copy has no per-character data.
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;

    // Null when the character has no data in this layer.
    const CharData* Find(char16_t code) const
    {
        const CharPage& page = mPages[FontPageOf(code)];
        return page ? &page[FontSlotOf(code)] : nullptr;
    }
    // The character's data, making its page on first use.
    CharData& Touch(char16_t code);
    bool HasPage(int page) const { return mPages[page] != nullptr; }
    // Largest glyph height + offset y over every character.
    void RecomputeExtent();

    FontData* mOwner = nullptr;
    std::vector<WString> mRequiredTags;
    std::vector<WString> mExcludedTags;
    std::array<CharPage, kFontPageCount> mPages;
    uint32_t mColorMult = 0xFFFFFFFFu;
    uint32_t mColorAdd = 0;
    TTextureRef mImage;
    int32_t mDrawMode = -1;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    int32_t mSpacing = 0;
    int32_t mPointMin = -1;
    int32_t mPointMax = -1;
    int32_t mPointSize = 0;
    int32_t mAscent = 0;
    int32_t mAscentPadding = 0;
    int32_t mExtent = 0;
    int32_t mLineSpacingOffset = 0;
    int32_t mBaseOrder = 0;
};

// Source rectangle of one glyph in the texture it is drawn from.
struct GlyphRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

using GlyphRectPage = std::unique_ptr<GlyphRect[]>;

// A layer taking part in one font at its point size, scale and tags.
class ActiveFontLayer
{
public:
    ActiveFontLayer() = default;
    // Deep copy of the rectangle pages; the texture is shared.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    ActiveFontLayer(ActiveFontLayer&&) = default;

    const GlyphRect& RectOf(char16_t code) const { return mRects[FontPageOf(code)][FontSlotOf(code)]; }

    // Scaled value: trunc(v x mMul / mDiv); both 1 for an unscaled layer.
    int32_t Scale(int64_t v) const { return mUnscaled ? ClampToInt32(double(v)) : ClampToInt32(float(v) * mMul / mDiv); }

    const FontLayer* mLayer = nullptr;
    bool mUnscaled = true;
    float mMul = 1.0f;
    float mDiv = 1.0f;
    // Drawing ratio: (point size / layer point size) x scale.
    float mRatio = 1.0f;
    // Empty for a scaled layer: its glyphs are measured but not drawn.
    TTextureRef mTexture;
    std::array<GlyphRectPage, kFontPageCount> mRects;
};
