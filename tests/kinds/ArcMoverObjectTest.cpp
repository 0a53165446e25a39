// The arc mover: a quarter from the left point to the top, the long way
// round, activation that continues from the angle with its sound and a
// deactivation that stops it, the after-event lists once at the end, the
// "time" 0 pass that ends at (0, 0), "loop" counts, flat ellipses and the
// saved record.
#include "support/kinds/KindsHarness.h"

#include "kinds/ArcMoverObject.h"

#include <cmath>

namespace {

const bool kArcRows = AddDegenerateRows({
    {"a flat arc", R"(<object type="arc_mover" id="flat" rectX="10" rectY="20" rectW="0" rectH="60"
        startAngle="0" sweepAngle="90" time="0.5" play="1" loop="3"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* arc = dynamic_cast<TArcMoverObject*>(room.FindObject("flat"));
         ASSERT_NE(arc, nullptr);
         // Every point on the centre; three passes of half a second, then at rest.
         arc->Activate(0, 0, 0);
         for (int i = 0; i < 16; ++i)
         {
             arc->Update(0.1f);
             EXPECT_EQ(arc->mArc.x, 10);
             EXPECT_EQ(arc->mArc.y, 50);
         }
         EXPECT_FALSE(arc->mArc.running);
     }},
});

class ArcMoverTest : public KindsTest
{
protected:
    TArcMoverObject* MakeArc(const std::string& keys)
    {
        // Each arc is 4 by 4 and runs the after-event list "arrived" at the end of a pass; the
        // test's keys are appended to the element.
        return MakeAs<TArcMoverObject>(R"(<object type="arc_mover" id="arc" w="4" h="4" etasks="arrived" )" + keys +
                                       "/>");
    }
    // Counts how many times the listener received the after-event list.
    size_t Arrivals() const { return CountOccurrences(JoinLines(mListener.mCalls), "addtasks arrived"); }
};

TEST_F(ArcMoverTest, AQuarterClockwiseRunsFromTheLeftPointOverTheTop)
{
    // A circle of radius 50 about (100, 100).
    TArcMoverObject* arc = MakeArc(
        R"(rectX="50" rectY="50" rectW="100" rectH="100" startAngle="0" sweepAngle="90" time="1" play="1"
           play_sound="whirr")");
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetKind(), 13);
    // play="1" starts the arc when it is created and plays its sound once.
    EXPECT_EQ(CountOccurrences(JoinLines(mSpace.mCalls), "play whirr"), 1u);
    arc->Update(0.25f);
    // 22.5 degrees: left of the centre and above it.
    EXPECT_EQ(int(arc->mStartX), int(100 - 50 * std::cos(22.5 * M_PI / 180)));
    EXPECT_EQ(int(arc->mStartY), int(100 - 50 * std::sin(22.5 * M_PI / 180)));
    Run(*arc, 1.0f, 0.25f);
    EXPECT_FALSE(arc->mArc.running);
    EXPECT_NEAR(arc->mStartX, 100.0f, 1.0f);
    EXPECT_NEAR(arc->mStartY, 50.0f, 1.0f);
    EXPECT_EQ(Arrivals(), 1u);
    // Running on after the pass has finished adds no second arrival.
    Run(*arc, 1.0f);
    EXPECT_EQ(Arrivals(), 1u);
}

TEST_F(ArcMoverTest, FromNinetyToZeroClockwiseSweepsTwoHundredSeventyDegrees)
{
    // The end angle 0 is below the start angle 90, so the arc goes on round through 180 and 270 to
    // 360. That is 270 degrees in 3 s, or 90 per second.
    TArcMoverObject* arc =
        MakeArc(R"(rectX="0" rectY="0" rectW="100" rectH="100" startAngle="90" sweepAngle="0" time="3" play="1")");
    ASSERT_NE(arc, nullptr);
    arc->Update(1.0f);
    EXPECT_NEAR(arc->mArc.angle, 180.0f, 0.01f);
    arc->Update(1.0f);
    EXPECT_NEAR(arc->mArc.angle, 270.0f, 0.01f);
    arc->Update(1.0f);
    EXPECT_NEAR(arc->mArc.angle, 0.0f, 0.01f);
    EXPECT_FALSE(arc->mArc.running);
}

TEST_F(ArcMoverTest, ActivationContinuesFromTheAngleWithItsSoundAndDeactivationStopsIt)
{
    TArcMoverObject* arc = MakeArc(
        R"(rectX="0" rectY="0" rectW="100" rectH="100" startAngle="0" sweepAngle="90" time="1" play_sound="whirr")");
    ASSERT_NE(arc, nullptr);
    // Without play the arc does not move until it is activated.
    Run(*arc, 0.5f, 0.25f);
    EXPECT_FALSE(arc->mArc.running);
    // Each activation runs a new quarter from the angle where the last one stopped (0 to 90, then
    // 90 to 180) and plays the sound again.
    arc->Activate(0, 0, 0);
    Run(*arc, 1.0f, 0.25f);
    EXPECT_NEAR(arc->mArc.angle, 90.0f, 0.01f);
    arc->Activate(0, 0, 0);
    Run(*arc, 1.0f, 0.25f);
    EXPECT_NEAR(arc->mArc.angle, 180.0f, 0.01f);
    EXPECT_EQ(CountOccurrences(JoinLines(mSpace.mCalls), "play whirr"), 2u);
    // Once per pass: a second pass does not report its arrival at every update.
    EXPECT_EQ(Arrivals(), 2u);
    arc->Deactivate(0, 0, 0);
    EXPECT_NE(JoinLines(mSounds.mCalls).find("stop whirr"), std::string::npos) << JoinLines(mSounds.mCalls);
}

