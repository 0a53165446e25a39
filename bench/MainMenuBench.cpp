// The main menu over its running room with a fly window (the player-name
// box) and the dialog shadow over it, in the game's window (the software
// renderer, the game's scale and scale quality; bench/BenchCanvas.h): every
// frame the pointer moves, the window manager updates (the room advances)
// and draws. BM_MainMenuFrame is the whole frame; BM_MainMenuFrameOwnCpu
// makes the same frame with every copy and fill stopped where it would reach
// SDL (and a 1 x 1 target for the clear), so what remains is the game's own
// work (aim: under 1.6 ms).
// BM_MainMenuRawCopies makes the very copies of 120 recorded frames straight
// with SDL. "allocs" counts operator new per frame once the box has flown in.
// Run:
//     build/bench/bench_MainMenuBench
#include "bench/MainMenuFrames.h"
#include "bench/CountingNew.h"
#include "bench/RawCopies.h"

#include <benchmark/benchmark.h>

namespace {

using namespace main_menu_bench;

constexpr int kRecordedFrames = 120;

void RunFrames(benchmark::State& state, bool ownCpu)
{
    MenuWithDialog shown(ownCpu);
    long frames = 0;
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = gAllocations;
        shown.Frame(int(frames));
        allocations += gAllocations - before;
        ++frames;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations) / double(frames ? frames : 1));
}

void BM_MainMenuFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFrameOwnCpu(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_MainMenuFrameOwnCpu)->Unit(benchmark::kMicrosecond);

void BM_MainMenuRawCopies(benchmark::State& state)
{
    MenuWithDialog shown(false);
    int recorded = 0;
    const raw_copies::CopyTape tape =
        raw_copies::RecordCopies(kRecordedFrames, [&shown, &recorded] { shown.Frame(recorded++); });
    size_t at = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(shown.canvas.renderer);
        raw_copies::ReplayCopies(shown.canvas.renderer, tape[at]);
        at = (at + 1) % tape.size();
    }
}
BENCHMARK(BM_MainMenuRawCopies)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
