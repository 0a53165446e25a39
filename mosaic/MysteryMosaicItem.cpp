/*
 * Cells that each show one piece of a shared picture. SetRect derives the piece's source rectangle
 * from the cell's row and column. Draw shows the piece and, for a correct rewarded cell, the
 * reward image. DrawOver adds the cover and stroke count, and both scale by mFade. DrawSolvedAt
 * draws the piece at full opacity at any position.
 */
#include "mosaic/MysteryMosaicItem.h"

void MysteryMosaicItem_t::SetRect(int32_t x, int32_t y, int32_t row, int32_t column, int32_t width, int32_t height)
{
    MosaicItem_t::SetRect(x, y, row, column, width, height);
    // With column 3, row 2 and 40x40 cells, the source rectangle is (120, 80, 40, 40); this
    // assumes every cell has the same size.
    mSourceX = column * width;
    mSourceY = row * height;
    mSourceW = width;
    mSourceH = height;
}

void MysteryMosaicItem_t::DrawPicturePiece(float x, float y, float alpha)
{
    if (!mPicture)
        return;
    // The picture is shared by every cell: each draw sets its own piece.
    mPicture->SetPosition(x, y);
    mPicture->mParams.SetSourceRect(static_cast<float>(mSourceX), static_cast<float>(mSourceY),
                                    static_cast<float>(mSourceW), static_cast<float>(mSourceH));
    mPicture->Draw(alpha);
}

void MysteryMosaicItem_t::Draw(float alpha)
{
    const float faded = alpha * mFade.mCurrent;
    DrawPicturePiece(static_cast<float>(mX), static_cast<float>(mY), faded);
    if (mReward && IsCorrect(false))
    {
        mRewardImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
        mRewardImage.Draw(faded);
    }
}

void MysteryMosaicItem_t::DrawOver(float alpha)
{
    const float faded = alpha * mFade.mCurrent;
    if (mCover)
    {
        mCover->SetPosition(static_cast<float>(mX), static_cast<float>(mY));
        mCover->Draw(faded);
    }
    mStrokeCount.Draw(faded);
}

void MysteryMosaicItem_t::DrawSolvedAt(float x, float y)
{
    // Ignores mFade and the cell position, unlike Draw.
    DrawPicturePiece(x, y, 1.0f);
}