TEST_F(ArcMoverTest, TimeZeroEndsAtTheFirstUpdateAtTheRecordsOrigin)
{
    // No time is given, so the first update ends the pass. The point is then (0, 0), not x and y
    // and not a point on the arc.
    TArcMoverObject* arc = MakeArc(R"(x="40" y="40" rectX="50" rectY="50" rectW="100" rectH="100" play="1")");
    ASSERT_NE(arc, nullptr);
    arc->Update(0.016f);
    EXPECT_FLOAT_EQ(arc->mStartX, 0.0f);
    EXPECT_FLOAT_EQ(arc->mStartY, 0.0f);
    EXPECT_FALSE(arc->mArc.running);
    Run(*arc, 1.0f);
    EXPECT_EQ(Arrivals(), 1u);
}

TEST_F(ArcMoverTest, LoopGivesThatManyPassesAndMinusOneForEver)
{
    struct Row
    {
        int loop;
        int passes; // -1: still running after 20 passes' time
    };
    // Each pass is 1 s in 0.5 s updates. A count of n stops after n seconds at 90n degrees modulo
    // 360; for loop 5 that is 450, which is 90. A count of -1 is still running when the 20 s cap
    // is reached.
    for (const Row& row : {Row{1, 1}, Row{2, 2}, Row{3, 3}, Row{5, 5}, Row{-1, -1}})
    {
        SCOPED_TRACE(row.loop);
        TArcMoverObject* arc = MakeArc(R"(rectW="100" rectH="100" startAngle="0" sweepAngle="90" time="1" play="1"
            loop=")" + std::to_string(row.loop) + R"(")");
        ASSERT_NE(arc, nullptr);
        float t = 0.0f;
        while (arc->mArc.running && t < 20.0f)
        {
            arc->Update(0.5f);
            t += 0.5f;
        }
        if (row.passes < 0)
            EXPECT_TRUE(arc->mArc.running);
        else
        {
            EXPECT_FLOAT_EQ(t, float(row.passes));
            EXPECT_NEAR(arc->mArc.angle, std::fmod(90.0f * float(row.passes), 360.0f), 0.01f);
        }
    }
}

TEST_F(ArcMoverTest, ARadiusForEveryShapeAndAFlatEllipseStaysOnItsCentre)
{
    // Radius gives the ellipse's distance from its centre at the angle: 40 everywhere for an 80 by
    // 80 circle, and 100 at 0° and 50 at 90° for a 200 by 100 box.
    TEllipseArc circle;
    circle.rectW = circle.rectH = 80;
    for (float a : {0.0f, 33.0f, 90.0f, 200.0f})
        EXPECT_FLOAT_EQ(circle.Radius(a), 40.0f) << a;
    TEllipseArc wide;
    wide.rectW = 200;
    wide.rectH = 100;
    EXPECT_FLOAT_EQ(wide.Radius(0.0f), 100.0f);
    EXPECT_NEAR(wide.Radius(90.0f), 50.0f, 1e-3f);
    // When either side is 0 the point stays on the centre, and the position must come out as a
    // finite number rather than NaN.
    for (const char* rect : {R"(rectW="0" rectH="60")", R"(rectW="60" rectH="0")", R"(rectW="0" rectH="0")"})
    {
        SCOPED_TRACE(rect);
        TArcMoverObject* arc =
            MakeArc(std::string(rect) + R"( rectX="10" rectY="20" startAngle="0" sweepAngle="90" time="1" play="1")");
        ASSERT_NE(arc, nullptr);
        arc->Update(0.5f);
        EXPECT_EQ(arc->mArc.x, arc->mArc.centreX);
        EXPECT_EQ(arc->mArc.y, arc->mArc.centreY);
        EXPECT_TRUE(std::isfinite(arc->mStartX));
    }
}

TEST_F(ArcMoverTest, TheRecordHoldsAngleElapsedAndFlagsAndThePositionWithoutMoveable)
{
    TArcMoverObject* arc =
        MakeArc(R"(x="3" y="4" rectW="100" rectH="100" startAngle="10" sweepAngle="90" time="2" play="1")");
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->IsMoveable());
    arc->Update(0.5f);
    std::vector<uint8_t> expected;
    PutInt32(expected, 30000); // 10 + 80 x 0.5 / 2
    PutInt32(expected, 500);
    expected.push_back(1);
    expected.push_back(0);
    // The kind record is the angle and the elapsed time in thousandths, then a running byte of 1
    // and a 0 byte. It holds no position.
    EXPECT_EQ(KindBytes(*arc), expected);
    TArcMoverObject* copy = MakeArc(R"(rectW="100" rectH="100")");
    ASSERT_NE(copy, nullptr);
    // The copy is made from the rect alone; loading the whole save restores its angle, its running
    // state and the same x as the original.
    EXPECT_TRUE(LoadBytes(*copy, SaveBytes(*arc)));
    EXPECT_NEAR(copy->mArc.angle, 30.0f, 1e-3f);
    EXPECT_TRUE(copy->mArc.running);
    EXPECT_FLOAT_EQ(copy->mStartX, arc->mStartX);
}

} // namespace
