// The map on the bundled campaign in the game's window: each stage
// in turn is shown with stars on some levels, the ring, a slide show caught
// mid-fade, a history page and a hovered level with its caption; every frame
// the pointer moves and the window manager updates and draws. BM_MapFrame is
// the whole frame; BM_MapFrameOwnCpu makes it with SDL's drawing left out
// (BenchCanvas's ownCpu), so what remains is the game's own work. "allocs"
// counts operator new per frame once a stage is shown.
// Run:
//     build/bench/bench_MapBench
#include "bench/GameData.h"
#include "bench/CountingNew.h"

#include "game/MapWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct ShownMap
{
    explicit ShownMap(bool ownCpu) : canvas(ownCpu)
    {
        GameData::LoadCursors();
        TUserInfo* user = TUserInfo::Instance();
        user->Reset();
        // Every tip seen, so no tutorial step covers the map.
        for (const char* tip : {"TipMapClickToPlay", "TipMapClickToNextStage", "TipMapLockedCities"})
            user->AddPair("IHelpShown", tip);
        // Stars on every other level.
        TModeProgress& progress = user->CurrentMode();
        for (size_t i = 0; i < progress.mLevels.size(); i += 2)
        {
            progress.mLevels[i].bestStars = 1 + int32_t(i % 3);
            progress.mLevels[i].bestScore = 100;
        }
        map = new TMapWindow();
        TMyWindowManager::Instance()->AddWindow(map, false, 0);
        stages = int32_t(StagesOfMode(user->mMode).size());
        if (stages == 0 || map->mItems.empty())
            std::abort();
    }

    // Shows a stage: its grid, slide show (brought to a fade) and history.
    void ShowStage(int32_t stage)
    {
        map->SelectStage(stage);
        map->mHistory.NextPage();
        map->UpdatePageButtons();
        for (int i = 0; i < 320; ++i)
            Frame(i);
    }

    void Frame(int frame)
    {
        const MapLevelItem& item = *map->mItems[size_t(frame) % map->mItems.size()];
        GameData::PointerFrame(canvas.renderer, item.x + item.w / 2, item.y + item.h / 2);
    }

    BenchCanvas canvas;
    GameData data;
    TMapWindow* map = nullptr;
    int32_t stages = 0;
};

void RunFrames(benchmark::State& state, bool ownCpu)
{
    ShownMap shown(ownCpu);
    long frames = 0;
    long allocations = 0;
    int32_t stage = 0;
    int frame = 0;
    for (auto _ : state)
    {
        // A new stage every 600 frames, outside the measured time.
        if (frames % 600 == 0)
        {
            state.PauseTiming();
            shown.ShowStage(stage);
            stage = (stage + 1) % shown.stages;
            state.ResumeTiming();
        }
        const long before = gAllocations;
        shown.Frame(frame++);
        allocations += gAllocations - before;
        ++frames;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations) / double(frames ? frames : 1));
}

void BM_MapFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

void BM_MapFrameOwnCpu(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_MapFrameOwnCpu)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
