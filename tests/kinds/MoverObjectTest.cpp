// Movers and targets: per-step times with their fill-in rule, jumps for a
// time of 0, looped chains that run for ever with both after-event stages at
// the last point, an unlooped mover that stays, a path that moves with the
// object, a mover without points, the target's swing and its solved radius,
// and the saved record.
#include "support/kinds/KindsHarness.h"

#include "kinds/MoverObject.h"
#include "kinds/TextObjects.h"

namespace {

// Each row names a case, the room text to load, the log line it expects (empty for none) and an
// optional check on the loaded room. Initializing a namespace-scope constant with the call makes
// the rows register during static initialization, before any test runs.
const bool kMoverRows = AddDegenerateRows({
    // Loaded, shown, pressed and activated, it stays still and inactive.
    {"a mover without points", R"(<object type="mover" id="still" x="5" y="5" w="10" h="10" time="1"/>)", "",
     [](KindsTest&, TRoom& room) {
         // dynamic_cast gives null if "still" was not made as a mover, so the assertion ends the
         // check before any member is read.
         auto* mover = dynamic_cast<TMoverObject*>(room.FindObject("still"));
         ASSERT_NE(mover, nullptr);
         EXPECT_EQ(mover->mMoving, 0);
         EXPECT_FALSE(mover->IsActive());
         // With no points to step to, the start position stays at the x key, 5.
         EXPECT_FLOAT_EQ(mover->mStartX, 5.0f);
     }},
    {"a mover with a point that is not x,y", R"(<object type="mover" id="half" poss="oops;4,5" time="1"/>)",
     "point \"oops\" is not x,y and is skipped", nullptr},
});

class MoverTest : public KindsTest
{
protected:
    // Every mover made here is 10 by 10, is hit-tested by its bounds alone, and has two
    // after-event stage lists, s0 and s1. The caller's keys go after these and before the closing
    // "/>".
    TMoverObject* MakeMover(const std::string& keys)
    {
        return MakeAs<TMoverObject>(R"(<object type="mover" id="m" w="10" h="10" checkonlybounds="1" etasks="s0;s1" )" +
                                    keys + "/>");
    }
    size_t Stage(int stage) const
    {
        // Stage(0) counts the listener lines that contain "addtasks s0" across every call made so
        // far, so counts add up over the whole test.
        return CountOccurrences(JoinLines(mListener.mCalls), "addtasks s" + std::to_string(stage));
    }
    // Updates until the running step ends; answers the time it took.
    float RunStep(TMoverObject& mover, float dt = 0.05f)
    {
        float t = 0.0f;
        // The cap of 1000 updates ends a step that never finishes after 50 s at the default dt,
        // instead of hanging. The answer is a whole number of dt, so it can pass the true time by
        // up to one dt.
        for (int i = 0; i < 1000 && mover.mMoving == 1; ++i)
        {
            mover.Update(dt);
            t += dt;
        }
        return t;
    }
};

TEST_F(MoverTest, StepTimesFillInFromTheFirstAndEachStepTakesItsOwn)
{
    TMoverObject* mover =
        MakeMover(R"(poss="0,0;100,0;100,100;0,100" time="2;0;3" animtype="looped" onclick="0")");
    ASSERT_NE(mover, nullptr);
    // Four points give four steps. The 0 in the second slot and the missing fourth entry both take
    // the first time, 2, while the 3 stays.
    EXPECT_EQ(mover->mTimes, (std::vector<float>{2.0f, 2.0f, 3.0f, 2.0f}));
    EXPECT_FLOAT_EQ(mover->mStartX, 0.0f);
    const float expected[] = {2.0f, 2.0f, 3.0f, 2.0f};
    for (int step = 0; step < 4; ++step)
    {
        SCOPED_TRACE(step);
        mover->Activate(0, 0, 0);
        EXPECT_TRUE(mover->IsActive());
        // 0.051 allows for the last update of 0.05 that RunStep may add past the step's end.
        EXPECT_NEAR(RunStep(*mover), expected[step], 0.051f);
        EXPECT_FALSE(mover->IsActive());
        // Looped, the fourth step runs from point 3 back to point 0, so mCurrent wraps: 3 becomes
        // (3 + 1) % 4 = 0.
        EXPECT_EQ(mover->mCurrent, (step + 1) % 4);
    }
    // After the four looped steps the mover is back on its first point, 0,0.
    EXPECT_FLOAT_EQ(mover->mStartX, 0.0f);
    EXPECT_FLOAT_EQ(mover->mStartY, 0.0f);
}

TEST_F(MoverTest, ATimeOfZeroJumpsAtOnceWithoutAfterEventLists)
{
    // No time key is given, and the assertions below show the step jumps at once.
    TMoverObject* mover = MakeMover(R"(poss="0,0;50,60" )");
    ASSERT_NE(mover, nullptr);
    mover->Activate(0, 0, 0);
    EXPECT_EQ(mover->mMoving, 0);
    EXPECT_FALSE(mover->IsActive());
    EXPECT_FLOAT_EQ(mover->mStartX, 50.0f);
    EXPECT_FLOAT_EQ(mover->mStartY, 60.0f);
    // An update after the jump checks that neither stage list was queued late.
    mover->Update(0.1f);
    EXPECT_EQ(Stage(0), 0u);
    EXPECT_EQ(Stage(1), 0u);
}

TEST_F(MoverTest, ALoopedChainRunsForEverWithBothStagesAtTheLastPoint)
{
    TMoverObject* mover =
        MakeMover(R"(poss="0,0;10,0;20,0" time="0.5" animtype="looped" continuesteps="1" active="1")");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->IsActive());
    // Three steps a round, 0.5 s each: ten rounds in 15 s.
    Run(*mover, 15.0f, 0.05f);
    // 15 s of 0.05 updates is 300 updates. At 0.5 s per step that is 30 steps, each adding stage
    // 0. Only the 10 arrivals at the last point add stage 1.
    EXPECT_EQ(Stage(0), 30u);
    EXPECT_EQ(Stage(1), 10u);
    // A looped, continued chain never stops, so after the last arrival the mover is still moving.
    EXPECT_EQ(mover->mMoving, 1);
}

