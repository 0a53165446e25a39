// The shipped menu room with the interactive kinds registered as the game
// registers them: its beetle walks and its star (described active) turns from
// the first show; it loads, shows, runs and draws without a log line, and
// both are drawn.
#include "support/kinds/KindsHarness.h"

#include "graphics/Trajectory.h"
#include "kinds/AnimObject.h"
#include "kinds/SpinStarObject.h"

#include <filesystem>

namespace {

using MenuBackdropKinds = KindsTest;

TEST_F(MenuBackdropKinds, TheBeetleWalksAndTheStarTurnsOnTheMenuRoom)
{
    namespace fs = std::filesystem;
    fs::copy(SourceDir() + "/assets", mRoot + "/assets",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    TTrajectoryLibrary::Global().Load("trajectories.dat");
    UseTextures(683, 384);
    SDL_RenderSetScale(mCanvas.renderer, 0.5f, 0.5f);
    const size_t mark = LogMark();
    auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("mainmenu.xml");
    auto* beetle = FindAs<TLineMovingAnimObject>(room, "beetle");
    auto* star = FindAs<TSpinStarObject>(room, "star");
    ASSERT_TRUE(beetle && star);
    ShowRoom(room);
    EXPECT_TRUE(star->mTurning) << "the first show sets the active star turning";
    Run(room, 6.0f, 0.016f);
    EXPECT_TRUE(beetle->mMoving) << "on its way across";
    EXPECT_GT(beetle->mFrames.GetX(), 0.0f);
    EXPECT_NE(star->GetAngle(), 0.0f);
    EXPECT_EQ(LogSince(mark), "") << "loading, showing or running wrote to the log";

    // Drawn: their places change when they are hidden.
    auto differs = [&](const TObject& object, int w, int h, float x, float y) {
        DrawRoom(room);
        std::vector<uint32_t> with;
        for (int py = 0; py < h; py += 2)
            for (int px = 0; px < w; px += 2)
                with.push_back(PixelAt(int(x / 2) + px / 2, int(y / 2) + py / 2));
        const_cast<TObject&>(object).SetVisible(false);
        DrawRoom(room);
        const_cast<TObject&>(object).SetVisible(true);
        size_t changed = 0;
        size_t i = 0;
        for (int py = 0; py < h; py += 2)
            for (int px = 0; px < w; px += 2)
                changed += with[i++] != PixelAt(int(x / 2) + px / 2, int(y / 2) + py / 2) ? 1 : 0;
        return changed;
    };
    EXPECT_GT(differs(*beetle, 64, 64, beetle->mFrames.GetX(), beetle->mFrames.GetY()), 20u) << "the beetle";
    EXPECT_GT(differs(*star, 64, 64, star->GetX(), star->GetY()), 20u) << "the star";
    room.UnloadTextures();
    TTrajectoryLibrary::Global().Clear();
}

} // namespace
