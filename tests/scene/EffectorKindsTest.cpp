// The effector kinds that move their target themselves: the shake about a
// point, the motion path with its hide flag, the show-pocket zoom; and the
// random kinds that draw their own keys.
#include "app/BaseBuffer.h"
#include "graphics/DrawObject.h"
#include "platform/Random.h"
#include "scene/CadrEffector.h"
#include "scene/CadrObject.h"
#include "scene/Object.h"
#include "scene/RandomEffector.h"
#include "scene/Repeater.h"
#include "scene/ShakeEffector.h"
#include "scene/ShowPocketEffector.h"
#include "scene/TrajectoryEffector.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Parses the XML text, records a non-fatal failure if it does not parse, and gives the root
// element to a newly made effector of kind T. The effector is returned either way, so later checks
// in the caller show what a bad element led to.
template <class T> std::unique_ptr<T> ReadKind(const std::string& xml)
{
    TXmlDocument doc;
    EXPECT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    auto effector = std::make_unique<T>();
    effector->LoadDescription(doc.RootElement());
    return effector;
}

class EffectorKinds : public TestFolders
{
protected:
    // Reads the log file in the fixture's user folder; tests search it for an exact line the
    // effector writes.
    std::string Log() const { return ReadFile(User("log.txt")); }
};

// ---- shake ------------------------------------------------------------------

TEST_F(EffectorKinds, ShakePointsCircleTheTargetAtFourAngles)
{
    // Seeding makes the shake's radii and durations repeatable; the same seed is set again further
    // down to replay the draws one by one and compare them with the keys.
    orv::SeedRand(11);
    auto shake = ReadKind<TShakeEffector>("<e/>");
    DrawObject target;
    target.SetPosition(100, 100);
    shake->SetTarget(&target);
    // A zero-length update is enough to capture the target's position as the start point and build
    // the five-key path.
    shake->Update(0.0f);
    const std::vector<TLineMoverKey>& keys = shake->mPath.mKeys;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(shake->mStartPointX, 100);
    EXPECT_EQ(shake->mStartPointY, 100);
    EXPECT_FLOAT_EQ(keys[0].fromX, 100.0f);
    EXPECT_FLOAT_EQ(keys[0].fromY, 100.0f);
    EXPECT_FLOAT_EQ(keys[0].toX, 110.0f) << "the first radius is 10";
    EXPECT_FLOAT_EQ(keys[0].toY, 100.0f);
    // The expected angle of each of the first four points, each allowed 8 degrees of slack.
    const float degrees[4] = {180, 90, 300, 45};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // Each point lies at its angle seen from the point toward the centre.
        const float dx = 100.0f - keys[i].toX;
        const float dy = 100.0f - keys[i].toY;
        // atan2 gives radians, so dividing by kEffectorDegrees gives degrees, in the range -180 to
        // 180.
        float angle = std::atan2(dy, dx) / kEffectorDegrees;
        // Negative angles are folded into 0 to 360 so that the expected 300 compares directly.
        if (angle < 0)
            angle += 360.0f;
        EXPECT_NEAR(angle, degrees[i], 8.0f);
        const float r = std::hypot(dx, dy);
        // Radii are 10 + 5 × a fraction in [0, 1), which is [10, 15). The bounds allow 1.5 pixels
        // either side for the rounding to whole pixels.
        EXPECT_GE(r, 8.5f);
        EXPECT_LT(r, 16.5f);
        if (i + 1 < 5)
        {
            EXPECT_FLOAT_EQ(keys[i + 1].fromX, keys[i].toX) << "the moves chain";
            EXPECT_FLOAT_EQ(keys[i + 1].fromY, keys[i].toY);
        }
    }
    EXPECT_FLOAT_EQ(keys[4].toX, 100.0f) << "and come home";
    EXPECT_FLOAT_EQ(keys[4].toY, 100.0f);
    for (const TLineMoverKey& k : keys)
    {
        EXPECT_GE(k.duration, 0.2f);
        EXPECT_LT(k.duration, 0.3f);
    }
    // The draws in their order: a radius after each of the four points (the
    // last one unused), then the five durations.
    orv::SeedRand(11);
    // Nine fractions in draw order: radii come first, then durations.
    float draws[9] = {};
    for (float& d : draws)
        d = EffectorRandomFraction();
    // The first point's radius is fixed at 10, so draws 0 to 2 give the radii of points 1 to 3.
    // Draw 3 belongs to a fourth radius that is never used.
    for (size_t i = 1; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const float r = std::hypot(100.0f - keys[i].toX, 100.0f - keys[i].toY);
        EXPECT_NEAR(r, 10.0f + 5.0f * draws[i - 1], 1.5f) << "whole pixels toward the centre";
    }
    // Duration k is 0.2 + 0.1 × draw 4+k. For example, a draw of 0.5 gives 0.25 s.
    for (size_t k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(keys[k].duration, 0.2f + 0.1f * draws[4 + k]) << k;
}

