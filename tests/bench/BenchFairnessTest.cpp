// Every benchmark's raw side must make exactly the copies our side makes, or
// its ratio means nothing: one frame of each side runs through the recorder
// of SDL's renderer calls and the two lists must be equal as multisets (the
// order of state calls may differ, the copies and their state may not).
#include "bench/CopyRecorder.h"
#include "bench/EffectorFrames.h"
#include "bench/FontFrames.h"
#include "bench/BoardStart.h"
#include "bench/IdleFrames.h"
#include "bench/ImageDrawFrames.h"
#include "bench/LayoutFrames.h"
#include "bench/MainMenuFrames.h"
#include "bench/MenuRoomFrames.h"
#include "bench/ParticleFrames.h"
#include "bench/RawCopies.h"
#include "bench/TextureWindowFrames.h"
#include "bench/SceneLayoutFrames.h"
#include "bench/VideoDecodeFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FrameLists
{
    std::vector<std::string> ours;
    std::vector<std::string> raw;
};

template <typename Frame>
std::vector<std::string> Record(Frame&& frame)
{
    CopyRecorder recorder;
    frame();
    return recorder.Calls();
}

// Each side gets a set-up of its own, as in its benchmark, the raw one
// first: no texture state our side leaves behind may make it right. The
// last of the given number of frames is recorded, so that what starts late
// (emitters, moves) is on it.
template <typename Setup, typename Ours, typename Raw>
FrameLists BothSides(Setup setup, Ours ours, Raw raw, int frames = 1)
{
    FrameLists lists;
    {
        auto scene = setup();
        auto side = raw(*scene);
        for (int i = 1; i < frames; ++i)
            side();
        lists.raw = Record(side);
    }
    {
        auto scene = setup();
        auto side = ours(*scene);
        for (int i = 1; i < frames; ++i)
            side();
        lists.ours = Record(side);
    }
    return lists;
}

FrameLists LayoutFrame()
{
    return BothSides(
        [] {
            auto board = std::make_unique<layout_bench::Board>();
            board->HoverMiddle();
            return board;
        },
        [](layout_bench::Board& board) { return [&board] { layout_bench::DrawOurs(board); }; },
        [](layout_bench::Board& board) { return [&board] { layout_bench::DrawRaw(board); }; });
}

FrameLists MysteryLandFrame()
{
    using namespace scene_layout_bench;
    return BothSides(
        [] { return std::make_unique<SceneBoard>(); }, [](SceneBoard& board) { return [&board] { board.Frame(); }; },
        [](SceneBoard& board) { return [raw = RawMystery(board)]() mutable { raw.Frame(); }; }, 90);
}

FrameLists LabyrinthFrame()
{
    using namespace scene_layout_bench;
    return BothSides(
        [] { return std::make_unique<MazeBoard>(); }, [](MazeBoard& board) { return [&board] { board.Frame(); }; },
        [](MazeBoard& board) { return [raw = RawMaze(board)]() mutable { raw.Frame(); }; }, 40);
}

FrameLists EffectorFrame()
{
    using namespace effector_bench;
    return BothSides(
        [] { return std::make_unique<Scene>(); },
        [](Scene& scene) {
            return [&scene] {
                scene.Update();
                scene.Draw();
            };
        },
        [](Scene& scene) { return [raw = std::make_shared<RawScene>(scene)] { raw->Frame(); }; }, 90);
}

// Video frames are uploads, not copies: each side's texture must receive the
// same pixels, frame after frame, from the first one (decoded at the most
// post-processing) on.
FrameLists VideoFrames()
{
    using namespace video_bench;
    const int kFrames = 12;
    FrameLists lists;
    {
        RawVideo raw;
        lists.raw = Record([&] {
            for (int i = 0; i < kFrames; ++i)
                raw.Frame();
        });
    }
    {
        OurVideo ours;
        lists.ours = Record([&] {
            for (int i = 0; i < kFrames; ++i)
                ours.Frame();
        });
    }
    return lists;
}

FrameLists ParticleFrame()
{
    using namespace particle_bench;
    return BothSides([] { return std::make_unique<Scene>(); },
                     [](Scene& scene) { return [&scene] { OurFrame(scene); }; },
                     [](Scene& scene) { return [&scene] { RawFrame(scene); }; });
}

