// MoveObj_t: finishing only past the length, knots at segment ends,
// headings, scales, the walked (exact) mode, a missing path and segments of
// no length.
#include "graphics/MoveObj.h"

#include "tests/graphics/TrajectoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Told : TMoveObjListener
{
    void OnMoveObjFinished(MoveObj_t&) override { ++calls; }
    int calls = 0;
};

TEST(MoveObjTest, FinishesWhenTheDistancePassesTheLength)
{
    TTrajectory path = PathThrough({{0, 0}, {100, 0}});
    MoveObj_t mover(path.mLength, &path);
    Told told;
    mover.mListener = &told;
    EXPECT_FLOAT_EQ(mover.mX, 0.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(mover.Update(0.25f)) << i; // exactly one second is not yet the end
    EXPECT_EQ(told.calls, 0);
    EXPECT_NEAR(mover.mX, 100.0f, 0.01f);
    EXPECT_TRUE(mover.Update(0.25f));
    EXPECT_EQ(told.calls, 1);
    EXPECT_FALSE(mover.IsMoving());
    // A zero dt after the end changes nothing but tells the listener again.
    EXPECT_TRUE(mover.Update(0.0f));
    EXPECT_EQ(told.calls, 2);
    // The base's finished flag is not the mover's end.
    EXPECT_FALSE(mover.DrawObject::IsFinished());
    mover.Reset();
    EXPECT_FALSE(mover.IsPathFinished());
    EXPECT_FLOAT_EQ(mover.mX, 0.0f);
}

TEST(MoveObjTest, DistanceOnAKnotIsTheSegmentsEnd)
{
    TTrajectory path = PathThrough({{0, 0}, {100, 0}, {200, 0}});
    path.mPoints[0].segmentLength = 100.0f;
    path.mPoints[1].segmentLength = 100.0f;
    path.UpdateLength();
    MoveObj_t mover(100.0f, &path);
    mover.Update(1.0f);
    EXPECT_NEAR(mover.mX, 100.0f, 1e-3f);
    mover.Update(0.5f);
    EXPECT_NEAR(mover.mX, 150.0f, 1e-3f);
}

TEST(MoveObjTest, HeadingPerDirectionAndFixedAngle)
{
    struct Case
    {
        const char* what;
        std::pair<int32_t, int32_t> to;
        float heading;
    };
    const Case cases[] = {
        {"right", {100, 0}, 3.0f * 3.1415927f / 2.0f},
        {"down", {0, 100}, 3.1415927f},
        {"left", {-100, 0}, 3.1415927f / 2.0f},
        {"up", {0, -100}, 2.0f * 3.1415927f},
    };
    for (const Case& c : cases)
    {
        TTrajectory path = PathThrough({{0, 0}, c.to});
        MoveObj_t mover(10.0f, &path);
        mover.mFixedAngle = false;
        mover.Update(1.0f);
        EXPECT_NEAR(mover.mAngle, c.heading, 1e-4f) << c.what;
        EXPECT_NEAR(mover.GetAngle(), c.heading, 1e-4f) << c.what;
    }
    TTrajectory path = PathThrough({{0, 0}, {100, 0}});
    MoveObj_t fixed(10.0f, &path);
    fixed.mAngle = 0.25f;
    fixed.Update(1.0f);
    EXPECT_FLOAT_EQ(fixed.mAngle, 0.25f);
}

TEST(MoveObjTest, ScaleAndKnotAnglesAlongASegment)
{
    TTrajectory path = PathThrough({{0, 0}, {100, 0}});
    path.mPoints[0].scale = 1.0f;
    path.mPoints[1].scale = 3.0f;
    path.mPoints[1].angle = 1.0f;
    path.mPoints[0].angleFactor = 0.5f;
    MoveObj_t mover(path.mLength / 2.0f, &path);
    mover.mFixedAngle = false;
    mover.Update(1.0f);
    EXPECT_NEAR(mover.mX, 50.0f, 0.05f);
    EXPECT_NEAR(mover.mScaleX, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mover.mScaleY, mover.mScaleX);
    EXPECT_NEAR(mover.mAngle, 3.0f * 3.1415927f / 2.0f + 0.25f, 1e-3f);
}

TEST(MoveObjTest, WalkedModeFollowsTheCurveByChords)
{
    TTrajectory path = PathThrough({{0, 0}, {100, 0}, {100, 100}});
    MoveObj_t mover(40.0f, &path);
    mover.mExact = true;
    mover.Update(1.0f);
    EXPECT_NEAR(std::hypot(mover.mX, mover.mY), 40.0f, 2.0f);
    EXPECT_FALSE(mover.IsPathFinished());
    for (int i = 0; i < 10; ++i)
        mover.Update(1.0f);
    EXPECT_TRUE(mover.IsPathFinished());
    // The walk counts whole steps of the segment's length: it stops within
    // the last fraction of a step's worth of chords before the end.
    EXPECT_NEAR(mover.mX, 100.0f, 1.0f);
    EXPECT_NEAR(mover.mY, 100.0f, 6.0f);
}

// The walked mode's step count comes from the stored segment length, which
// a path file sets: a damaged length costs a bounded walk, not a billion steps.
TEST(MoveObjTest, WalkedStepsAreBoundedWhateverTheStoredLength)
{
    for (float stored : {1e9f, 3e9f, 1e30f, INFINITY})
    {
        SCOPED_TRACE(stored);
        TTrajectory path = PathThrough({{0, 0}, {100, 0}, {100, 100}});
        path.mPoints[0].segmentLength = stored;
        path.UpdateLength();
        MoveObj_t mover(1e8f, &path);
        mover.mExact = true;
        for (int i = 0; i < 3; ++i)
        {
            mover.Update(1.0f);
            // The path's two segments, each walked at most in whole.
            EXPECT_GT(mover.mWalkedSteps, 0u);
            EXPECT_LE(mover.mWalkedSteps, 2 * MoveObj_t::kMostWalkedSteps);
        }
        EXPECT_TRUE(std::isfinite(mover.mX));
        EXPECT_TRUE(std::isfinite(mover.mY));
    }
}

TEST(MoveObjTest, WithoutAPathItKeepsTimeAndStaysPut)
{
    MoveObj_t mover;
    mover.mX = 7.0f;
    mover.SetTrajectory(nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_FLOAT_EQ(mover.mElapsed, 3.0f);
    EXPECT_FLOAT_EQ(mover.mX, 7.0f);
    mover.Reset();
    EXPECT_FLOAT_EQ(mover.mX, 7.0f);
}

TEST(MoveObjTest, SegmentsOfNoLengthAreSkipped)
{
    TTrajectory path = PathThrough({{0, 0}, {0, 0}, {100, 0}, {100, 0}});
    MoveObj_t mover(10.0f, &path);
    for (float dt : {0.0f, 1.0f, 20.0f})
    {
        mover.Update(dt);
        EXPECT_FALSE(std::isnan(mover.mX)) << dt;
        EXPECT_FALSE(std::isnan(mover.mY)) << dt;
        EXPECT_FALSE(std::isnan(mover.mScaleX)) << dt;
    }
    EXPECT_TRUE(mover.IsPathFinished());

    TTrajectory single = PathThrough({{5, 6}});
    MoveObj_t one(10.0f, &single);
    EXPECT_TRUE(one.Update(1.0f));
    EXPECT_FLOAT_EQ(one.mX, 5.0f);
}

} // namespace
