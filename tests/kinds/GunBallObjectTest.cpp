// The gun ball against a stub barrier: out, pause and back; a bounce only on
// the barrier's underside, overlapping and within 7 points; a landing that
// rides along with the barrier; delivery only at "offBoardX" exactly; a
// second activation that restarts nothing; a barrier read after the ball or
// missing altogether.
#include "support/kinds/KindsHarness.h"

#include "kinds/GunBallObject.h"

namespace {

// The barrier id "nowhere" names no object. The ball still loads, and its barrier stays null.
const bool kGunBallRows = AddDegenerateRows({
    {"a gun ball whose barrier is missing",
     R"(<object type="gun_ball" id="lost" x="5" y="50" w="8" h="8" endX="5" endY="0" barrier="nowhere" active="1"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* ball = dynamic_cast<TGunBallObject*>(room.FindObject("lost"));
         ASSERT_NE(ball, nullptr);
         EXPECT_EQ(ball->mBarrier, nullptr);
     }},
});

// LoadBall puts the barrier's XML before or after the ball, keeps the room in mRoom for later
// lookups, and sets the listener to record the ball's calls.
class GunBallTest : public KindsTest
{
protected:
    // The ball (10 x 10) starts at (100, 300) and flies up to (100, 0).
    TGunBallObject* LoadBall(const std::string& barrier, bool barrierFirst = true)
    {
        const std::string ball =
            R"(<object type="gun_ball" id="ball" x="100" y="300" w="10" h="10" checkonlybounds="1" endX="100" endY="0"
                deliveredX="400" deliveredY="50" offBoardX="300" barrier="bar" etasks="delivered"/>)";
        TRoom& room = LoadRoom(barrierFirst ? barrier + ball : ball + barrier);
        mRoom = &room;
        auto* gun = FindAs<TGunBallObject>(room, "ball");
        if (gun)
            gun->SetListener(&mListener);
        return gun;
    }
    // Updates of 10 ms until the state changes; answers the seconds it took.
    float UntilStateChanges(TGunBallObject& ball, float limit = 5.0f)
    {
        const int32_t from = ball.mState;
        float t = 0.0f;
        while (ball.mState == from && t < limit)
        {
            ball.Update(0.01f);
            t += 0.01f;
        }
        return t;
    }
    TRoom* mRoom = nullptr;
};

// The barrier at x 600 is far from the ball's column (100 to 110). So the ball goes up for about
// 1.2 s, pauses about 0.07 s at y 0, and comes back to y 300 in about 1.2 s.
TEST_F(GunBallTest, WithoutContactItFliesOutPausesAndComesBack)
{
    TGunBallObject* ball =
        LoadBall(R"(<object id="bar" x="600" y="100" w="40" h="20" checkonlybounds="1"/>)");
    ASSERT_NE(ball, nullptr);
    ball->Activate(0, 0, 0);
    EXPECT_EQ(ball->mState, TGunBallObject::kFlyingOut);
    EXPECT_NEAR(UntilStateChanges(*ball), 1.2f, 0.015f);
    EXPECT_EQ(ball->mState, TGunBallObject::kPausing);
    EXPECT_FLOAT_EQ(ball->mStartY, 0.0f);
    EXPECT_NEAR(UntilStateChanges(*ball), 0.07f, 0.015f);
    EXPECT_EQ(ball->mState, TGunBallObject::kFlyingBack);
    EXPECT_NEAR(UntilStateChanges(*ball), 1.2f, 0.015f);
    EXPECT_EQ(ball->mState, TGunBallObject::kReady);
    EXPECT_FLOAT_EQ(ball->mStartY, 300.0f);
}

