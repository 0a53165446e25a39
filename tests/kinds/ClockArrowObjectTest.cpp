// Clock hands and the clock: drag angles across 0/360, the limited range and
// its nearer bound, the drop that snaps a plain hand within 15 degrees (also
// across 0/360 and for a right angle above the pivot), limited hands that
// turn only while held, the clock carrying one hand at a time, counting only
// plain hands, and refusing tools out of order.
#include "support/kinds/KindsHarness.h"

#include "kinds/ClockArrowObject.h"
#include "kinds/MechanismMath.h"
#include "ui/GameCursor.h"
#include "ui/GameCursors.h"

#include <cmath>

namespace {

// A hand whose drag turns about (100, 100); its 40 x 10 body lies to the
// right of that point, so a press at (130, 100) grabs it on the 0-degree ray.
constexpr const char* kPlainHand =
    R"(<object type="clockarrow" id="hand" x="100" y="100" w="40" h="10" checkonlybounds="1" etasks="done" )";

int HandDegrees(const TClockArrowObject& hand)
{
    return int(std::lround(mechanism::FoldDegrees(hand.mAngle * mechanism::kDegPerRad)));
}

// A point 1000 points from the drag centre, at the angle in degrees.
TObjectEvent ClockPointAt(float degrees)
{
    const float r = degrees * mechanism::kRadPerDeg;
    TObjectEvent e;
    e.x = 100 + int(std::lround(1000.0f * std::cos(r)));
    e.y = 100 + int(std::lround(1000.0f * std::sin(r)));
    e.button = 1;
    return e;
}

// Carries the hand from where it stands, as a press on its 0-degree ray does.
void GrabAtZeroRay(TClockArrowObject& hand, float startDegrees)
{
    hand.mAngle = startDegrees * mechanism::kRadPerDeg;
    hand.mDragging = true;
    hand.BeginDrag(130, 100);
}

const bool kClockRows = AddDegenerateRows({
    {"clock hands with no right angle, hostile angles and bounds",
     R"(<object type="clockarrow" id="aim" x="100" y="100" w="10" h="10"/>
        <object type="clockarrow" id="wild" x="10" y="10" w="10" h="10" rightangle="1e9" angle="-1e9"/>
        <object type="limitedarrow" id="wide" x="10" y="30" w="10" h="10" lbound="-2147483648" ubound="2147483647"/>
        <object type="limitedarrow" id="pin" x="10" y="50" w="10" h="10" lbound="45" ubound="45"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* aim = dynamic_cast<TClockArrowObject*>(room.FindObject("aim"));
         auto* wide = dynamic_cast<TLimitedArrowObject*>(room.FindObject("wide"));
         auto* pin = dynamic_cast<TLimitedArrowObject*>(room.FindObject("pin"));
         ASSERT_TRUE(aim && wide && pin);
         // Without "rightangle", "rx" or "ry": towards (0, 0).
         EXPECT_NEAR(aim->mRightAngle, -135.0f * mechanism::kRadPerDeg, 1e-5f);
         // A range of one degree holds the hand on it; one over all of int takes any angle.
         for (TClockArrowObject* hand : {static_cast<TClockArrowObject*>(wide), static_cast<TClockArrowObject*>(pin)})
         {
             hand->BeginDrag(int(hand->GetX()) + 20, int(hand->GetY()));
             hand->DragTo(int(hand->GetX()), int(hand->GetY()) + 20);
             EXPECT_TRUE(std::isfinite(hand->mAngle));
         }
         EXPECT_EQ(HandDegrees(*pin), 45);
     }},
    {"clocks without hands",
     R"(<object type="clock" id="bare" x="0" y="0" w="50" h="50" checkonlybounds="1" etasks="done"/>
        <object type="clock" id="plain" x="100" y="0" w="50" h="50" checkonlybounds="1" etasks="done" keeporder="1">
          <object id="p" x="100" y="0" w="5" h="5" checkonlybounds="1" tool="k"/></object>)",
     "",
     [](KindsTest& test, TRoom& room) {
         for (const char* name : {"bare", "plain"})
         {
             SCOPED_TRACE(name);
             TObject* clock = room.FindObject(name);
             ASSERT_NE(clock, nullptr);
             const int x = int(clock->GetX()) + 2;
             for (int press = 0; press < 3; ++press)
                 clock->OnMouseDown(KindEventAt(x, 2));
             EXPECT_FALSE(clock->IsSolved()) << "a clock without hands never completes through presses";
         }
         TTool tool;
         tool.mId = "other";
         EXPECT_FALSE(room.FindObject("plain")->AcceptsTool(&tool));
         (void)test;
     }},
});

