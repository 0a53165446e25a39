// The ball launcher and the shutter, and the saved state of every kind of
// this group: the bytes after the object record, and the position that the
// moveable kinds always keep.
#include "support/kinds/KindsHarness.h"

#include "app/BaseBuffer.h"
#include "scene/CadrObject.h"
#include "kinds/AnimObject.h"
#include "kinds/BallShooterObject.h"
#include "kinds/CadrItemsObject.h"
#include "kinds/FlexibleObject.h"
#include "kinds/MovingClockArrow.h"
#include "kinds/ShutterObject.h"
#include "kinds/SliderObject.h"

namespace {

// Each row gives a description, the room text to load, an expected log line and an optional check
// run on the loaded room. Binding the call to a namespace-scope constant makes the rows register
// during static initialisation, before any test runs.
const bool kMechanismRows = AddDegenerateRows({
    {"a launcher without its parts",
     R"(<object type="ball_shooter_object" id="l" x="0" y="0" w="50" h="50" ball="b" bar="nosuch" handle="h"
        spring="s"><object id="b"/><object id="s"/><object type="slider" id="h" length="10"/></object>)",
     "ball launcher \"l\" lacks its bar, ball, up-down spring or springed handle; it stays still",
     [](KindsTest&, TRoom& room) {
         // The bar id "nosuch" names no child, so this launcher is built without its parts. Each
         // call below must return without acting on the missing parts, and the release is reported
         // as not handled.
         auto* launcher = dynamic_cast<TBallShooterObject*>(room.FindObject("l"));
         ASSERT_NE(launcher, nullptr);
         EXPECT_FALSE(launcher->HasParts());
         launcher->OnEffectorChannelEnd(0);
         EXPECT_FALSE(launcher->OnMouseUp(KindEventAt(5, 5)));
         launcher->Update(0.1f);
     }},
    {"a shutter without its ball and a huge offset",
     R"(<object type="shutter_object" id="sh" shutter_offset="-2000000000" ball_offset="2000000000">
        <object id="sh_ball"/></object>)",
     "",
     [](KindsTest&, TRoom& room) {
         // Offsets of minus and plus two billion sit near the int32 limits. The only child is a
         // plain object, not a cadrobj, so the shutter gets no ball, and activating it must still
         // return.
         auto* shutter = dynamic_cast<TShutterObject*>(room.FindObject("sh"));
         ASSERT_NE(shutter, nullptr);
         EXPECT_EQ(shutter->mBall, nullptr) << "a plain object is no frame-strip ball";
         shutter->ActivateDefault();
     }},
});

// The pictures written here fix the sizes the tests measure: the ball 24 x 24, the bar's runner
// 120 x 16, the spring 20 x 100 and the handle's knob 10 x 10. The 64 x 16 strip is cut into four
// 16-pixel frames for the shutter's ball.
class MechanismKinds : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        UseTextures(64, 64);
        WritePicture("textures/kinds/ball.png", 24, 24, [](int, int) { return 0xFF6D597Au; });
        WritePicture("textures/kinds/runner.png", 120, 16, [](int, int) { return 0xFF81B29Au; });
        WritePicture("textures/kinds/spring.png", 20, 100, [](int, int) { return 0xFF3D5A80u; });
        WritePicture("textures/kinds/knob.png", 10, 10, [](int, int) { return 0xFF3D5A80u; });
        WritePicture("textures/kinds/strip.png", 64, 16, [](int, int) { return 0xFFE07A5Fu; });
    }

    // The bar spans x 100..220 at y 100..116; the spring stands 20 x 100 on
    // y 400; the ball is 24 x 24.
    TBallShooterObject* Launcher(const std::string& extra = "")
    {
        // A fresh room is loaded on every call, with extra pasted into the launcher's attribute
        // list. ach_px and ach_py give the point the ball glides home to, del_pos the bar position
        // that starts the delivery, and uae names the locked object unlocked on completion.
        TRoom& room = LoadRoom(R"(<room><Common name="kinds" folder="textures/kinds/"/><Objects>
            <object type="ball_shooter_object" id="l" x="0" y="0" w="400" h="500" ball="ball" bar="bar"
                    handle="handle" spring="spring" del_pos="60" ach_px="10" ach_py="20" shot_sound="shot"
                    kick_sound="kick" checkonlybounds="1" uae="done" )" +
                               extra + R"(>
              <object id="bar" name="runner" x="100" y="100"/>
              <object type="udflex" id="spring" name="spring" x="150" y="300"/>
              <object id="ball" name="ball" x="148" y="250"/>
              <object type="springedobj" id="handle" x="300" y="100" w="10" h="100" length="100" horiz="0"
                      thumb="knob" time="0.3" checkonlybounds="1"/>
            </object><object id="done" locked="1"/></Objects></room>)");
        ShowRoom(room);
        mRoom = &room;
        auto* launcher = FindAs<TBallShooterObject>(room, "l");
        // The listener records unlock calls, which the tests read back from mListener.mCalls.
        if (launcher)
            launcher->SetListener(&mListener);
        return launcher;
    }
    TRoom* mRoom = nullptr;
};

