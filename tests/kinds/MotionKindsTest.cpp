// The self-running kinds: walkers and their random pauses, the clock hand's
// turns and rests, the star's turn, the up-down flex and the frame set.
#include "support/kinds/KindsHarness.h"

#include "platform/Random.h"
#include "kinds/AnimObject.h"
#include "kinds/CadrItemsObject.h"
#include "kinds/FlexibleObject.h"
#include "kinds/MovingClockArrow.h"
#include "kinds/SpinStarObject.h"

#include <cmath>

namespace {

// The number of radians in one degree. The tests write angles in degrees and multiply them by this
// to compare with the radians the kinds hold.
constexpr float kMotionDegree = 0.017453292f;

// A dial with zero divisions falls back to 60, making each step 360 / 60 = 6 degrees. The other
// rows carry zero, negative and huge values for walkers, frame sets, stars, flexes and plain
// anims, with no check of their own.
const bool kMotionRows = AddDegenerateRows({
    {"a clock hand with no divisions", R"(<object type="moving_clock_arrow" id="h" div_num="0" time_per_div="0"/>)",
     "clock hand \"h\": div_num 0 is not a dial, using 60",
     [](KindsTest&, TRoom& room) {
         auto* hand = dynamic_cast<TMovingClockArrowObject*>(room.FindObject("h"));
         ASSERT_NE(hand, nullptr);
         EXPECT_EQ(hand->mDivisions, 60);
         EXPECT_FLOAT_EQ(hand->mStepAngle, 6.0f * kMotionDegree);
     }},
    {"a walker with empty, negative and huge moves",
     R"(<object type="animlinemover" id="w" active="1" frames="0" cadr_width="0" cadr_height="-4" speed="-1">
          <movedat pause="-1" diff="999999999" time="-3"/><movedat sflp="1" time="0" dont_move="0"/></object>)",
     "", nullptr},
    {"a frame set without children and endless", R"(<object type="cadritemsobj" id="f" active="1" count="-1"/>)", "",
     nullptr},
    {"a star and a flex without pictures",
     R"(<object type="asterix" id="s" rot_time="0" active="1"/><object type="udflex" id="u" time="-2"/>)", "",
     nullptr},
    {"a plain anim without a strip", R"(<object type="anim" id="a" test="1"><movedat/></object>)", "", nullptr},
});

using MotionKinds = KindsTest;

// ---- walkers --------------------------------------------------------------------

TEST_F(MotionKinds, EachPauseIsDrawnFromItsRangeAndFoldsBackWhenNegative)
{
    struct TPauseCase
    {
        unsigned seed;
        float pause;
        float diff;
    };
    // Seed 7 has no spread, so its pause is exactly 2. Seed 99, with pause 0 and diff 0.3, gives
    // 0.3 x (2r - 1), which is negative for r below 0.5 and folded back by the absolute value.
    const TPauseCase cases[] = {{1, 1.0f, 0.5f}, {7, 2.0f, 0.0f}, {42, 0.2f, 1.5f}, {99, 0.0f, 0.3f}};
    for (const TPauseCase& c : cases)
    {
        SCOPED_TRACE(c.seed);
        // The walker draws its first pause when it is made. Reseeding with the same seed before
        // computing r replays that same draw.
        orv::SeedRand(c.seed);
        auto* walker = MakeAs<TLineMovingAnimObject>(
            "<object type=\"animlinemover\" id=\"w\" active=\"1\"><movedat pause=\"" + std::to_string(c.pause) +
            "\" diff=\"" + std::to_string(c.diff) + "\"/></object>");
        ASSERT_NE(walker, nullptr);
        orv::SeedRand(c.seed);
        // r lies in [0, 1), being the draw modulo 32767 divided by 32767. Before folding, the
        // pause therefore falls between pause - diff and pause + diff.
        const float r = float(orv::Rand() % 32767) / 32767.0f;
        EXPECT_FLOAT_EQ(walker->mPauseTimer.mDuration, std::fabs(c.pause - c.diff + r * 2.0f * c.diff));
        EXPECT_TRUE(walker->mPausing);
        EXPECT_EQ(walker->mSegmentIndex, 0);
    }
}