FrameLists FontFrame()
{
    using namespace font_bench;
    return BothSides([] { return std::make_unique<Screen>(); },
                     [](Screen& screen) { return [&screen] { OurFrame(screen); }; },
                     [](Screen& screen) { return [raw = std::make_shared<RawGlyphs>(screen)] { raw->Frame(); }; });
}

template <bool Turned>
FrameLists ImageFrame()
{
    using namespace image_bench;
    return BothSides(
        [] { return std::make_unique<Screen>(); },
        [](Screen&) { return [ours = std::make_shared<OurImages>(Turned)] { ours->Frame(); }; },
        [](Screen& screen) { return [raw = std::make_shared<RawImages>(screen, Turned)] { raw->Frame(); }; });
}

// A raw side that makes again the copies our side made: one frame is taped
// and recorded at once, then the tape is played (it sets every copy's
// texture state itself, so it may follow our side).
template <typename Frame>
FrameLists ReplayedFrame(SDL_Renderer* renderer, Frame frame)
{
    FrameLists lists;
    raw_copies::CopyTape tape;
    lists.ours = Record([&] { tape = raw_copies::RecordCopies(1, frame); });
    lists.raw = Record([&] { raw_copies::ReplayCopies(renderer, tape[0]); });
    return lists;
}

FrameLists MenuRoomFrame()
{
    menu_room_bench::MenuScene scene;
    return ReplayedFrame(scene.canvas.renderer, [&scene] { scene.Frame(); });
}

FrameLists TextureWindowFrame()
{
    texture_window_bench::WindowScene scene;
    return ReplayedFrame(scene.canvas.renderer, [&scene] { scene.Frame(); });
}

FrameLists MainMenuFrame()
{
    main_menu_bench::MenuWithDialog shown(false);
    return ReplayedFrame(shown.canvas.renderer, [&shown] { shown.Frame(200); });
}

// The idle run: a frame of the game's own idle menu (its start-up, its frame
// on a stopped clock) against the raw side's replay of it, with the flame
// movie's upload of that tick on both sides. The raw movie starts as our
// flame's does and steps with it, so both decode the same frame.
FrameLists IdleFrame()
{
    using namespace idle_bench;
    // The start-up makes a per-user folder and saves settings there at the end.
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string oldData = data ? data : "";
    const std::string ownData = oldData + "/idle-" + std::to_string(getpid());
    setenv("XDG_DATA_HOME", ownData.c_str(), 1);
    FrameLists lists;
    {
        IdleGame ours;
        TVideoObject* flame = ours.FramesUntilFlame();
        RawIdle raw(ours.window.renderer, scalex, scaley, flame->mFrameTexture->GetSDLTexture());
        // Past the name box's flight, to a tick that uploads a movie frame
        // (updates alone: the sanitizer build draws slowly).
        for (int i = 0; i < 300 || !raw.movie.UploadDue(kTick); ++i)
        {
            ours.Update();
            raw.movie.Advance(kTick);
        }
        // Each side starts its frame with no stretch kept, as each does in a
        // run of its own: the two share textures here, and one side's kept
        // pictures must not spare the other its stretches.
        orv::DropKeptStretches();
        lists.ours = Record([&] { raw.tape = raw_copies::RecordCopies(1, [&ours] { ours.Frame(); }); });
        // No renderer state of our frame may make the raw one right.
        SDL_RenderSetScale(ours.window.renderer, 1.0f, 1.0f);
        SDL_RenderSetClipRect(ours.window.renderer, nullptr);
        orv::DropKeptStretches();
        lists.raw = Record([&raw] {
            raw.Step(kTick);
            raw.Draw();
        });
        EXPECT_EQ(raw.movie.elapsed, flame->mElapsed) << "the raw movie is not in step with the flame";
        EXPECT_TRUE(std::any_of(lists.ours.begin(), lists.ours.end(),
                                [](const std::string& call) { return call.rfind("upload", 0) == 0; }))
            << "our frame uploaded no movie frame";
    }
    setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(ownData, ignored);
    return lists;
}

