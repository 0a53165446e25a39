// The main menu's backdrop room as the menu runs it: updated and layer 0
// drawn every frame into a 1366 x 768 surface by the software renderer.
// Beside it the raw side: the very copies the room made in 120 recorded
// frames, made straight with SDL frame after frame (texture state set as the
// room's drawing left it). Before timing, one frame of each side goes through
// the copy observer and the two lists must be equal. Also the update alone
// (our own share of a frame) with the allocations it makes. Run from the
// build folder:
//     build/bench/bench_MenuRoomBench
#include "bench/BenchCanvas.h"
#include "bench/CountingNew.h"
#include "graphics/Trajectory.h"
#include "platform/RenderCopyExFloat.h"
#include "platform/Random.h"
#include "rooms/GameSoundPlayer.h"
#include "rooms/Room.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/kinds/InteractiveKinds.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kStep = 0.016f;
constexpr int kRecordedFrames = 120;

// The benchmark plays no sound.
class SilentSounds : public TSpaceSoundSystem
{
public:
    void PlaySound(const std::string&) override {}
    void StopSound(const std::string&) override {}
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
    void AddSoundList(const std::string&, const TXmlElement*) override {}
    void LoadStreams(const std::string&) override {}
    void ReleaseStreams(const std::string&) override {}
};

std::vector<TRenderCopyCall>* gRecording = nullptr;

void RecordCopy(const TRenderCopyCall& call)
{
    if (gRecording)
        gRecording->push_back(call);
}

bool SameCopy(const TRenderCopyCall& a, const TRenderCopyCall& b)
{
    return a.texture == b.texture && a.srcX == b.srcX && a.srcY == b.srcY && a.srcW == b.srcW &&
           a.srcH == b.srcH && a.dstX == b.dstX && a.dstY == b.dstY && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && a.angle == b.angle && a.centreX == b.centreX && a.centreY == b.centreY &&
           a.flip == b.flip && a.usePivot == b.usePivot && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
           a.blend == b.blend;
}

void RawFrame(SDL_Renderer* renderer, const std::vector<TRenderCopyCall>& copies)
{
    for (const TRenderCopyCall& c : copies)
    {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_RenderCopyExFloat(renderer, c.texture, c.srcX, c.srcY, c.srcW, c.srcH, c.dstX, c.dstY, c.scaleX,
                              c.scaleY, c.angle, c.centreX, c.centreY, c.flip, c.usePivot);
    }
}

struct MenuScene
{
    MenuScene()
    {
        orv::SeedRand(1);
        SetSpaceSounds(&sounds);
        RegisterInteractiveKinds();
        TObjectFactory::Instance();
        TEffectorsFactory::Instance();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        room.Load("mainmenu.xml");
        if (room.mObjects.size() < 2)
        {
            std::fprintf(stderr, "mainmenu.xml did not load\n");
            std::abort();
        }
        room.LoadTextures();
        room.mOpen = true;
        room.Show();
        for (int frame = 0; frame < 60; ++frame)
            Frame();
        SetRenderCopyObserver(RecordCopy);
        frames.resize(kRecordedFrames);
        for (std::vector<TRenderCopyCall>& copies : frames)
        {
            gRecording = &copies;
            Frame();
        }
        // One frame of each side through the observer: the same copies.
        std::vector<TRenderCopyCall> raw;
        gRecording = &raw;
        RawFrame(canvas.renderer, frames.back());
        gRecording = nullptr;
        SetRenderCopyObserver(nullptr);
        bool same = raw.size() == frames.back().size() && !raw.empty();
        for (size_t i = 0; same && i < raw.size(); ++i)
            same = SameCopy(raw[i], frames.back()[i]);
        if (!same)
        {
            std::fprintf(stderr, "the raw side does not make the room's copies\n");
            std::abort();
        }
    }
    ~MenuScene()
    {
        room.UnloadTextures();
        SetSpaceSounds(nullptr);
    }
    void Frame()
    {
        room.Update(kStep);
        room.DrawLayer0();
    }

    BenchCanvas canvas;
    SilentSounds sounds;
    TRoom room;
    std::vector<std::vector<TRenderCopyCall>> frames;
};

MenuScene& TheScene()
{
    static MenuScene scene;
    return scene;
}

void BM_MenuRoomFrame(benchmark::State& state)
{
    MenuScene& scene = TheScene();
    long allocations = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(scene.canvas.renderer);
        const long before = gAllocations;
        scene.Frame();
        allocations += gAllocations - before;
    }
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_MenuRoomFrame)->Unit(benchmark::kMillisecond);

void BM_MenuRoomRawCopies(benchmark::State& state)
{
    MenuScene& scene = TheScene();
    size_t frame = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(scene.canvas.renderer);
        RawFrame(scene.canvas.renderer, scene.frames[frame]);
        frame = (frame + 1) % scene.frames.size();
    }
}
BENCHMARK(BM_MenuRoomRawCopies)->Unit(benchmark::kMillisecond);

void BM_MenuRoomUpdateOnly(benchmark::State& state)
{
    MenuScene& scene = TheScene();
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = gAllocations;
        scene.room.Update(kStep);
        allocations += gAllocations - before;
    }
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_MenuRoomUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
