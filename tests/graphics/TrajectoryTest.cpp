// TTrajectoryLibrary: the spline solver and its lengths, arcs, loops,
// MoveTo, exact names, golden bytes of the file, the bundled
// trajectories.dat against the engine's own lengths, and damaged files.
#include "support/TestFolders.h"

#include "graphics/Trajectory.h"
#include "tests/graphics/TrajectoryTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <fstream>
#include <vector>

namespace {

// Gives each test its own folders, with no extra setup.
class TrajectoryTest : public TestFolders
{
};

TEST_F(TrajectoryTest, StraightSegmentsMeasureTheirLength)
{
    // Two knots 100 apart make one straight segment. Its length is stored on the first knot and
    // also becomes the path length.
    const TTrajectory two = PathThrough({{0, 0}, {100, 0}});
    EXPECT_NEAR(two.mPoints[0].segmentLength, 100.0f, 0.01f);
    EXPECT_NEAR(two.mLength, 100.0f, 0.01f);
    EXPECT_EQ(two.mPoints[1].segmentLength, 0.0f); // the last knot keeps its value

    // Three collinear knots: a straight pair of segments.
    const TTrajectory three = PathThrough({{0, 0}, {30, 40}, {60, 80}});
    // The segment from (0,0) to (30,40) is a 3-4-5 triangle scaled by 10, so its length is 50.
    EXPECT_NEAR(three.mPoints[0].segmentLength, 50.0f, 0.01f);
    EXPECT_NEAR(three.mPoints[1].segmentLength, 50.0f, 0.01f);
    // The first argument is the number of segments, so 3 values give 2 cubics. On evenly spaced
    // values they are straight: halfway along the first is 15, and the end of the second is 60.
    const std::vector<TCubic> cx = CalcNaturalCubic(2, {0, 30, 60});
    ASSERT_EQ(cx.size(), 2u);
    EXPECT_NEAR(cx[0].At(0.5f), 15.0f, 1e-4f);
    EXPECT_NEAR(cx[1].At(1.0f), 60.0f, 1e-4f);

    // A single knot: no spline and no length.
    const TTrajectory one = PathThrough({{5, 5}});
    EXPECT_EQ(one.mLength, 0.0f);
    EXPECT_TRUE(CalcNaturalCubic(0, {5}).empty());
}

TEST_F(TrajectoryTest, LoopArcAndMoveTo)
{
    TTrajectoryLibrary library;
    // The loop runs from (0,0) out to (100,0) and back. Its midpoint is pushed 20 to one side on
    // the way out and 20 to the other side on the way back. It is added to the library unnamed,
    // and the two 100-long legs plus their bulges make it longer than 200.
    const TTrajectory* loop = library.CreateLoop(0, 0, 100, 0, 20.0f);
    ASSERT_EQ(library.Count(), 1u);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {50, 20}, {100, 0}, {50, -20}, {0, 0}};
    ASSERT_EQ(loop->mPoints.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(loop->mPoints[i].x, expected[i].first) << i;
        EXPECT_EQ(loop->mPoints[i].y, expected[i].second) << i;
    }
    EXPECT_TRUE(loop->mName.empty());
    EXPECT_GT(loop->mLength, 200.0f);

    // This static call returns a path the caller owns. When the start and end are the same point,
    // the middle knot sits on that point and the length is 0.
    const auto arc = TTrajectoryLibrary::CreateArc(10, 10, 10, 10, 50.0f);
    ASSERT_EQ(arc->mPoints.size(), 3u);
    EXPECT_EQ(arc->mPoints[1].x, 10);
    EXPECT_EQ(arc->mPoints[1].y, 10);
    EXPECT_EQ(arc->mLength, 0.0f);

    // From (0,0) to (0,100) the middle knot is the midpoint (0,50), moved 30 across the direction
    // of travel, to x = -30.
    const auto up = TTrajectoryLibrary::CreateArc(0, 0, 0, 100, 30.0f);
    EXPECT_EQ(up->mPoints[1].x, -30);
    EXPECT_EQ(up->mPoints[1].y, 50);

    // MoveTo puts the first knot on the target and shifts every knot by the same amount: (15,9)
    // plus (5,13) gives (20,22).
    TTrajectory moved = PathThrough({{5, 7}, {15, 9}});
    moved.MoveTo(10, 20);
    EXPECT_EQ(moved.mPoints[0].x, 10);
    EXPECT_EQ(moved.mPoints[0].y, 20);
    EXPECT_EQ(moved.mPoints[1].x, 20);
    EXPECT_EQ(moved.mPoints[1].y, 22);
}

