#pragma once
// A cell of the mystery-land puzzle: painted with its colour it shows its
// piece of the layout's picture; otherwise a cover tile hides it.
#include "mosaic/MosaicItem.h"

class MysteryMosaicItem_t : public MosaicItem_t
{
public:
    // The picture's source rectangle follows the cell's row and column.
    void SetRect(int32_t x, int32_t y, int32_t row, int32_t column, int32_t width, int32_t height) override;
    // The picture piece and the reward overlay.
    void Draw(float alpha) override;
    // The cover and the stroke count.
    void DrawOver(float alpha) override;
    void DrawSolvedAt(float x, float y) override;

    int32_t mSourceX = 0;
    int32_t mSourceY = 0;
    int32_t mSourceW = 0;
    int32_t mSourceH = 0;
    // Not owned: the picture of the tile that covers the cell, or none.
    StaticImage* mCover = nullptr;
    // Not owned: the layout's picture for a colour cell, else none. The
    // cell's own tile image stays unused, so nothing is held twice.
    StaticImage* mPicture = nullptr;

protected:
    void DrawPicturePiece(float x, float y, float alpha);
};