class ClockArrowTest : public KindsTest
{
protected:
    TClockArrowObject* MakeHand(const std::string& extra = "")
    {
        return MakeAs<TClockArrowObject>(std::string(kPlainHand) + extra + "/>");
    }
    TLimitedArrowObject* MakeLimited(int lb, int ub)
    {
        return MakeAs<TLimitedArrowObject>(R"(<object type="limitedarrow" id="lim" x="100" y="100" w="40" h="10"
            checkonlybounds="1" rightangle="90" lbound=")" +
                                           std::to_string(lb) + R"(" ubound=")" + std::to_string(ub) + R"("/>)");
    }
    int DoneCount() const { return int(CountOccurrences(JoinLines(mListener.mCalls), "addtasks done")); }
};

TEST_F(ClockArrowTest, DragAnglesAreWholeDegreesAndLimitedHandsKeepTheirRange)
{
    struct Row
    {
        int expected;
        int lb;
        int ub; // lb == ub == -1: a plain hand
        float start;
        float pointer; // the pointer's angle about the drag centre
    };
    const Row rows[] = {
        {359, -1, -1, 0.0f, -1.5f},  // just below 0 wraps to 359
        {0, -1, -1, 0.0f, 0.5f},     // never negative, never 360
        {1, -1, -1, 0.0f, 1.5f},     //
        {1, -1, -1, 359.0f, 2.5f},   // on across 360
        {350, 300, 60, 0.0f, -10.5f}, // a range across 0 accepts 350
        {30, 300, 60, 0.0f, 30.5f},  // and 30
        {120, 30, 120, 100.0f, 100.5f}, // at 100 dragged to 200: the upper bound is nearer
        {30, 30, 120, 40.0f, -39.5f},   // at 40 dragged to 0: the lower bound
        {120, 30, 120, 75.0f, 125.5f},  // a tie goes to the upper bound
        {90, 30, 120, 40.0f, 50.5f},    // inside: taken as it is
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.expected) + " from " + std::to_string(row.start));
        TClockArrowObject* hand = row.lb < 0 ? MakeHand() : MakeLimited(row.lb, row.ub);
        ASSERT_NE(hand, nullptr);
        GrabAtZeroRay(*hand, row.start);
        const TObjectEvent to = ClockPointAt(row.pointer);
        if (row.lb < 0)
            EXPECT_TRUE(Move(*hand, to.x, to.y));
        else
            EXPECT_TRUE(Drag(*hand, to.x, to.y));
        EXPECT_EQ(HandDegrees(*hand), row.expected);
        EXPECT_GE(hand->mAngle, 0.0f);
    }
}

