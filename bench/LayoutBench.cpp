// The puzzle layout's per-frame cost on a 20 x 15 layout (the largest the
// game ships): judging a full-row stroke (press, a drag over every cell,
// release), and drawing the clues and cells on the software renderer in the
// game's window. The untextured draw walks the same images without textures,
// so it calls no SDL: that is the layout's own CPU per frame. The raw draw
// makes the same SDL copies straight from the same textures. Run:
//     build/bench/bench_LayoutBench
#include "bench/LayoutFrames.h"

#include <benchmark/benchmark.h>

namespace {

using layout_bench::Board;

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

void BM_DrawLayout(benchmark::State& state)
{
    Board board;
    board.HoverMiddle();
    for (auto _ : state)
        layout_bench::DrawOurs(board);
}
BENCHMARK(BM_DrawLayout)->Unit(benchmark::kMicrosecond);

void BM_DrawLayoutUntextured(benchmark::State& state)
{
    Board board;
    board.HoverMiddle();
    MosaicLayout_t& l = board.layout;
    layout_bench::ReleaseLayoutTextures(l);
    for (auto _ : state)
    {
        l.DrawClues();
        l.DrawCells();
    }
}
BENCHMARK(BM_DrawLayoutUntextured)->Unit(benchmark::kMicrosecond);

void BM_DrawLayoutRaw(benchmark::State& state)
{
    Board board;
    board.HoverMiddle();
    for (auto _ : state)
        layout_bench::DrawRaw(board);
}
BENCHMARK(BM_DrawLayoutRaw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
