// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver): the bundled scene levels as the board draws them,
// clues first, then the cells, at half scale: the mystery-land level half
// painted, and the labyrinth level in its maze stage.
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include "app/Renderer.h"
#include "graphics/TextureCache.h"
#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "platform/Random.h"
#include "scene/LabyrinthObject.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace {

constexpr int kSceneW = 683;
constexpr int kSceneH = 384;

class XvfbScene : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "needs a real X display (run under Xvfb)";
        namespace fs = std::filesystem;
        fs::copy(SourceDir() + "/assets", "assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        mWindow = SDL_CreateWindow("scene", 0, 0, kSceneW, kSceneH, SDL_WINDOW_SHOWN);
        ASSERT_NE(mWindow, nullptr) << SDL_GetError();
        // The software renderer on the real window, so the picture is the
        // same on every X server.
        SDL_Renderer* renderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        gRenderer = new TRenderer(renderer, true);
        scalex = scaley = 0.5f;
        SDL_RenderSetScale(renderer, scalex, scaley);
        LoadTilesets("tilesets/tilesets.xml");
        TUserInfo::Instance()->mSettings.mSetNumbersNow = 0;
        orv::SeedRand(1);
    }
    void TearDown() override
    {
        FreeTilesets();
        TRenderer::Destroy();
        TTextureCache::Destroy();
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        scalex = scaley = 1.0f;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TestFolders::TearDown();
    }
    // Clues, then cells, as the board draws them; the frame read back.
    ::testing::AssertionResult Shoot(MosaicLayout_t& layout, const std::string& reference)
    {
        SDL_Renderer* renderer = gRenderer->mRenderer;
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kSceneW, kSceneH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetRenderDrawColor(renderer, 0x30, 0x30, 0x38, 255);
        SDL_RenderClear(renderer);
        layout.DrawClues();
        layout.DrawCells();
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch);
        SDL_RenderPresent(renderer);
        ::testing::AssertionResult result = MatchesReference(frame, reference, 4);
        SDL_FreeSurface(frame);
        return result;
    }

    SDL_Window* mWindow = nullptr;
};

TEST_F(XvfbScene, MysteryLandLevelHalfPainted)
{
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/mystery01.xml", nullptr, "mystery", nullptr, false));
    layout.ResetPlayState();
    // The left half painted right, two cells marked empty, one mistake.
    for (auto& row : layout.mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mColumn < 5 && cell->mSolution > 0)
                layout.SetCellValue(cell, MosaicBrush_t{cell->mSolution, 0}, true);
    layout.SetCellValue(layout.Cell(0, 6), MosaicBrush_t{-1, 0}, true);
    layout.SetCellValue(layout.Cell(1, 6), MosaicBrush_t{-1, 0}, true);
    layout.SetCellValue(layout.Cell(4, 8), MosaicBrush_t{-2, 0}, false);
    for (int i = 0; i < 40; ++i)
        layout.Update(0.016f);
    EXPECT_TRUE(Shoot(layout, "xvfb_mystery_half_painted"));
}

TEST_F(XvfbScene, LabyrinthLevelInItsMazeStage)
{
    MosaicLayoutLabyrinth_t layout;
    ASSERT_TRUE(layout.Load("layouts/labyrinth01.xml", nullptr, "mystery", nullptr, false));
    layout.ResetPlayState();
    for (auto& row : layout.mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution > 0)
                layout.SetCellValue(cell, MosaicBrush_t{cell->mSolution, 0}, true);
    layout.MarkDoneRuns(true);
    layout.UpdateLinesComplete();
    ASSERT_FALSE(layout.CheckSolved()); // the picture is; the maze waits
    ASSERT_TRUE(layout.mLayoutSolved);
    // The ball rolls from the start toward column 3 of the top row.
    const TLabyrinthCell target = layout.mMaze->GetCell(0, 3);
    layout.OnMouseDown(TObjectEvent{target.x + 5, target.y + 5, 1, nullptr});
    for (int i = 0; i < 10; ++i)
        layout.Update(0.016f);
    EXPECT_TRUE(Shoot(layout, "xvfb_labyrinth_maze_stage"));
}

} // namespace