TEST_F(ClockArrowTest, APlainHandDroppedWithinFifteenDegreesSnapsAndCompletes)
{
    struct Row
    {
        const char* what;
        std::string keys;
        float dropAt; // degrees the hand stands at when the next press puts it down
        bool snaps;
        int finalDegrees;
    };
    const Row rows[] = {
        {"14 off", R"(rightangle="90")", 76.0f, true, 90},
        {"16 off", R"(rightangle="90")", 74.0f, false, 74},
        {"14 off the other side", R"(rightangle="90")", 104.0f, true, 90},
        {"across 0/360", R"(rightangle="355")", 5.0f, true, 355},
        {"16 across 0/360", R"(rightangle="355")", 11.0f, false, 11},
        // (rx, ry) above the pivot: the right angle comes out as -90 degrees.
        {"a right angle above the pivot", R"(rx="100" ry="0")", 270.0f, true, 270},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        mListener.mCalls.clear();
        TClockArrowObject* hand = MakeHand(row.keys);
        ASSERT_NE(hand, nullptr);
        // The first press picks the hand up.
        EXPECT_TRUE(Press(*hand, 130, 100));
        ASSERT_TRUE(hand->IsDragging());
        hand->mAngle = row.dropAt * mechanism::kRadPerDeg;
        // The next press, anywhere, puts it down.
        Press(*hand, 500, 500);
        EXPECT_FALSE(hand->IsDragging());
        EXPECT_EQ(hand->IsSolved(), row.snaps);
        EXPECT_EQ(DoneCount(), row.snaps ? 1 : 0);
        EXPECT_EQ(HandDegrees(*hand), row.finalDegrees);
        // A solved hand is not picked up again (turned back so that the
        // unrotated body is under the press).
        hand->mAngle = 0.0f;
        Press(*hand, 130, 100);
        EXPECT_EQ(hand->IsDragging(), !row.snaps);
    }
}

TEST_F(ClockArrowTest, ALimitedHandTurnsOnlyWhileHeldAndNeverSnaps)
{
    TLimitedArrowObject* hand = MakeLimited(0, 359);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(Press(*hand, 130, 100));
    ASSERT_TRUE(hand->IsDragging());
    // A bare move does not turn it.
    const TObjectEvent far = ClockPointAt(45.5f);
    EXPECT_FALSE(Move(*hand, far.x, far.y) && HandDegrees(*hand) != 0);
    EXPECT_EQ(HandDegrees(*hand), 0);
    const TObjectEvent near = ClockPointAt(88.5f);
    EXPECT_TRUE(Drag(*hand, near.x, near.y));
    EXPECT_EQ(HandDegrees(*hand), 88);
    // The release ends the drag without the 15-degree test.
    EXPECT_FALSE(Release(*hand, near.x, near.y));
    EXPECT_FALSE(hand->IsDragging());
    EXPECT_FALSE(hand->IsSolved());
    Press(*hand, 130, 100);
    EXPECT_FALSE(hand->IsSolved());
    EXPECT_EQ(HandDegrees(*hand), 88);
}

TEST_F(ClockArrowTest, TheSlideSoundPlaysOnlyWhenItIsNotPlayingAlready)
{
    TClockArrowObject* hand = MakeHand(R"(rightangle="90" slide_sound="slide")");
    ASSERT_NE(hand, nullptr);
    Press(*hand, 130, 100);
    for (float a : {10.5f, 20.5f, 30.5f})
    {
        const TObjectEvent e = ClockPointAt(a);
        Move(*hand, e.x, e.y);
    }
    EXPECT_EQ(mSounds.Played("slide"), 1);
    mSounds.Finish("slide");
    const TObjectEvent e = ClockPointAt(40.5f);
    Move(*hand, e.x, e.y);
    EXPECT_EQ(mSounds.Played("slide"), 2);
}

TEST_F(ClockArrowTest, AHandSavesItsAnglesAndItsPositionWithoutMoveable)
{
    TClockArrowObject* hand = MakeHand(R"(rightangle="90" angle="45")");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->IsMoveable());
    std::vector<uint8_t> expected;
    PutInt32(expected, 785);  // 45 degrees in radians, thousandths
    PutInt32(expected, 1570); // 90 degrees
    EXPECT_EQ(KindBytes(*hand), expected);
    auto* copy = MakeAs<TClockArrowObject>(R"(<object type="clockarrow" id="hand" x="7" y="9"/>)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(LoadBytes(*copy, SaveBytes(*hand)));
    EXPECT_FLOAT_EQ(copy->mStartX, 100.0f);
    EXPECT_NEAR(copy->mAngle, 0.785f, 1e-6f);
    EXPECT_NEAR(copy->mRightAngle, 1.570f, 1e-6f);
}