// An object drawn from its corner (draw type 0) is shaken about that corner:
// its anchor is the corner, so placing the anchor half a size off drifted it
// by half its size at every repeat. Centred and pivoted objects likewise
// come home.
TEST_F(EffectorKinds, TenShakesOfAnObjectEndWhereItStood)
{
    // One way of placing the target: its draw type and its pivot offsets mTcx and mTcy.
    struct TShakeCase
    {
        const char* what;
        int32_t drawType;
        int32_t tcx;
        int32_t tcy;
    };
    const TShakeCase cases[] = {
        {"drawn from its corner", 0, 0, 0},
        {"drawn about its centre", 1, 0, 0},
        {"with a pivot", 0, 6, 4},
    };
    for (const TShakeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case is reseeded the same way, so all three walk the same path and differ only in
        // how the object is anchored.
        orv::SeedRand(5);
        auto shake = ReadKind<TShakeEffector>("<e/>");
        TObject target;
        target.mW = 40.0f;
        target.mH = 20.0f;
        target.mDrawType = c.drawType;
        target.mTcx = c.tcx;
        target.mTcy = c.tcy;
        target.SetPosition(100.0f, 60.0f);
        // The start values are whatever GetX and GetY report after placing, and every start point
        // the shake captures must equal them.
        const float startX = target.GetX();
        const float startY = target.GetY();
        shake->SetTarget(&target);
        // A repeat ends with its last move; the next starts in the same update.
        int repeats = 0;
        uint32_t lastKey = 0;
        // The cap of 100000 ticks (1000 s) keeps the loop finite if ten repeats are never counted.
        for (int tick = 0; tick < 100000 && repeats < 10; ++tick)
        {
            shake->Update(0.01f);
            // A repeat is counted when the key index wraps from the fifth key (index 4) back to
            // the first.
            if (lastKey == 4 && shake->mPath.mKeyIndex == 0)
                ++repeats;
            lastKey = shake->mPath.mKeyIndex;
            // Every repeat starts from the object's corner as it stood.
            EXPECT_FLOAT_EQ(float(shake->mStartPointX), startX);
            EXPECT_FLOAT_EQ(float(shake->mStartPointY), startY);
            // Stopping at the first failure keeps a drifting start point from producing thousands
            // of messages.
            if (HasFailure())
                break;
        }
        EXPECT_EQ(repeats, 10);
        // After Finish, 100 ticks of 0.01 s give 1 s, well past the 0.2 s return home.
        shake->Finish();
        for (int tick = 0; tick < 100; ++tick)
            shake->Update(0.01f);
        EXPECT_FLOAT_EQ(target.GetX(), startX);
        EXPECT_FLOAT_EQ(target.GetY(), startY);
    }
}

// A target drifted past int is shaken about the nearest int point.
TEST_F(EffectorKinds, ShakeAboutATargetPastIntHoldsItsStartPoint)
{
    auto shake = ReadKind<TShakeEffector>("<e/>");
    DrawObject target;
    // Both coordinates lie far outside int32, so the start point clamps to INT32_MAX and
    // INT32_MIN.
    target.SetPosition(1e30f, -1e30f);
    shake->SetTarget(&target);
    shake->Update(0.0f);
    EXPECT_EQ(shake->mStartPointX, INT32_MAX);
    EXPECT_EQ(shake->mStartPointY, INT32_MIN);
    ASSERT_EQ(shake->mPath.mKeys.size(), 5u);
    // INT32_MAX as a float rounds to 2^31. The first key's x, start + 10, rounds to the same
    // float, and its y is exactly -2^31.
    EXPECT_FLOAT_EQ(shake->mPath.mKeys[0].toX, 2147483647.0f);
    EXPECT_FLOAT_EQ(shake->mPath.mKeys[0].toY, -2147483648.0f);
}

