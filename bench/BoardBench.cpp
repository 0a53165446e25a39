// The board window during play on the largest shipped picture (level07,
// 20 x 15), 1366 x 768, software renderer: each frame the pointer moves over
// a clue and a cell, every eighth frame a row is stroked and judged, the
// timer label counts down, two lamps are lit, a caption and a pulse stay on
// screen. BM_BoardFrame is the whole frame; BM_BoardFrameOwnCpu draws the
// same frame into a 1 x 1 target, where SDL clips every copy away, so what
// remains is the game's own work. "allocs" counts operator new per frame.
// Run:
//     build/bench/bench_BoardBench
#include "bench/BoardInPlay.h"
#include "bench/CountingNew.h"

#include "game/EffectGo.h"
#include "game/EffectOneBomb.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct PlayingBoard
{
    explicit PlayingBoard(bool tinyTarget) : playing(tinyTarget), board(playing.board)
    {
        Inside(board).mMistakes = 2;
        TBoardMahjong::CheckFirst(Inside(board).mErrorImages, 2);
        Inside(board).mMessageEffects.Add(
            0.0f, new EffectGo("textures/loc/timeisover", 683, 384, 1e9f, nullptr, 9, 1.5f));
        auto* pulse = new EffectOneBomb(500.0f, 400.0f, 1.0f, 1.0f, 1.5f, nullptr, "textures/items/mistake");
        pulse->mRepeatCount = -1;
        Inside(board).mMessageEffects.Add(0.0f, pulse);
    }

    void Send(int32_t code, int32_t x, int32_t y, int32_t value)
    {
        playing.Send(code, x, y, value);
    }

    void Frame(int frame)
    {
        MosaicLayout_t* layout = board->GetLayout();
        const int row = 3 + frame % 8;
        const MosaicItem_t* cell = layout->Cell(row, frame % 20);
        // Over a row clue, then over a cell.
        Send(kInputMove, layout->mStartX - 20, cell->mY + 10, 0);
        Send(kInputMove, cell->mX + 10, cell->mY + 10, 0);
        if (frame % 8 == 0)
        {
            // The judged strokes make mistakes: never so many that the level is lost.
            layout->mMistakes = 0;
            for (MosaicItem_t* c : layout->mGrid[size_t(row)])
            {
                c->mValue = 0;
                c->mAppliedValue = 0;
                c->mWrongBrush = {};
            }
            const MosaicItem_t* first = layout->Cell(row, 0);
            const MosaicItem_t* last = layout->Cell(row, 19);
            Send(kInputLeftDown, first->mX + 10, first->mY + 10, 1);
            Send(kInputMove, last->mX + 10, last->mY + 10, 0);
            Send(kInputLeftUp, last->mX + 10, last->mY + 10, 1);
        }
        TMyWindowManager::Instance()->Update(0.016f);
        Inside(board).mTimer.mValue = 300.0f - float(frame % 600) * 0.5f;
        SDL_RenderClear(playing.canvas.renderer);
        TMyWindowManager::Instance()->Draw();
    }

    BoardInPlay playing;
    TBoardMahjong* board = nullptr;
};

void RunFrames(benchmark::State& state, bool tiny)
{
    PlayingBoard playing(tiny);
    int frame = 0;
    // Warm up: every path has run once.
    for (; frame < 64; ++frame)
        playing.Frame(frame);
    const long before = gAllocations;
    long frames = 0;
    for (auto _ : state)
    {
        playing.Frame(frame++);
        ++frames;
    }
    state.counters["allocs"] = benchmark::Counter(double(gAllocations - before) / double(frames ? frames : 1));
}

void BM_BoardFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameOwnCpu(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_BoardFrameOwnCpu)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
