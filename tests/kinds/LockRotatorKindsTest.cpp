// The combination lock's wheels and the rotator: bands and their window, the
// spin back from the last band, the check only at a roll's end, the delayed
// second stage, one turn per activation, and their saved bytes.
#include "support/kinds/KindsHarness.h"

#include "kinds/CaseLockObjects.h"
#include "kinds/RotatorObject.h"

#include <cmath>

namespace {

// Tests the lock wheels (TSlideImageRotator), the case lock and the rotator. LockWheel builds the
// XML for a 40 by 40 wheel of four bands. The lock is the rotator listener of each wheel, so a
// wheel's roll ending is what makes the lock check its combination. A right combination runs the
// first stage at once and the second after the lock's delay. The expected timings come from
// stepping rooms or single objects with Step and Run at fixed frame lengths, and the listener
// recorder counts the stage names.
int LockCalls(const std::vector<std::string>& lines, const std::string& part)
{
    // Counts every occurrence of part across all recorded lines, returned as int so it compares
    // directly with int literals.
    return int(CountOccurrences(JoinLines(lines), part));
}

// Builds the XML for a wheel: cur picks the starting band, x places both the wheel and its strip,
// and rtime 0.15 is each band's roll time. vis_rect lists x, y, w and h separated by full stops.
std::string LockWheel(const std::string& id, int cur, int x = 0)
{
    return "<object type=\"slide_rotator\" id=\"" + id + "\" x=\"" + std::to_string(x) +
           "\" y=\"0\" w=\"40\" h=\"40\" checkonlybounds=\"1\" rtime=\"0.15\" num_of_images=\"4\" "
           "cur_image=\"" +
           std::to_string(cur) + "\" vis_rect=\"0.0.40.40\"><img filename=\"textures/puzzles/lock_strip\" x=\"" +
           std::to_string(x) + "\" y=\"0\"/></object>";
}

const bool kLockRows = AddDegenerateRows({
    {"a lock wheel standing past its bands", LockWheel("past", 2147483647), "",
     [](KindsTest&, TRoom& room) {
         auto* wheel = dynamic_cast<TSlideImageRotator*>(room.FindObject("past"));
         ASSERT_NE(wheel, nullptr);
         // mRolling is cleared and mCurrent forced to the top of int; the roll from there must go
         // back to band 0 rather than overflow.
         wheel->mRolling = false;
         wheel->mCurrent = 2147483647;
         wheel->Roll();
         EXPECT_EQ(wheel->mCurrent, 0) << "the roll goes back to the first band";
     }},
    {"a lock wheel without a strip", R"(<object type="slide_rotator" id="bare" w="10" h="10" num_of_images="3"/>)", "",
     [](KindsTest& test, TRoom& room) {
         auto* wheel = dynamic_cast<TSlideImageRotator*>(room.FindObject("bare"));
         ASSERT_NE(wheel, nullptr);
         // A wheel without a strip still finishes its roll within the 1 s of updates and lands on
         // band 1.
         wheel->Roll();
         for (int i = 0; i < 20; ++i)
             wheel->Update(0.05f);
         EXPECT_FALSE(wheel->mRolling);
         EXPECT_EQ(wheel->mCurrent, 1);
         (void)test;
     }},
    {"a rotator without a picture", R"(<object type="rotator" id="bare" turns="1" time="0.1"/>)", "",
     [](KindsTest&, TRoom& room) {
         auto* rotator = dynamic_cast<TRotatorObject*>(room.FindObject("bare"));
         ASSERT_NE(rotator, nullptr);
         rotator->Activate(0, 0, 0);
         for (int i = 0; i < 10; ++i)
             rotator->Update(0.05f);
         // A rotator without a picture creates no effect when activated.
         EXPECT_TRUE(rotator->mEffects.empty());
     }},
    {"a case lock with a non-number combination",
     R"(<object type="case_lock" id="lock" combination="a,b" delay="-1"/>)", "",
     [](KindsTest&, TRoom& room) {
         auto* lock = dynamic_cast<TCaseLockObject*>(room.FindObject("lock"));
         ASSERT_NE(lock, nullptr);
         // Entries that are not numbers are read as 0, so "a,b" gives {0, 0}.
         EXPECT_EQ(lock->mCombination, (std::vector<int32_t>{0, 0}));
     }},
});

using LockKinds = KindsTest;

TEST_F(LockKinds, TheWindowReadsWithFullStopsAndTheLastBandSpinsBackAtTripleSpeed)
{
    auto* wheel = MakeAs<TSlideImageRotator>(LockWheel("w", 3));
    ASSERT_NE(wheel, nullptr);
    // Band 3 of 40-high bands puts the window top at 3 * 40 = 120, and the strip's source y
    // follows it.
    EXPECT_EQ(wheel->mWindow, (std::array<int32_t, 4>{0, 120, 40, 40}));
    EXPECT_FLOAT_EQ(wheel->mStrip.mParams.mSrcY, 120.0f);
    // A press on the last band wraps to band 0.
    EXPECT_TRUE(Press(*wheel, 5, 5));
    EXPECT_EQ(wheel->mCurrent, 0);
    EXPECT_TRUE(wheel->mRolling);
    // Spinning back over three bands takes the time of one band's roll per band divided by three:
    // 4 * 0.15 / 3 = 0.2 s instead of 0.45 s.
    EXPECT_FLOAT_EQ(wheel->mRoll.mDuration, 4 * 0.15f / 3.0f);
    // A click while rolling is a click only.
    EXPECT_TRUE(Press(*wheel, 5, 5));
    EXPECT_EQ(wheel->mCurrent, 0);
    Step(*wheel, 1, 0.1f);
    // After 0.1 of the 0.2 s, the window has come halfway from 120, to 60.
    EXPECT_EQ(wheel->mWindow[1], 60);
    Step(*wheel, 1, 0.11f);
    // 0.21 s in total passes 0.2 s, so the roll has ended at top 0.
    EXPECT_EQ(wheel->mWindow[1], 0);
    EXPECT_FALSE(wheel->mRolling);
    EXPECT_TRUE(Press(*wheel, 5, 5));
    EXPECT_EQ(wheel->mCurrent, 1);
    // A normal roll from band 0 goes one band forward, to top 40.
    EXPECT_FLOAT_EQ(wheel->mRoll.mTo, 40.0f);
    // Each of the three presses is recorded as a click, including the one made while the wheel was
    // rolling.
    EXPECT_EQ(LockCalls(mListener.mCalls, "clicked w"), 3);
}

TEST_F(LockKinds, TheLockChecksAtARollsEndAndRunsTheSecondStageAfterItsDelay)
{
    // The combination "1,0" wants wheel a on band 1 and wheel b on band 0. delay 2 separates the
    // two stages named in aae.
    TRoom& room = LoadRoom("<object type=\"case_lock\" id=\"lock\" combination=\"1,0\" delay=\"2\" aae=\"first;second\">" +
                           LockWheel("a", 0) + LockWheel("b", 0, 50) + "</object>");
    auto* lock = FindAs<TCaseLockObject>(room, "lock");
    ASSERT_NE(lock, nullptr);
    lock->SetListener(&mListener);
    ShowRoom(room);
    auto* a = dynamic_cast<TSlideImageRotator*>(lock->mChildren[0]);
    auto* b = dynamic_cast<TSlideImageRotator*>(lock->mChildren[1]);
    ASSERT_TRUE(a && b);
    // The lock has registered itself as the wheel's rotator listener.
    EXPECT_EQ(a->mRotatorListener, lock);
    a->Roll();
    // Right from the roll's start, but nothing until it ends.
    Step(room, 1, 0.05f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "first"), 0);
    // 0.05 + 0.11 = 0.16 s passes a's 0.15 s roll, so the check runs now, and only now.
    Step(room, 1, 0.11f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "first"), 1) << JoinLines(mListener.mCalls);
    // Fifteen frames of 0.125 s make 1.875 s, short of the 2 s delay; the next frame reaches 2 s.
    Run(room, 1.875f, 0.125f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "second"), 0);
    Step(room, 1, 0.125f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "second"), 1) << JoinLines(mListener.mCalls);

    // Another right roll runs stage 0 again and restarts the delay: b goes
    // all the way round (4 rolls) and ends on 0 again.
    for (int i = 0; i < 4; ++i)
    {
        // b leaves 0 on the first roll, which makes the combination wrong, and comes back to 0 on
        // the fourth. Each roll is given 0.25 s, more than its 0.15 s.
        b->Roll();
        Run(room, 0.25f, 0.05f);
    }
    EXPECT_EQ(b->mCurrent, 0);
    EXPECT_EQ(LockCalls(mListener.mCalls, "first"), 2);
    Run(room, 1.5f, 0.05f);
    // The delay restarted at the second first stage: 1.5 s is not enough, and 2.1 s is.
    EXPECT_EQ(LockCalls(mListener.mCalls, "second"), 1);
    Run(room, 0.6f, 0.05f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "second"), 2);
}

