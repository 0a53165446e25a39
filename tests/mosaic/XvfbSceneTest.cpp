// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver): the bundled scene levels as the board draws them,
// clues first, then the cells, at half scale: the mystery-land level half
// painted, and the labyrinth level in its maze stage.
#include "support/XvfbWindow.h"
#include "support/FreshRandom.h"

#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "platform/Random.h"
#include "scene/LabyrinthObject.h"

#include <SDL.h>

#include <filesystem>

namespace {

class XvfbScene : public XvfbWindowTest
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        OpenWindow("scene");
        if (IsSkipped() || HasFatalFailure())
            return;
        namespace fs = std::filesystem;
        fs::copy(SourceDir() + "/assets", "assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        LoadTilesets("tilesets/tilesets.xml");
        TUserInfo::Instance()->mSettings.mSetNumbersNow = 0;
        StartRandomAsAFreshProcess();
    }
    void TearDown() override
    {
        FreeTilesets();
        XvfbWindowTest::TearDown();
    }
    // Clues, then cells, as the board draws them; the frame read back.
    ::testing::AssertionResult Shoot(MosaicLayout_t& layout, const std::string& reference)
    {
        return XvfbWindowTest::Shoot(
            [&] {
                layout.DrawClues();
                layout.DrawCells();
            },
            SDL_Color{0x30, 0x30, 0x38, 255}, reference, 4);
    }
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