TEST_F(MotionKinds, AWalkerTravelsItsSegmentsAndWraps)
{
    auto* walker = MakeAs<TLineMovingAnimObject>(R"(<object type="animlinemover" id="w" active="1" play="1"
        frames="8" cadr_width="64" cadr_height="64" speed="0.1" tw="512" th="64" x="10" y="20">
        <movedat pause="0.1" startX="100" startY="50" endX="200" endY="50" time="1" dont_move="0"/>
        <movedat pause="0.1" sflp="1" endX="200" endY="150" time="0.5" dont_move="0"/></object>)");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetKind(), 12);
    EXPECT_FLOAT_EQ(walker->mFrames.GetX(), 10.0f);
    // Worked: after a 0.1 s pause, the first segment covers 100 px in 1 s, so 0.5 s of movement
    // puts the strip near x 150. The tolerance of 6 absorbs the 0.05 s steps.
    Run(*walker, 0.1f, 0.05f);
    EXPECT_TRUE(walker->mMoving);
    Run(*walker, 0.5f, 0.05f);
    EXPECT_NEAR(walker->mFrames.GetX(), 150.0f, 6.0f) << "half-way along the first segment";
    EXPECT_FLOAT_EQ(walker->mFrames.GetY(), 50.0f);
    Run(*walker, 0.5f, 0.05f);
    EXPECT_EQ(walker->mSegmentIndex, 1);
    EXPECT_FLOAT_EQ(walker->mFrames.GetX(), 200.0f);
    // The second segment starts at the first one's end; when it ends the list repeats.
    for (int i = 0; i < 100 && walker->mSegmentIndex == 1; ++i)
        Step(*walker, 1, 0.05f);
    // After wrapping, the strip stays at the second segment's end, (200, 150), until segment 0's
    // pause is over.
    EXPECT_EQ(walker->mSegmentIndex, 0);
    EXPECT_FLOAT_EQ(walker->mFrames.GetX(), 200.0f);
    EXPECT_FLOAT_EQ(walker->mFrames.GetY(), 150.0f);
    for (int i = 0; i < 100 && !walker->mMoving; ++i)
        Step(*walker, 1, 0.05f);
    // When segment 0 moves again, the strip jumps to that segment's own start at (100, 50) instead
    // of going on from (200, 150).
    EXPECT_LT(walker->mFrames.GetX(), 110.0f) << "a segment's move starts at its own start point";
    EXPECT_FLOAT_EQ(walker->mFrames.GetY(), 50.0f);
}

TEST_F(MotionKinds, DontMoveRestsTheStripDuringThePauseAndAPlainAnimStaysPut)
{
    // This movedat has no dont_move, and the strip is stopped from creation, so without the key
    // the strip rests during each pause.
    auto* walker = MakeAs<TLineMovingAnimObject>(R"(<object type="animlinemover" id="w" active="1" play="1"
        frames="4" cadr_width="8" cadr_height="8" speed="0.1">
        <movedat pause="0.3" startX="0" startY="0" endX="50" endY="0" time="0.2"/></object>)");
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE(walker->mPlay) << "dont_move rests the strip for the pause";
    EXPECT_FALSE(walker->mFrames.mPlaying);
    // The 0.35 s covers the 0.3 s pause.
    Run(*walker, 0.35f, 0.05f);
    EXPECT_TRUE(walker->mPlay) << "the pause ended: the strip plays again";
    EXPECT_TRUE(walker->mFrames.mPlaying);
    EXPECT_TRUE(walker->mMoving);

    // Kind 11 passes through its pauses and segments like a walker, but its strip never leaves
    // (30, 40).
    auto* plain = MakeAs<TAnimObject>(R"(<object type="anim" id="a" active="1" play="1" x="30" y="40" frames="4"
        cadr_width="8" cadr_height="8" speed="0.1">
        <movedat pause="0.1" startX="0" startY="0" endX="500" endY="500" time="0.2" dont_move="0"/>
        <movedat pause="0.1" startX="0" startY="0" endX="500" endY="500" time="0.2" dont_move="0"/></object>)");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetKind(), 11);
    int indexChanges = 0;
    int last = plain->mSegmentIndex;
    // Worked: each segment takes a 0.1 s pause plus 0.2 s of movement. The 40 steps of 0.05 s, 2 s
    // in all, allow about six index changes, and four is the bound asserted.
    for (int i = 0; i < 40; ++i)
    {
        Step(*plain, 1, 0.05f);
        indexChanges += plain->mSegmentIndex != last ? 1 : 0;
        last = plain->mSegmentIndex;
        ASSERT_FLOAT_EQ(plain->mFrames.GetX(), 30.0f);
        ASSERT_FLOAT_EQ(plain->mFrames.GetY(), 40.0f);
    }
    EXPECT_GE(indexChanges, 4) << "it still walks through its pauses";
}

