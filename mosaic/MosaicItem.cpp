/*
 * Implements the picture cell: tests of its value and tile against the solution, placement, saving
 * and loading its state, hit testing, fading and drawing. Draw layers the tile picture, then the
 * reward picture and the chain picture (each only while the cell holds its solution value), then
 * the stroke-count picture. All layers except the chain picture are multiplied by the fade.
 * SetRect moves only the stroke-count picture, while ShowTile and DrawSolvedAt place the tile
 * picture, and DrawSolvedAt puts it back at the cell's corner afterwards.
 */
#include "mosaic/MosaicItem.h"

#include "app/BaseBuffer.h"
#include "mosaic/OverColorTable.h"
#include "mosaic/Tileset.h"

MosaicItem_t::MosaicItem_t()
{
    mFade.Set(1.0f, 1.0f, 0.0f, false);
    // Starting the fade at 1 means Draw uses the caller's alpha unchanged until the fade is moved
    // elsewhere.
    mFade.SetValue(1.0f);
    mStrokeCount.SetVisible(false);
}

MosaicItem_t::~MosaicItem_t() = default;

bool MosaicItem_t::IsCorrect(bool strict) const
{
    if (IsSolutionEmpty())
        return true;
    if (mValue != mSolution)
        return false;
    // Without strict the right value is enough; with strict a cell in chain state 1 fails even
    // when right, e.g. mValue 3, mSolution 3, mChainState 1 gives false.
    return !strict || mChainState == 0 || mChainState == 2;
}

bool MosaicItem_t::IsTileCorrect() const
{
    return mTileIndex == mSolutionTileIndex;
}

void MosaicItem_t::SetRect(int32_t x, int32_t y, int32_t row, int32_t column, int32_t width, int32_t height)
{
    mX = x;
    mY = y;
    mRow = row;
    mColumn = column;
    mWidth = width;
    mHeight = height;
    // The tile picture is not moved here; ShowTile places it at the cell's corner, so SetRect must
    // come before ShowTile.
    mStrokeCount.SetPosition(static_cast<float>(x), static_cast<float>(y));
}

void MosaicItem_t::ApplyOverColor()
{
    if (mTile)
        mOverColor = TOverColorTable::Instance()->GetColorById(mTile->mSprite);
}

void MosaicItem_t::SaveState(TBaseBuffer& buffer) const
{
    // The order written here must match the order LoadState reads: the int32 value first, then the
    // flag.
    buffer.WriteInt32(mValue);
    buffer.WriteBool(mVisible);
}

void MosaicItem_t::LoadState(TBaseBuffer& buffer)
{
    mValue = buffer.ReadInt32();
    mVisible = buffer.ReadBool();
}

bool MosaicItem_t::HitTest(int32_t x, int32_t y) const
{
    return mVisible && x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
}

void MosaicItem_t::Update(float dt)
{
    mFade.Update(dt);
}

void MosaicItem_t::Draw(float alpha)
{
    const float faded = alpha * mFade.mCurrent;
    mTileImage.Draw(faded);
    if (mReward && IsCorrect(false))
    {
        mRewardImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
        mRewardImage.Draw(faded);
    }
    if (mChainState == 1 && IsCorrect(false))
    {
        mChainImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
        // The chain picture uses the unfaded alpha, so it stays fully shown while the cell fades.
        mChainImage.Draw(alpha);
    }
    mStrokeCount.Draw(faded);
}

void MosaicItem_t::DrawOver(float) {}

void MosaicItem_t::OnValueApplied() {}

void MosaicItem_t::OnSolved() {}

void MosaicItem_t::DrawSolvedAt(float x, float y)
{
    mTileImage.SetPosition(x, y);
    mTileImage.Draw(1.0f);
    mTileImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
}

void MosaicItem_t::ShowStrokeCount(int32_t n)
{
    if (n > 0)
    {
        // Picks the n-th cell-sized band of a vertical strip; e.g. n 3 with cell height 40 reads
        // the band from y 80 to 120.
        mStrokeCount.mParams.SetSourceRect(0.0f, static_cast<float>(mHeight * (n - 1)), static_cast<float>(mWidth),
                                           static_cast<float>(mHeight));
        mStrokeCount.SetVisible(true);
        return;
    }
    mStrokeCount.SetVisible(false);
    // Hiding also drops the source-rect flag and zeroes the rectangle, so a later show starts from
    // nothing.
    mStrokeCount.mParams.mFlags &= ~kDrawSourceRect;
    mStrokeCount.mParams.mSrcX = mStrokeCount.mParams.mSrcY = 0.0f;
    mStrokeCount.mParams.mSrcW = mStrokeCount.mParams.mSrcH = 0.0f;
}

void MosaicItem_t::ShowTile(const TTileInfo* tile)
{
    mTile = tile;
    if (tile)
        mTileImage.CopyTexture(tile->mImage);
    else
        mTileImage.ReleaseTexture();
    mTileImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
}
