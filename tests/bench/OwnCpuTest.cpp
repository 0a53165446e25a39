// The benchmarks draw as the game does, and their "OwnCpu" runs time the
// game's own work alone: every copy and fill of such a frame is made by our
// code up to SDL (the observers see them) and none reaches SDL.
#include "bench/BoardInPlay.h"
#include "bench/CopyRecorder.h"
#include "bench/MainMenuFrames.h"
#include "bench/RawCopies.h"

#include "graphics/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One screen of a benchmark in its own-CPU or its whole form, and a frame of it.
struct OwnCpuCase
{
    const char* name;
    std::function<std::function<void()>(bool ownCpu, std::shared_ptr<void>& keep)> make;
};

const OwnCpuCase kOwnCpuCases[] = {
    {"MainMenu",
     [](bool ownCpu, std::shared_ptr<void>& keep) -> std::function<void()> {
         auto shown = std::make_shared<main_menu_bench::MenuWithDialog>(ownCpu);
         keep = shown;
         return [shown] { shown->Frame(200); };
     }},
    {"Board",
     [](bool ownCpu, std::shared_ptr<void>& keep) -> std::function<void()> {
         auto playing = std::make_shared<BoardInPlay>(ownCpu);
         keep = playing;
         return [playing] {
             TMyWindowManager::Instance()->Update(0.016f);
             SDL_RenderClear(playing->canvas.renderer);
             TMyWindowManager::Instance()->Draw();
         };
     }},
};

void PrintTo(const OwnCpuCase& c, std::ostream* out)
{
    *out << c.name;
}

class OwnCpuFrames : public testing::TestWithParam<OwnCpuCase>
{
};

TEST_P(OwnCpuFrames, OurDrawsAreMadeAndNoneReachesSdl)
{
    std::shared_ptr<void> keep;
    const std::function<void()> frame = GetParam().make(true, keep);
    raw_copies::CopyTape tape;
    std::vector<std::string> reached;
    {
        CopyRecorder recorder;
        tape = raw_copies::RecordCopies(1, frame);
        reached = recorder.Calls();
    }
    EXPECT_GT(tape[0].size(), 10u) << "our side made hardly any draws: the frame weighs nothing";
    std::string shown;
    for (const std::string& call : reached)
        shown += call + "\n";
    EXPECT_TRUE(reached.empty()) << reached.size() << " calls reached SDL:\n" << shown;
}

// The whole frame draws at the game's scale, from textures made under the
// game's scale quality, as SDL draws them in the game.
TEST_P(OwnCpuFrames, TheWholeFrameDrawsAtTheGamesScaleAndQuality)
{
    std::shared_ptr<void> keep;
    const std::function<void()> frame = GetParam().make(false, keep);
    const raw_copies::CopyTape tape = raw_copies::RecordCopies(1, frame);
    ASSERT_FALSE(tape[0].empty());
    float sx = 0.0f;
    float sy = 0.0f;
    SDL_RenderGetScale(gRenderer->mRenderer, &sx, &sy);
    EXPECT_EQ(sx, 0.75f);
    EXPECT_EQ(sy, 1.0f);
    int nearest = 0;
    for (const raw_copies::TapedCopy& draw : tape[0])
    {
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        if (!draw.fill && SDL_GetTextureScaleMode(draw.call.texture, &mode) == 0 && mode == SDL_ScaleModeNearest)
            ++nearest;
    }
    EXPECT_EQ(nearest, 0) << "copies from textures stretched without the game's scale quality";
}

INSTANTIATE_TEST_SUITE_P(Screens, OwnCpuFrames, testing::ValuesIn(kOwnCpuCases),
                         [](const testing::TestParamInfo<OwnCpuCase>& info) { return std::string(info.param.name); });

} // namespace
