// The board's help over the largest shipped picture (level07, 20 x 15) at
// 1366 x 768 on the software renderer: a hint trail over 12 cells kept in
// flight, a glint sweeping over every cell and the combo badge, all drawn over
// the playing board; and the level complete window with three glowing stars.
// The "OwnCpu" runs draw into a 1 x 1 target, where SDL clips every copy
// away, so what remains is the game's own work. "allocs" counts operator new
// per frame.
// Run:
//     build/bench/bench_HelpEffectsBench
#include "bench/BoardInPlay.h"
#include "bench/CountingNew.h"

#include "game/EffectBlinkColls.h"
#include "game/EffectBonusTime.h"
#include "game/EffectRemover.h"
#include "game/LevelCompleteWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// The board in play with its timer far from running out.
struct HelpBoard : BoardInPlay
{
    explicit HelpBoard(bool tinyTarget) : BoardInPlay(tinyTarget) { Inside(board).mTimer.mValue = 1e6f; }
};

// The trail's runners start again once all have arrived: always in flight.
void KeepInFlight(EffectRemover& trail)
{
    if (!trail.mAllArrived)
        return;
    for (size_t i = 0; i < trail.mRunners.size(); ++i)
    {
        trail.mRunners[i]->mMover.Reset();
        trail.mArrived[i] = false;
    }
    trail.mAllArrived = false;
}

// The sweep starts again from its first group once it has run out.
void KeepSweeping(EffectBlinkColls& sweep, int frame)
{
    if (frame % 90 != 0)
        return;
    for (auto& group : sweep.mGlints)
        for (auto& glint : group)
            glint->SetVisible(true);
    sweep.mCurrentGroup = 0;
    sweep.mNextGroup = 0;
    sweep.mFinished = false;
    for (auto& glint : sweep.mGlints[0])
        glint->Play(1);
}

struct HelpFrames
{
    explicit HelpFrames(bool tiny) : playing(tiny)
    {
        TBoardMahjong* board = playing.board;
        MosaicLayout_t* layout = board->GetLayout();
        std::vector<TIntPoint> targets;
        for (int i = 0; i < 12; ++i)
        {
            const MosaicItem_t* cell = layout->Cell(2 + i % 11, (i * 7) % 20);
            targets.push_back({cell->mX + cell->mWidth / 2, cell->mY + cell->mHeight / 2});
        }
        trail = new EffectRemover(1260, 650, targets, nullptr, layout);
        Inside(board).mHintEffects.Add(0.0f, trail);
        for (auto& row : layout->mGrid)
            for (MosaicItem_t* cell : row)
                if (cell->mValue == 0)
                    cell->mValue = -1;
        sweep = new EffectBlinkColls(layout);
        Inside(board).mBlinkEffect = sweep;
        board->CreateBonusTimeEffect();
    }

    void Frame(int frame)
    {
        KeepInFlight(*trail);
        KeepSweeping(*sweep, frame);
        // A quick stroke now and then keeps the badge up.
        if (frame % 100 == 0 && Inside(playing.board).mBonusTimeEffect)
            Inside(playing.board).mBonusTimeEffect->mCountdown.mValue = 5.0f;
        TMyWindowManager::Instance()->Update(0.016f);
        SDL_RenderClear(playing.canvas.renderer);
        TMyWindowManager::Instance()->Draw();
    }

    HelpBoard playing;
    EffectRemover* trail = nullptr;
    EffectBlinkColls* sweep = nullptr;
};

void RunHelpFrames(benchmark::State& state, bool tiny)
{
    HelpFrames frames(tiny);
    int frame = 1;
    for (; frame < 120; ++frame)
        frames.Frame(frame);
    const long before = gAllocations;
    long count = 0;
    for (auto _ : state)
    {
        frames.Frame(frame++);
        ++count;
    }
    state.counters["allocs"] = benchmark::Counter(double(gAllocations - before) / double(count ? count : 1));
    state.counters["sparks"] = double(frames.trail->mSparks.size());
}

void BM_HelpFrame(benchmark::State& state)
{
    RunHelpFrames(state, false);
}
BENCHMARK(BM_HelpFrame)->Unit(benchmark::kMicrosecond);

void BM_HelpFrameOwnCpu(benchmark::State& state)
{
    RunHelpFrames(state, true);
}
BENCHMARK(BM_HelpFrameOwnCpu)->Unit(benchmark::kMicrosecond);

void RunLevelCompleteFrames(benchmark::State& state, bool tiny)
{
    HelpBoard playing(tiny);
    TLevelSummary summary;
    summary.stars = 3;
    summary.layoutName = "level07";
    auto* window = new TLevelCompleteWindow(summary, nullptr, nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    for (int i = 0; i < 200 && window->mAwardState != kAwardDone; ++i)
        TMyWindowManager::Instance()->Update(0.016f);
    if (window->mAwardState != kAwardDone || window->mGlows.mItems.size() != 6)
        std::abort();
    for (int i = 0; i < 60; ++i)
        TMyWindowManager::Instance()->Update(0.016f);
    const long before = gAllocations;
    long count = 0;
    for (auto _ : state)
    {
        TMyWindowManager::Instance()->Update(0.016f);
        SDL_RenderClear(playing.canvas.renderer);
        TMyWindowManager::Instance()->Draw();
        ++count;
    }
    state.counters["allocs"] = benchmark::Counter(double(gAllocations - before) / double(count ? count : 1));
}

void BM_LevelCompleteFrame(benchmark::State& state)
{
    RunLevelCompleteFrames(state, false);
}
BENCHMARK(BM_LevelCompleteFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelCompleteFrameOwnCpu(benchmark::State& state)
{
    RunLevelCompleteFrames(state, true);
}
BENCHMARK(BM_LevelCompleteFrameOwnCpu)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
