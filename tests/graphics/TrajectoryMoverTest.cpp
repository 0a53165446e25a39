// TrajectoryMoverCadrImage2: strip or sequence, named paths from the global
// library (and unknown names), straight moves with their times, the restart
// pause, the added angle, the bundled flyer and a reference flight.
#include "GraphicsFixture.h"

#include "graphics/Trajectory.h"
#include "graphics/TrajectoryMover.h"

#include <cmath>

namespace {

// Each test draws on a 160 by 96 surface. SetUp places the path file and both textures in the test
// folders, then loads the paths into the process-wide library that movers look names up in.
class TrajectoryMoverTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 160;
        mHeight = 96;
        GraphicsTest::SetUp();
        CopyAsset("trajectories.dat");
        CopyAsset("textures/fx/sparkle_sheet.png");
        CopyAsset("textures/demo/badge.png");
        // Every test that names a path ("arc", "wave") relies on this file, so a failed load stops
        // the test here instead of failing later with a null trajectory.
        ASSERT_TRUE(TTrajectoryLibrary::Global().Load("trajectories.dat"));
    }
    void TearDown() override
    {
        // The global library outlives each test, so clearing it keeps paths loaded here out of
        // tests that run afterwards.
        TTrajectoryLibrary::Global().Clear();
        GraphicsTest::TearDown();
    }
    // All calls parse into the one fixture document, so the returned element is valid only until
    // the next call; each test hands it straight to Load.
    const TXmlElement* Element(const char* xml)
    {
        mDoc.Parse(xml);
        return mDoc.RootElement();
    }
    TXmlDocument mDoc;
};

TEST_F(TrajectoryMoverTest, StripFollowsANamedPathEndlesslyAnimated)
{
    TrajectoryMoverCadrImage2 mover;
    // The sheet has 8 cells of 16 by 16, one cell per 0.1 s. The mover follows "arc" with movetime
    // 100, and the picture is drawn 5 right and 5 up from the mover.
    mover.Load(Element(R"(<m filename="textures/fx/sparkle_sheet" frames="8" speed="0.1" cadrw="16" cadrh="16"
        tr="arc" movetime="100" offx="5" offy="-5"/>)"));
    ASSERT_TRUE(mover.mUseStripImage);
    ASSERT_NE(mover.mMover.mTrajectory, nullptr);
    EXPECT_TRUE(mover.mStripImage.mPlaying);
    EXPECT_EQ(mover.mStripImage.mLoops, -1);
    EXPECT_FALSE(mover.mMover.mFixedAngle); // "enablerotate" defaults to true
    // A 0.1 s update is exactly one cell at speed 0.1, so the frame goes from 0 to 1 while the
    // path is still running.
    EXPECT_FALSE(mover.Update(0.1f));
    EXPECT_EQ(mover.mStripImage.mFrame, 1);
    // The picture goes at the mover's position plus the offset, truncated toward zero, so it lands
    // on whole pixels.
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mX, std::trunc(mover.mMover.mX + 5.0f));
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mY, std::trunc(mover.mMover.mY - 5.0f));
    EXPECT_TRUE(mover.mStripImage.mImage.mCentred);
    // The heading turns the picture the other way.
    EXPECT_FLOAT_EQ(mover.mStripImage.GetAngle(), -mover.mMover.mAngle);
    // The loop allows up to 4 s for the path to report its end and stops at the first update that
    // returns true.
    bool ended = false;
    for (int i = 0; i < 40 && !ended; ++i)
        ended = mover.Update(0.1f);
    EXPECT_TRUE(ended);
    // With no startagaintime there is no pause to wait out, so each later update reports the end
    // again while the strip keeps cycling.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(mover.Update(0.1f)); // no restart pause: it stays at the end
    EXPECT_TRUE(mover.mStripImage.mPlaying);
}

TEST_F(TrajectoryMoverTest, UnknownPathLeavesThePictureAtTheOffsetStillAnimating)
{
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Element(R"(<m filename="textures/fx/sparkle_sheet" frames="8" speed="0.1" cadrw="16" cadrh="16"
        tr="nowhere" movetime="100" offx="30" offy="20"/>)"));
    // An unknown name gives no trajectory. The mover then never ends, the picture stays at the raw
    // offset (30, 20), and frames still advance: 5 updates of 0.1 s give frame 5.
    EXPECT_EQ(mover.mMover.mTrajectory, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(mover.Update(0.1f));
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mX, 30.0f);
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mY, 20.0f);
    EXPECT_EQ(mover.mStripImage.mFrame, 5);
}