TEST_F(EffectorKinds, ShakeStartedBeforeItsTargetShakesAboutTheTarget)
{
    orv::SeedRand(2);
    // play="1" starts the shake while it is read, before any target exists. The first update with
    // a target must still shake about that target.
    auto shake = ReadKind<TShakeEffector>(R"(<e play="1"/>)");
    DrawObject target;
    target.SetPosition(300, 200);
    shake->SetTarget(&target);
    for (int i = 0; i < 40; ++i)
    {
        shake->Update(0.05f);
        // Forty updates of 0.05 s cover 2 s. The bound of 16 is the largest radius, 15, plus
        // rounding.
        ASSERT_LT(std::hypot(target.mStartX - 300.0f, target.mStartY - 200.0f), 16.0f) << "update " << i;
    }
}

TEST_F(EffectorKinds, ShakeRepeatsUntilFinishedThenComesHomeIn02Seconds)
{
    orv::SeedRand(4);
    auto shake = ReadKind<TShakeEffector>("<e/>");
    DrawObject target;
    target.SetPosition(100, 100);
    shake->SetTarget(&target);
    for (int i = 0; i < 40; ++i)
        shake->Update(0.05f);
    // After 2 s the first pass of five keys (at most 1.5 s) is over, so a running path means
    // another repeat began.
    EXPECT_TRUE(shake->mPath.mRunning) << "2 s on, a later shake runs";
    shake->Update(0.05f);
    // Finish followed by two 0.1 s updates (0.2 s in all) must bring the target home and stop the
    // path.
    shake->Finish();
    shake->Update(0.1f);
    shake->Update(0.1f);
    EXPECT_FLOAT_EQ(target.mStartX, 100.0f);
    EXPECT_FLOAT_EQ(target.mStartY, 100.0f);
    EXPECT_FALSE(shake->mPath.mRunning);
    for (int i = 0; i < 10; ++i)
        shake->Update(0.1f);
    EXPECT_FLOAT_EQ(target.mStartX, 100.0f) << "no shake after it";
    EXPECT_FLOAT_EQ(target.mStartY, 100.0f);
}

// ---- trajectory -------------------------------------------------------------

const char* const kLoopPath = R"(trajfile="ellipse" elipsex1="100" elipsey1="100" elipsew="200" elipseh="0"
                                 amplituda="50" time="2")";

TEST_F(EffectorKinds, TrajectoryShowsItsTargetWhileItMoves)
{
    struct Case
    {
        const char* loop;
        bool visibleAtEnd;
        bool runningAtEnd;
    };
    // loop "1" plays once and ends hidden and stopped. loop "-1" keeps running and visible.
    for (const Case& c : {Case{"1", false, false}, Case{"-1", true, true}})
    {
        SCOPED_TRACE(c.loop);
        // Started while it is read: no target yet, and the target was saved
        // hidden; the first update with the target shows it.
        auto effector =
            ReadKind<TTrajectoryEffector>(std::string("<e loop=\"") + c.loop + "\" " + kLoopPath + "/>");
        TObject target;
        target.mVisible = false;
        effector->SetTarget(&target);
        effector->Update(0.1f);
        EXPECT_TRUE(target.mVisible);
        // After 0.1 s the target is still near the path's start at x = 100.
        EXPECT_NEAR(target.mStartX, 100.0f, 40.0f);
        // Another 2.5 s brings the total to 2.6 s, past the path's time of 2 s.
        for (int i = 0; i < 25; ++i)
            effector->Update(0.1f);
        EXPECT_EQ(target.mVisible, c.visibleAtEnd);
        EXPECT_EQ(effector->mMover.IsRunning(), c.runningAtEnd);
        // No hide attribute is given, so both cases keep the default of hiding the target.
        EXPECT_TRUE(effector->HidesTarget());
    }
}

