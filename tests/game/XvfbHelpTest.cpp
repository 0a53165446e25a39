// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver), at half scale: the level complete window with its
// stars, a hint trail with its sparks, the glint mid-sweep and the combo
// badge over a level in play.
#include "support/XvfbWindow.h"

#include "game/BoardFixture.h"
#include "game/EffectBlinkColls.h"
#include "game/EffectBonusTime.h"
#include "game/LevelCompleteWindow.h"

namespace {

class XvfbHelp : public XvfbWindowTest
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        OpenWindow("help");
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadBoardContent();
        mLoaded = true;
    }

    void TearDown() override
    {
        if (mLoaded)
            ReleaseBoardContent();
        XvfbWindowTest::TearDown();
    }

    void Step(float seconds)
    {
        for (float t = 0.0f; t + 0.008f < seconds; t += 0.016f)
            TMyWindowManager::Instance()->Update(0.016f);
    }

    TBoardMahjong* PlayLevel(int32_t stage, int32_t level)
    {
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        progress.mStage = stage;
        progress.mLevel = level;
        TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), false, 0);
        for (int i = 0; i < 3000; ++i)
        {
            if (TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying)
                return TBoardMahjong::Existing();
            TMyWindowManager::Instance()->Update(0.016f);
        }
        return nullptr;
    }

    ::testing::AssertionResult ShootBoard(const char* reference)
    {
        return Shoot([] { TMyWindowManager::Instance()->Draw(); }, SDL_Color{0, 0, 0, 255}, reference, 4);
    }

    bool mLoaded = false;
};

TEST_F(XvfbHelp, LevelCompleteWindowWithItsStars)
{
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);
    TLevelCompleteWindow* window = CompleteTheLevel(board);
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 300 && window->mAwardState != kAwardDone; ++i)
        TMyWindowManager::Instance()->Update(0.016f);
    EXPECT_EQ(window->mAwarded, window->mStarCount);
    Step(0.3f);
    EXPECT_TRUE(ShootBoard("xvfb_help_levelcomplete"));
}

TEST_F(XvfbHelp, HintTrailWithSparks)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    board->OnButtonClick(kBoardWindowId, nullptr, kHintButtonId, Inside(board).mHintButton);
    ASSERT_EQ(Inside(board).mHintsUsed, 1);
    Step(0.7f);
    EXPECT_TRUE(ShootBoard("xvfb_help_hinttrail"));
}

TEST_F(XvfbHelp, GlintMidSweepAndTheComboBadge)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    MosaicLayout_t* layout = board->GetLayout();
    // Most of the picture painted and every other cell marked empty: a full sweep.
    int painted = 0;
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mValue == 0)
            {
                const bool paint = cell->mSolution > 0 && painted++ % 5 != 4;
                layout->SetCellValue(cell, MosaicBrush_t{paint ? cell->mSolution : -1, 0}, true);
            }
    Inside(board).mBlinkEffect = new EffectBlinkColls(layout);
    board->CreateBonusTimeEffect();
    Inside(board).mBonusTimeEffect->AddPair();
    Step(0.7f);
    EXPECT_TRUE(ShootBoard("xvfb_help_blink_badge"));
}

} // namespace