// Knots of a damaged file may sit at the ends of the int range; a shift
// that leaves the range stops at its end instead of overflowing.
TEST_F(TrajectoryTest, MoveToKeepsExtremeKnotsInRange)
{
    // Here the x shift is +2^31, which would carry INT32_MAX past the top, so that knot stops at
    // INT32_MAX. The y shift of -384 stays in range.
    TTrajectory path = PathThrough({{INT32_MIN, 384}, {INT32_MAX, INT32_MAX}});
    path.MoveTo(0, 0);
    EXPECT_EQ(path.mPoints[0].x, 0);
    EXPECT_EQ(path.mPoints[1].x, INT32_MAX);
    EXPECT_EQ(path.mPoints[0].y, 0);
    EXPECT_EQ(path.mPoints[1].y, INT32_MAX - 384);

    // Adding 105 to INT32_MAX - 10 is clamped to INT32_MAX. The y shift is INT32_MIN + 5, which
    // moves the knot at 0 to INT32_MIN + 5.
    path = PathThrough({{-5, -5}, {INT32_MAX - 10, 0}});
    path.MoveTo(100, INT32_MIN);
    EXPECT_EQ(path.mPoints[0].x, 100);
    EXPECT_EQ(path.mPoints[1].x, INT32_MAX);
    EXPECT_EQ(path.mPoints[0].y, INT32_MIN);
    EXPECT_EQ(path.mPoints[1].y, INT32_MIN + 5);
}

TEST_F(TrajectoryTest, GoldenBytesAndExactNames)
{
    TTrajectoryLibrary library;
    auto path = std::make_unique<TTrajectory>();
    path->mName = "Path";
    TTrajectoryPoint a;
    a.x = 1;
    a.y = -1;
    a.segmentLength = 2.0f;
    path->mPoints = {a};
    library.mTrajectories.push_back(std::move(path));
    const std::vector<uint8_t> bytes = library.SaveBytes();
    // Layout: an int32 path count, then for each path an int32 knot count and a zero-padded
    // 20-byte name, then 28 bytes per knot. All values are little-endian, and floats are IEEE
    // single (1.0 is 00 00 80 3F).
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0,                                          // one path
        1, 0, 0, 0,                                          // one knot
        'P', 'a', 't', 'h', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // name field
        1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,                  // x, y
        0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, // scale, angle, factors
        0, 0, 0, 0x40,                                       // segment length 2
    };
    EXPECT_EQ(bytes, expected);

    TTrajectoryLibrary back;
    back.LoadBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.Count(), 1u);
    // Name lookup matches case exactly.
    EXPECT_NE(back.FindByName("Path"), nullptr);
    EXPECT_EQ(back.FindByName("path"), nullptr);
    // The stored lengths are used as they are; the last knot's does not count.
    EXPECT_EQ(back.At(0)->mLength, 0.0f);
    EXPECT_FLOAT_EQ(back.At(0)->mPoints[0].segmentLength, 2.0f);
}

// A file of 4 GiB and a few bytes is measured in 64 bits and refused with
// the file layer's log line, not read as its few bytes past 4 GiB.
TEST_F(TrajectoryTest, AFilePastFourGibibytesIsRefused)
{
    // A valid 56-byte file (4 + 4 + 20 + 28) is grown to 2^32 + 56 bytes. A size truncated to 32
    // bits would read as the original 56, which would load as a valid path.
    TTrajectoryLibrary small;
    auto path = std::make_unique<TTrajectory>();
    path->mName = "Path";
    path->mPoints = {TTrajectoryPoint{}};
    small.mTrajectories.push_back(std::move(path));
    const std::vector<uint8_t> bytes = small.SaveBytes();
    WriteFile("assets/huge.dat", std::string(bytes.begin(), bytes.end()));
    std::filesystem::resize_file(mRoot + "/assets/huge.dat", (uint64_t(1) << 32) + bytes.size());

    TTrajectoryLibrary library;
    EXPECT_FALSE(library.Load("huge.dat"));
    EXPECT_EQ(library.Count(), 0u);
    const std::string log = ReadFile(User("log.txt"));
    // The limit in the log is 64 MiB (2^26 bytes).
    EXPECT_NE(log.find("trajectories huge.dat is 4294967352 bytes, over the limit of 67108864; refused"),
              std::string::npos)
        << log;
    // The resized file is removed so its size does not stay in the test folders.
    std::filesystem::remove(mRoot + "/assets/huge.dat");
}