TEST_F(MotionKinds, ATestAnimStartsActiveAndStoppedAndAnInactiveOneWaits)
{
    // test="1" makes the anim active but stopped, even with play="1"; Activate then starts the
    // strip.
    auto* tested = MakeAs<TAnimObject>(R"(<object type="anim" id="a" test="1" play="1" frames="4" cadr_width="8"
        cadr_height="8" speed="0.1"/>)");
    ASSERT_NE(tested, nullptr);
    EXPECT_TRUE(tested->IsActive());
    EXPECT_FALSE(tested->mPlay);
    EXPECT_FALSE(tested->mFrames.mPlaying);
    tested->Activate(0, 0, 0);
    EXPECT_TRUE(tested->mPlay);

    // Without active="1" the walker is not active, so its pause never runs out and it never moves.
    auto* idle = MakeAs<TLineMovingAnimObject>(R"(<object type="animlinemover" id="w">
        <movedat pause="0.1" endX="100" time="0.1"/></object>)");
    ASSERT_NE(idle, nullptr);
    Run(*idle, 1.0f, 0.05f);
    EXPECT_TRUE(idle->mPausing) << "an inactive walker does not count down its pause";
    EXPECT_FALSE(idle->mMoving);
}

TEST_F(MotionKinds, ARestoredWalkerKeepsToItsListAndPausesAgain)
{
    const std::string text = R"(<object type="animlinemover" id="w" active="1">
        <movedat pause="1" startX="0" startY="0" endX="100" endY="0" time="1" dont_move="0"/>
        <movedat pause="1" startX="0" startY="0" endX="0" endY="100" time="1" dont_move="0"/></object>)";
    auto* saved = MakeAs<TLineMovingAnimObject>(text);
    ASSERT_NE(saved, nullptr);
    // This runs 0.5 s of the 1 s pause, so the save is taken mid-pause.
    Run(*saved, 0.5f, 0.05f);
    ASSERT_TRUE(saved->mPausing);
    const std::vector<uint8_t> midPause = SaveBytes(*saved);

    // Loaded into a walker that is already moving: the pause runs again.
    auto* loaded = MakeAs<TLineMovingAnimObject>(text);
    // Running past the 1 s pause makes the target move before the bytes are loaded into it.
    Run(*loaded, 1.2f, 0.05f);
    ASSERT_TRUE(loaded->mMoving);
    ASSERT_TRUE(LoadBytes(*loaded, midPause));
    // Five 0.05 s steps, 0.25 s in all, leave the walker still pausing, because the restored pause
    // starts over.
    Step(*loaded, 5, 0.05f);
    EXPECT_TRUE(loaded->mPausing) << "a restored pause restarts its timer";
    EXPECT_FALSE(loaded->mMoving);

    // An index beyond the list is not used.
    std::vector<uint8_t> bad = midPause;
    // The kind's bytes come last in the save, so this is where they start. Their first two bytes
    // hold the segment index, set here to 9 in a list of two.
    const size_t at = bad.size() - KindBytes(*saved).size();
    bad[at] = 9;
    bad[at + 1] = 0;
    const size_t mark = LogMark();
    auto* other = MakeAs<TLineMovingAnimObject>(text);
    ASSERT_TRUE(LoadBytes(*other, bad));
    // The load logs the bad index once and leaves the index within -1..1; running for 3 s then
    // settles it on a real segment.
    EXPECT_EQ(CountOccurrences(LogSince(mark), "saved segment 9 of 2"), 1u);
    EXPECT_GE(other->mSegmentIndex, -1);
    EXPECT_LT(other->mSegmentIndex, 2);
    Run(*other, 3.0f, 0.05f);
    EXPECT_GE(other->mSegmentIndex, 0);
    EXPECT_LT(other->mSegmentIndex, 2);
}