TEST_F(TrajectoryMoverTest, SequenceIsUsedWhenTheElementHasItems)
{
    TrajectoryMoverCadrImage2 mover;
    // The item children switch the mover from the strip to a sequence of two badge frames, at
    // "time" 0.5 per frame and drawn twice as large.
    mover.Load(Element(R"(<m filename="textures/fx/sparkle_sheet" frames="8" cadrw="16" cadrh="16" tr="wave"
        movetime="10" scale="2" time="0.5"><item name="textures/demo/badge"/><item name="textures/demo/badge"/></m>)"));
    EXPECT_FALSE(mover.mUseStripImage);
    EXPECT_EQ(mover.mKeyImage.mSeqFrameCount, 2);
    EXPECT_TRUE(mover.mKeyImage.mSeqPlaying);
    // While a sequence is in use, the strip's texture is left unloaded.
    EXPECT_EQ(mover.mStripImage.mImage.GetTexture(), nullptr);
    mover.Update(0.5f);
    EXPECT_EQ(mover.mKeyImage.mSeqFrame, 1);
    EXPECT_FLOAT_EQ(mover.mKeyImage.mScaleX, 2.0f);
    // No offset is given, so the sequence image sits on the mover's x.
    EXPECT_NEAR(mover.mKeyImage.mX, mover.mMover.mX, 1e-4f);
    // Releasing and reloading textures reaches the textures of the sequence frames, not just the
    // strip's.
    mover.ReleaseTextures();
    EXPECT_EQ(mover.mKeyImage.mSeqFrames[0]->mImage.GetTexture(), nullptr);
    mover.LoadTextures();
    EXPECT_NE(mover.mKeyImage.mSeqFrames[0]->mImage.GetTexture(), nullptr);
}

TEST_F(TrajectoryMoverTest, StraightMovesWithTheirTimesAndTheAddedAngle)
{
    TrajectoryMoverCadrImage2 mover;
    // Type 1 reads the points two at a time as straight moves, (0,0) to (100,0) and then (100,0)
    // to (100,50), lasting 1 s and 2 s. With rotation off, the angle is only the added 90 degrees.
    mover.Load(Element(R"(<m filename="textures/fx/sparkle_sheet" frames="1" cadrw="16" cadrh="16" trtype="1"
        points="0,0; 100,0; 100,0; 100,50" movetime="1;2" addangle="90" enablerotate="0"/>)"));
    EXPECT_EQ(mover.mPathType, 1);
    ASSERT_EQ(mover.mLineMover.mKeys.size(), 2u);
    // Half of the 1 s first move covers half of its 100 pixels.
    EXPECT_FALSE(mover.Update(0.5f));
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mX, 50.0f);
    // The added angle is given in degrees and applied in radians.
    EXPECT_FLOAT_EQ(mover.mStripImage.GetAngle(), 90.0f * 0.017453292f);
    // This brings the time to exactly 1 s. The first move finishes, but a second move remains, so
    // the mover has not ended.
    EXPECT_FALSE(mover.Update(0.5f)); // the first move ends, the second starts
    EXPECT_FALSE(mover.Update(1.0f));
    // The second move is 1 s into its 2 s, so y is halfway to 50.
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mX, 100.0f);
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mY, 25.0f);
    // The last move ends, so Update returns true and the picture stands at the final point.
    EXPECT_TRUE(mover.Update(1.0f));
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mY, 50.0f);
    EXPECT_FLOAT_EQ(mover.mStripImage.GetAngle(), 1.5707964f);
}

TEST_F(TrajectoryMoverTest, RestartsAfterItsPause)
{
    TrajectoryMoverCadrImage2 mover;
    // A 1 s move from 0 to 10, followed by a 2 s pause before the whole flight restarts.
    mover.Load(Element(R"(<m filename="textures/fx/sparkle_sheet" frames="1" cadrw="16" cadrh="16" trtype="1"
        points="0,0; 10,0" movetime="1" startagaintime="2"/>)"));
    EXPECT_FALSE(mover.Update(0.5f));
    // The path ends at 1 s, and the restart timer starts running in the same update.
    EXPECT_TRUE(mover.Update(0.5f));
    EXPECT_TRUE(mover.mRestart.mRunning);
    // The pause ran 0.5 s in the update that ended the path.
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mX, 10.0f);
    // This update takes the pause from 1.5 s to 2 s, which restarts the path.
    EXPECT_FALSE(mover.Update(0.5f)); // 2 s: everything starts again
    EXPECT_FALSE(mover.mRestart.mRunning);
    EXPECT_FALSE(mover.Update(0.5f));
    // The new pass is 0.5 s into its 1 s move, so x is halfway to 10.
    EXPECT_FLOAT_EQ(mover.mStripImage.mImage.mX, 5.0f);

    TrajectoryMoverCadrImage2 idle;
    // An element with active="0" and no picture gives a mover that reports its end at the first
    // update.
    idle.Load(Element(R"(<m trtype="7" active="0"/>)"));
    EXPECT_TRUE(idle.Update(0.1f));
}

TEST_F(TrajectoryMoverTest, BundledFlyerAndAReferenceFlight)
{
    // The bundled flyer also needs its particle settings and their texture in the test folders.
    CopyAsset("anims/flyer.xml");
    CopyAsset("particles/trail.ini");
    CopyAsset("textures/fx/particles.png");
    TrajectoryMoverCadrImage2 flyer;
    flyer.Load(XmlLoadShared("anims/flyer.xml"));
    // The checks below run after the shared document is freed, so they see only what Load stored
    // in the mover.
    XmlFreeShared();
    ASSERT_NE(flyer.mMover.mTrajectory, nullptr);
    EXPECT_EQ(flyer.mMover.mTrajectory->mName, "wave");
    ASSERT_EQ(flyer.mParticles.mItems.size(), 1u);
    EXPECT_FLOAT_EQ(flyer.mRestartDelay, 1.0f);

    // Five fixed frames of a badge along the arc, drawn over each other.
    TrajectoryMoverCadrImage2 mover;
    // Each Draw stamps the badge without clearing, so the five positions taken at 0, 0.25, 0.5,
    // 0.75 and 1 s all appear in the one image.
    mover.Load(Element(R"(<m filename="textures/demo/badge" frames="1" cadrw="32" cadrh="32" tr="arc"
        movetime="186.526" scale="0.75"/>)"));
    Clear(0x2B, 0x2D, 0x42);
    mover.Update(0.0f);
    mover.Draw(1.0f);
    for (int i = 0; i < 4; ++i)
    {
        mover.Update(0.25f);
        mover.Draw(1.0f);
    }
    Present();
    // The surface is compared with the stored reference image within a tolerance of 2.
    EXPECT_TRUE(MatchesReference(mSurface, "trajectory_flight", 2));
}

} // namespace
