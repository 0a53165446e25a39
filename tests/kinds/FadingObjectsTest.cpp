// The kinds that animate their own alpha: the blending swing (once per
// activation, with its after-event lists at the end; on show and hide), the
// light's random flicker (its bands, its exact arrival, no time at all), and
// the focuser (full and nothing in turn, every point held while seen, its
// saved fade restarting toward its target).
#include "support/kinds/KindsHarness.h"

#include "platform/Random.h"
#include "kinds/FadingObjects.h"

#include <algorithm>
#include <cmath>

namespace {

// These rows join the shared degenerate table when static initialisation runs, through a
// namespace-scope bool. Each row holds a name, the room XML, the one expected log line (empty for
// none) and an optional check run on the loaded room.
const bool kFadingRows = AddDegenerateRows({
    {"a light with no time to move", R"(<object type="light_obj" id="l0" mint="0" maxt="0" w="8" h="8"/>)", "",
     [](KindsTest&, TRoom& room) {
         // Even with no time to move, the light's alpha has to stay within 0 to 1.
         const float alpha = room.FindObject("l0")->mAlpha;
         EXPECT_TRUE(alpha >= 0.0f && alpha <= 1.0f) << alpha;
     }},
    {"a light of backward times and bands", R"(<object type="fading_video" id="l1" mint="-3" maxt="-1" da="7"
        mina="2" maxa="-2" w="8" h="8"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         // Reversed time and alpha bounds and a da of 7 still have to leave the alpha within 0 to
         // 1.
         const float alpha = room.FindObject("l1")->mAlpha;
         EXPECT_TRUE(alpha >= 0.0f && alpha <= 1.0f) << alpha;
     }},
    {"a swing and a focuser of no time", R"(<object type="blending_obj" id="b0" time="0" active="1" onshow="1"/>
        <object type="focuser" id="f0" time="0" alpha="1" active="1"/>)",
     "", nullptr},
});

using FadingKinds = KindsTest;

TEST_F(FadingKinds, ASwingGoesUpAndDownOnceAndRunsItsListsOnce)
{
    // uae names the list the swing runs once at its end; it is counted below through the
    // listener's "unlock" calls.
    auto* blend = MakeAs<TBlendingObject>(R"(<object type="blending_obj" id="b" time="0.5" uae="door"/>)");
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->GetKind(), 63);
    // Nothing shows before activation.
    EXPECT_FLOAT_EQ(blend->mAlpha, 0.0f);
    blend->Activate(0, 0, 0);
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i)
    {
        // Each Run advances 0.5 s in steps of 0.25 s. The swing reaches 1.0 after 1 s and is back
        // at 0 after 2 s.
        Run(*blend, 0.5f, 0.25f);
        alphas.push_back(blend->mAlpha);
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    // Three more seconds without a new Activate start no second swing.
    Run(*blend, 3.0f, 0.25f);
    EXPECT_FLOAT_EQ(blend->mAlpha, 0.0f);
    size_t lists = 0;
    for (const std::string& call : mListener.mCalls)
        lists += call.rfind("unlock", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lists, 1u) << JoinLines(mListener.mCalls);
}

