// The scene's trajectory mover: its times, the "ellipse" loop, normalising,
// runs that cannot be made, and starting while running or after the end.
#include "support/TestFolders.h"

#include "graphics/MoveObj.h"
#include "scene/TrajectoryMover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SceneTrajectoryMover : public TestFolders
{
protected:
    // Copies the game's trajectory file into the test folder, so that LoadDescription finds it by
    // name; Load parses a description into mMover.
    void SetUp() override
    {
        TestFolders::SetUp();
        // The game's own file: three paths.
        WriteFile("assets/trajectories.dat", ReadFile(SourceDir() + "/assets/trajectories.dat"));
    }
    void Load(const char* xml)
    {
        ASSERT_EQ(mDoc.Parse(xml), tinyxml2::XML_SUCCESS);
        mMover.LoadDescription(mDoc.RootElement());
    }
    TXmlDocument mDoc;
    TTrajectoryMover mMover;
};

} // namespace

TEST_F(SceneTrajectoryMover, LaterZeroTimesTakeTheFirst)
{
    Load(R"(<e trajfile="trajectories.dat" time="4;0;2;9"/>)");
    ASSERT_EQ(mMover.mPaths.Count(), 3u);
    // The three paths take the first three times; the 0 in second place takes the first time, 4,
    // and the fourth value has no path.
    EXPECT_EQ(mMover.mTimes, (std::vector<float>{4.0f, 4.0f, 2.0f}));
}

TEST_F(SceneTrajectoryMover, EllipseLoopsThroughBothCornersAndTheBulges)
{
    Load(R"(<e trajfile="ellipse" elipsex1="100" elipsey1="100" elipsew="200" elipseh="0" amplituda="50" time="2"/>)");
    ASSERT_EQ(mMover.mPaths.Count(), 1u);
    std::vector<std::pair<int, int>> points;
    for (const TTrajectoryPoint& p : mMover.mPaths.At(0)->mPoints)
        points.emplace_back(p.x, p.y);
    // The loop runs from the corner (100,100) to the far corner at x 100 + 200, passing the
    // midpoint x 200 pushed down by the amplitude (y 150) on the way out and up by it (y 50) on
    // the way back.
    const std::vector<std::pair<int, int>> expected = {{100, 100}, {200, 150}, {300, 100}, {200, 50}, {100, 100}};
    EXPECT_EQ(points, expected);
}

TEST_F(SceneTrajectoryMover, EllipseNumbersPastAMillionStopThere)
{
    // The corner plus the size would overflow an int.
    Load(R"(<e trajfile="ellipse" elipsex1="100" elipsey1="0" elipsew="2147483647" elipseh="0" amplituda="-3000000000"/>)");
    ASSERT_EQ(mMover.mPaths.Count(), 1u);
    const auto& points = mMover.mPaths.At(0)->mPoints;
    // elipsew is clamped to 1000000, so the far corner is at 100 + 1000000.
    EXPECT_EQ(points[2].x, 1000100);
    EXPECT_EQ(points[2].y, 0);
    const std::string log = ReadFile(User("log.txt"));
    EXPECT_NE(log.find("trajectory: elipsew 2147483647 is out of range, using 1000000\n"), std::string::npos) << log;
    // The amplitude is first held at int's least value, as logged, and then at -1000000.
    EXPECT_NE(log.find("trajectory: amplituda -2147483648 is out of range, using -1000000\n"), std::string::npos) << log;
}

TEST_F(SceneTrajectoryMover, NormaliseMovesTheTopLeftCorner)
{
    // normalize shifts every point so that the smallest x and y land on the given x and y, 10 and
    // 20.
    Load(R"(<e trajfile="ellipse" elipsex1="100" elipsey1="100" elipsew="200" elipseh="0" amplituda="50"
            normalize="1" x="10" y="20" time="1"/>)");
    int minX = 1 << 30, minY = 1 << 30;
    for (const TTrajectoryPoint& p : mMover.mPaths.At(0)->mPoints)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(minY, 20);
}