TEST_F(MoverTest, AnUnloopedMoverStaysAtItsLastPoint)
{
    TMoverObject* mover = MakeMover(R"(poss="0,0;10,0" time="0.5" continuesteps="1")");
    ASSERT_NE(mover, nullptr);
    mover->Activate(0, 0, 0);
    Run(*mover, 2.0f, 0.05f);
    // One step of 0.5 s fits well inside the 2 s run, and the mover ends on point 1, its last.
    EXPECT_EQ(mover->mCurrent, 1);
    EXPECT_EQ(Stage(0), 1u);
    EXPECT_EQ(Stage(1), 1u);
    // A further step finds nowhere to go: no move, no lists, not active.
    mover->Activate(0, 0, 0);
    EXPECT_EQ(mover->mMoving, 0);
    EXPECT_FALSE(mover->IsActive());
    Run(*mover, 1.0f, 0.05f);
    EXPECT_EQ(Stage(0), 1u);
    // The mover stays at point 1's x, 10, after the refused step.
    EXPECT_FLOAT_EQ(mover->mStartX, 10.0f);
}

TEST_F(MoverTest, AClickStepsAndPlaysTheSoundTwiceAndMoveByShiftsThePath)
{
    TMoverObject* mover = MakeMover(R"(x="0" y="0" poss="0,0;100,0" time="1" sound="slide")");
    ASSERT_NE(mover, nullptr);
    // (5,5) lies inside the 10 by 10 bounds at 0,0, so the press lands and "onclick" (on by
    // default) starts a step.
    EXPECT_TRUE(Press(*mover, 5, 5));
    EXPECT_EQ(mover->mMoving, 1);
    // The hook and the click handling each play it.
    EXPECT_EQ(CountOccurrences(JoinLines(mSpace.mCalls), "play slide"), 2u) << JoinLines(mSpace.mCalls);
    // MoveBy adds (5,7) to every point: 0,0 becomes 5,7 and 100,0 becomes 105,7.
    mover->MoveBy(5, 7);
    EXPECT_EQ(mover->mPoints[0].x, 5);
    EXPECT_EQ(mover->mPoints[1].x, 105);
    EXPECT_EQ(mover->mPoints[1].y, 7);
}