// ---- the clock hand ----------------------------------------------------------

TEST_F(MotionKinds, TheHandsTimesAndStepComeFromItsDescription)
{
    struct THandCase
    {
        const char* what;
        const char* keys;
        float tick;
        float tack;
        int stepDegrees;
        int divisions;
        const char* logLine;
    };
    // Worked: the period is one second, split into a turn (tick) and a rest (tack). A given tick
    // fixes the tack at 1 - tick, so a tack of 0.5 with a tick of 0.2 becomes 0.8, and a tack of
    // 0.25 alone gives a tick of 0.75. The step is 360 / divisions, truncated to whole degrees: 51
    // for seven.
    const THandCase cases[] = {
        {"defaults", "", 1.0f / 3.0f, 2.0f / 3.0f, 6, 60, ""},
        {"tick and tack given: the tack is replaced", "time_tick=\"0.2\" time_tack=\"0.5\"", 0.2f, 0.8f, 6, 60, ""},
        {"only a tack", "time_tack=\"0.25\"", 0.75f, 0.25f, 6, 60, ""},
        {"tick equal to the period: no rest", "time_tick=\"1\"", 1.0f, 0.0f, 6, 60, ""},
        {"seven divisions: 360 / 7 truncated", "div_num=\"7\"", 1.0f / 3.0f, 2.0f / 3.0f, 51, 7, ""},
        {"no divisions", "div_num=\"0\"", 1.0f / 3.0f, 2.0f / 3.0f, 6, 60, "div_num 0 is not a dial"},
        {"negative divisions", "div_num=\"-3\"", 1.0f / 3.0f, 2.0f / 3.0f, 6, 60, "div_num -3 is not a dial"},
    };
    for (const THandCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t mark = LogMark();
        auto* hand = MakeAs<TMovingClockArrowObject>(std::string("<object type=\"moving_clock_arrow\" id=\"h\" ") +
                                                     c.keys + "/>");
        ASSERT_NE(hand, nullptr);
        EXPECT_FLOAT_EQ(hand->mTickTime, c.tick);
        EXPECT_FLOAT_EQ(hand->mTackTime, c.tack);
        EXPECT_FLOAT_EQ(hand->mStepAngle, float(c.stepDegrees) * kMotionDegree);
        EXPECT_EQ(hand->mDivisions, c.divisions);
        // A case with an empty logLine requires that making the hand logs nothing.
        if (*c.logLine)
            EXPECT_EQ(CountOccurrences(LogSince(mark), c.logLine), 1u);
        else
            EXPECT_EQ(LogSince(mark), "");
    }
}