class ClockObjectTest : public KindsTest
{
protected:
    TClockObject* LoadClock(const std::string& clockKeys, const std::string& hands)
    {
        TRoom& room = LoadRoom(R"(<object type="clock" id="clock" x="0" y="0" w="300" h="300" checkonlybounds="1"
            etasks="clockdone" )" + clockKeys + ">" + hands + "</object>");
        ShowRoom(room);
        auto* clock = FindAs<TClockObject>(room, "clock");
        if (clock)
            clock->SetListener(&mListener);
        return clock;
    }
};

TEST_F(ClockObjectTest, OnlyOneHandIsCarriedAndOnlyPlainHandsCount)
{
    // Two plain hands under the same point and a limited hand that is never
    // solved: the clock completes when the plain hands are.
    TClockObject* clock = LoadClock("", R"(
        <object type="clockarrow" id="h1" x="100" y="100" w="40" h="10" checkonlybounds="1" rightangle="90"/>
        <object type="clockarrow" id="h2" x="100" y="100" w="40" h="10" checkonlybounds="1" rightangle="180"/>
        <object type="limitedarrow" id="lim" x="10" y="10" w="5" h="5" checkonlybounds="1" rightangle="45"/>)");
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->mChildren.size(), 3u);
    auto* h1 = dynamic_cast<TClockArrowObject*>(clock->mChildren[0]);
    auto* h2 = dynamic_cast<TClockArrowObject*>(clock->mChildren[1]);
    ASSERT_TRUE(h1 && h2);

    EXPECT_TRUE(Press(*clock, 130, 100));
    EXPECT_TRUE(h1->IsDragging());
    EXPECT_FALSE(h2->IsDragging());
    h1->mAngle = 88.0f * mechanism::kRadPerDeg;
    Press(*clock, 130, 100);
    EXPECT_TRUE(h1->IsSolved());
    EXPECT_FALSE(h2->IsDragging()); // the press that put h1 down carries nothing
    EXPECT_FALSE(clock->IsSolved());

    Press(*clock, 130, 100);
    EXPECT_TRUE(h2->IsDragging());
    h2->mAngle = 185.0f * mechanism::kRadPerDeg;
    EXPECT_TRUE(Press(*clock, 130, 100));
    EXPECT_TRUE(h2->IsSolved());
    EXPECT_TRUE(clock->IsSolved());
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "addtasks clockdone"), 1u) << JoinLines(mListener.mCalls);
    // A solved clock takes no more presses.
    EXPECT_FALSE(Press(*clock, 130, 100));
}

TEST_F(ClockObjectTest, KeepOrderRefusesTheSecondHandsToolFirst)
{
    TClockObject* clock = LoadClock(R"(keeporder="1")", R"(
        <object type="clockarrow" id="h1" x="100" y="100" w="40" h="10" checkonlybounds="1" rightangle="0" tool="A"/>
        <object type="clockarrow" id="h2" x="100" y="150" w="40" h="10" checkonlybounds="1" rightangle="0" tool="B"/>)");
    ASSERT_NE(clock, nullptr);
    TTool* a = HoldTool("A");
    TTool* b = HoldTool("B");
    EXPECT_TRUE(clock->AcceptsAnyTool());
    EXPECT_TRUE(clock->AcceptsTool(a));
    EXPECT_FALSE(clock->AcceptsTool(b));
    EXPECT_TRUE(Press(*clock, 130, 155, b));
    EXPECT_TRUE(clock->mWrongTool);
    auto* h2 = dynamic_cast<TClockArrowObject*>(clock->mChildren[1]);
    EXPECT_FALSE(h2->IsDragging());

    // A picks the first hand up and puts it down on its right angle.
    Press(*clock, 130, 100, a);
    auto* h1 = dynamic_cast<TClockArrowObject*>(clock->mChildren[0]);
    EXPECT_TRUE(h1->IsDragging());
    Press(*clock, 130, 100, a);
    EXPECT_TRUE(h1->IsSolved());
    EXPECT_TRUE(h1->mToolApplied);
    EXPECT_TRUE(clock->AcceptsTool(b));

    // Without keeporder the second hand's tool is taken at once.
    TClockObject* free = LoadClock("", R"(
        <object type="clockarrow" id="h1" x="100" y="100" w="40" h="10" checkonlybounds="1" tool="A"/>
        <object type="clockarrow" id="h2" x="100" y="150" w="40" h="10" checkonlybounds="1" tool="B"/>)");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->AcceptsTool(b));
}

