// The board's help in play: the hint button with its trail, rings and
// recharge, the combo badge and its bonus time, and the glint's timer.
#include "game/ResultTestSupport.h"

#include "game/EffectBlinkColls.h"
#include "game/EffectBonusTime.h"
#include "game/EffectChange3One.h"
#include "game/EffectRemover.h"

#include <fstream>

namespace {

using HintsTest = ResultTest;

// Answers the first running hint effect as the trail, or null when the board has no hint effect.
EffectRemover* HintTrail(TBoardMahjong* board)
{
    const ObjectsManager& hints = Inside(board).mHintEffects;
    return hints.mItems.empty() ? nullptr : static_cast<EffectRemover*>(hints.mItems[0].mEffect);
}

TEST_F(HintsTest, AHintWithoutCellsCostsNothing)
{
    // A hint when the current colour has nothing left to reveal is refused: no hint counted, no
    // trail, the button stays fully charged and the reward counter keeps its value.
    UseStages(ResultStages());
    PlayLevel(0, 0);
    MosaicLayout_t* layout = Layout();
    // Every cell of the current colour already painted: nothing to reveal.
    const int32_t brush = layout->GetCurrentBrushValue().value;
    // Cells are set directly rather than stroked, so the layout is left with no candidate of the
    // brush colour without any mistake or stroke bookkeeping.
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution == brush)
                cell->mValue = brush;
    // Seven rather than zero, so any reset of the counter on this path would show; the next test
    // sees it drop to 1 after a used hint.
    RewardConnector().mNotUseHintCount = 7;
    // The click goes through the board's own button handler, the same route a player's click
    // takes.
    Board()->OnButtonClick(kBoardWindowId, nullptr, kHintButtonId, Inside(Board()).mHintButton);
    EXPECT_EQ(Inside(Board()).mHintsUsed, 0);
    EXPECT_EQ(Inside(Board()).mNoHint, 1);
    EXPECT_EQ(HintTrail(Board()), nullptr);
    EXPECT_FLOAT_EQ(Inside(Board()).mHintButton->mRecharge.mCurrent, 1.0f);
    EXPECT_EQ(RewardConnector().mNotUseHintCount, 7);
}

TEST_F(HintsTest, AHintRingsItsCellAndTheButtonRecharges)
{
    UseStages(ResultStages());
    TUserInfo::Instance()->mSettings.mHintRecharge = 3;
    PlayLevel(0, 0);
    // The board reads the settings again here, which is what carries the 3-second recharge into
    // the button's mRechargeTime.
    Board()->OnDeziroVettingsChanged();
    THintButton* button = Inside(Board()).mHintButton;
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->mRechargeTime, 3.0f);
    RewardConnector().mNotUseHintCount = 7;
    Board()->OnButtonClick(kBoardWindowId, nullptr, kHintButtonId, button);
    EXPECT_EQ(Inside(Board()).mHintsUsed, 1);
    EXPECT_EQ(Inside(Board()).mNoHint, 0);
    EXPECT_EQ(RewardConnector().mNotUseHintCount, 1);
    EffectRemover* trail = HintTrail(Board());
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->mContext, Layout());
    ASSERT_EQ(trail->mTargets.size(), 1u);
    const TIntPoint target = trail->mTargets[0];
    // The trail starts 20 points above the button's centre.
    EXPECT_EQ(trail->mRunners[0]->mPath->mPoints[0].x, button->GetCenterX());
    EXPECT_EQ(trail->mRunners[0]->mPath->mPoints[0].y, button->GetY() - 20);
    EXPECT_TRUE(button->mRecharging);
    // The button starts recharging at once but only shows as disabled after a frame has run.
    Step();
    EXPECT_TRUE(button->mDisabled);

    // The ring appears only when the trail reaches its cell, so the test waits for it, up to 2 s.
    ASSERT_TRUE(RunUntil([&] { return !Inside(Board()).mRingEffects.mItems.empty(); }, 2.0f));
    auto* ring = static_cast<EffectChange3One*>(Inside(Board()).mRingEffects.mItems[0].mEffect);
    // The ring sits 5 points right of and 5 points above the cell's centre, lasts 0.7 s and grows
    // to twice its size.
    EXPECT_FLOAT_EQ(ring->mPosX, float(target.x + 5));
    EXPECT_FLOAT_EQ(ring->mPosY, float(target.y - 5));
    EXPECT_FLOAT_EQ(ring->mDuration, 0.7f);
    EXPECT_FLOAT_EQ(ring->mScaleTarget, 2.0f);
    // The cell is one the layout chose for the current colour.
    bool found = false;
    // A cell matches by its centre, x plus half the width and y plus half the height: a 40-point
    // cell at x 300 has its centre at 320.
    for (auto& row : Layout()->mGrid)
        for (MosaicItem_t* cell : row)
            found = found || (cell->mX + cell->mWidth / 2 == target.x && cell->mY + cell->mHeight / 2 == target.y &&
                              cell->mSolution == Layout()->GetCurrentBrushValue().value);
    EXPECT_TRUE(found);

    // Charged again after its time.
    EXPECT_TRUE(RunUntil([&] { return !button->mDisabled; }, 4.0f));
    // More than 2.9 s elapsed shows the 3-second recharge ran its time rather than ending early.
    EXPECT_GT(Inside(Board()).mElapsed, 2.9f);
}