TEST_F(MotionKinds, TheHandTurnsRestsTicksWrapsAndFreezesWhenLocked)
{
    // With seven divisions the hand turns 51 degrees per step.
    auto* hand = MakeAs<TMovingClockArrowObject>(
        R"(<object type="moving_clock_arrow" id="h" div_num="7" tick_sound="tick"/>)");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->mPhase, 0);
    // Reset starts the first turn at once: phase 1, with one tick sound. Phase 2 is the rest.
    hand->Reset();
    EXPECT_EQ(hand->mPhase, 1);
    EXPECT_EQ(mSounds.Played("tick"), 1);
    Run(*hand, 0.2f, 0.01f);
    EXPECT_EQ(hand->mPhase, 1) << "a turn takes a third of a second";
    Run(*hand, 0.15f, 0.01f);
    EXPECT_EQ(hand->mPhase, 2);
    EXPECT_NEAR(hand->GetAngle(), 51.0f * kMotionDegree, 1e-5f);
    Run(*hand, 0.6f, 0.01f);
    EXPECT_EQ(hand->mPhase, 2) << "the rest takes two thirds";
    Run(*hand, 0.1f, 0.01f);
    EXPECT_EQ(hand->mPhase, 1);
    EXPECT_EQ(mSounds.Played("tick"), 2) << "a tick per turn";
    // Seven turns come back to division 0 at 357 degrees.
    Run(*hand, 5.05f, 0.01f);
    // Worked: turns start at each whole second from 0 s, so by 6.1 s seven have started, each with
    // one tick. The seventh brings the division back to 0, and a further 0.34 s finishes it at 7 x
    // 51 = 357 degrees.
    EXPECT_EQ(mSounds.Played("tick"), 7);
    EXPECT_EQ(hand->mDivision, 0);
    Run(*hand, 0.34f, 0.01f);
    EXPECT_NEAR(hand->GetAngle(), 357.0f * kMotionDegree, 1e-4f);
    // While locked, the hand keeps its angle, its phase and its tick count through 3 s of updates.
    hand->Lock();
    const float frozen = hand->GetAngle();
    const int32_t phase = hand->mPhase;
    Run(*hand, 3.0f, 0.01f);
    EXPECT_EQ(hand->GetAngle(), frozen);
    EXPECT_EQ(hand->mPhase, phase);
    EXPECT_EQ(mSounds.Played("tick"), 7);

    // No rest: the next turn starts in the update after the last one ended.
    auto* busy = MakeAs<TMovingClockArrowObject>(R"(<object type="moving_clock_arrow" id="b" time_tick="1"/>)");
    // With time_tick 1 the rest is zero: four 0.25 s steps finish the turn, and one more step
    // starts the next.
    busy->Reset();
    Run(*busy, 1.0f, 0.25f);
    EXPECT_EQ(busy->mPhase, 2);
    Step(*busy, 1, 0.25f);
    EXPECT_EQ(busy->mPhase, 1);
}

// ---- star, flex, frame set --------------------------------------------------

TEST_F(MotionKinds, TheStarTurnsFromItsActivationEitherWayRound)
{
    struct TStarCase
    {
        const char* keys;
        float degreesAtHalfSecond;
    };
    // Worked: rot_time 2 is a full turn in 2 s, so 0.5 s gives 90 degrees, and clockwise="0" turns
    // the other way, giving 360 - 90 = 270. rot_time -1 reaches 180 degrees in 0.5 s.
    for (const TStarCase& c : {TStarCase{"rot_time=\"2\" clockwise=\"0\"", 270.0f},
                               TStarCase{"rot_time=\"2\"", 90.0f}, TStarCase{"rot_time=\"-1\"", 180.0f}})
    {
        SCOPED_TRACE(c.keys);
        auto* star = MakeAs<TSpinStarObject>(std::string("<object type=\"asterix\" id=\"s\" ") + c.keys + "/>");
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->GetKind(), 14);
        Run(*star, 1.0f, 0.05f);
        EXPECT_EQ(star->GetAngle(), 0.0f) << "still until activated";
        star->Activate(0, 0, 0);
        Run(*star, 0.5f, 0.05f);
        EXPECT_NEAR(star->GetAngle(), c.degreesAtHalfSecond * kMotionDegree, 1e-3f);
        // After activation, the star's own saved bytes are the single byte 1.
        EXPECT_EQ(KindBytes(*star), std::vector<uint8_t>{1});
    }
}

TEST_F(MotionKinds, AStarDescribedActiveTurnsFromItsFirstShow)
{
    auto* idle = MakeAs<TSpinStarObject>(R"(<object type="asterix" id="i" rot_time="1"/>)");
    auto* active = MakeAs<TSpinStarObject>(R"(<object type="asterix" id="a" rot_time="1" active="1"/>)");
    ASSERT_TRUE(idle && active);
    for (TSpinStarObject* star : {idle, active})
    {
        // OnAfterShow starts only the star described as active. At one turn a second, 0.25 s gives
        // it 90 degrees.
        star->OnAfterShow();
        Run(*star, 0.25f, 0.05f);
    }
    EXPECT_EQ(idle->GetAngle(), 0.0f);
    EXPECT_NEAR(active->GetAngle(), 90.0f * kMotionDegree, 1e-3f);
}

