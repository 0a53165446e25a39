// The ghost hunt's per-update work on the software renderer: a 256 x 256
// alpha ghost frame converted through a 128 x 128 catcher shape (the copy
// alone, and the ghost's whole update with the decoding of the next frame),
// and an infrared object of 256 x 256 composed through the same shape. Each
// reports the operator-new calls per iteration (0: nothing is allocated per
// update). Run from the build folder:
//     build/bench/bench_GhostHuntBench
#include "bench/BenchCanvas.h"
#include "bench/CountingNew.h"
#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "kinds/GhostObject.h"
#include "kinds/InfraredObject.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> GhostClip()
{
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/bench/data/ghost256.ogv", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture made in memory with the copies the kinds read: an alpha map and,
// when asked, a colour copy.
TCountedRef<TTexture> MakePicture(int size, bool colourCopy, uint32_t (*argb)(int, int))
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = argb(x, y);
    const bool keep = gKeepRGBCopies;
    gKeepRGBCopies = colourCopy;
    TCountedRef<TTexture> texture = TTexture::CreateFromSurface(surface, "bench");
    gKeepRGBCopies = keep;
    SDL_FreeSurface(surface);
    return texture;
}

// The catcher's shape: a clear lens in an opaque rim.
StaticImage CatcherShape()
{
    StaticImage shape;
    shape.SetTextureHandle(MakePicture(128, false, [](int x, int y) {
        const int dx = x - 64;
        const int dy = y - 64;
        return dx * dx + dy * dy < 48 * 48 ? 0x00000000u : 0xFF402060u;
    }));
    return shape;
}

std::unique_ptr<TGhostObject> OpenGhost(const std::vector<uint8_t>& clip)
{
    auto ghost = std::make_unique<TGhostObject>();
    ghost->mWithAlpha = true;
    ghost->mDecoder = std::make_unique<TVideoWindow>();
    ghost->mDecoder->mAlphaMode = true;
    ghost->mDecoder->mLoopLimit = -1;
    const float fps = ghost->mDecoder->OpenMemory(clip.data(), clip.size(), "ghost256.ogv");
    if (fps <= 0.0f)
        return nullptr;
    ghost->mFramePeriod = 1.0f / fps;
    ghost->mW = 256.0f;
    ghost->mH = 256.0f;
    ghost->mFrameTexture = TTexture::CreateBlank(256, 256, TTexture::kAccessStreaming);
    ghost->mActive = true;
    ghost->mUnderCatcher = true;
    ghost->mDecoder->DecodeToTime(0.0f);
    return ghost;
}

void BM_GhostFrameThroughShape(benchmark::State& state)
{
    BenchCanvas canvas;
    const std::vector<uint8_t> clip = GhostClip();
    std::unique_ptr<TGhostObject> ghost = OpenGhost(clip);
    if (!ghost)
    {
        state.SkipWithError("bench/data/ghost256.ogv did not open");
        return;
    }
    StaticImage shape = CatcherShape();
    ghost->SetCatcherMask(-64, -64, &shape);
    const long before = gAllocations;
    for (auto _ : state)
        ghost->mDecoder->CopyFrameWithAlphaToTexture(ghost->mFrameTexture, false);
    state.counters["allocs/iter"] = double(gAllocations - before) / double(state.iterations());
    state.counters["mask hit"] = ghost->mDecoder->mMaskHit ? 1 : 0;
}
BENCHMARK(BM_GhostFrameThroughShape)->Unit(benchmark::kMicrosecond);

// The ghost's update as the room runs it under the catcher: the next frame
// decoded (libtheora's share) and converted through the shape.
void BM_GhostUpdateUnderCatcher(benchmark::State& state)
{
    BenchCanvas canvas;
    const std::vector<uint8_t> clip = GhostClip();
    std::unique_ptr<TGhostObject> ghost = OpenGhost(clip);
    if (!ghost)
    {
        state.SkipWithError("bench/data/ghost256.ogv did not open");
        return;
    }
    StaticImage shape = CatcherShape();
    ghost->SetCatcherMask(-64, -64, &shape);
    ghost->Update(ghost->mFramePeriod);
    const long before = gAllocations;
    for (auto _ : state)
        ghost->Update(ghost->mFramePeriod);
    state.counters["allocs/iter"] = double(gAllocations - before) / double(state.iterations());
}
BENCHMARK(BM_GhostUpdateUnderCatcher)->Unit(benchmark::kMicrosecond);

void BM_InfraredRenderThroughMask(benchmark::State& state)
{
    BenchCanvas canvas;
    TInfraredObject infrared;
    infrared.mImage = new StaticImage();
    infrared.mImage->SetTextureHandle(MakePicture(256, true, [](int x, int y) {
        return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x40u;
    }));
    infrared.mW = 256.0f;
    infrared.mH = 256.0f;
    infrared.mWindowTexture = TTexture::CreateBlank(256, 256, TTexture::kAccessStreaming);
    StaticImage shape = CatcherShape();
    // The shape's corner at (64, 64) of the picture: its whole 128 x 128.
    infrared.SetCatcherMask(-64, -64, &shape);
    infrared.mCatcherRect = TRectF{64.0f, 64.0f, 128.0f, 128.0f};
    infrared.mUnderCatcher = true;
    const long before = gAllocations;
    for (auto _ : state)
        infrared.RenderThroughMask();
    state.counters["allocs/iter"] = double(gAllocations - before) / double(state.iterations());
    state.counters["visible"] = infrared.mVisibleThrough ? 1 : 0;
}
BENCHMARK(BM_InfraredRenderThroughMask)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