TEST_F(SceneTrajectoryMover, RunsThatCannotBeMadeDoNotStart)
{
    struct Case
    {
        const char* xml;
    };
    // The cases are a missing file, an index past the three paths, a negative index, no time and a
    // negative time.
    const Case cases[] = {
        {R"(<e trajfile="missing.dat" time="1"/>)"},
        {R"(<e trajfile="trajectories.dat" trajindex="3" time="1"/>)"},
        {R"(<e trajfile="trajectories.dat" trajindex="-1" time="1"/>)"},
        {R"(<e trajfile="trajectories.dat"/>)"},
        {R"(<e trajfile="trajectories.dat" time="-2"/>)"},
    };
    for (const Case& c : cases)
    {
        TTrajectoryMover mover;
        TXmlDocument doc;
        ASSERT_EQ(doc.Parse(c.xml), tinyxml2::XML_SUCCESS);
        mover.LoadDescription(doc.RootElement());
        mover.Start();
        EXPECT_FALSE(mover.IsRunning()) << c.xml;
        // A run that cannot start leaves no follower.
        EXPECT_EQ(mover.mMove, nullptr) << c.xml;
        mover.Update(0.5f);
    }
}

TEST_F(SceneTrajectoryMover, StartWhileRunningChangesNothingAndAfterTheEndBeginsAgain)
{
    Load(R"(<e trajfile="ellipse" elipsex1="100" elipsey1="100" elipsew="200" elipseh="0" amplituda="50" time="2"/>)");
    mMover.Start();
    ASSERT_TRUE(mMover.IsRunning());
    // A run starts at the first point.
    EXPECT_FLOAT_EQ(mMover.GetX(), 100.0f);
    EXPECT_FLOAT_EQ(mMover.GetY(), 100.0f);
    mMover.Update(0.5f);
    const float x = mMover.GetX();
    const float y = mMover.GetY();
    EXPECT_FALSE(x == 100.0f && y == 100.0f);
    // The follower's angle, sign changed.
    EXPECT_FLOAT_EQ(mMover.GetAngle(), -mMover.mMove->GetAngle());
    EXPECT_NE(mMover.GetAngle(), 0.0f);

    // Start during a run leaves the position where it was.
    mMover.Start();
    EXPECT_FLOAT_EQ(mMover.GetX(), x);
    EXPECT_FLOAT_EQ(mMover.GetY(), y);

    // Ten steps of 0.25 cover 2.5 seconds, past the 2-second time, so the run ends.
    for (int i = 0; i < 10 && mMover.IsRunning(); ++i)
        mMover.Update(0.25f);
    EXPECT_FALSE(mMover.IsRunning());
    // Start after the end begins again from the first point.
    mMover.Start();
    EXPECT_TRUE(mMover.IsRunning());
    EXPECT_FLOAT_EQ(mMover.GetX(), 100.0f);
    EXPECT_FLOAT_EQ(mMover.GetY(), 100.0f);

    mMover.Stop();
    EXPECT_FALSE(mMover.IsRunning());
    EXPECT_EQ(mMover.mMove, nullptr);
}

TEST_F(SceneTrajectoryMover, WithoutCalcAngleTheAngleStays)
{
    Load(R"(<e trajfile="ellipse" elipsex1="0" elipsey1="0" elipsew="100" elipseh="100" amplituda="70" time="1"
            calc_angle="0"/>)");
    mMover.Start();
    mMover.Update(0.3f);
    // With calc_angle off, the angle stays 0 while the object moves.
    EXPECT_EQ(mMover.GetAngle(), 0.0f);
}

// A looping room restarts its paths for ever: a restart reuses the path's
// mover (no allocation, no new curve fit) and replays the first run exactly,
// from a fresh mover's state.
TEST_F(SceneTrajectoryMover, ARestartReusesThePathsMoverAndReplaysTheFirstRun)
{
    Load(R"(<e trajfile="trajectories.dat" trajindex="1" time="2"/>)");
    // Starts a run, stores the follower's address, and records the first angle, then x, y and
    // angle after each 0.125 step until the run ends; 2 seconds take 16 steps, within the cap of
    // 20.
    auto run = [this](const MoveObj_t*& mover) {
        mMover.Start();
        mover = &*mMover.mMove;
        std::vector<float> trace{mMover.GetAngle()};
        for (int i = 0; i < 20 && mMover.IsRunning(); ++i)
        {
            mMover.Update(0.125f);
            trace.insert(trace.end(), {mMover.GetX(), mMover.GetY(), mMover.GetAngle()});
        }
        return trace;
    };
    const MoveObj_t* firstMover = nullptr;
    const MoveObj_t* secondMover = nullptr;
    const std::vector<float> first = run(firstMover);
    EXPECT_FALSE(mMover.IsRunning());
    const std::vector<float> second = run(secondMover);
    // Equal traces show that a restart begins from a fresh state, and equal addresses show that
    // the follower was reused.
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstMover, secondMover);
}