TEST_F(MotionKinds, AnUpDownFlexKeepsItsBottomEdge)
{
    UseTextures(64, 64);
    // The spring picture is 20 x 100, which sets the flex's base height to 100.
    WritePicture("textures/kinds/spring.png", 20, 100, [](int, int) { return 0xFF3D5A80u; });
    auto* flex = MakeAs<TUDFlexibleObject>(R"(<object type="udflex" id="u" name="spring" x="50" y="200"/>)",
                                           "textures/kinds/");
    ASSERT_NE(flex, nullptr);
    flex->OnShow();
    EXPECT_EQ(flex->mBase.h, 100);
    // Worked: a factor of 0.5 halves the 100-pixel height to 50 and moves the top from 200 to 250,
    // so the bottom stays at 300. mScaleY follows the factor, 0.5, not the -1 passed for y.
    flex->SetScaleXY(0.5f, -1.0f);
    Run(*flex, 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(flex->mFactor, 0.5f);
    EXPECT_FLOAT_EQ(flex->GetY(), 250.0f);
    EXPECT_FLOAT_EQ(flex->mScaleY, 0.5f);
    EXPECT_FLOAT_EQ(flex->GetY() + float(flex->GetHeight()) * flex->mScaleY, 300.0f) << "the bottom stays";
    EXPECT_EQ(flex->mCurrent.y, 250);
    EXPECT_EQ(flex->mCurrent.h, 50);
    // ScaleForHeight gives the base height over the height asked for: 100 / 50 = 2.
    EXPECT_FLOAT_EQ(flex->ScaleForHeight(50), 2.0f);
}

TEST_F(MotionKinds, AFrameSetShowsItsChildrenInTurnForItsPasses)
{
    // Four children are shown in turn, 0.25 s each, for two passes; uae names the locked object
    // that is unlocked at the end.
    TRoom& room = LoadRoom(R"(<object type="cadritemsobj" id="set" speed="0.25" count="2" uae="done">
        <object id="c0"/><object id="c1"/><object id="c2"/><object id="c3"/></object>
        <object id="done" locked="1"/>)");
    auto* set = FindAs<TCadrItemsObject>(room, "set");
    ASSERT_NE(set, nullptr);
    ShowRoom(room);
    set->SetListener(&mListener);
    auto shown = [&]() {
        std::string out;
        for (const TObject* child : set->mChildren)
            out += child->IsVisible() ? "1" : "0";
        return out;
    };
    set->Activate(0, 0, 0);
    std::string frames = shown();
    // Each sample is five 0.05 s steps, which is one frame's 0.25 s. After eight frames the last
    // child stays shown and the set switches itself off.
    for (int i = 0; i < 9; ++i)
    {
        Step(room, 5, 0.05f);
        frames += " " + shown();
    }
    EXPECT_EQ(frames, "1000 0100 0010 0001 1000 0100 0010 0001 0001 0001");
    EXPECT_EQ(JoinLines(mListener.mCalls), "unlock kinds//done\n") << "stage 0 once, at the end";
    EXPECT_FALSE(set->IsActive());

    // With no children it still completes its passes.
    TRoom& bare = LoadRoom(R"(<object type="cadritemsobj" id="bare" speed="0.1" count="2"/>)", "bare.xml");
    auto* empty = FindAs<TCadrItemsObject>(bare, "bare");
    ASSERT_NE(empty, nullptr);
    // With no children, the set still counts its two passes of 0.1 s each and finishes within 0.5
    // s.
    empty->Activate(0, 0, 0);
    Step(bare, 10, 0.05f);
    EXPECT_FALSE(empty->IsActive());
}

} // namespace
