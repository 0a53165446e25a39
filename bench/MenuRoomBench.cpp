// The main menu's backdrop room as the menu runs it: updated and layer 0
// drawn every frame into the game's window by the software renderer.
// Beside it the raw side: the very copies the room made in 120 recorded
// frames, made straight with SDL frame after frame (texture state set as the
// room's drawing left it). Also the update alone
// (our own share of a frame) with the allocations it makes. Run from the
// build folder:
//     build/bench/bench_MenuRoomBench
#include "bench/MenuRoomFrames.h"
#include "bench/CountingNew.h"
#include "bench/RawCopies.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace menu_room_bench;

constexpr int kRecordedFrames = 120;

MenuScene& TheScene()
{
    static MenuScene scene;
    return scene;
}

// The very copies the room made in 120 frames, for the raw side.
const raw_copies::CopyTape& TheTape()
{
    static const raw_copies::CopyTape tape = raw_copies::RecordCopies(kRecordedFrames, [] { TheScene().Frame(); });
    return tape;
}

void BM_MenuRoomFrame(benchmark::State& state)
{
    MenuScene& scene = TheScene();
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        SDL_RenderClear(scene.canvas.renderer);
        scene.Frame();
    });
}
BENCHMARK(BM_MenuRoomFrame)->Unit(benchmark::kMillisecond);

void BM_MenuRoomRawCopies(benchmark::State& state)
{
    MenuScene& scene = TheScene();
    const raw_copies::CopyTape& tape = TheTape();
    size_t frame = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(scene.canvas.renderer);
        raw_copies::ReplayCopies(scene.canvas.renderer, tape[frame]);
        frame = (frame + 1) % tape.size();
    }
}
BENCHMARK(BM_MenuRoomRawCopies)->Unit(benchmark::kMillisecond);

void BM_MenuRoomUpdateOnly(benchmark::State& state)
{
    MenuScene& scene = TheScene();
    RunCountingAllocations(state, "allocations_per_frame", [&] {
        scene.room.Update(kStep);
    });
}
BENCHMARK(BM_MenuRoomUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
