/*
 * Builds per-character glyph data on demand. Kerning pages and character pages are allocated only
 * when first written. A layer copy takes the settings but none of the pages, and an active-layer
 * copy duplicates its rectangle pages while sharing the texture reference.
 */
#include "graphics/FontLayer.h"

#include <algorithm>

// The kerning vector grows up to the second character's page, and that page is zero-filled on
// first use, so Kerning reads 0 for every untouched slot; KerningCost counts exactly this growth.
// Example: second 0x0141 is page 1, slot 0x41, and value 200 is stored as -56.
void CharData::SetKerning(char16_t second, int value)
{
    const size_t page = static_cast<size_t>(FontPageOf(second));
    if (page >= mKerning.size())
        mKerning.resize(page + 1);
    if (!mKerning[page])
        mKerning[page] = std::make_unique<KerningPage>(KerningPage{});
    // Only the low 8 bits are kept, as a signed byte.
    (*mKerning[page])[FontSlotOf(second)] = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
}

FontLayer::FontLayer(const FontLayer& other)
    : mOwner(other.mOwner), mRequiredTags(other.mRequiredTags), mExcludedTags(other.mExcludedTags),
      mColorMult(other.mColorMult), mColorAdd(other.mColorAdd), mImage(other.mImage), mDrawMode(other.mDrawMode),
      mOffsetX(other.mOffsetX), mOffsetY(other.mOffsetY), mSpacing(other.mSpacing), mPointMin(other.mPointMin),
      mPointMax(other.mPointMax), mPointSize(other.mPointSize), mAscent(other.mAscent),
      mAscentPadding(other.mAscentPadding), mExtent(other.mExtent), mLineSpacingOffset(other.mLineSpacingOffset),
      mBaseOrder(other.mBaseOrder)
{
}

// The first touch of any code allocates its whole page of 256 default entries, so Find then
// returns non-null for all 256 codes of that page, even ones never set.
CharData& FontLayer::Touch(char16_t code)
{
    CharPage& page = mPages[FontPageOf(code)];
    if (!page)
        page = std::make_unique<CharData[]>(kFontPageSize);
    return page[FontSlotOf(code)];
}

// Starting from 0 keeps the extent from going negative. Unset entries of an existing page count
// with height and offset 0, and the sum is formed in double before clamping, so it cannot
// overflow.
void FontLayer::RecomputeExtent()
{
    mExtent = 0;
    for (const CharPage& page : mPages)
    {
        if (!page)
            continue;
        for (int i = 0; i < kFontPageSize; ++i)
            mExtent = std::max(mExtent, ClampToInt32(double(page[i].mImageHeight) + page[i].mOffsetY));
    }
}

// Each rectangle page present in other gets a fresh array of 256, copied whole; pages absent there
// stay null here too.
ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mLayer(other.mLayer), mUnscaled(other.mUnscaled), mMul(other.mMul), mDiv(other.mDiv), mRatio(other.mRatio),
      mTexture(other.mTexture)
{
    for (int p = 0; p < kFontPageCount; ++p)
    {
        if (!other.mRects[p])
            continue;
        mRects[p] = std::make_unique<GlyphRect[]>(kFontPageSize);
        std::copy_n(other.mRects[p].get(), kFontPageSize, mRects[p].get());
    }
}