TEST_F(EffectorKinds, TrajectoryCopyKeepsTheLoopIndexAndAngleFlag)
{
    auto effector =
        ReadKind<TTrajectoryEffector>(std::string(R"(<e calc_angle="0" hide="0" )") + kLoopPath + "/>");
    // Clone returns a base pointer, which the unique_ptr owns. The dynamic_cast checks that the
    // copy is still a trajectory.
    std::unique_ptr<TEffector> cloned(effector->Clone());
    auto* copy = dynamic_cast<TTrajectoryEffector*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mMover.mPaths.Count(), 1u);
    EXPECT_FALSE(copy->mMover.mCalcAngle);
    EXPECT_FALSE(copy->mHide);
    EXPECT_TRUE(copy->mMover.IsRunning());
    DrawObject a, b;
    effector->SetTarget(&a);
    copy->SetTarget(&b);
    // Seven steps of 0.15 s (1.05 s) in lockstep. The original and the copy must put their targets
    // in the same place at the same angle after each step.
    for (int i = 0; i < 7; ++i)
    {
        effector->Update(0.15f);
        copy->Update(0.15f);
        EXPECT_FLOAT_EQ(a.mStartX, b.mStartX);
        EXPECT_FLOAT_EQ(a.mStartY, b.mStartY);
        EXPECT_FLOAT_EQ(a.mAngle, b.mAngle);
    }
    EXPECT_GT(a.mStartX, 150.0f) << "it moved";
}

// ---- show-pocket ------------------------------------------------------------

class DoneCounter : public TShowPocketEffectorListener
{
public:
    // Counts each done report; the effect calls it on every update once it is done.
    void OnShowPocketEffectorListenerDone(TShowPocketEffector*) override { ++mCount; }
    int mCount = 0;
};