TEST_F(LockKinds, TheDelayCountsFromTheUpdateAfterTheFirstStage)
{
    // A long frame ends the roll: that frame's time passed before the first
    // stage and does not count toward the second.
    TRoom& room = LoadRoom("<object type=\"case_lock\" id=\"lock\" combination=\"1\" delay=\"2\" aae=\"first;second\">" +
                           LockWheel("a", 0) + "</object>");
    auto* lock = FindAs<TCaseLockObject>(room, "lock");
    ASSERT_NE(lock, nullptr);
    lock->SetListener(&mListener);
    ShowRoom(room);
    dynamic_cast<TSlideImageRotator*>(lock->mChildren[0])->Roll();
    // One 0.5 s frame ends the 0.15 s roll and runs the first stage.
    Step(room, 1, 0.5f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "first"), 1);
    Step(room, 3, 0.5f);
    // Three further frames make 1.5 s counted; the fourth reaches 2 s.
    EXPECT_EQ(LockCalls(mListener.mCalls, "second"), 0) << "after 1.5 s";
    Step(room, 1, 0.5f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "second"), 1);
}

TEST_F(LockKinds, ANewLockWaitsOneSecondAndADelayOfNothingNeverRunsTheSecondStage)
{
    TCaseLockObject fresh;
    // A lock built without XML waits one second before its second stage.
    EXPECT_FLOAT_EQ(fresh.mDelay, 1.0f);
    auto* lock = MakeAs<TCaseLockObject>(R"(<object type="case_lock" id="l" combination="" delay="0" aae="first;second"/>)");
    ASSERT_NE(lock, nullptr);
    // OnRotated is called directly here; with no wheels and an empty combination, the check runs
    // the first stage.
    lock->OnRotated();
    Run(*lock, 3.0f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "first"), 1);
    EXPECT_EQ(LockCalls(mListener.mCalls, "second"), 0);
}