TEST_F(MechanismKinds, ALauncherWaitsForItsBallThenShootsByThePull)
{
    TBallShooterObject* launcher = Launcher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->HasParts());
    // In the idle state a release is ignored even with the handle half pulled: there is no state
    // change and no shot sound.
    launcher->mHandle->SetValue(0.5f);
    launcher->OnMouseUp(At(0, 0));
    EXPECT_EQ(launcher->mState, TBallShooterObject::kIdle) << "state 0 ignores releases";
    EXPECT_EQ(mSounds.Played("shot"), 0);

    // Activating the ball and then ending effector channel 0 is what puts it on the spring; the
    // ball is switched off while it waits there.
    launcher->mBall->mActive = true;
    launcher->OnEffectorChannelEnd(0);
    EXPECT_EQ(launcher->mState, TBallShooterObject::kOnSpring);
    EXPECT_FALSE(launcher->mBall->IsActive());
    launcher->Update(0.0f);
    // The spring is stretched to 1 - pull (0.5): its top at 350, the ball 0.8 of its height above.
    EXPECT_FLOAT_EQ(launcher->mSpring->mFactor, 0.5f);
    EXPECT_EQ(launcher->RestLine(), 330) << "350 - 19.2, truncated";
    EXPECT_FLOAT_EQ(launcher->mBall->GetY(), 330.0f);

    // A second release with the ball on the spring fires it: the speed becomes 16.5, gravity 1.06,
    // the ball is active again and the shot sound plays once.
    launcher->mHandle->SetValue(0.5f);
    launcher->OnMouseUp(At(0, 0));
    EXPECT_EQ(launcher->mState, TBallShooterObject::kFlying);
    EXPECT_FLOAT_EQ(launcher->mSpeed, 16.5f);
    EXPECT_FLOAT_EQ(launcher->mGravity, 1.06f);
    EXPECT_TRUE(launcher->mBall->IsActive());
    EXPECT_EQ(mSounds.Played("shot"), 1);
    // Each update the ball rises by the whole part of the speed, which drops by 1.06.
    float speed = 16.5f;
    // Worked: from a speed of 16.5 the ball moves 16, then 15 (15.44), 14 (14.38), 13 (13.32) and
    // 12 (12.26). The fraction is dropped each time, while the speed itself keeps it.
    float y = launcher->mBall->GetY();
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        launcher->Update(0.016f);
        EXPECT_FLOAT_EQ(launcher->mBall->GetY(), y - std::trunc(speed));
        y -= std::trunc(speed);
        speed -= 1.06f;
        EXPECT_NEAR(launcher->mSpeed, speed, 1e-4f);
    }
    // A release in flight only lets the handle go.
    launcher->OnMouseUp(At(0, 0));
    EXPECT_EQ(mSounds.Played("shot"), 1);
}