TEST_F(FadingKinds, ASwingActiveAtLoadStartsFromNothing)
{
    // Active at load and given alpha 1, the swing still starts at 0. With time 1 it is at 0.25
    // after 0.5 s, half the rate of the time 0.5 swing above.
    auto* blend = MakeAs<TBlendingObject>(R"(<object type="blending_obj" id="b" time="1" active="1" alpha="1"/>)");
    ASSERT_NE(blend, nullptr);
    EXPECT_FLOAT_EQ(blend->mAlpha, 0.0f);
    Run(*blend, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(blend->mAlpha, 0.25f);
}

TEST_F(FadingKinds, ASwingOnShowStartsWithTheRoomAndGoesWithIt)
{
    // Only "b" has onshow. "plain" starts at 0 even though alpha="1".
    TRoom& room = LoadRoom(R"(<object type="blending_obj" id="b" time="0.5" onshow="1"/>
        <object type="blending_obj" id="plain" time="0.5" alpha="1"/>)");
    ShowRoom(room);
    // 0.75 s after the show, the onshow swing is at 0.75 and the plain one has not moved.
    Run(room, 0.75f, 0.25f);
    TObject* blend = Find(room, "b");
    TObject* plain = Find(room, "plain");
    EXPECT_FLOAT_EQ(blend->mAlpha, 0.75f);
    EXPECT_FLOAT_EQ(plain->mAlpha, 0.0f);
    plain->SetAlpha(0.6f);
    // Hide sends the onshow swing back to 0 but leaves the plain object's alpha as SetAlpha set
    // it.
    room.Hide();
    EXPECT_FLOAT_EQ(blend->mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(plain->mAlpha, 0.6f);
}

TEST_F(FadingKinds, TheLightAimsIntoTheFarBandAndArrivesThereExactly)
{
    // from is the starting alpha; low and high bound the band the first target must fall in.
    struct Case
    {
        float from;
        float low;
        float high;
    };
    // In these cases a start of 0.6 or 1.0 aims into the low band, and 0.1 or 0.5 aims into the
    // high band.
    const Case cases[] = {{1.0f, 0.0f, 0.2f}, {0.1f, 0.8f, 1.0f}, {0.6f, 0.0f, 0.2f}, {0.5f, 0.8f, 1.0f}};
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 40; ++seed)
        {
            SCOPED_TRACE(std::to_string(c.from) + " seed " + std::to_string(seed));
            // Reseeding the shared generator makes each of the 40 runs pick a different target and
            // duration that can be repeated.
            orv::SeedRand(seed * 7919u);
            auto* light = MakeAs<TLightObject>(std::string(R"(<object type="light_obj" id="l" da="0.2" mina="0"
                maxa="1" mint="0.5" maxt="1" alpha=")") + std::to_string(c.from) + "\"/>");
            ASSERT_NE(light, nullptr);
            EXPECT_EQ(light->GetKind(), 58);
            EXPECT_GE(light->mTargetAlpha, c.low);
            EXPECT_LE(light->mTargetAlpha, c.high);
            // The duration stays between mint and maxt, here 0.5 to 1 s.
            EXPECT_GE(light->mDuration, 0.5f);
            EXPECT_LE(light->mDuration, 1.0f);
            // On its way it stays between where it came from and its target,
            // and lands on the target at the movement's time.
            const float target = light->mTargetAlpha;
            // The movement is cut into 64 equal steps. The loop takes 63 of them and the last one
            // is taken separately.
            const float dt = light->mDuration / 64.0f;
            for (int i = 0; i < 63; ++i)
            {
                light->Update(dt);
                // The 1e-5 margin only absorbs float rounding; the alpha must never pass either
                // end of the movement.
                EXPECT_GE(light->mAlpha, std::min(c.from, target) - 1e-5f);
                EXPECT_LE(light->mAlpha, std::max(c.from, target) + 1e-5f);
            }
            // It ends faster than it began, at most twice the mean speed.
            EXPECT_NEAR(light->mAlpha, target, 2.0f * std::fabs(target - c.from) / 64.0f + 1e-4f);
            // Going just past the duration must clamp exactly onto the target, with no overshoot.
            light->Update(dt * 1.01f);
            EXPECT_FLOAT_EQ(light->mAlpha, target);
            // A new movement leaves from there.
            EXPECT_TRUE(light->mMoving);
            EXPECT_FLOAT_EQ(light->mStartAlpha, target);
        }
}

TEST_F(FadingKinds, ALightWithNoTimeTakesItsTargetAtOnce)
{
    // No time to move in: no speed to compute, the target holds at once and
    // the next movement starts at the next update.
    auto* light = MakeAs<TLightObject>(R"(<object type="light_obj" id="l" mint="0" maxt="0" alpha="1"/>)");
    ASSERT_NE(light, nullptr);
    // A zero duration must not leave an infinite or NaN speed or acceleration behind.
    EXPECT_TRUE(std::isfinite(light->mSpeed));
    EXPECT_TRUE(std::isfinite(light->mAcceleration));
    EXPECT_FLOAT_EQ(light->mAlpha, light->mTargetAlpha);
    EXPECT_LE(light->mAlpha, 0.2f);
    light->Update(0.016f);
    EXPECT_GE(light->mTargetAlpha, 0.8f);
    EXPECT_FLOAT_EQ(light->mAlpha, light->mTargetAlpha);
    for (int i = 0; i < 20; ++i)
    {
        light->Update(0.016f);
        EXPECT_TRUE(light->mAlpha >= 0.0f && light->mAlpha <= 1.0f) << light->mAlpha;
    }
}

TEST_F(FadingKinds, TheFocuserFadesToFullAndToNothingInTurnAndHoldsEveryPointWhileSeen)
{
    // alpha="1" is the fade's target; the focuser itself starts invisible.
    const char* const element = R"(<object type="focuser" id="f" alpha="1" time="1" x="0" y="0" w="10" h="10"/>)";
    auto* focuser = MakeAs<TFocuserObject>(element);
    ASSERT_NE(focuser, nullptr);
    EXPECT_EQ(focuser->GetKind(), 60);
    EXPECT_FLOAT_EQ(focuser->mAlpha, 0.0f);
    // Before activation a press, even far off the object, is not taken.
    EXPECT_FALSE(Press(*focuser, 500, 300));
    focuser->Activate(0, 0, 0);
    Run(*focuser, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(focuser->mAlpha, 0.5f);
    // While it is partly visible, every point counts as a hit, including points outside its 10 x
    // 10 rectangle and off the screen.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{500, 300}, std::pair{-40, 2000}})
        EXPECT_TRUE(focuser->HitTest(x, y, true)) << x << ", " << y;
    // The kind's record half-way up is a 32-bit 500 followed by bytes 1 and 1. After fading to
    // nothing it is 0, 1 and 0.
    std::vector<uint8_t> golden;
    PutInt32(golden, 500);
    golden.push_back(1);
    golden.push_back(1);
    EXPECT_EQ(KindBytes(*focuser), golden);
    // Saved in the middle of the upward fade, to be loaded into a copy below.
    const std::vector<uint8_t> halfWay = SaveBytes(*focuser);

    Run(*focuser, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(focuser->mAlpha, 1.0f);
    // A second activation fades back down: 0.75 s takes it to 0.25, and 0.25 s more takes it to 0.
    focuser->Activate(0, 0, 0);
    Run(*focuser, 0.75f, 0.25f);
    EXPECT_FLOAT_EQ(focuser->mAlpha, 0.25f);
    EXPECT_TRUE(focuser->HitTest(900, 900, true));
    Run(*focuser, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(focuser->mAlpha, 0.0f);
    // At alpha 0 nothing hits, not even inside its rectangle.
    EXPECT_FALSE(focuser->HitTest(5, 5, true));
    golden.clear();
    PutInt32(golden, 0);
    golden.push_back(1);
    golden.push_back(0);
    EXPECT_EQ(KindBytes(*focuser), golden);

    // Loaded half-way, the fade goes on toward full from where it was.
    auto* copy = MakeAs<TFocuserObject>(element);
    ASSERT_TRUE(LoadBytes(*copy, halfWay));
    EXPECT_TRUE(copy->mFade.mRunning);
    // Loaded at 0.5, the fade reaches 0.75 after 0.5 s and full after 1 s. The remaining half
    // takes the whole time of 1 s instead of the 0.5 s it would have taken before saving.
    Run(*copy, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(copy->mAlpha, 0.75f);
    Run(*copy, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(copy->mAlpha, 1.0f);
    // Once at full, the flag is cleared, so the next activation fades down.
    EXPECT_FALSE(copy->mTowardsFull);
}

} // namespace