TEST_F(LockKinds, LockingTheLockLocksItsWheelsWhichThenRefusePresses)
{
    TRoom& room = LoadRoom("<object type=\"case_lock\" id=\"lock\" combination=\"1\">" + LockWheel("a", 0) + "</object>");
    auto* lock = FindAs<TCaseLockObject>(room, "lock");
    ASSERT_NE(lock, nullptr);
    // Lock passes down to the wheels, and Unlock clears them again.
    lock->Lock();
    auto* a = dynamic_cast<TSlideImageRotator*>(lock->mChildren[0]);
    EXPECT_TRUE(a->mLocked);
    // A locked wheel refuses the mouse down and does not start a roll.
    EXPECT_FALSE(a->OnMouseDown(At(5, 5)));
    EXPECT_FALSE(a->mRolling);
    lock->Unlock();
    EXPECT_FALSE(a->mLocked);
}

TEST_F(LockKinds, TheWheelsBytesAreTheRollFiveUnsignedShortsAndTheRollingFlag)
{
    auto* wheel = MakeAs<TSlideImageRotator>(
        R"(<object type="slide_rotator" id="w" num_of_images="1000" cur_image="900" vis_rect="3.0.40.50"/>)");
    ASSERT_NE(wheel, nullptr);
    wheel->Roll();
    std::vector<uint8_t> expected;
    // The roll: current, from, to, duration, elapsed in thousandths, four flags.
    PutInt32(expected, 45000000);
    PutInt32(expected, 45000000);
    PutInt32(expected, 45050000);
    PutInt32(expected, 150);
    PutInt32(expected, 0);
    expected.insert(expected.end(), {0, 1, 0, 1});
    // x 3, top 45000 (past the signed range), w 40, h 50, current 901, rolling.
    expected.insert(expected.end(), {3, 0, 0xC8, 0xAF, 40, 0, 50, 0, 0x85, 0x03, 1});
    EXPECT_EQ(KindBytes(*wheel), expected);
    auto* copy = MakeAs<TSlideImageRotator>(R"(<object type="slide_rotator" id="w"/>)");
    // The loaded copy takes the window top, the current band and the rolling flag from the saved
    // bytes.
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*wheel)));
    EXPECT_EQ(copy->mWindow[1], 45000);
    EXPECT_EQ(copy->mCurrent, 901);
    EXPECT_TRUE(copy->mRolling);
}