TEST_F(MechanismKinds, TheSpringIsNeverSqueezedBelowAFifth)
{
    TBallShooterObject* launcher = Launcher();
    ASSERT_NE(launcher, nullptr);
    // The stretch is 1 minus the pull, floored at 0.2. A pull of 0.3 gives 0.7, and a full pull of
    // 1.0 gives 0.2 rather than 0.
    for (const auto& [pull, stretch] : {std::pair{0.0f, 1.0f}, std::pair{0.3f, 0.7f}, std::pair{1.0f, 0.2f}})
    {
        launcher->mHandle->SetValue(pull);
        launcher->Update(0.0f);
        EXPECT_NEAR(launcher->mSpring->mFactor, stretch, 1e-6f) << pull;
    }
}

TEST_F(MechanismKinds, ABallBouncesOnceOffTheBarsUndersideAndFallsBack)
{
    TBallShooterObject* launcher = Launcher();
    ASSERT_NE(launcher, nullptr);
    // The ball is first put on the spring so that the flight below starts from a launcher with its
    // parts placed; the state, speed and gravity are then forced by hand.
    launcher->OnEffectorChannelEnd(0);
    launcher->Update(0.0f);
    // Rising at 20 from y 200, it reaches the underside (y 116) in its fifth update.
    launcher->mState = TBallShooterObject::kFlying;
    launcher->mSpeed = 20.0f;
    launcher->mGravity = 1.06f;
    launcher->mBall->SetPosition(148.0f, 200.0f);
    // Worked: speeds of 20, 18.94, 17.88, 16.82 and 15.76 move the ball 20, 18, 17, 16 and 15
    // pixels. That takes it to y 180, 162, 145, 129 and then 114, past the underside at 116.
    float highest = 1e9f;
    // The loop stops as soon as the ball leaves kFlying, with 200 updates as a cap; highest keeps
    // the smallest y, which is the ball's highest point.
    for (int i = 0; i < 200 && launcher->mState == TBallShooterObject::kFlying; ++i)
    {
        launcher->Update(0.016f);
        highest = std::min(highest, launcher->mBall->GetY());
    }
    EXPECT_EQ(mSounds.Played("kick"), 1);
    EXPECT_GE(highest, 100.0f) << "the ball never passes the bar";
    EXPECT_EQ(launcher->mState, TBallShooterObject::kOnSpring) << "it falls back onto the spring";
    EXPECT_FALSE(launcher->mBall->IsActive());
}

TEST_F(MechanismKinds, ABallMeetsTheBarOnlyWhereTheyOverlap)
{
    struct TMeetCase
    {
        const char* what;
        float ballX;
        float ballY;
        float speed;
        int state;
        int kicks;
    };
    // A ball at x 148 spans 148..172, inside the bar's x range of 100..220. A ball at x 300 lies
    // wholly to its right. A negative speed falls and a positive one rises.
    const TMeetCase cases[] = {
        {"falling onto the bar's top: it rides", 148.0f, 71.0f, -2.0f, TBallShooterObject::kRiding, 0},
        {"falling beside the bar: it falls on", 300.0f, 71.0f, -2.0f, TBallShooterObject::kFlying, 0},
        {"rising into the underside: a bounce", 148.0f, 125.0f, 3.0f, TBallShooterObject::kFlying, 1},
        {"rising beside the bar: no bounce", 300.0f, 125.0f, 3.0f, TBallShooterObject::kFlying, 0},
    };
    for (const TMeetCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSounds.Clear();
        // Each case loads its own launcher so that no state carries over; the mRooms.clear() at
        // the end of the loop drops that room again.
        TBallShooterObject* launcher = Launcher();
        ASSERT_NE(launcher, nullptr);
        launcher->mState = TBallShooterObject::kFlying;
        launcher->mSpeed = c.speed;
        launcher->mGravity = 1.06f;
        launcher->mBall->SetPosition(c.ballX, c.ballY);
        launcher->Update(0.016f);
        EXPECT_EQ(launcher->mState, c.state);
        EXPECT_EQ(mSounds.Played("kick"), c.kicks);
        if (c.kicks)
        {
            // A bounce turns the rise into a fall.
            EXPECT_LT(launcher->mSpeed, 0.0f);
        }
        mRooms.clear();
    }
}