// The idle run's board: our game, started for a returning player (made by
// a first start, as the board run's seed does), opens the 20x15 level from
// its menu; a frame of the board against the raw side's replay of it.
FrameLists BoardFrame()
{
    using namespace idle_bench;
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string oldData = data ? data : "";
    const std::string ownData = oldData + "/board-" + std::to_string(getpid());
    setenv("XDG_DATA_HOME", ownData.c_str(), 1);
    FrameLists lists;
    {
        IdleGame seed;
        for (int i = 0; i < 3000 && !board_start::MenuShown(); ++i)
            seed.Frame();
        EXPECT_TRUE(board_start::MenuShown()) << "no menu for the seed";
        EXPECT_TRUE(board_start::MakeKnownPlayer());
    }
    {
        IdleGame ours;
        for (int i = 0; i < 3000 && !board_start::MenuShown(); ++i)
            ours.Frame();
        board_start::OpenLevel();
        for (int i = 0; i < 600 && !board_start::BoardShown(); ++i)
            ours.Frame();
        EXPECT_TRUE(board_start::BoardShown()) << "the level's board never showed";
        // Past the level's name and the cells' flight (updates alone: the
        // sanitizer build draws slowly).
        for (int i = 0; i < 450; ++i)
            ours.Update();
        RawTape raw(ours.window.renderer, scalex, scaley);
        // Each side starts its frame with no stretch kept, as each does in a
        // run of its own: the two share textures here, and one side's kept
        // pictures must not spare the other its stretches.
        orv::DropKeptStretches();
        lists.ours = Record([&] { raw.tape = raw_copies::RecordCopies(1, [&ours] { ours.Frame(); }); });
        // No renderer state of our frame may make the raw one right.
        SDL_RenderSetScale(ours.window.renderer, 1.0f, 1.0f);
        SDL_RenderSetClipRect(ours.window.renderer, nullptr);
        orv::DropKeptStretches();
        lists.raw = Record([&raw] { raw.Draw(); });
    }
    setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(ownData, ignored);
    return lists;
}

struct BenchCase
{
    const char* name;
    FrameLists (*frame)();
};

const BenchCase kBenchCases[] = {
    {"LayoutBench_DrawLayout", LayoutFrame},
    {"SceneLayoutBench_MysteryLandFrame", MysteryLandFrame},
    {"SceneLayoutBench_LabyrinthMazeFrame", LabyrinthFrame},
    {"EffectorBench_UpdateAndDraw", EffectorFrame},
    {"ParticleBench_UpdateAndDraw", ParticleFrame},
    {"FontBench_DrawLine", FontFrame},
    {"MenuRoomBench_Frame", MenuRoomFrame},
    {"TextureWindowBench_Frame", TextureWindowFrame},
    {"MainMenuBench_Frame", MainMenuFrame},
    {"ImageDrawBench_Images2000", ImageFrame<false>},
    {"ImageDrawBench_Images2000Turned", ImageFrame<true>},
    {"VideoDecodeBench_FrameToTexture", VideoFrames},
    {"IdleRun_MenuFrame", IdleFrame},
    {"IdleRun_BoardFrame", BoardFrame},
};

void PrintTo(const BenchCase& c, std::ostream* out)
{
    *out << c.name;
}

class BenchFairness : public testing::TestWithParam<BenchCase>
{
};

TEST_P(BenchFairness, RawSideMakesOurCopies)
{
    const FrameLists lists = GetParam().frame();
    ASSERT_FALSE(lists.ours.empty()) << "our side drew nothing: the frame proves nothing";
    const std::vector<std::string> differences = CopyListDifferences(lists.ours, lists.raw);
    std::string shown;
    for (const std::string& difference : differences)
        shown += difference + "\n";
    EXPECT_TRUE(differences.empty()) << lists.ours.size() << " calls on our side, " << lists.raw.size()
                                     << " on the raw side; they differ in:\n"
                                     << shown;
}

INSTANTIATE_TEST_SUITE_P(EveryBenchmark, BenchFairness, testing::ValuesIn(kBenchCases),
                         [](const testing::TestParamInfo<BenchCase>& info) { return std::string(info.param.name); });

} // namespace