TEST_F(EffectorKinds, ShowPocketGrowsAboutItsMovingPointAndReportsDoneEveryUpdate)
{
    TShowPocketEffector effect;
    effect.mStartPointX = 100;
    effect.mStartPointY = 50;
    effect.mEndPointX = 300;
    effect.mEndPointY = 150;
    effect.mDuration = 0.4f;
    DoneCounter done;
    effect.mDoneListener = &done;
    DrawObject target;
    effect.Start();
    // This 0.1 s passes with no target and does not advance the effect: half way is only reached
    // after the next 0.2 s of the 0.4 s.
    effect.Update(0.1f);
    EXPECT_FLOAT_EQ(target.mScaleX, 1.0f) << "nothing without a target";
    effect.SetTarget(&target);
    effect.Update(0.2f);
    // Half way: scale 0.6 about P = (200, 100).
    EXPECT_NEAR(target.mScaleX, 0.6f, 1e-5f);
    EXPECT_NEAR(target.mScaleY, 0.6f, 1e-5f);
    EXPECT_NEAR(target.mStartX, 0.4f * 200.0f, 1e-3f);
    EXPECT_NEAR(target.mStartY, 0.4f * 100.0f, 1e-3f);
    EXPECT_EQ(done.mCount, 0);
    // This 0.2 s reaches the full 0.4 s: scale 1, offset 0, and the first done report.
    effect.Update(0.2f);
    EXPECT_TRUE(effect.mDone);
    EXPECT_FLOAT_EQ(target.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(target.mStartX, 0.0f);
    EXPECT_EQ(done.mCount, 1);
    // Two more updates after done bring the count to 3.
    effect.Update(0.1f);
    effect.Update(0.1f);
    EXPECT_EQ(done.mCount, 3) << "told at every update once done";

    // Closing measures from the small scale; Finish jumps to the end at the
    // next update.
    TShowPocketEffector closing;
    closing.mMode = 1;
    closing.mStartPointX = 100;
    closing.mStartPointY = 50;
    closing.mEndPointX = 300;
    closing.mEndPointY = 150;
    closing.mDuration = 0.4f;
    closing.SetTarget(&target);
    closing.Start();
    closing.Update(0.2f);
    // Half way through closing, the offset is (0.2 - 0.6) × 200 = -80.
    EXPECT_NEAR(target.mStartX, (0.2f - 0.6f) * 200.0f, 1e-3f);
    // Finish sets mDone at once; the end values are applied by the next update, even one of zero
    // time.
    closing.Finish();
    EXPECT_TRUE(closing.mDone);
    closing.Update(0.0f);
    EXPECT_FLOAT_EQ(target.mScaleY, 1.0f);
    EXPECT_NEAR(target.mStartX, (0.2f - 1.0f) * 300.0f, 1e-3f);
    EXPECT_NEAR(target.mStartY, (0.2f - 1.0f) * 150.0f, 1e-3f);
}

// ---- cadr -------------------------------------------------------------------

TEST_F(EffectorKinds, CadrLaysOutTheStripOfItsFrameObject)
{
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(R"(<o anim="textures/scene/pinwheel" udf="0" frames="1" w="32" h="32" scale="1.5"
                                effector="spin"/>)"),
              tinyxml2::XML_SUCCESS);
    TCadrObject wheel;
    // Described with an anim attribute, the object gets its frame strip, mCadr.
    wheel.LoadDescription(doc.RootElement(), "");
    ASSERT_TRUE(wheel.mCadr);
    auto spin = ReadKind<TCadrEffector>(
        R"(<e name="spin" cadr_width="64" cadr_height="32" frames="4" speed="0.1" tw="128" th="64"/>)");
    // Attaching works by name: the object's effector attribute "spin" matches the effector's name,
    // so the object becomes the target.
    wheel.AttachEffector(spin.get());
    ASSERT_EQ(spin->mTarget, &wheel);
    const TCadrImage& strip = *wheel.mCadr;
    EXPECT_EQ(strip.mFrameCount, 4);
    EXPECT_EQ(strip.mFrameWidth, 64);
    EXPECT_EQ(strip.mFrameHeight, 32);
    EXPECT_FLOAT_EQ(strip.mFrameTime, 0.1f);
    EXPECT_EQ(strip.mSheetWidth, 128);
    EXPECT_EQ(strip.mSheetHeight, 64);
    ASSERT_EQ(strip.mFrames.size(), 4u);
    // A 128-wide sheet with 64-wide frames holds two frames a row, so frame 3 is at column 1, row
    // 1: (64, 32).
    EXPECT_EQ(strip.mFrames[3].x, 64) << "two frames a row on a 128-wide sheet";
    EXPECT_EQ(strip.mFrames[3].y, 32);
    // The strip's image takes the object's scale of 1.5.
    EXPECT_FLOAT_EQ(strip.mImage.GetScaleX(), 1.5f);

    // Other targets are only stored.
    TObject plain;
    // A cadr effector on a plain object only stores the target. On a cadr object without a strip
    // it makes no strip.
    auto other = ReadKind<TCadrEffector>(R"(<e frames="4"/>)");
    other->SetTarget(&plain);
    EXPECT_EQ(other->mTarget, &plain);
    TCadrObject empty;
    other->SetTarget(&empty);
    EXPECT_FALSE(empty.mCadr);
}

// ---- random -----------------------------------------------------------------

TEST_F(EffectorKinds, RandomSequenceHoldsEachDrawnValue)
{
    orv::SeedRand(21);
    auto effector = ReadKind<TRandomEffector>(
        R"(<e tracks="x" minmax="-10,10" changes="2" dt="1" tbc="0.5" tbr="2" relative="1"/>)");
    DrawObject target;
    target.SetPosition(100, 50);
    effector->SetTarget(&target);
    const TKeyFrameAnimator& track = effector->mChannels[0].mTrack;
    // Key times: the start key at 0, a change after dt (1), a hold of tbc to 1.5, a second change
    // after dt at 2.5, then a hold of tbr to 4.5.
    EXPECT_EQ(track.mTimes, (std::vector<float>{0, 1, 1.5f, 2.5f, 4.5f}));
    ASSERT_EQ(track.mValues.size(), 5u);
    EXPECT_FLOAT_EQ(track.mValues[0], 100.0f);
    EXPECT_EQ(track.mValues[1], track.mValues[2]);
    EXPECT_EQ(track.mValues[3], track.mValues[4]);
    // relative="1" adds the drawn offset in [-10, 10) to the start of 100, giving [90, 110).
    for (float v : {track.mValues[1], track.mValues[3]})
    {
        EXPECT_GE(v, 90.0f);
        EXPECT_LT(v, 110.0f);
    }
    EXPECT_FLOAT_EQ(effector->mSequenceLength, 4.5f);
    // Only x is named, so the y channel has no keys.
    EXPECT_FALSE(effector->mChannels[1].mHasKeys);

    // A new sequence is drawn at 4.5 s, from the captured start again.
    const std::vector<float> first = track.mValues;
    // 17 × 0.25 s = 4.25 s, one step short of the 4.5 s sequence. The eighteenth step draws a new
    // one.
    for (int i = 0; i < 17; ++i)
        effector->Update(0.25f);
    EXPECT_EQ(track.mValues, first) << "4.25 s";
    effector->Update(0.25f);
    EXPECT_NE(track.mValues, first) << "4.5 s";
    EXPECT_FLOAT_EQ(track.mValues[0], 100.0f);
    EXPECT_TRUE(effector->mRegenerationTimer.mActive);
}

