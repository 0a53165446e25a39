// The puzzle layout's per-frame cost on a 20 x 15 layout (the largest the
// game ships): judging a full-row stroke (press, a drag over every cell,
// release), and drawing the clues and cells on the software renderer into
// 1366 x 768. The untextured draw walks the same images without textures,
// so it calls no SDL: that is the layout's own CPU per frame. The raw draw
// makes the same SDL copies straight from the same textures. Run:
//     build/bench/bench_LayoutBench
#include "bench/BenchCanvas.h"
#include "graphics/Texture.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/Tileset.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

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

    BenchCanvas canvas;
    MosaicLayout_t layout;
};

void BM_JudgeFullRowStroke(benchmark::State& state)
{
    Board board;
    const int row = 6;
    for (auto _ : state)
    {
        board.ResetRow(row);
        board.layout.OnMouseDown(board.At(row, 0, 1));
        for (int c = 0; c < board.layout.mCols; ++c)
            board.layout.OnMouseDrag(board.At(row, c, 1));
        board.layout.OnMouseUp(board.At(row, board.layout.mCols - 1, 1));
    }
}
BENCHMARK(BM_JudgeFullRowStroke)->Unit(benchmark::kMicrosecond);

void HoverMiddle(Board& board)
{
    bool taken = false;
    board.layout.OnMouseMove(board.At(7, 10, 0), taken);
}

void BM_DrawLayout(benchmark::State& state)
{
    Board board;
    HoverMiddle(board);
    for (auto _ : state)
    {
        board.layout.DrawClues();
        board.layout.DrawCells();
    }
}
BENCHMARK(BM_DrawLayout)->Unit(benchmark::kMicrosecond);

void BM_DrawLayoutUntextured(benchmark::State& state)
{
    Board board;
    HoverMiddle(board);
    MosaicLayout_t& l = board.layout;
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
    for (auto _ : state)
    {
        l.DrawClues();
        l.DrawCells();
    }
}
BENCHMARK(BM_DrawLayoutUntextured)->Unit(benchmark::kMicrosecond);

// The same copies made straight with SDL: backgrounds, the current colour's
// numbers, the cells, the cross and the hover frame.
void BM_DrawLayoutRaw(benchmark::State& state)
{
    Board board;
    HoverMiddle(board);
    MosaicLayout_t& l = board.layout;
    SDL_Renderer* r = board.canvas.renderer;
    auto copy = [r](const StaticImage& image, const SDL_Rect* src, int x, int y, int w, int h) {
        if (TTexture* t = image.GetTexture())
        {
            const SDL_FRect dst{float(x), float(y), float(w), float(h)};
            SDL_RenderCopyF(r, t->GetSDLTexture(), src, &dst);
        }
    };
    for (auto _ : state)
    {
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
        for (MosaicItem_t* cell : l.mGrid[7])
            copy(l.mHighlightImage, nullptr, cell->mX, cell->mY, 40, 40);
        for (int row = 0; row < l.mRows; ++row)
            if (row != 7)
                copy(l.mHighlightImage, nullptr, l.mGrid[row][10]->mX, l.mGrid[row][10]->mY, 40, 40);
        copy(l.mHoverImage, nullptr, l.mGrid[7][10]->mX, l.mGrid[7][10]->mY, 40, 40);
    }
}
BENCHMARK(BM_DrawLayoutRaw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