TEST_F(TrajectoryTest, BundledFileHoldsThePathsWithTheEnginesLengths)
{
    TTrajectoryLibrary library;
    // Copies the file from the source tree into the assets folder the library loads from.
    WriteFile("assets/trajectories.dat", ReadFile(SourceDir() + "/assets/trajectories.dat"));
    ASSERT_TRUE(library.Load("trajectories.dat"));
    for (const char* name : {"wave", "ellipse", "arc"})
    {
        const TTrajectory* path = library.FindByName(name);
        ASSERT_NE(path, nullptr) << name;
        // Recomputing on a copy and comparing with EXPECT_EQ checks that the stored floats are
        // bit-for-bit what the engine computes, not merely close.
        TTrajectory again = *path;
        again.ComputeSegmentLengths();
        again.UpdateLength();
        // The last knot is skipped because its stored value does not count toward the length.
        for (size_t i = 0; i + 1 < path->mPoints.size(); ++i)
            EXPECT_EQ(again.mPoints[i].segmentLength, path->mPoints[i].segmentLength) << name << " " << i;
        EXPECT_EQ(again.mLength, path->mLength) << name;
    }
    const TTrajectory* loop = library.FindByName("ellipse");
    // The ellipse is closed: it ends on the knot it starts from.
    EXPECT_EQ(loop->mPoints.front().x, loop->mPoints.back().x);
    EXPECT_EQ(loop->mPoints.front().y, loop->mPoints.back().y);
    EXPECT_FALSE(library.Load("missing.dat"));
}

TEST_F(TrajectoryTest, DamagedFilesKeepTheCompletePathsBeforeTheDamage)
{
    TTrajectoryLibrary good;
    good.CreateLoop(0, 0, 100, 0, 20.0f)->mName = "one";
    good.CreateLoop(0, 0, 50, 50, 10.0f)->mName = "two";
    const std::vector<uint8_t> bytes = good.SaveBytes();
    // The second path starts after the 4-byte path count, the first path's 24-byte header (knot
    // count and name) and its five 28-byte knots: 168 bytes.
    const size_t first = 4 + 24 + 5 * 28;

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t paths;
    };
    std::vector<Case> cases;
    cases.push_back({"whole", bytes, 2});
    // Cutting 40 bytes into the second path leaves its header and only part of one knot, so only
    // the first path survives.
    cases.push_back({"cut inside the second path", std::vector<uint8_t>(bytes.begin(), bytes.begin() + first + 40), 1});
    // Twelve bytes hold the count, the knot count and 4 bytes of the name, which is not enough for
    // even one path.
    cases.push_back({"cut inside the first name", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), 0});
    cases.push_back({"too short for a count", {1, 0}, 0});
    std::vector<uint8_t> hugeCount = bytes;
    // A count of 0x7FFFFFFF is more than the data holds; loading stops when the bytes run out and
    // keeps the two complete paths.
    hugeCount[0] = 0xFF;
    hugeCount[1] = 0xFF;
    hugeCount[2] = 0xFF;
    hugeCount[3] = 0x7F;
    cases.push_back({"path count beyond the file", hugeCount, 2});
    std::vector<uint8_t> negative = bytes;
    // Setting the top byte's high bit makes the count negative, and nothing is loaded.
    negative[3] = 0x80;
    cases.push_back({"negative path count", negative, 0});
    std::vector<uint8_t> hugePoints = bytes;
    // A high byte of 0x40 asks for about 2^30 knots in the second path, far more than remain, so
    // only the first path is kept.
    hugePoints[first + 3] = 0x40;
    cases.push_back({"knot count beyond the file", hugePoints, 1});
    std::vector<uint8_t> longName = bytes;
    // All 20 name bytes are filled with no terminating zero. The name must stop at 20 characters
    // and not run into the knot data.
    std::memset(longName.data() + 8, 'x', 20);
    cases.push_back({"name without its zero", longName, 2});
    for (const Case& c : cases)
    {
        TTrajectoryLibrary library;
        library.LoadBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(library.Count(), c.paths) << c.what;
    }
    TTrajectoryLibrary named;
    named.LoadBytes(longName.data(), longName.size());
    EXPECT_EQ(named.At(0)->mName, std::string(20, 'x'));
    EXPECT_EQ(named.At(1)->mName, "two");
}

} // namespace
