// The board window during play on the largest shipped picture (level07,
// 20 x 15), 1366 x 768, software renderer: each frame the pointer moves over
// a clue and a cell, every eighth frame a row is stroked and judged, the
// timer label counts down, two lamps are lit, a caption and a pulse stay on
// screen. BM_BoardFrame is the whole frame; BM_BoardFrameOwnCpu draws the
// same frame into a 1 x 1 target, where SDL clips every copy away, so what
// remains is the game's own work. "allocs" counts operator new per frame.
// Run:
//     build/bench/bench_BoardBench
#include "bench/BenchCanvas.h"
#include "bench/CountingNew.h"

#include "app/BaseUserInfo.h"
#include "app/InputEvent.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/EffectGo.h"
#include "game/EffectOneBomb.h"
#include "game/RoomWindow.h"
#include "graphics/FontRegistry.h"
#include "media/SoundManager.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/OverColorTable.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/UIInfoHolder.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct PlayingBoard
{
    explicit PlayingBoard(bool tinyTarget)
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
        TTermins::Instance()->Load("termins.xml");
        TUIInfoHolder::Global().LoadFile("ui/interface.xml");
        if (TXmlElement* root = XmlLoadShared("settings.xml"))
            TDifficultySettingsList::Instance()->Load(root);
        XmlFreeShared();
        if (TXmlElement* root = XmlLoadShared("settings.xml"))
            TOverColorTable::Instance()->Load(root);
        XmlFreeShared();
        TDeziroVtar::InitStars();
        LoadStages();
        RegisterUserInfoInstance(UserInfoInstance);
        if (TXmlElement* root = XmlLoadShared("fonts.xml"))
            TFontRegistry::Instance()->Load(root);
        XmlFreeShared();
        LoadTilesets("tilesets/tilesets.xml");
        SelectTileset(0);
        TUserInfo* user = TUserInfo::Instance();
        user->mSettings = TDifficultySettingsList::Instance()->GetPreset(1);
        user->mSettings.mMaxErrorsCount = 1000;
        user->mDifficulty = 1;
        user->CurrentMode().mStage = 1;
        user->CurrentMode().mLevel = 0;
        TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), false, 0);
        board = TBoardMahjong::Existing();
        for (int i = 0; i < 5000 && board->mState != kBoardPlaying; ++i)
            TMyWindowManager::Instance()->Update(0.016f);
        if (board->mState != kBoardPlaying || board->GetLayout()->mCols != 20)
            std::abort();
        board->mMistakes = 2;
        TBoardMahjong::CheckFirst(board->mErrorImages, 2);
        board->mMessageEffects.Add(0.0f, new EffectGo("textures/loc/timeisover", 683, 384, 1e9f, nullptr, 9, 1.5f));
        auto* pulse = new EffectOneBomb(500.0f, 400.0f, 1.0f, 1.0f, 1.5f, nullptr, "textures/items/mistake");
        pulse->mRepeatCount = -1;
        board->mMessageEffects.Add(0.0f, pulse);
    }
    ~PlayingBoard()
    {
        TBoardMahjong::Destroy();
        TMyTutorialWindow::Destroy();
        TMyWindowManager::Destroy();
        RegisterUserInfoInstance(nullptr);
        TUserInfo::Destroy();
        ReleaseStageCatalogue();
        FreeTilesets();
        TDeziroVtar::ReleaseStars();
        TDifficultySettingsList::Destroy();
        TOverColorTable::Destroy();
        TFontRegistry::Destroy();
        TTermins::Destroy();
        TUIInfoHolder::Global().Clear();
        TSoundManager::DestroyInstance();
    }

    void Send(int32_t code, int32_t x, int32_t y, int32_t value)
    {
        TInputEvent event;
        event.mCode = code;
        event.mX = x;
        event.mY = y;
        event.mValue = value;
        TMyWindowManager::Instance()->HandleEvent(event);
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
        board->mTimer.mValue = 300.0f - float(frame % 600) * 0.5f;
        SDL_RenderClear(canvas.renderer);
        TMyWindowManager::Instance()->Draw();
    }

    BenchCanvas canvas;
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
