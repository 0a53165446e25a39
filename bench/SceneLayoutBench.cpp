// A frame of the scene puzzles on the software renderer in the game's window: a
// 20 x 15 mystery-land level with its scene (background, clouds, water, ten
// objects, three generators), half painted, updated by one 16 ms tick and
// drawn with its clues; and the bundled labyrinth level in its maze stage,
// the ball rolling to and fro. The untextured run walks the same drawables without
// textures, so it calls no SDL: that is the layouts' own CPU per frame. The
// raw runs update the layouts alike (the scene's state is the same work on
// both sides), then make the same SDL copies straight from the same textures
// and that state; the drawing is what they weigh. Allocations are counted
// per frame. Run:
//     build/bench/bench_SceneLayoutBench
#include "bench/SceneLayoutFrames.h"
#include "bench/LayoutFrames.h"
#include "bench/CountingNew.h"

#include <benchmark/benchmark.h>

namespace {

using namespace scene_layout_bench;

// A hundred more frames after the timed ones, their allocations counted.
template <typename Board>
void CountAllocations(benchmark::State& state, Board& board)
{
    const long before = gAllocations;
    for (int i = 0; i < 100; ++i)
        board.Frame();
    state.counters["allocations_per_frame"] = double(gAllocations - before) / 100.0;
}

void BM_MysteryLandFrame(benchmark::State& state)
{
    SceneBoard board;
    for (auto _ : state)
        board.Frame();
    CountAllocations(state, board);
}
BENCHMARK(BM_MysteryLandFrame)->Unit(benchmark::kMicrosecond);

void ReleaseSceneTextures(MosaicLayoutMysteryLand_t& l)
{
    for (auto* list : {&l.mObjects, &l.mBackground})
        for (TMysteryDrawable& entry : *list)
        {
            DrawObject* d = entry.drawable.get();
            if (auto* image = dynamic_cast<StaticImage*>(d))
                image->ReleaseTexture();
            else if (auto* strip = dynamic_cast<TCadrImage*>(d))
                strip->mImage.ReleaseTexture();
            else if (auto* mover = dynamic_cast<TrajectoryMoverCadrImage2*>(d))
                mover->ReleaseTextures();
            else if (auto* object = dynamic_cast<TObject*>(d))
                object->ReleaseTextures();
            // An emitter takes its picture from its description.
            if (auto* particles = dynamic_cast<TParticleObject*>(d); particles && particles->mSystem)
                particles->mSystem->mInfo.mImageRef = TCountedRef<TTexture>();
        }
    if (l.mClouds)
        l.mClouds->ReleaseTextures();
    if (l.mWater)
        l.mWater->ReleaseTextures();
    UnloadCurrentTileset();
    layout_bench::ReleaseLayoutTextures(l);
}

void BM_MysteryLandFrameUntextured(benchmark::State& state)
{
    SceneBoard board;
    board.Frame(); // the emitters start on their first update
    ReleaseSceneTextures(board.layout);
    for (auto _ : state)
        board.Frame();
    CountAllocations(state, board);
}
BENCHMARK(BM_MysteryLandFrameUntextured)->Unit(benchmark::kMicrosecond);

void BM_MysteryLandFrameRaw(benchmark::State& state)
{
    SceneBoard board;
    RawMystery raw(board);
    for (auto _ : state)
        raw.Frame();
}
BENCHMARK(BM_MysteryLandFrameRaw)->Unit(benchmark::kMicrosecond);

void BM_LabyrinthMazeFrame(benchmark::State& state)
{
    MazeBoard board;
    for (auto _ : state)
        board.Frame();
    CountAllocations(state, board);
}
BENCHMARK(BM_LabyrinthMazeFrame)->Unit(benchmark::kMicrosecond);

void BM_LabyrinthMazeFrameUntextured(benchmark::State& state)
{
    MazeBoard board;
    board.Frame();
    ReleaseSceneTextures(board.layout);
    board.layout.mMaze->ReleaseTextures();
    for (auto _ : state)
        board.Frame();
    CountAllocations(state, board);
}
BENCHMARK(BM_LabyrinthMazeFrameUntextured)->Unit(benchmark::kMicrosecond);

void BM_LabyrinthMazeFrameRaw(benchmark::State& state)
{
    MazeBoard board;
    RawMaze raw(board);
    for (auto _ : state)
        raw.Frame();
}
BENCHMARK(BM_LabyrinthMazeFrameRaw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