TEST_F(MoverTest, AMoverWithoutPointsTakesNoStep)
{
    // Neither a click ("onclick" is on by default) nor an activation finds a
    // point to step to: the mover stays where it stands, inactive.
    TMoverObject* mover = MakeMover(R"(x="0" y="0" time="1")");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(Press(*mover, 5, 5));
    mover->Activate(0, 0, 0);
    EXPECT_EQ(mover->mMoving, 0);
    EXPECT_FALSE(mover->IsActive());
    // A second of updates shows that no step was left pending to move it later.
    Run(*mover, 1.0f);
    EXPECT_FLOAT_EQ(mover->mStartX, 0.0f);
}

TEST_F(MoverTest, TheRecordHoldsTheStepThePathAndTheMoveAndThePositionWithoutMoveable)
{
    TMoverObject* mover = MakeMover(R"(poss="3,4;10,20" time="1")");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->IsMoveable());
    std::vector<uint8_t> bytes = KindBytes(*mover);
    std::vector<uint8_t> head;
    PutInt32(head, 0); // current
    PutInt32(head, 0); // next
    PutInt32(head, 2); // point count
    head.push_back(0); // not moving
    // The point list repeats its count, 2, ahead of the x,y pairs 3,4 and 10,20.
    PutInt32(head, 2);
    for (int v : {3, 4, 10, 20})
        PutInt32(head, v);
    ASSERT_GE(bytes.size(), head.size());
    // Only this leading part of the record is compared, so bytes after the path are not checked
    // here.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(head.size())), head);

    mover->Activate(0, 0, 0);
    // Half of a one-second step leaves the mover both moving and between its points when it is
    // saved.
    mover->Update(0.5f);
    TMoverObject* copy = MakeMover(R"(poss="3,4;10,20" time="1")");
    ASSERT_NE(copy, nullptr);
    const size_t mark = LogMark();
    // LogSince(mark) attaches the log lines written during the load to a failure message.
    EXPECT_TRUE(LoadBytes(*copy, SaveBytes(*mover))) << LogSince(mark);
    EXPECT_EQ(copy->mPoints.size(), 2u);
    EXPECT_EQ(copy->mNext, 1);
    EXPECT_NEAR(copy->mStartX, mover->mStartX, 0.01f);
    // Active when saved: the restored mover starts its step again.
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->mMoving, 1);
}

TEST_F(MoverTest, ADescribedActiveMoverTakesItsFirstStepOnceAndASavedStepGoesOnAfterALoad)
{
    const std::string text = R"(<object type="mover" id="m" w="10" h="10" active="1" poss="0,0;100,0;200,0" time="1"/>)";
    TRoom& room = LoadRoom(text);
    ShowRoom(room);
    auto* mover = FindAs<TMoverObject>(room, "m");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->mCurrent, 0);
    EXPECT_EQ(mover->mNext, 1) << "the first step skips point 1";
    Step(room, 10, 0.05f);
    const float savedX = mover->GetX();
    // 10 updates of 0.05 s are half of the 1 s step from x 0 to 100, so x is about 50.
    EXPECT_NEAR(savedX, 50.0f, 1.0f);
    const std::vector<uint8_t> saved = SaveRoomBytes(room);

    TRoom& again = LoadRoom(text, "again.xml");
    ASSERT_TRUE(LoadRoomBytes(again, saved));
    ShowRoom(again);
    auto* copy = FindAs<TMoverObject>(again, "m");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mCurrent, 0);
    EXPECT_EQ(copy->mNext, 1);
    // Two more updates are 0.1 s, a tenth of the 100-pixel step, so x goes on by about 10.
    Step(again, 2, 0.05f);
    // On from where it was saved, not back at point 0.
    EXPECT_NEAR(copy->GetX(), savedX + 10.0f, 1.0f);
    // A further second ends the step, leaving the mover exactly on point 1 at x 100.
    Run(again, 1.0f, 0.05f);
    EXPECT_EQ(copy->mCurrent, 1);
    EXPECT_FLOAT_EQ(copy->GetX(), 100.0f);
}