// A hint given inside an open secret rings the secret's cell, also when the
// secret closes while the trail is on its way.
TEST_F(HintsTest, AHintInsideASecretRingsTheSecretsCell)
{
    // Level index 3 is used because it has a secret, which the assertion below checks.
    TUserInfo::Instance()->CurrentMode().mLevel = 3;
    OpenAndPlay();
    MosaicLayout_t* layout = Layout();
    ASSERT_FALSE(layout->mSecrets.empty());
    MosaicLayout_t* secret = layout->mSecrets[0];
    // The secret is opened by setting the active secret directly, so the hint is aimed at the
    // secret's grid.
    layout->mActiveSecret = secret;
    Board()->OnButtonClick(kBoardWindowId, nullptr, kHintButtonId, Inside(Board()).mHintButton);
    EffectRemover* trail = HintTrail(Board());
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->mContext, secret);
    const TIntPoint target = trail->mTargets[0];
    bool inSecret = false;
    for (auto& row : secret->mGrid)
        for (MosaicItem_t* cell : row)
            inSecret = inSecret || (cell->mX + cell->mWidth / 2 == target.x && cell->mY + cell->mHeight / 2 == target.y);
    EXPECT_TRUE(inSecret);
    RunFor(0.5f);
    // Closing the secret and clearing its candidates mid-flight must not move the ring: it still
    // lands on the target chosen at the click.
    layout->mActiveSecret = nullptr;
    secret->mHintCandidates.clear();
    ASSERT_TRUE(RunUntil([&] { return !Inside(Board()).mRingEffects.mItems.empty(); }, 2.0f));
    auto* ring = static_cast<EffectChange3One*>(Inside(Board()).mRingEffects.mItems[0].mEffect);
    EXPECT_FLOAT_EQ(ring->mPosX, float(target.x + 5));
    EXPECT_FLOAT_EQ(ring->mPosY, float(target.y - 5));
}

TEST_F(HintsTest, OnlyTheSecondMultiCellActionMakesTheBadge)
{
    UseStages(ResultStages());
    PlayLevel(0, 0);
    TBoardMahjong* board = Board();
    TBaseDeziroVettings& rules = TUserInfo::Instance()->mSettings;

    // With the badge switched off, even multi-cell steps leave the combo at zero and make no
    // badge.
    rules.mShowBonusTime = false;
    for (int i = 0; i < 4; ++i)
        board->BonusTimeStep(3);
    EXPECT_EQ(Inside(board).mBonusTimeEffect, nullptr);
    EXPECT_EQ(Inside(board).mComboCount, 0);

    rules.mShowBonusTime = true;
    // Steps of one cell never count towards the combo; the first multi-cell step raises it to 1
    // without a badge, and the second makes a badge counting 2.
    for (int i = 0; i < 4; ++i)
        board->BonusTimeStep(1);
    EXPECT_EQ(Inside(board).mComboCount, 0);
    board->BonusTimeStep(2);
    EXPECT_EQ(Inside(board).mComboCount, 1);
    EXPECT_EQ(Inside(board).mBonusTimeEffect, nullptr);
    board->BonusTimeStep(4);
    ASSERT_NE(Inside(board).mBonusTimeEffect, nullptr);
    EXPECT_EQ(Inside(board).mBonusTimeEffect->mCount, 2);
    // Three more strokes make five; single cells still do not count.
    for (int count : {2, 1, 5, 3})
        board->BonusTimeStep(count);
    EXPECT_EQ(Inside(board).mBonusTimeEffect->mCount, 5);
}

TEST_F(HintsTest, BonusTimeIsFiveSecondsACountWithTheTimer)
{
    UseStages(ResultStages());
    PlayLevel(0, 0);
    TBoardMahjong* board = Board();
    TBaseDeziroVettings& rules = TUserInfo::Instance()->mSettings;
    rules.mUseTimer = true;
    // With a combo of 1, a bonus of 5 counts adds 5 times 5 = 25 seconds and clears the combo.
    Inside(board).mComboCount = 1;
    float before = Inside(board).mTimer.mValue;
    board->OnBonusTime(5);
    EXPECT_FLOAT_EQ(Inside(board).mTimer.mValue, before + 25.0f);
    EXPECT_EQ(Inside(board).mComboCount, 0);
    // The badge hands its count over when it goes.
    board->CreateBonusTimeEffect();
    before = Inside(board).mTimer.mValue;
    board->DeleteBonusTimeEffect();
    // Deleting the badge adds 10 seconds, two counts at five seconds each.
    EXPECT_FLOAT_EQ(Inside(board).mTimer.mValue, before + 10.0f);
    rules.mUseTimer = false;
    before = Inside(board).mTimer.mValue;
    // With the timer off, bonus time adds nothing.
    board->OnBonusTime(3);
    EXPECT_FLOAT_EQ(Inside(board).mTimer.mValue, before);
}

