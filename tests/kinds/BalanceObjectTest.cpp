// The magnet balance: its value from three sliders and a limited hand, the
// pans it sets, the middle that runs the first stage once, presses that
// recompute first and never reach the pans, the half-second swing, the
// watched hand after an activation, an effector's channel end, and missing
// weights, parts and bounds.
#include "support/kinds/KindsHarness.h"

#include "kinds/BalanceObject.h"
#include "kinds/ClockArrowObject.h"
#include "kinds/MechanismMath.h"
#include "kinds/SliderObject.h"

namespace {

const bool kBalanceRows = AddDegenerateRows({
    {"a balance with two weights and no parts", R"(<object type="balance_object" id="scale2" values="10,20"/>)",
     "\"values\" gives 2 of its 5 weights; the missing ones are 0",
     [](KindsTest&, TRoom& room) {
         auto* balance = dynamic_cast<TBalanceObject*>(room.FindObject("scale2"));
         ASSERT_NE(balance, nullptr);
         EXPECT_EQ(balance->ComputeBalance(), 0);
         EXPECT_FALSE(balance->mBalanced);
     }},
});

class BalanceTest : public KindsTest
{
protected:
    // Magnets at 0.5, the hand at 0 with bounds 0..ub, pans at 0 and 100.
    TBalanceObject* LoadBalance(const std::string& values = "10,10,10,20,60", int ub = 120,
                                const std::string& extra = "")
    {
        TRoom& room = LoadRoom(R"(<object type="balance_object" id="scale" values=")" + values +
                               R"(" etasks="middle;channel;hand" x="0" y="0" w="300" h="300">
            <object type="slider" id="magnet1" x="10" y="10" w="10" h="10" length="100" val="0.5"/>
            <object type="slider" id="magnet2" x="10" y="40" w="10" h="10" length="100" val="0.5"/>
            <object type="slider" id="magnet3" x="10" y="70" w="10" h="10" length="100" val="0.5"/>
            <object type="limitedarrow" id="magnet4" x="200" y="200" w="40" h="10" checkonlybounds="1" lbound="0"
                ubound=")" + std::to_string(ub) +
                               R"("/>
            <object type="slider" id="balance_left" x="0" y="250" w="10" h="10" length="100"/>
            <object type="slider" id="balance_right" x="100" y="250" w="10" h="10" length="100"/>)" +
                               extra + "</object>");
        ShowRoom(room);
        auto* balance = FindAs<TBalanceObject>(room, "scale");
        if (balance)
            balance->SetListener(&mListener);
        return balance;
    }
    size_t StageRuns(const char* task) const
    {
        return CountOccurrences(JoinLines(mListener.mCalls), std::string("addtasks ") + task);
    }
};

TEST_F(BalanceTest, TheMagnetsSetThePansAndTheMiddleRunsTheFirstStageOnce)
{
    TBalanceObject* balance = LoadBalance();
    ASSERT_NE(balance, nullptr);
    ASSERT_TRUE(balance->mMagnets[0] && balance->mMagnets[1] && balance->mMagnets[2]);
    ASSERT_TRUE(balance->mHand && balance->mLeftPan && balance->mRightPan);
    EXPECT_EQ(balance->ComputeBalance(), 35);
    EXPECT_FLOAT_EQ(balance->mRightPan->mValue, 35.0f / 60.0f);
    EXPECT_FLOAT_EQ(balance->mLeftPan->mValue, 25.0f / 60.0f);
    EXPECT_FALSE(balance->mBalanced);

    // A quarter of the range takes 5 off the hand's share: 30, the middle.
    balance->mHand->mAngle = 30.0f * mechanism::kRadPerDeg;
    EXPECT_EQ(balance->ComputeBalance(), 30);
    balance->SetBalance(balance->ComputeBalance(), false);
    EXPECT_EQ(StageRuns("middle"), 1u);
    balance->mHand->mAngle = 0.0f;
    balance->SetBalance(balance->ComputeBalance(), false);
    balance->mHand->mAngle = 30.0f * mechanism::kRadPerDeg;
    balance->SetBalance(balance->ComputeBalance(), false);
    EXPECT_EQ(StageRuns("middle"), 1u);
}