// A window taller than a band's place in int: its top stops at the end of int,
// shown, rolling and rolled.
TEST_F(LockKinds, AVeryTallWindowHoldsItsTopAtTheEndOfInt)
{
    // One case of the tall-window table: starting band, whether to roll, seconds to run, and the
    // expected window top and current band.
    struct Row
    {
        const char* name;
        int cur;
        bool roll;
        float seconds;
        int32_t top;
        int32_t current;
    };
    // Bands are 2000000000 high, so band 1's top fits in int and band 2's would be 4000000000.
    // Rolling 0.1 of 0.15 s from band 1 already passes INT32_MAX, so it is held there.
    const Row rows[] = {
        {"a band in int", 1, false, 0.0f, 2000000000, 1},
        {"a band past the top of int", 2, false, 0.0f, INT32_MAX, 2},
        {"rolling past the top of int", 1, true, 0.1f, INT32_MAX, 2},
        {"rolled past the top of int", 1, true, 0.3f, INT32_MAX, 2},
        {"rolled back from past the top", 2, true, 0.3f, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* wheel = MakeAs<TSlideImageRotator>(
            R"(<object type="slide_rotator" id="w" rtime="0.15" num_of_images="3" cur_image=")" +
            std::to_string(row.cur) + R"(" vis_rect="0.0.40.2000000000"/>)");
        ASSERT_NE(wheel, nullptr);
        if (row.roll)
            wheel->Roll();
        // Run with 0 seconds leaves the wheel as built.
        Run(*wheel, row.seconds, 0.05f);
        EXPECT_EQ(wheel->mWindow[1], row.top);
        EXPECT_EQ(wheel->mCurrent, row.current);
        // The strip's source y mirrors the window top as a float.
        EXPECT_FLOAT_EQ(wheel->mStrip.mParams.mSrcY, float(row.top));
    }
}

TEST_F(LockKinds, TheLockDrawnShowsEachWheelsBand)
{
    // The kinds data provides the strip picture, and UseTextures lets it load onto a 96 by 48
    // canvas.
    UseKindsData();
    UseTextures(96, 48);
    TRoom& room = LoadRoom("<object type=\"case_lock\" id=\"lock\" combination=\"1,2\">" + LockWheel("a", 1) +
                           LockWheel("b", 2, 50) + "</object>" +
                           "");
    ShowRoom(room);
    auto* lock = FindAs<TCaseLockObject>(room, "lock");
    ASSERT_NE(lock, nullptr);
    DrawRoom(room);
    // x 3 and x 53 sample inside wheels a and b, which show bands 1 and 2 of the strip.
    EXPECT_EQ(PixelAt(3, 20), 0xFF28A03Cu);
    EXPECT_EQ(PixelAt(53, 20), 0xFF2846C8u);
    SaveShot("lock");
}