TEST_F(MechanismKinds, ARiderPastTheDeliveryLineGlidesHomeAndCompletes)
{
    TBallShooterObject* launcher = Launcher();
    ASSERT_NE(launcher, nullptr);
    launcher->mState = TBallShooterObject::kFlying;
    launcher->mSpeed = -2.0f;
    launcher->mGravity = 1.06f;
    launcher->mBall->SetPosition(148.0f, 71.0f);
    launcher->Update(0.016f);
    ASSERT_EQ(launcher->mState, TBallShooterObject::kRiding);
    // Worked: the bar's top is at y 100 and 0.9 x 24 = 21.6, so the ball is set at 78.4, read back
    // as 78. The ride offsets are the ball's place less the bar's: 148 - 100 = 48 and 78 - 100 =
    // -22.
    EXPECT_FLOAT_EQ(launcher->mBall->GetY(), 78.0f) << "set on the bar at 0.9 of its height";
    EXPECT_EQ(launcher->mRideX, 48);
    EXPECT_EQ(launcher->mRideY, -22);
    // Moving the bar to (80, 90) carries the ball along by the same offsets, to (128, 68).
    launcher->mBar->SetPosition(80.0f, 90.0f);
    launcher->Update(0.016f);
    EXPECT_FLOAT_EQ(launcher->mBall->GetX(), 128.0f) << "the rider follows the bar";
    EXPECT_FLOAT_EQ(launcher->mBall->GetY(), 68.0f);
    EXPECT_EQ(launcher->mState, TBallShooterObject::kRiding);
    // At x 59 the bar is past the del_pos of 60, so the launcher stops riding and starts
    // delivering the ball.
    launcher->mBar->SetPosition(59.0f, 90.0f);
    launcher->Update(0.016f);
    ASSERT_EQ(launcher->mState, TBallShooterObject::kDelivering);
    mListener.mCalls.clear();
    // The glide home takes more than 0.28 s: at that point the launcher is still unlocked and the
    // listener has no calls. Another 0.04 s ends the glide at the ach_px, ach_py point (10, 20),
    // locks the launcher and unlocks "done".
    Run(*launcher, 0.28f, 0.02f);
    EXPECT_FALSE(launcher->IsLocked());
    EXPECT_TRUE(mListener.mCalls.empty());
    Run(*launcher, 0.04f, 0.02f);
    EXPECT_FLOAT_EQ(launcher->mBall->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(launcher->mBall->GetY(), 20.0f);
    EXPECT_TRUE(launcher->IsLocked());
    EXPECT_EQ(JoinLines(mListener.mCalls), "unlock kinds//done\n");
}

TEST_F(MechanismKinds, ARiderLoadedFromASaveStandsOnTheBarsTop)
{
    TBallShooterObject* launcher = Launcher();
    ASSERT_NE(launcher, nullptr);
    launcher->mState = TBallShooterObject::kFlying;
    launcher->mSpeed = -2.0f;
    launcher->mGravity = 1.06f;
    launcher->mBall->SetPosition(148.0f, 71.0f);
    launcher->Update(0.016f);
    ASSERT_EQ(launcher->mState, TBallShooterObject::kRiding);
    // The saved bytes hold a riding launcher. Each launcher below is freshly loaded with the same
    // layout before the bytes are applied to it.
    const std::vector<uint8_t> saved = SaveBytes(*launcher);

    TBallShooterObject* copy = Launcher();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(LoadBytes(*copy, saved));
    // The first update after loading places the ball from the bar's current place. Over the bar,
    // the ball keeps its x and stands on the bar's top at 78.
    copy->Update(0.016f);
    EXPECT_EQ(copy->mState, TBallShooterObject::kRiding);
    EXPECT_FLOAT_EQ(copy->mBall->GetX(), 148.0f) << "where it stands over the bar";
    EXPECT_FLOAT_EQ(copy->mBall->GetY(), 78.0f) << "on the bar's top, not in its corner";
    copy->mBar->SetPosition(80.0f, 90.0f);
    copy->Update(0.016f);
    EXPECT_FLOAT_EQ(copy->mBall->GetX(), 128.0f);
    EXPECT_FLOAT_EQ(copy->mBall->GetY(), 68.0f);
    // A ball that stands beside the bar rides in its middle.
    TBallShooterObject* beside = Launcher();
    ASSERT_NE(beside, nullptr);
    ASSERT_TRUE(LoadBytes(*beside, saved));
    // Worked: a ball moved to x 10 before the first update is put at the bar's middle, 100 + (120
    // - 24) / 2 = 148, and again on the bar's top at 78.
    beside->mBall->SetPosition(10.0f, 300.0f);
    beside->Update(0.016f);
    EXPECT_FLOAT_EQ(beside->mBall->GetX(), 100.0f + float(beside->mBar->GetWidth() - beside->mBall->GetWidth()) / 2);
    EXPECT_FLOAT_EQ(beside->mBall->GetY(), 78.0f);
}

TEST_F(MechanismKinds, AShutterOpensThenDropsItsBall)
{
    struct TShutterCase
    {
        const char* what;
        const char* offset;
        const char* ball;
        float openX;
        bool drops;
    };
    // The shutter sits at x 100, so an offset of 40 opens it to x 60, and an offset of 0 leaves it
    // at 100. The ball at y 110 drops by ball_offset 30, to 140.
    const TShutterCase cases[] = {
        {"slides 40 left, the ball drops 30", "40",
         R"(<object type="cadrobj" id="sh_ball" anim="strip" x="110" y="110" w="16" h="16" frames="4"
            speed="0.1" tw="64" th="16"/>)",
         60.0f, true},
        {"offset 0: still two steps", "0",
         R"(<object type="cadrobj" id="sh_ball" anim="strip" x="110" y="110" w="16" h="16" frames="4"
            speed="0.1" tw="64" th="16"/>)",
         100.0f, true},
        {"no ball: done after the first step", "40", "", 60.0f, false},
    };
    for (const TShutterCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // uae lists "landed" first and "opened" second. "opened" is unlocked at the end of the
        // slide, and "landed" is unlocked when the shutter is done.
        TRoom& room = LoadRoom(std::string(R"(<room><Common name="kinds" folder="textures/kinds/"/><Objects>
            <object type="shutter_object" id="sh" x="100" y="100" w="40" h="40" shutter_offset=")") +
                               c.offset + R"(" ball_offset="30" uae="landed;opened">)" + c.ball +
                               R"(</object></Objects></room>)");
        ShowRoom(room);
        auto* shutter = FindAs<TShutterObject>(room, "sh");
        ASSERT_NE(shutter, nullptr);
        shutter->SetListener(&mListener);
        mListener.mCalls.clear();
        // Only a cadrobj child becomes the shutter's ball, so the case without one has no ball.
        EXPECT_EQ(shutter->mBall != nullptr, c.drops);
        shutter->ActivateDefault();
        EXPECT_EQ(shutter->mState, TShutterObject::kSliding);
        // The runs of 0.16 s and then 0.06 s bracket the 0.2 s slide.
        Run(*shutter, 0.16f, 0.02f);
        EXPECT_EQ(shutter->mState, TShutterObject::kSliding) << "the slide takes 0.2 s";
        EXPECT_TRUE(mListener.mCalls.empty());
        Run(*shutter, 0.06f, 0.02f);
        EXPECT_FLOAT_EQ(shutter->GetX(), c.openX);
        if (!c.drops)
        {
            EXPECT_EQ(shutter->mState, TShutterObject::kDone);
            EXPECT_EQ(JoinLines(mListener.mCalls), "unlock kinds//opened\nunlock kinds//landed\n");
            // Without a ball, both unlocks come at the end of the slide, "opened" first, and the
            // room is dropped before the next case.
            mRooms.clear();
            continue;
        }
        EXPECT_EQ(shutter->mState, TShutterObject::kDropping);
        EXPECT_EQ(JoinLines(mListener.mCalls), "unlock kinds//opened\n") << "stage 1 before the drop";
        EXPECT_TRUE(shutter->mBall->IsActive());
        EXPECT_FLOAT_EQ(shutter->mBall->GetX(), 110.0f) << "the ball stays when the shutter slides";
        // The drop is still running after another 0.3 s and is done within a further 0.12 s; the
        // ball is switched off when it lands.
        Run(*shutter, 0.3f, 0.02f);
        EXPECT_EQ(shutter->mState, TShutterObject::kDropping);
        Run(*shutter, 0.12f, 0.02f);
        EXPECT_EQ(shutter->mState, TShutterObject::kDone);
        EXPECT_FLOAT_EQ(shutter->mBall->GetY(), 140.0f);
        EXPECT_FALSE(shutter->mBall->IsActive());
        EXPECT_EQ(JoinLines(mListener.mCalls), "unlock kinds//opened\nunlock kinds//landed\n") << "stage 0 last";
        mRooms.clear();
    }
}