TEST_F(BalanceTest, APressRecomputesFirstSwingsThePansAndNeverReachesThem)
{
    TBalanceObject* balance = LoadBalance();
    ASSERT_NE(balance, nullptr);
    balance->mMagnets[0]->SetValue(1.0f); // 40 now, not yet shown
    // A press on the right pan: the pans are never offered it.
    const int32_t rightStage = balance->mRightPan->mClickStage;
    Press(*balance, 105, 255);
    EXPECT_EQ(balance->mRightPan->mClickStage, rightStage);
    EXPECT_FLOAT_EQ(balance->mPanSwing.mTo, 40.0f / 60.0f);
    EXPECT_FALSE(balance->mPanSwing.mFinished);
    balance->Update(0.25f);
    EXPECT_NEAR(balance->mRightPan->mValue, (35.0f + 2.5f) / 60.0f, 1e-4f);
    EXPECT_NEAR(balance->mLeftPan->mValue, 1.0f - (35.0f + 2.5f) / 60.0f, 1e-4f);
    balance->Update(0.25f);
    EXPECT_FLOAT_EQ(balance->mRightPan->mValue, 40.0f / 60.0f);
    EXPECT_TRUE(balance->mPanSwing.mFinished);
}

TEST_F(BalanceTest, AnActivationWatchesTheHandNearItsUpperBound)
{
    TBalanceObject* balance = LoadBalance();
    ASSERT_NE(balance, nullptr);
    balance->mHand->mAngle = 110.0f * mechanism::kRadPerDeg;
    balance->Update(0.016f);
    EXPECT_EQ(StageRuns("hand"), 0u);
    balance->Activate(0, 0, 0);
    EXPECT_TRUE(balance->mWatching);
    EXPECT_EQ(StageRuns("hand"), 0u);
    balance->Update(0.016f);
    EXPECT_EQ(StageRuns("hand"), 1u);
    EXPECT_FALSE(balance->mWatching);
    balance->Update(0.016f);
    EXPECT_EQ(StageRuns("hand"), 1u);

    balance->OnEffectorChannelEnd(0);
    EXPECT_EQ(StageRuns("channel"), 1u);
}

TEST_F(BalanceTest, AHandWhoseRangeCrossesZeroReachesItsGoalTheShortWayRound)
{
    TBalanceObject* balance = LoadBalance("10,10,10,20,60", 10);
    ASSERT_NE(balance, nullptr);
    balance->Activate(0, 0, 0);
    balance->mHand->mAngle = 340.0f * mechanism::kRadPerDeg;
    balance->Update(0.016f);
    EXPECT_EQ(StageRuns("hand"), 0u) << "30 degrees short of 10";
    balance->mHand->mAngle = 358.0f * mechanism::kRadPerDeg;
    balance->Update(0.016f);
    EXPECT_EQ(StageRuns("hand"), 1u) << "12 degrees short of 10";
}

TEST_F(BalanceTest, MissingWeightsPartsAndBoundsFallBackToNothingOrTheWholeWeight)
{
    // Equal bounds: the hand adds its whole weight (no division by zero).
    TBalanceObject* flat = LoadBalance("10,10,10,20,60", 0);
    ASSERT_NE(flat, nullptr);
    flat->mHand->mAngle = 0.0f;
    EXPECT_EQ(flat->ComputeBalance(), 35);

    // No fifth weight: no pans set and no stage, whatever the balance.
    TBalanceObject* noScale = LoadBalance("10,10,10,0,0");
    ASSERT_NE(noScale, nullptr);
    EXPECT_EQ(noScale->ComputeBalance(), 15);
    noScale->SetBalance(0, false);
    EXPECT_FLOAT_EQ(noScale->mRightPan->mValue, 0.0f);
    EXPECT_EQ(StageRuns("middle"), 0u);

    // No parts at all: 0, and the hand counts as standing at 0.
    TRoom& room = LoadRoom(R"(<object type="balance_object" id="bare" values="10,10,10,20,40" etasks="middle"/>)");
    ShowRoom(room);
    auto* bare = FindAs<TBalanceObject>(room, "bare");
    ASSERT_NE(bare, nullptr);
    bare->SetListener(&mListener);
    EXPECT_EQ(bare->ComputeBalance(), 20);
    // Shown, it stood in the middle at once.
    EXPECT_TRUE(bare->mBalanced);
    bare->SetBalance(bare->ComputeBalance(), true);
    Run(*bare, 1.0f);
    EXPECT_EQ(StageRuns("middle"), 0u);
}

TEST_F(BalanceTest, TheRecordHoldsTheFlagsTheSwingAndTheGlide)
{
    TBalanceObject* balance = LoadBalance();
    ASSERT_NE(balance, nullptr);
    balance->Activate(0, 0, 0);
    std::vector<uint8_t> bytes = SaveBytes(*balance);
    TBalanceObject* copy = LoadBalance();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->mWatching);
    EXPECT_TRUE(LoadBytes(*copy, bytes));
    EXPECT_TRUE(copy->mWatching);
}

} // namespace