TEST_F(MoverTest, ADescribedActiveTargetSwings)
{
    TRoom& room = LoadRoom(
        R"(<object type="target" id="t" x="200" y="100" w="10" h="10" active="1" maxradius="40" time="0.5"/>)");
    ShowRoom(room);
    auto* target = FindAs<TTargetObject>(room, "t");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsActive());
    EXPECT_EQ(target->mNext, 1);
    Run(room, 0.25f, 0.05f);
    // At 0.25 s, half of the 0.5 s swing out to 200 + 40, x is about 220.
    EXPECT_NEAR(target->GetX(), 220.0f, 2.0f);
    Run(room, 0.5f, 0.05f);
    EXPECT_EQ(target->mCurrent, 1);
    // Once the swing ends, x sits on point 1, exactly at the anchor plus maxradius: 240.
    EXPECT_FLOAT_EQ(target->GetX(), 240.0f);
}

TEST_F(MoverTest, ATargetSwingsThroughHomeAndIsSolvedNearItsAnchor)
{
    auto* target = MakeAs<TTargetObject>(
        R"(<object type="target" id="t" x="200" y="100" w="10" h="10" maxradius="45" targetradius="25" time="0.5"/>)");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetKind(), 85);
    ASSERT_EQ(target->mPoints.size(), 8u);
    // The target swings out to +45 and -45 along x, then along y, passing back through its anchor
    // 200,100 between each swing.
    const int xs[] = {200, 245, 200, 155, 200, 200, 200, 200};
    const int ys[] = {100, 100, 100, 100, 100, 145, 100, 55};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(target->mPoints[size_t(i)].x, xs[i]) << i;
        EXPECT_EQ(target->mPoints[size_t(i)].y, ys[i]) << i;
    }
    EXPECT_EQ(target->mTimes, std::vector<float>(8, 0.5f));
    EXPECT_TRUE(target->IsSolved());
    struct Row
    {
        float x;
        float y;
        bool solved;
    };
    // Solving is a distance check against targetradius 25 from the anchor, with the edge included.
    // (225,100) is 25 away and solved, (226,100) is 26 away and not, (200,75) is 25 away and
    // solved, and (218,118) is about 25.46 away and not.
    for (const Row& row : {Row{225, 100, true}, Row{226, 100, false}, Row{200, 75, true}, Row{218, 118, false}})
    {
        target->SetPosition(row.x, row.y, 0);
        EXPECT_EQ(target->IsSolved(), row.solved) << row.x << "," << row.y;
        // SetPosition keeps mSolved in step with IsSolved for each row.
        EXPECT_EQ(target->mSolved, row.solved);
    }
}

TEST_F(MoverTest, AFinderCarriesItsCountLabelWhereverItGoesAndSavesTheCount)
{
    TRoom& room = LoadRoom(R"(<object type="finder_mover" id="finder" poss="10,20;110,20" time="1" textx="4"
        texty="-8" count="5" curcount="2" w="10" h="10" checkonlybounds="1">
        <object type="text_obj" id="label"/></object>)");
    ShowRoom(room);
    auto* finder = FindAs<TFinderMoverObject>(room, "finder");
    ASSERT_NE(finder, nullptr);
    ASSERT_NE(finder->mLabel, nullptr);
    EXPECT_EQ(finder->LabelText(), "2/5");
    EXPECT_FALSE(finder->mOnClick);
    // The label sits at the first point plus textx and texty: 10 + 4 = 14 and 20 - 8 = 12.
    EXPECT_FLOAT_EQ(finder->mLabel->mStartX, 14.0f);
    EXPECT_FLOAT_EQ(finder->mLabel->mStartY, 12.0f);
    // A click does not move it; an activation does, and the label follows.
    Press(*finder, 15, 25);
    EXPECT_EQ(finder->mMoving, 0);
    finder->Activate(0, 0, 0);
    // Twelve updates of 0.1 s cover the whole 1 s step, with room to spare.
    Run(*finder, 1.2f, 0.1f);
    EXPECT_FLOAT_EQ(finder->mStartX, 110.0f);
    // The label keeps its offset of 4 from the finder's new x, 110.
    EXPECT_FLOAT_EQ(finder->mLabel->mStartX, 114.0f);
    // Its record is the object's and the count alone.
    std::vector<uint8_t> count;
    PutInt32(count, 2);
    EXPECT_EQ(KindBytes(*finder), count);
}

} // namespace