TEST_F(HintsTest, TheBadgeSendsItsTrailToTheTimerWhichHoldsTheResultBack)
{
    UseStages(ResultStages());
    // The timer is switched on so the timer label exists to be the trail's target.
    TUserInfo::Instance()->mSettings.mUseTimer = true;
    PlayLevel(0, 0);
    TBoardMahjong* board = Board();
    board->CreateBonusTimeEffect();
    // The badge's trail appears among the ring effects, not the hint effects, once the badge ends;
    // the wait allows up to 7 s.
    ASSERT_TRUE(RunUntil([&] { return !Inside(board).mRingEffects.mItems.empty(); }, 7.0f));
    auto* trail = static_cast<EffectRemover*>(Inside(board).mRingEffects.mItems[0].mEffect);
    EXPECT_EQ(trail->mExtra, 1);
    ASSERT_NE(Inside(board).mTimerLabel, nullptr);
    EXPECT_EQ(trail->mTargets[0].x, Inside(board).mTimerLabel->GetCenterX());
    EXPECT_EQ(trail->mTargets[0].y, Inside(board).mTimerLabel->GetCenterY());
    // Its arrival rings nothing; it ends and the badge goes.
    EXPECT_TRUE(RunUntil(
        [&] { return Inside(board).mRingEffects.mItems.empty() && !Inside(board).mBonusTimeEffect; }, 3.0f));
}

// A layout of 10 x 15 cells of colour 1 (150 picture cells).
void WriteBigLayout()
{
    // The file is written under assets/layouts, the folder the stages file names, so the level
    // loads it as big.xml.
    std::ofstream out("assets/layouts/big.xml");
    out << "<layout>\n  <info name=\"Big\" rows=\"15\" cols=\"10\" collwidth=\"40\" collheight=\"40\"/>\n";
    for (int r = 0; r < 15; ++r)
        out << "  <line line=\"1111111111\"/>\n";
    out << "</layout>\n";
}

std::string BigStages(int gameType)
{
    // One stage with one level of the big layout in the given game type, four stars each needing
    // only completion, and one backdrop.
    return R"(<stages>
  <stages folder="layouts/">
    <stage>
      <level filename="big.xml" tileset="basic" laytype=")" +
           std::to_string(gameType) + R"(" stars="complete;complete;complete;complete"/>
    </stage>
    <back back="textures/backs/meadow" hero=""/>
  </stages>
  <mosaicinfo id="default" hintfont="default"/>
</stages>)";
}

// The first n picture cells painted right (without strokes).
void PaintFirst(MosaicLayout_t* layout, int n)
{
    // The postfix compare uses the old n, so exactly n picture cells are set; both the value and
    // the applied value are set so the layout counts them as finished.
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution > 0 && n-- > 0)
            {
                cell->mValue = cell->mSolution;
                cell->mAppliedValue = cell->mSolution;
            }
}

TEST_F(HintsTest, TheGlintWaitsForSixtyPercentInItsGameTypes)
{
    WriteBigLayout();
    struct Case
    {
        int gameType;
        int painted;
        bool blinks;
    };
    // In game type 0 the glint needs 60 percent: 89 of 150 cells is 59 percent in integer
    // division, 90 is 60; types 1 and 5 glint, and types 3, 4 and 8 never do even when full.
    const Case cases[] = {{0, 89, false}, {0, 90, true}, {1, 150, true}, {5, 120, true}, {3, 150, false},
                          {4, 150, false}, {8, 150, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("game type " + std::to_string(c.gameType) + ", " + std::to_string(c.painted) + " cells");
        UseStages(BigStages(c.gameType));
        OpenAndPlay();
        TBoardMahjong* board = Board();
        PaintFirst(Layout(), c.painted);
        // The percent is an integer: 89 times 100 divided by 150 gives 59.
        ASSERT_EQ(Layout()->GetCompletePercent(), c.painted * 100 / 150);
        // The first check comes 2 s into the level.
        EXPECT_FLOAT_EQ(Inside(board).mBlinkTimer.mDuration, 2.0f);
        // The first check has run once the timer's duration is no longer its first 2 s.
        ASSERT_TRUE(RunUntil([&] { return Inside(board).mBlinkTimer.mDuration != 2.0f; }, 3.0f));
        if (c.blinks)
        {
            // After a glint the next check comes between 5 and 10 seconds later.
            EXPECT_GE(Inside(board).mBlinkTimer.mDuration, 5.0f);
            EXPECT_LE(Inside(board).mBlinkTimer.mDuration, 10.0f);
            EXPECT_NE(Inside(board).mBlinkEffect, nullptr);
        }
        else
        {
            // Checked again every half second.
            EXPECT_FLOAT_EQ(Inside(board).mBlinkTimer.mDuration, 0.5f);
            RunFor(1.0f);
            EXPECT_FLOAT_EQ(Inside(board).mBlinkTimer.mDuration, 0.5f);
            EXPECT_EQ(Inside(board).mBlinkEffect, nullptr);
        }
        // Both singletons are destroyed so the next case starts with a fresh board and window
        // manager.
        TBoardMahjong::Destroy();
        TMyWindowManager::Destroy();
    }
}

} // namespace