using RotatorKinds = KindsTest;

// Adds the stage "done" and the extra attributes to a rotator whose picture sits at 0,0.
std::string Rotator(const std::string& extra)
{
    return "<object type=\"rotator\" id=\"r\" aae=\"done\" " + extra +
           "><img filename=\"textures/puzzles/rotator\" x=\"0\" y=\"0\"/></object>";
}

TEST_F(RotatorKinds, ActivatingTwiceTurnsOnceAndCompletesOnce)
{
    auto* rotator = MakeAs<TRotatorObject>(Rotator("turns=\"2\" time=\"0.5\""));
    ASSERT_NE(rotator, nullptr);
    rotator->Activate(0, 0, 0);
    Step(*rotator, 1, 0.25f);
    // This activation comes halfway through the turn: it adds no second effect, and the angle
    // stays 2 turns * 2π * 0.5.
    rotator->Activate(0, 0, 0);
    EXPECT_EQ(rotator->mEffects.size(), 1u);
    EXPECT_NEAR(rotator->mPicture.GetAngle(), 2 * 6.2831855f * 0.5f, 1e-3);
    Step(*rotator, 1, 0.25f);
    // At 0.5 s the two full turns are done: 4π.
    EXPECT_NEAR(rotator->mPicture.GetAngle(), 2 * 6.2831855f, 1e-3);
    Run(*rotator, 1.0f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 1);
    EXPECT_TRUE(rotator->mEffects.empty());
}

TEST_F(RotatorKinds, NoTurnsCompleteAtTheFirstUpdateAndTheDefaultTimeIsOneSecond)
{
    // With no turns, Activate alone completes nothing; the first update completes the rotator.
    auto* still = MakeAs<TRotatorObject>(Rotator("turns=\"0\""));
    ASSERT_NE(still, nullptr);
    still->Activate(0, 0, 0);
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 0);
    Step(*still, 1);
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 1);

    mListener.mCalls.clear();
    auto* slow = MakeAs<TRotatorObject>(Rotator("turns=\"1\""));
    slow->Activate(0, 0, 0);
    // No time is given, so the turn takes 1 s: 0.95 s is short of it, and two more 0.05 s steps
    // pass it.
    Run(*slow, 0.95f, 0.05f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 0);
    Step(*slow, 2, 0.05f);
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 1);
}

TEST_F(RotatorKinds, SavedMidTurnItCompletesAfterTheLoadWithoutTurning)
{
    auto* rotator = MakeAs<TRotatorObject>(Rotator("turns=\"1\" angle=\"0\""));
    ASSERT_NE(rotator, nullptr);
    EXPECT_EQ(KindBytes(*rotator), (std::vector<uint8_t>{0}));
    rotator->Activate(0, 0, 0);
    Step(*rotator, 1, 0.3f);
    // The single state byte is 0 while idle and 1 mid-turn.
    EXPECT_EQ(KindBytes(*rotator), (std::vector<uint8_t>{1}));
    mListener.mCalls.clear();
    auto* copy = MakeAs<TRotatorObject>(Rotator("turns=\"1\""));
    // Loading a mid-turn byte completes nothing by itself; the first update completes it without
    // starting a turn, leaving angle 0 and no effects.
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*rotator)));
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 0);
    Step(*copy, 1);
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 1);
    EXPECT_FLOAT_EQ(copy->mPicture.GetAngle(), 0.0f);
    EXPECT_TRUE(copy->mEffects.empty());
    Step(*copy, 5);
    // Later updates complete it no more.
    EXPECT_EQ(LockCalls(mListener.mCalls, "done"), 1);
}

} // namespace
