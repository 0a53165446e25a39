// The main menu over its running room with a fly window (the player-name
// box) and the dialog shadow over it, 1366 x 768, software renderer: every
// frame the pointer moves, the window manager updates (the room advances)
// and draws. BM_MainMenuFrame is the whole frame; BM_MainMenuFrameOwnCpu
// draws the same frame into a 1 x 1 target, where SDL clips every copy
// away, so what remains is the game's own work (aim: under 1.6 ms).
// BM_MainMenuRawCopies makes the very copies of 120 recorded frames straight
// with SDL; before timing, one frame of each side goes through the copy
// observer and the two lists must be equal. "allocs" counts operator new per
// frame once the box has flown in.
// Run:
//     build/bench/bench_MainMenuBench
#include "bench/BenchCanvas.h"
#include "bench/CountingNew.h"

#include "app/BaseUserInfo.h"
#include "app/InputEvent.h"
#include "app/Settings.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/MainMenu.h"
#include "game/UserWindows.h"
#include "graphics/FontRegistry.h"
#include "graphics/Trajectory.h"
#include "media/SoundManager.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "platform/Random.h"
#include "platform/RenderCopyExFloat.h"
#include "scene/kinds/InteractiveKinds.h"
#include "ui/GameCursors.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/UIInfoHolder.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRecordedFrames = 120;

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

struct MenuWithDialog
{
    explicit MenuWithDialog(bool tinyTarget)
    {
        if (tinyTarget)
        {
            // The same logical space drawn into one pixel.
            TRenderer::Destroy();
            SDL_FreeSurface(canvas.surface);
            canvas.surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
            canvas.renderer = SDL_CreateSoftwareRenderer(canvas.surface);
            gRenderer = new TRenderer(canvas.renderer, true);
        }
        orv::SeedRand(1);
        TTermins::Instance()->Load("termins.xml");
        TUIInfoHolder::Global().LoadFile("ui/interface.xml");
        if (TXmlElement* root = XmlLoadShared("settings.xml"))
            TDifficultySettingsList::Instance()->Load(root);
        XmlFreeShared();
        TDeziroVtar::InitStars();
        LoadStages();
        RegisterUserInfoInstance(UserInfoInstance);
        if (TXmlElement* root = XmlLoadShared("fonts.xml"))
            TFontRegistry::Instance()->Load(root);
        XmlFreeShared();
        if (TXmlElement* root = XmlLoadShared("cursors.xml"))
            TGameCursors::Instance()->LoadFromRoot(root);
        XmlFreeShared();
        LoadTilesets("tilesets/tilesets.xml");
        // As the start-up does: the menu's room names interactive kinds.
        RegisterInteractiveKinds();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        // Settings that write nothing: the benchmark leaves no player behind.
        CreateSettings("dummy");
        TUserInfo::Instance()->Reset();
        menu = new TMainMenu();
        TMyWindowManager::Instance()->AddWindow(menu, true, 0);
        for (int i = 0; i < 30; ++i)
            Frame(i);
        TMyWindowManager::Instance()->AddOverlay(new TUserNameWindow(menu), 0.0f);
        // The box flies in and the shadow reaches its full darkness.
        for (int i = 0; i < 150; ++i)
            Frame(i);
        if (!TMyWindowManager::Instance()->FindWindowById(kUserNameWindowId))
        {
            std::fprintf(stderr, "the name box did not open\n");
            std::abort();
        }
    }
    ~MenuWithDialog()
    {
        TMyWindowManager::Destroy();
        TMyTutorialWindow::Destroy();
        TBoardMahjong::Destroy();
        DestroySettings();
        RegisterUserInfoInstance(nullptr);
        TUserInfo::Destroy();
        TGameCursors::Destroy();
        ReleaseStageCatalogue();
        FreeTilesets();
        TDeziroVtar::ReleaseStars();
        TDifficultySettingsList::Destroy();
        TFontRegistry::Destroy();
        TTermins::Destroy();
        TUIInfoHolder::Global().Clear();
        TSoundManager::DestroyInstance();
    }

    void Frame(int frame)
    {
        // The pointer circles over the buttons under the shadow.
        TInputEvent event;
        event.mCode = kInputMove;
        event.mX = 560 + (frame * 7) % 240;
        event.mY = 200 + (frame * 5) % 360;
        TMyWindowManager::Instance()->HandleEvent(event);
        TMyWindowManager::Instance()->Update(0.016f);
        SDL_RenderClear(canvas.renderer);
        TMyWindowManager::Instance()->Draw();
    }

    BenchCanvas canvas;
    TMainMenu* menu = nullptr;
};

void RunFrames(benchmark::State& state, bool tiny)
{
    MenuWithDialog shown(tiny);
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
    std::vector<std::vector<TRenderCopyCall>> frames(kRecordedFrames);
    SetRenderCopyObserver(RecordCopy);
    int frame = 0;
    for (std::vector<TRenderCopyCall>& copies : frames)
    {
        gRecording = &copies;
        shown.Frame(frame++);
    }
    // One frame of the raw side through the observer: the same copies.
    std::vector<TRenderCopyCall> raw;
    gRecording = &raw;
    RawFrame(shown.canvas.renderer, frames.back());
    gRecording = nullptr;
    SetRenderCopyObserver(nullptr);
    bool same = raw.size() == frames.back().size() && !raw.empty();
    for (size_t i = 0; same && i < raw.size(); ++i)
        same = SameCopy(raw[i], frames.back()[i]);
    if (!same)
    {
        state.SkipWithError("the raw side does not make the menu's copies");
        return;
    }
    size_t at = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(shown.canvas.renderer);
        RawFrame(shown.canvas.renderer, frames[at]);
        at = (at + 1) % frames.size();
    }
}
BENCHMARK(BM_MainMenuRawCopies)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