// A small element naming one track many times (4 million keys unbounded)
// keeps no more than 16384 keys in all, with a log line.
TEST_F(EffectorKinds, RandomKeysAreBoundedInAll)
{
    // Two thousand tracks all naming x, each with the range -1 to 1.
    std::string tracks, ranges;
    for (int i = 0; i < 2000; ++i)
    {
        tracks += i ? ",x" : "x";
        ranges += i ? ";-1,1" : "-1,1";
    }
    // With changes="1000" each track gets 2001 keys, 2000 × 2001 ≈ 4 million in all. Only 16384 /
    // 2001 = 8 whole tracks fit, which is 16008 keys.
    auto effector = ReadKind<TRandomEffector>(R"(<e name="many" tracks=")" + tracks + R"(" minmax=")" + ranges +
                                              R"(" changes="1000" dt="0.01"/>)");
    DrawObject target;
    effector->SetTarget(&target);
    size_t keys = 0;
    // Keys are summed over every channel, since the cap is on the total.
    for (const TEffectorChannel& c : effector->mChannels)
        keys += c.mTrack.mValues.size();
    EXPECT_GT(keys, 2000u);
    EXPECT_LE(keys, 16384u);
    EXPECT_NE(Log().find("effector many: 2000 tracks of 2001 keys each pass 16384 keys; only the first 8 tracks are kept"),
              std::string::npos)
        << Log();

    // Within the bound nothing is dropped.
    auto few = ReadKind<TRandomEffector>(R"(<e tracks="x,y" minmax="-1,1;-1,1" changes="1000"/>)");
    few->SetTarget(&target);
    EXPECT_EQ(few->mChannels[0].mTrack.mValues.size(), 2001u);
    EXPECT_EQ(few->mChannels[1].mTrack.mValues.size(), 2001u);
}

