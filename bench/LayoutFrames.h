#pragma once
// The 20 x 15 puzzle layout of LayoutBench, hovered in its middle, and one
// frame of each of its sides: the layout's own draw, and the same copies
// made straight with SDL from the same textures.
#include "bench/BenchCanvas.h"
#include "graphics/Texture.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/Tileset.h"

#include <SDL.h>

#include <cstdlib>

namespace layout_bench {

struct Board
{
    Board()
    {
        LoadTilesets("tilesets/tilesets.xml");
        if (!layout.Load("layouts/level07.xml", nullptr, "basic", nullptr, false) || layout.mCols != 20)
            std::abort();
    }
    ~Board() { FreeTilesets(); }

    // The row back to unpainted, so every stroke judges the same cells.
    void ResetRow(int row)
    {
        for (MosaicItem_t* cell : layout.mGrid[row])
        {
            cell->mValue = 0;
            cell->mAppliedValue = 0;
            cell->mWrongBrush = {};
        }
        for (auto* clues : layout.mColorClues)
            for (MosaicRun_t* run : clues->mRowRuns[row])
                run->done = false;
    }
    TObjectEvent At(int row, int col, int button) const
    {
        const MosaicItem_t* c = layout.Cell(row, col);
        return TObjectEvent{c->mX + 5, c->mY + 5, button, nullptr};
    }
    void HoverMiddle()
    {
        bool taken = false;
        layout.OnMouseMove(At(7, 10, 0), taken);
    }

    BenchCanvas canvas;
    MosaicLayout_t layout;
};

// Every picture the layout draws let go, so that its draw calls no SDL.
inline void ReleaseLayoutTextures(MosaicLayout_t& l)
{
    for (auto& row : l.mGrid)
        for (MosaicItem_t* cell : row)
            for (StaticImage* image : {&cell->mTileImage, &cell->mStrokeCount, &cell->mRewardImage, &cell->mChainImage})
                image->ReleaseTexture();
    for (auto* list : {&l.mRowBacks, &l.mColumnBacks, &l.mRowLines, &l.mColumnLines})
        for (StaticImage& image : *list)
            image.ReleaseTexture();
    for (StaticImage* image : {&l.mRowStrip, &l.mColumnStrip, &l.mHoverImage, &l.mHighlightImage})
        image->ReleaseTexture();
    for (auto* clues : l.mColorClues)
        for (auto* lists : {&clues->mRowNumbers, &clues->mColumnNumbers})
            for (auto& line : *lists)
                for (TMosaicNumberItem* n : line)
                    n->mCross.ReleaseTexture();
}

inline void DrawOurs(Board& board)
{
    board.layout.DrawClues();
    board.layout.DrawCells();
}

// The same copies straight with SDL: backgrounds, the current colour's
// numbers, the cells, the cross and the hover frame.
inline void DrawRaw(Board& board)
{
    MosaicLayout_t& l = board.layout;
    SDL_Renderer* r = board.canvas.renderer;
    auto copy = [r](const StaticImage& image, const SDL_Rect* src, int x, int y, int w, int h) {
        if (TTexture* t = image.GetTexture())
        {
            const SDL_FRect dst{float(x), float(y), float(w), float(h)};
            SDL_RenderCopyF(r, t->GetSDLTexture(), src, &dst);
        }
    };
    for (auto* list : {&l.mRowBacks, &l.mColumnBacks, &l.mRowLines, &l.mColumnLines})
        for (const StaticImage& image : *list)
            copy(image, nullptr, int(image.GetX()), int(image.GetY()), image.GetWidth(), image.GetHeight());
    MosaicColorClues_t& clues = *l.mColorClues[0];
    for (auto* lists : {&clues.mRowNumbers, &clues.mColumnNumbers})
        for (auto& line : *lists)
            for (TMosaicNumberItem* n : line)
            {
                const SDL_Rect src{0, n->mHeight * (n->mNumber - 1), n->mWidth, n->mHeight};
                copy(*n->mStrip, &src, n->mX, n->mY - 2, n->mWidth, n->mHeight);
            }
    for (auto& row : l.mGrid)
        for (MosaicItem_t* cell : row)
            copy(cell->mTileImage, nullptr, cell->mX, cell->mY, cell->mWidth, cell->mHeight);
    // The cross is drawn at 30% of the layout's alpha.
    if (TTexture* t = l.mHighlightImage.GetTexture())
        SDL_SetTextureAlphaMod(t->GetSDLTexture(), Uint8(0.3f * 255.0f));
    for (MosaicItem_t* cell : l.mGrid[7])
        copy(l.mHighlightImage, nullptr, cell->mX, cell->mY, 40, 40);
    for (int row = 0; row < l.mRows; ++row)
        if (row != 7)
            copy(l.mHighlightImage, nullptr, l.mGrid[row][10]->mX, l.mGrid[row][10]->mY, 40, 40);
    copy(l.mHoverImage, nullptr, l.mGrid[7][10]->mX, l.mGrid[7][10]->mY, 40, 40);
}

} // namespace layout_bench
