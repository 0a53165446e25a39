// A scrolling texture window over the whole design screen (u 0..3 and v
// 0..4.27 of a 320 x 180 picture, so cells are cut at fractions and the v
// cuts move every frame) and twenty flickering glows, updated and drawn per
// frame into a 1366 x 768 surface by the software renderer. Beside it the
// raw side: the very copies the objects made in 120 recorded frames, made
// straight with SDL. Before timing, one frame of each side goes through the
// copy observer and the two lists must be equal. Also the update alone with
// the allocations it makes. Run from the build folder:
//     build/bench/bench_TextureWindowBench
#include "bench/BenchCanvas.h"
#include "bench/CountingNew.h"
#include "platform/RenderCopyExFloat.h"
#include "platform/Random.h"
#include "scene/ObjectFactory.h"
#include "scene/kinds/InteractiveKinds.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.016f;
constexpr int kRecordedFrames = 120;

std::vector<TRenderCopyCall>* gWindowRecording = nullptr;

void RecordWindowCopy(const TRenderCopyCall& call)
{
    if (gWindowRecording)
        gWindowRecording->push_back(call);
}

bool SameWindowCopy(const TRenderCopyCall& a, const TRenderCopyCall& b)
{
    return a.texture == b.texture && a.srcX == b.srcX && a.srcY == b.srcY && a.srcW == b.srcW &&
           a.srcH == b.srcH && a.dstX == b.dstX && a.dstY == b.dstY && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && a.angle == b.angle && a.centreX == b.centreX && a.centreY == b.centreY &&
           a.flip == b.flip && a.usePivot == b.usePivot && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
           a.blend == b.blend;
}

void RawWindowFrame(SDL_Renderer* renderer, const std::vector<TRenderCopyCall>& copies)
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

std::unique_ptr<TObject> MakeWindowObject(const std::string& element)
{
    TXmlDocument document;
    if (document.Parse(element.c_str()) != tinyxml2::XML_SUCCESS)
        std::abort();
    const TXmlElement* root = document.RootElement();
    std::unique_ptr<TObject> object(TObjectFactory::Instance()->Create(XmlGetString(root, "type", "")));
    if (!object)
        std::abort();
    object->LoadDescription(root, "");
    object->LoadTextures();
    return object;
}

struct WindowScene
{
    WindowScene()
    {
        orv::SeedRand(1);
        RegisterInteractiveKinds();
        objects.push_back(MakeWindowObject(R"(<object type="uvspin_obj" id="river" name="menu/backdrop" udf="0"
            x="0" y="0" u1="0" u2="3" v1="0" v2="4.2667" time="7"/>)"));
        for (int i = 0; i < 20; ++i)
            objects.push_back(MakeWindowObject("<object type=\"light_obj\" id=\"glow" + std::to_string(i) +
                                               "\" name=\"scene/glow\" udf=\"0\" x=\"" +
                                               std::to_string(40 + (i % 10) * 130) + "\" y=\"" +
                                               std::to_string(200 + (i / 10) * 300) + "\"/>"));
        for (int frame = 0; frame < 60; ++frame)
            Frame();
        SetRenderCopyObserver(RecordWindowCopy);
        frames.resize(kRecordedFrames);
        for (std::vector<TRenderCopyCall>& copies : frames)
        {
            gWindowRecording = &copies;
            Frame();
        }
        std::vector<TRenderCopyCall> raw;
        gWindowRecording = &raw;
        RawWindowFrame(canvas.renderer, frames.back());
        gWindowRecording = nullptr;
        SetRenderCopyObserver(nullptr);
        bool same = raw.size() == frames.back().size() && !raw.empty();
        for (size_t i = 0; same && i < raw.size(); ++i)
            same = SameWindowCopy(raw[i], frames.back()[i]);
        if (!same)
        {
            std::fprintf(stderr, "the raw side does not make the objects' copies\n");
            std::abort();
        }
        std::printf("copies per frame: %zu\n", frames.back().size());
    }
    ~WindowScene()
    {
        objects.clear();
        TObjectFactory::Destroy();
    }
    void Update()
    {
        for (auto& object : objects)
            object->Update(kStep);
    }
    void Frame()
    {
        Update();
        for (auto& object : objects)
            object->Draw(1.0f);
    }

    BenchCanvas canvas;
    std::vector<std::unique_ptr<TObject>> objects;
    std::vector<std::vector<TRenderCopyCall>> frames;
};

WindowScene& TheWindowScene()
{
    static WindowScene scene;
    return scene;
}

void BM_TextureWindowFrame(benchmark::State& state)
{
    WindowScene& scene = TheWindowScene();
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
BENCHMARK(BM_TextureWindowFrame)->Unit(benchmark::kMillisecond);

void BM_TextureWindowRawCopies(benchmark::State& state)
{
    WindowScene& scene = TheWindowScene();
    size_t frame = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(scene.canvas.renderer);
        RawWindowFrame(scene.canvas.renderer, scene.frames[frame]);
        frame = (frame + 1) % scene.frames.size();
    }
}
BENCHMARK(BM_TextureWindowRawCopies)->Unit(benchmark::kMillisecond);

void BM_TextureWindowUpdateOnly(benchmark::State& state)
{
    WindowScene& scene = TheWindowScene();
    long allocations = 0;
    for (auto _ : state)
    {
        const long before = gAllocations;
        scene.Update();
        allocations += gAllocations - before;
    }
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TextureWindowUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