TEST_F(EffectorKinds, RandomVariants)
{
    // ownStart picks the kind that draws its own start value. channel is the index of the channel
    // whose keys are checked. The checks are captureless lambdas, so they convert to the function
    // pointer.
    struct Case
    {
        const char* name;
        const char* element;
        bool ownStart;
        int channel;
        // Checks on the keys of the channel.
        void (*check)(const TRandomEffector& e, const TKeyFrameAnimator& t);
    };
    const std::vector<Case> cases = {
        {"rts: the last change returns to the start",
         R"(<e tracks="o" minmax="0,0.5" changes="3" dt="1" tbc="1" rts="1"/>)", false, 3,
         [](const TRandomEffector&, const TKeyFrameAnimator& t) {
             // Three changes give seven keys. The last two hold the target's alpha of 0.8 because
             // rts returns to the start, and values[1] is an absolute draw from [0, 0.5).
             ASSERT_EQ(t.mValues.size(), 7u);
             EXPECT_FLOAT_EQ(t.mValues[5], 0.8f);
             EXPECT_FLOAT_EQ(t.mValues[6], 0.8f);
             EXPECT_LT(t.mValues[1], 0.5f);
         }},
        {"changes 0: only the start key, nothing to regenerate",
         R"(<e tracks="s" minmax="1,2"/>)", false, 4,
         [](const TRandomEffector& e, const TKeyFrameAnimator& t) {
             // With no changes there is only the start key, the target's scale of 3.
             EXPECT_EQ(t.mValues, std::vector<float>{3.0f});
             EXPECT_FLOAT_EQ(e.mSequenceLength, 0.0f);
             EXPECT_FALSE(e.mRegenerationTimer.mActive);
         }},
        {"rst: the keys begin at the return hold", R"(<e tracks="y" minmax="0,1" tbr="1.5" rst="1"/>)", false, 1,
         [](const TRandomEffector& e, const TKeyFrameAnimator& t) {
             // rst makes the keys start with the return hold, one key at tbr = 1.5.
             EXPECT_EQ(t.mTimes, std::vector<float>{1.5f});
             EXPECT_FLOAT_EQ(e.mSequenceLength, 1.5f);
             EXPECT_TRUE(e.mRegenerationTimer.mActive);
         }},
        {"angle ranges are degrees", R"(<e tracks="a" minmax="90,90" changes="1" dt="1"/>)", false, 2,
         [](const TRandomEffector&, const TKeyFrameAnimator& t) {
             ASSERT_EQ(t.mValues.size(), 3u);
             // A range of 90 to 90 degrees gives π/2 radians.
             EXPECT_NEAR(t.mValues[1], 1.5707963f, 1e-6f);
         }},
        {"randomsv draws its start and makes one change by default",
         R"(<e tracks="o" minmax="0,1" sminmax="0.2,0.4" dt="1"/>)", true, 3,
         [](const TRandomEffector& e, const TKeyFrameAnimator& t) {
             EXPECT_EQ(e.mChanges, 1);
             ASSERT_EQ(t.mValues.size(), 3u);
             EXPECT_GE(t.mValues[0], 0.2f);
             EXPECT_LT(t.mValues[0], 0.4f);
         }},
        {"a track a range pair does not cover is dropped",
         R"(<e name="r" tracks="x,y,o" minmax="-10,10;0,1" changes="1" dt="1"/>)", false, 1,
         [](const TRandomEffector& e, const TKeyFrameAnimator& t) {
             // Only x and y have range pairs, so o, channel 3, is dropped and gets no keys.
             EXPECT_EQ(e.mTracks, (std::vector<int32_t>{0, 1}));
             EXPECT_EQ(t.mValues.size(), 3u);
             EXPECT_FALSE(e.mChannels[3].mHasKeys);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case is reseeded the same way, so each depends only on its element.
        orv::SeedRand(9);
        std::unique_ptr<TRandomEffector> effector;
        if (c.ownStart)
            effector = ReadKind<TRandomEffectorOwnSV>(c.element);
        else
            effector = ReadKind<TRandomEffector>(c.element);
        DrawObject target;
        // An alpha of 0.8 and a scale of 3 give known start values that the rts and no-change
        // cases look for.
        target.mAlpha = 0.8f;
        target.mScaleX = target.mScaleY = 3.0f;
        effector->SetTarget(&target);
        c.check(*effector, effector->mChannels[size_t(c.channel)].mTrack);
    }
    EXPECT_NE(Log().find("effector r: 3 tracks but 2 \"minmax\" pairs; the tracks without a pair are dropped"),
              std::string::npos)
        << Log();
}

TEST_F(EffectorKinds, RandomSVDrawsAFreshStartEachSequence)
{
    orv::SeedRand(13);
    auto effector =
        ReadKind<TRandomEffectorOwnSV>(R"(<e tracks="o" minmax="0,1" sminmax="0.2,0.4" dt="0.5" tbc="0.5"/>)");
    DrawObject target;
    effector->SetTarget(&target);
    // Channel 3 is the alpha track o.
    const TKeyFrameAnimator& track = effector->mChannels[3].mTrack;
    const float first = track.mValues.at(0);
    // One change with dt 0.5 and tbc 0.5 makes a 1 s sequence. Four updates of 0.25 s reach it and
    // draw a new sequence with a new start.
    for (int i = 0; i < 4; ++i)
        effector->Update(0.25f);
    ASSERT_EQ(track.mValues.size(), 3u);
    EXPECT_NE(track.mValues[0], first);
    EXPECT_GE(track.mValues[0], 0.2f);
    EXPECT_LT(track.mValues[0], 0.4f);
    // One start value is kept per track.
    EXPECT_EQ(effector->mStartValues.size(), 1u);
}

} // namespace
