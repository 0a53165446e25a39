#pragma once
// Helpers of the level result and help tests: a small campaign of our own,
// pictures completed by strokes or at once, and the level complete window
// waited for and answered.
#include "game/BoardMahjong.h"
#include "game/LevelCompleteWindow.h"
#include "mosaic/RewardConnector.h"
#include "game/BoardFixture.h"

#include <string>

// Stage 0: three hearts (the first allows five mistakes and gives a star for
// completing, none for a hint and one for at most one mistake), stage 1: one
// heart. The star group is the same at every difficulty.
inline std::string ResultStages(const std::string& firstLevelExtra = "", const std::string& stars =
                                                                             "complete,0hint,1error")
{
    const std::string group = "stars=\"" + stars + ";" + stars + ";" + stars + ";" + stars + "\"";
    return R"(<stages>
  <frames>
    <frame id="wood" frame="textures/frames/wood" back="textures/frames/woodback" x="300" y="140" xback="300" yback="140"/>
  </frames>
  <stages folder="layouts/">
    <stage frame="wood">
      <level filename="level01.xml" tileset="basic" maxerrors="5" )" +
           group + " " + firstLevelExtra + R"(/>
      <level filename="level01.xml" tileset="basic" )" +
           group + R"(/>
      <level filename="level01.xml" tileset="basic" )" +
           group + R"(/>
    </stage>
    <stage frame="wood">
      <level filename="level01.xml" tileset="basic" )" +
           group + R"(/>
    </stage>
    <back back="textures/backs/meadow" hero=""/>
  </stages>
  <mosaicinfo id="default" hintfont="default"/>
</stages>)";
}

class ResultTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        mStatistics = RewardConnector();
    }

    void TearDown() override
    {
        RewardConnector() = mStatistics;
        BoardTest::TearDown();
    }

    // The campaign's record on a level, then the board playing it.
    void PlayLevel(int stage, int level)
    {
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        progress.mStage = stage;
        progress.mLevel = level;
        OpenAndPlay();
    }

    // Every picture cell painted with its colour, stroke by stroke.
    void PaintAll()
    {
        MosaicLayout_t* layout = Layout();
        for (auto& row : layout->mGrid)
            for (MosaicItem_t* cell : row)
                if (cell->mSolution > 0 && cell->mValue != cell->mSolution)
                {
                    while (layout->GetCurrentBrushValue().value != cell->mSolution)
                        Board()->SelectNextColor(layout, true);
                    Click(cell);
                }
    }

    // What the skip buttons do: the picture marked solved and completed.
    void CompleteNow()
    {
        Layout()->SetSolved();
        Inside(Board()).mTimeStopped = 1;
        Board()->OnPictureComplete(Layout());
    }

    TLevelCompleteWindow* WaitForResultWindow()
    {
        EXPECT_TRUE(RunUntil([&] { return Inside(Board()).mLevelCompleteWindow != nullptr; }, 10.0f));
        return static_cast<TLevelCompleteWindow*>(Inside(Board()).mLevelCompleteWindow);
    }

    // The window's button of that id pressed; steps until it has flown out.
    void Answer(int32_t result)
    {
        TLevelCompleteWindow* window = WaitForResultWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(RunUntil([&] { return window->GetFlightState() == kFlyStaying; }, 5.0f));
        window->OnButtonClick(kLevelCompleteWindowId, window, result, nullptr);
        EXPECT_TRUE(RunUntil([&] { return Inside(Board()).mLevelCompleteWindow == nullptr; }, 5.0f));
    }

    TLevelProgress* Entry(int stage, int level)
    {
        TUserInfo* user = TUserInfo::Instance();
        return user->CurrentMode().GetLevel(GetLevelIndexInMode(stage, level, user->mMode));
    }

    TRewardConnector mStatistics;
};