TEST_F(ClockObjectTest, HandsPutDownByTheirToolsCompleteTheClockOnce)
{
    TClockObject* clock = LoadClock("", R"(
        <object type="clockarrow" id="h1" x="100" y="100" w="40" h="10" checkonlybounds="1" rightangle="90" tool="A"/>
        <object type="clockarrow" id="h2" x="100" y="150" w="40" h="10" checkonlybounds="1" rightangle="180" tool="B"/>)");
    ASSERT_NE(clock, nullptr);
    auto* h1 = dynamic_cast<TClockArrowObject*>(clock->mChildren[0]);
    auto* h2 = dynamic_cast<TClockArrowObject*>(clock->mChildren[1]);
    ASSERT_TRUE(h1 && h2);
    TTool* a = HoldTool("A");
    TTool* b = HoldTool("B");
    auto calls = [&](const std::string& part) { return CountOccurrences(JoinLines(mListener.mCalls), part); };

    // Each tool picks its hand up and puts it down near its right angle.
    EXPECT_TRUE(Press(*clock, 130, 100, a));
    EXPECT_TRUE(h1->IsDragging());
    h1->mAngle = 80.0f * mechanism::kRadPerDeg;
    EXPECT_TRUE(Press(*clock, 130, 100, a));
    EXPECT_TRUE(h1->IsSolved());
    EXPECT_TRUE(h1->mToolApplied);
    EXPECT_EQ(HandDegrees(*h1), 90);
    EXPECT_FALSE(clock->IsSolved()) << "the second hand has had no tool";
    EXPECT_EQ(calls("addtasks clockdone"), 0u);

    EXPECT_TRUE(Press(*clock, 130, 155, b));
    EXPECT_TRUE(h2->IsDragging());
    h2->mAngle = 191.0f * mechanism::kRadPerDeg;
    EXPECT_TRUE(Press(*clock, 130, 155, b));
    EXPECT_TRUE(h2->IsSolved());
    EXPECT_EQ(HandDegrees(*h2), 180);
    EXPECT_TRUE(clock->IsSolved());
    EXPECT_TRUE(clock->mToolApplied);
    EXPECT_EQ(calls("addtasks clockdone"), 1u) << JoinLines(mListener.mCalls);
    EXPECT_EQ(calls("toolapplied clock B 1"), 1u) << JoinLines(mListener.mCalls);
    // Completed, it takes no more tools.
    EXPECT_FALSE(Press(*clock, 130, 100, a));
    EXPECT_EQ(calls("addtasks clockdone"), 1u);
}

TEST_F(ClockObjectTest, APressOnTheClockSelectsTheActiveCursor)
{
    TGameCursors* cursors = TGameCursors::Instance();
    for (const char* name : {"default", "active"})
    {
        auto* cursor = new TGameCursor();
        cursor->mName = name;
        cursors->mCursors.push_back(cursor);
    }
    cursors->SelectCursor("default");
    TClockObject* clock = LoadClock("", R"(
        <object type="clockarrow" id="h1" x="100" y="100" w="40" h="10" checkonlybounds="1" rightangle="90"/>)");
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(Press(*clock, 400, 400));
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
    Press(*clock, 20, 20);
    EXPECT_EQ(cursors->GetCurrent()->mName, "active");
    TGameCursors::Destroy();
}

} // namespace