TEST_F(GunBallTest, ItBouncesOnlyOffTheUndersideItOverlapsWithinSevenPoints)
{
    struct Row
    {
        const char* what;
        const char* barrier;
        bool bounces;
    };
    // "in the path" spans x 95 to 135 with its underside at y 120, so the ball's top bounces
    // between 113 and 120 (7 points). "beside" starts at 111, past the ball's right edge at 110.
    // "inside" reaches down to 350, so the ball is inside it from the start and never meets an
    // underside.
    const Row rows[] = {
        {"in the path", R"(<object id="bar" x="95" y="100" w="40" h="20" checkonlybounds="1"/>)", true},
        {"beside the path", R"(<object id="bar" x="111" y="100" w="40" h="20" checkonlybounds="1"/>)", false},
        // Overlapping from the start, its bottom edge far below the ball.
        {"the ball inside it", R"(<object id="bar" x="95" y="150" w="40" h="200" checkonlybounds="1"/>)", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        TGunBallObject* ball = LoadBall(row.barrier);
        ASSERT_NE(ball, nullptr);
        ball->Activate(0, 0, 0);
        const float t = UntilStateChanges(*ball);
        EXPECT_EQ(ball->mState, row.bounces ? TGunBallObject::kFlyingBack : TGunBallObject::kPausing);
        if (row.bounces)
        {
            EXPECT_LT(t, 0.9f);
            EXPECT_GE(ball->mStartY, 113.0f);
            EXPECT_LT(ball->mStartY, 120.0f);
        }
    }
}

// The bar moves to x 95 while the ball falls, and the ball lands on its top. That gives y 190 (200
// minus the ball's height), an x offset of 5 (100 - 95) and a y offset of -10.
TEST_F(GunBallTest, ALandingRidesTheBarrierUntilItStandsAtOffBoardX)
{
    TGunBallObject* ball = LoadBall(R"(<object id="bar" x="600" y="200" w="40" h="20" checkonlybounds="1"/>)");
    ASSERT_NE(ball, nullptr);
    TObject* bar = Find(*mRoom, "bar");
    ball->Activate(0, 0, 0);
    UntilStateChanges(*ball);
    UntilStateChanges(*ball);
    ASSERT_EQ(ball->mState, TGunBallObject::kFlyingBack);
    // The barrier slides under the falling ball.
    bar->SetPosition(95.0f, 200.0f, 0);
    UntilStateChanges(*ball);
    ASSERT_EQ(ball->mState, TGunBallObject::kRiding);
    EXPECT_FLOAT_EQ(ball->mStartY, 190.0f);
    EXPECT_EQ(ball->mRideOffsetX, 5);
    EXPECT_EQ(ball->mRideOffsetY, -10);

    // It follows every move; 299.9 truncates to 299, not "offBoardX" yet.
    for (float x : {150.0f, 250.0f, 299.9f})
    {
        // At x 299.9 the ball's x is 299 + 5 = 304. Only a barrier at exactly 300 starts the
        // delivery.
        bar->SetPosition(x, 220.0f, 0);
        ball->Update(0.01f);
        EXPECT_EQ(ball->mState, TGunBallObject::kRiding);
        EXPECT_FLOAT_EQ(ball->mStartX, float(int(x) + 5));
        EXPECT_FLOAT_EQ(ball->mStartY, 210.0f);
    }
    bar->SetPosition(300.0f, 220.0f, 0);
    ball->Update(0.01f);
    EXPECT_EQ(ball->mState, TGunBallObject::kDelivering);
    EXPECT_TRUE(bar->IsLocked());
    // The delivery locks the barrier for about 0.5 s. It then frees it, hides the ball at (400,
    // 50), and adds the "delivered" tasks once, with no repeat in the next second.
    EXPECT_NEAR(UntilStateChanges(*ball), 0.5f, 0.015f);
    EXPECT_EQ(ball->mState, TGunBallObject::kDelivered);
    EXPECT_FALSE(bar->IsLocked());
    EXPECT_FALSE(ball->mVisible);
    EXPECT_FLOAT_EQ(ball->mStartX, 400.0f);
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "addtasks delivered"), 1u);
    Run(*ball, 1.0f);
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "addtasks delivered"), 1u);
}

// After 0.6 s on the way out, a second Activate keeps the flight going, and the next step moves
// the ball further up instead of back to y 300.
TEST_F(GunBallTest, ASecondActivationRestartsNothing)
{
    TGunBallObject* ball = LoadBall(R"(<object id="bar" x="600" y="100" w="40" h="20" checkonlybounds="1"/>)");
    ASSERT_NE(ball, nullptr);
    ball->Activate(0, 0, 0);
    Run(*ball, 0.6f, 0.01f);
    const float y = ball->mStartY;
    ball->Activate(0, 0, 0);
    EXPECT_EQ(ball->mState, TGunBallObject::kFlyingOut);
    ball->Update(0.01f);
    EXPECT_LT(ball->mStartY, y);
}

// A barrier that comes after the ball in the XML is still found and bounces the ball. With no
// object named "bar", the round trip ends in kReady within 3 s, since it takes about 1.2 + 0.07 +
// 1.2 s.
TEST_F(GunBallTest, ABarrierReadAfterTheBallIsFoundAndAMissingOneIsNoObstacle)
{
    TGunBallObject* late =
        LoadBall(R"(<object id="bar" x="95" y="100" w="40" h="20" checkonlybounds="1"/>)", false);
    ASSERT_NE(late, nullptr);
    late->Activate(0, 0, 0);
    UntilStateChanges(*late);
    EXPECT_EQ(late->mState, TGunBallObject::kFlyingBack);
    EXPECT_EQ(late->mBarrier, Find(*mRoom, "bar"));

    TGunBallObject* alone = LoadBall(R"(<object id="other" x="95" y="100" w="40" h="20" checkonlybounds="1"/>)");
    ASSERT_NE(alone, nullptr);
    alone->Activate(0, 0, 0);
    Run(*alone, 3.0f, 0.01f);
    EXPECT_EQ(alone->mBarrier, nullptr);
    EXPECT_EQ(alone->mState, TGunBallObject::kReady);
}

} // namespace