// ---- saved state ----------------------------------------------------------------

std::vector<uint8_t> MechanismMoverBytes(const TLineMover& mover)
{
    // A mover is saved alone into a fresh buffer, so that a golden sequence can embed its bytes
    // without spelling them out. MechanismIncBytes does the same for an IncValue.
    TBaseBuffer buffer;
    mover.Save(buffer);
    return buffer.mData;
}

std::vector<uint8_t> MechanismIncBytes(const IncValue& value)
{
    TBaseBuffer buffer;
    value.Save(buffer);
    return buffer.mData;
}

// The golden sequences are built field by field, in the order in which each kind saves its fields,
// so appends must keep that order.
void MechanismAppend(std::vector<uint8_t>& out, const std::vector<uint8_t>& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

TEST_F(MechanismKinds, EachKindSavesItsOwnBytesAfterTheObjectRecord)
{
    auto* walker = MakeAs<TLineMovingAnimObject>(R"(<object type="animlinemover" id="w" active="1" play="1">
        <movedat pause="1" dont_move="0" endX="5"/><movedat/></object>)");
    // An out-of-range index of -2 is set here only so that it is saved. The hand-written bytes
    // come first, then the bytes of the walker's line mover.
    walker->mSegmentIndex = -2;
    std::vector<uint8_t> golden{0xFE, 0xFF, 1, 0, 1, 1};
    MechanismAppend(golden, MechanismMoverBytes(walker->mLineMover));
    EXPECT_EQ(KindBytes(*walker), golden) << "walker";

    auto* hand = MakeAs<TMovingClockArrowObject>(R"(<object type="moving_clock_arrow" id="h" div_num="12"/>)");
    hand->mDivision = 7;
    hand->mPhase = 2;
    // Timer durations are saved as thousandths in an int32, so 0.667 s becomes 667. This follows
    // the phase byte, the division as an int32 and the turn's own IncValue bytes.
    hand->mTackTimer.Start(0.667f);
    golden = {2};
    PutInt32(golden, 7);
    MechanismAppend(golden, MechanismIncBytes(hand->mTurn));
    PutInt32(golden, 667);
    golden.push_back(1);
    EXPECT_EQ(KindBytes(*hand), golden) << "clock hand";

    // A frame set saves only its frame index, as one int32.
    TRoom& room = LoadRoom(R"(<object type="cadritemsobj" id="f"><object id="a"/><object id="b"/></object>)");
    auto* set = FindAs<TCadrItemsObject>(room, "f");
    set->mFrameIndex = 1;
    golden.clear();
    PutInt32(golden, 1);
    EXPECT_EQ(KindBytes(*set), golden) << "frame set";

    // The shutter saves its state in one byte, which is 2 for kDropping, followed by its slide
    // mover.
    auto* shutter = MakeAs<TShutterObject>(R"(<object type="shutter_object" id="s"/>)");
    shutter->mState = TShutterObject::kDropping;
    golden = {2};
    MechanismAppend(golden, MechanismMoverBytes(shutter->mSlide));
    EXPECT_EQ(KindBytes(*shutter), golden) << "shutter";

    auto* launcher = MakeAs<TBallShooterObject>(R"(<object type="ball_shooter_object" id="l"/>)");
    // Speed and gravity are saved as thousandths in int32s: -4.5 becomes -4500 and 1.06 becomes
    // 1060. These follow the state byte 3 and one more byte, and come before the glide mover's
    // bytes.
    launcher->mState = 3;
    launcher->mSpeed = -4.5f;
    launcher->mGravity = 1.06f;
    golden = {3, 0};
    PutInt32(golden, -4500);
    PutInt32(golden, 1060);
    MechanismAppend(golden, MechanismMoverBytes(launcher->mGlide));
    EXPECT_EQ(KindBytes(*launcher), golden) << "launcher";

    // The val of 0.25 is saved as 250 thousandths, followed by the spring's own IncValue bytes.
    auto* spring = MakeAs<TSpringedObject>(R"(<object type="springedobj" id="s" length="10" val="0.25"/>)");
    golden.clear();
    PutInt32(golden, 250);
    MechanismAppend(golden, MechanismIncBytes(spring->mSpring));
    EXPECT_EQ(KindBytes(*spring), golden) << "springed slider";

    // These kinds write nothing after the object record.
    for (const char* none : {R"(<object type="udflex" id="u"/>)", R"(<object type="animfile" id="a"/>)",
                             R"(<object type="transp" id="t"/>)", R"(<object type="textinfo" id="i"/>)",
                             R"(<object type="text_obj" id="x"/>)"})
        EXPECT_TRUE(KindBytes(*MakeObject(none)).empty()) << none;
}

TEST_F(MechanismKinds, SlidersShuttersFlexesAndWalkersKeepTheirPlaceWithoutMoveable)
{
    for (const char* text :
         {R"(<object type="slider" id="o" length="10"/>)", R"(<object type="dragslider" id="o" length="10"/>)",
          R"(<object type="springedobj" id="o" length="10"/>)", R"(<object type="shutter_object" id="o"/>)",
          R"(<object type="udflex" id="o"/>)", R"(<object type="moving_clock_arrow" id="o"/>)",
          R"(<object type="animlinemover" id="o"/>)"})
    {
        SCOPED_TRACE(text);
        // Each moveable kind must carry its position through a save. Calling TObject::SetPosition
        // by its qualified name skips any override, so only the base position is set before
        // saving.
        TObject* object = MakeObject(text);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsMoveable());
        object->TObject::SetPosition(123.0f, 45.0f);
        TObject* fresh = MakeObject(text);
        // A fresh object made from the same text loads the bytes and must come back with the saved
        // position as its start.
        ASSERT_TRUE(LoadBytes(*fresh, SaveBytes(*object)));
        EXPECT_FLOAT_EQ(fresh->mStartX, 123.0f);
        EXPECT_FLOAT_EQ(fresh->mStartY, 45.0f);
    }
    EXPECT_FALSE(MakeObject(R"(<object type="anim" id="a"/>)")->IsMoveable()) << "the plain anim never moves";
}

} // namespace
