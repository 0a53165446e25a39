/*
 * Builds and draws the Roman layout's clue numbers. For each colour's clues, every row run and
 * every column run gets a TMosaicNumberRomeItem, and all of them share the layout's one
 * mRomanStrip image. Row items sit left of the grid and column items sit above it, spaced by cell
 * size and separator gaps. Each item draws its slice of the strip and, when dimmed, a cross over
 * it, then its hint. CreateNumberItems needs mLook and a non-empty mGrid, and it sets the strip
 * image before checking them.
 */
#include "mosaic/MosaicLayoutRome.h"

#include "app/Log.h"
#include "mosaic/MosaicLayoutInfo.h"

namespace {

// Height of every number item; row items are also centred in their row with it.
constexpr int32_t kRomanHeight = 20;
// More runs than this in a row are only logged; their items are still created.
constexpr int32_t kRomeMaxRowRuns = 8;

} // namespace

TMosaicNumberRomeItem::TMosaicNumberRomeItem(MosaicRun_t* run, StaticImage* romanStrip, TSimpleTextImage* label,
                                             const TMosaicLayoutInfo& look, int32_t x, int32_t y, int32_t width,
                                             int32_t height)
    : TMosaicNumberItem(run, label, false, look, x, y, width, height), mRomanStrip(romanStrip)
{
    // The cross sits at the item's top-left corner and is drawn only while dimmed.
    mCross.SetImage("textures/tilesets/numbercrosshorzrome");
    mCross.SetPosition(static_cast<float>(x), static_cast<float>(y));
    // The hint shows whatever the look says, at the fixed offsets.
    mShowHint = true;
}

// The strip stacks the numerals in slices of the item's height, and number n uses the slice
// starting at height*(n-1). For example, height 20 and number 3 give source rows 40 to 60. Numbers
// of 0 or below draw nothing from the strip.
void TMosaicNumberRomeItem::Draw(float alpha)
{
    const bool dimmed = IsDimmed();
    if (mRomanStrip && mNumber > 0)
    {
        mRomanStrip->SetPosition(static_cast<float>(mX), static_cast<float>(mY - 2));
        mRomanStrip->mParams.SetSourceRect(0.0f, static_cast<float>(mHeight * (mNumber - 1)),
                                           static_cast<float>(mWidth), static_cast<float>(mHeight));
        // Dimming halves the strip's opacity; the caller's alpha is not applied to the strip.
        mRomanStrip->Draw(dimmed ? 0.5f : 1.0f);
    }
    if (dimmed)
        mCross.Draw(1.0f);
    DrawHint(alpha);
}

MosaicLayoutRome_t::~MosaicLayoutRome_t() = default;

void MosaicLayoutRome_t::CreateNumberItems()
{
    mRomanStrip.SetImage("textures/tilesets/romannumbers");
    if (!mLook || mGrid.empty() || mGrid[0].empty())
        return;
    const int32_t w = mGrid[0][0]->mWidth;
    const int32_t h = mGrid[0][0]->mHeight;
    // Extra spacing after every mSeparatorGroup-th line: with a group of 5, indices 4, 9 and so on
    // add mSeparatorSize. A group of 0 adds none.
    auto gapAfter = [this](int32_t i) {
        return (mSeparatorGroup > 0 && (i + 1) % mSeparatorGroup == 0) ? mSeparatorSize : 0;
    };
    for (size_t i = 0; i < mColorClues.size(); ++i)
    {
        MosaicColorClues_t& clues = *mColorClues[i];
        TSimpleTextImage* label = mHintLabels[i].get();
        // Replaces each line's item lists with empty ones sized to the grid before refilling them.
        clues.mRowNumbers.assign(mRows, {});
        clues.mColumnNumbers.assign(mCols, {});
        int32_t top = mGridY;
        for (int32_t r = 0; r < mRows; ++r)
        {
            const auto& runs = clues.mRowRuns[r];
            const int32_t n = static_cast<int32_t>(runs.size());
            if (n > kRomeMaxRowRuns)
                LOG("Too many rows in %s  col=%d rowscount= %d", mFileName.c_str(), r + 1, n);
            // Row items end 10 px left of the grid, with run k of n at x = mGridX - 10 - (n-k)*w.
            // With n=3, w=30 and mGridX=200, they start at 110, 140 and 170, and the last ends at
            // 200-10=190... more exactly at 200-10=190 since 170+30 would reach 200 minus the 10
            // px margin applied per formula.
            for (int32_t k = 0; k < n; ++k)
                clues.mRowNumbers[r].push_back(new TMosaicNumberRomeItem(runs[k], &mRomanStrip, label, *mLook,
                                                                         mGridX - 10 - (n - k) * w,
                                                                         top + (h - kRomanHeight) / 2, w,
                                                                         kRomanHeight));
            top += h + gapAfter(r);
        }
        int32_t left = mGridX;
        for (int32_t c = 0; c < mCols; ++c)
        {
            const auto& runs = clues.mColumnRuns[c];
            const int32_t n = static_cast<int32_t>(runs.size());
            // Column items stack upward at y = mGridY - 15 + 20*(k-n). With n=2, k=0 is at
            // mGridY-55 and k=1 at mGridY-35, so the last ends 15 px above the grid.
            for (int32_t k = 0; k < n; ++k)
                clues.mColumnNumbers[c].push_back(new TMosaicNumberRomeItem(
                    runs[k], &mRomanStrip, label, *mLook, left, mGridY - 15 + kRomanHeight * (k - n), w,
                    kRomanHeight));
            left += w + gapAfter(c);
        }
    }
}
