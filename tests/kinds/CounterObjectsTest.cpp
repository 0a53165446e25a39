// Counters, timers and sequences against the clock: the counter completes on
// its count and never again, the timer clicks once per click stage, the
// sequence shows its children in turn for its passes, the double-score
// countdown draws and ticks for its time and then falls silent, and the
// delayed sound plays at the end of each delay of its list.
#include "support/kinds/KindsHarness.h"

#include "kinds/CounterObjects.h"

#include <string>
#include <vector>

namespace {

// Degenerate inputs for the counter kinds: no delays, delays that are not numbers or not above 0,
// an endless sequence with nothing to show, a timer with no time, a counter at the lowest int, and
// countdowns that run out or have no frames. The checks activate or reset the objects so that
// these paths run. Only the last row expects a log text.
const bool kCounterRows = AddDegenerateRows({
    {"a delayed sound without delays", R"(<object type="delay_loops_sound" id="d0" sound="gong" loop="-1"
        active="1"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         TObject* sound = room.FindObject("d0");
         sound->Activate(0, 0, 0);
         sound->Reset();
     }},
    {"a delayed sound whose delays are not numbers or not above 0",
     R"(<object type="delay_loops_sound" id="d1" sound="gong" delays="x,,-1,0" loop="-1" active="1"/>)", "",
     [](KindsTest&, TRoom& room) { room.FindObject("d1")->Activate(0, 0, 0); }},
    {"an endless sequence without children", R"(<object type="seq_show" id="q" count="-1" showtime="0"
        delaytime="0" active="1"/>)",
     "", nullptr},
    {"a timer with no time and a counter at the bottom of its range",
     R"(<object type="timer" id="t" active="1" maxclicks="3"/>
        <object type="counter" id="c" count="-2147483648"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         room.FindObject("c")->Activate(0, 0, 0);
         room.FindObject("t")->Activate(0, 0, 0);
     }},
    {"a double-score countdown that runs out while the room runs",
     R"(<object type="doublescorecounter" id="dsc2" time="0.3" frames="1" x="0" y="0" w="8" h="8"/>)", "",
     [](KindsTest&, TRoom& room) { room.FindObject("dsc2")->Activate(0, 0, 0); }},
    {"a double-score countdown of no time and no frames",
     R"(<object type="doublescorecounter" id="dsc" time="0" frames="0"/>)",
     "cadrobj dsc: frames 0, shown as one still frame", nullptr},
});

using CounterKinds = KindsTest;

// Counts the calls that start with prefix: rfind at position 0 can only match at the start. A
// prefix such as "unlock" also counts any longer call that begins with it, and an empty prefix
// counts every call.
size_t CountCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    size_t n = 0;
    for (const std::string& call : calls)
        n += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// A count of 3 saves as four bytes, low byte first. The third activation unlocks and hands over
// tools once, the fourth adds no call, and the count ends at -1, which saves as four 0xFF bytes
// and comes back through a load. The counter never becomes active and sends nothing to the space.
// With no count attribute it starts at 1.
TEST_F(CounterKinds, ACounterCompletesOnItsCountAndNeverAgain)
{
    auto* counter = MakeAs<TActivateCounter>(R"(<object type="counter" id="c" count="3" uae="door" tools="key"
        sounda="ding"/>)");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetKind(), 48);
    EXPECT_EQ(KindBytes(*counter), (std::vector<uint8_t>{3, 0, 0, 0}));
    counter->Activate(0, 0, 0);
    counter->Activate(0, 0, 0);
    EXPECT_EQ(CountCalls(mListener.mCalls, "unlock"), 0u);
    counter->Activate(0, 0, 0);
    EXPECT_EQ(CountCalls(mListener.mCalls, "unlock"), 1u) << JoinLines(mListener.mCalls);
    EXPECT_EQ(CountCalls(mListener.mCalls, "givetools c 1"), 1u) << JoinLines(mListener.mCalls);
    const size_t calls = mListener.mCalls.size();
    counter->Activate(0, 0, 0);
    EXPECT_EQ(mListener.mCalls.size(), calls);
    // Not the plain activation: no sounds, never active.
    EXPECT_TRUE(mSpace.mCalls.empty()) << JoinLines(mSpace.mCalls);
    EXPECT_FALSE(counter->IsActive());
    EXPECT_EQ(KindBytes(*counter), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));

    auto* plain = MakeAs<TActivateCounter>(R"(<object type="counter" id="one"/>)");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(KindBytes(*plain), (std::vector<uint8_t>{1, 0, 0, 0}));
    auto* copy = MakeAs<TActivateCounter>(R"(<object type="counter" id="c" count="3" uae="door" tools="key"/>)");
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*counter)));
    EXPECT_EQ(copy->mCount, -1);
}

// Inactive for 3 s, the timer never clicks. Once activated, 1.75 s is seven steps of 0.25 and
// brings no click; the eighth step reaches the time of 2 and clicks once, and the timer stops. It
// saves as a flag and two four-byte values, all of them zero at that point.
TEST_F(CounterKinds, ATimerClicksOncePerClickStageAndThenRunsOnDoingNothing)
{
    const char* const element = R"(<object type="timer" id="t" time="2" maxclicks="1" maxactive="5"/>)";
    auto* timer = MakeAs<TTimerObject>(element);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetKind(), 0);
    Run(*timer, 3.0f, 0.25f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "clicked t"), 0u);
    timer->Activate(0, 0, 0);
    Run(*timer, 1.75f, 0.25f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "clicked t"), 0u);
    Run(*timer, 0.25f, 0.25f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "clicked t"), 1u) << JoinLines(mListener.mCalls);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(KindBytes(*timer), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // No click stage left: it runs and never clicks.
    timer->Activate(0, 0, 0);
    Run(*timer, 0.5f, 0.25f);
    // Saved after 0.5 s: active, then 500 (the 0.5 s in milliseconds), then 0. Ten more seconds
    // add no click while the timer stays active.
    std::vector<uint8_t> golden{1};
    PutInt32(golden, 500);
    PutInt32(golden, 0);
    EXPECT_EQ(KindBytes(*timer), golden);
    Run(*timer, 10.0f, 0.25f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "clicked t"), 1u);
    EXPECT_TRUE(timer->IsActive());

    auto* copy = MakeAs<TTimerObject>(element);
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*timer)));
    EXPECT_TRUE(copy->IsActive());
    EXPECT_FLOAT_EQ(copy->mElapsed, timer->mElapsed);
}

// ResetKindState stops the timer, sets its time, elapsed time and activations to 0, and sets its
// most activations to 1. With a time of 0, the next activation clicks on the very first update.
TEST_F(CounterKinds, AResetTimerStopsAndForgetsItsTimeAndCounts)
{
    auto* timer = MakeAs<TTimerObject>(R"(<object type="timer" id="t" time="2" maxclicks="3" maxactive="5"/>)");
    ASSERT_NE(timer, nullptr);
    timer->Activate(0, 0, 0);
    Run(*timer, 1.0f, 0.25f);
    ASSERT_TRUE(timer->IsActive());
    timer->ResetKindState();
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(timer->mTime, 0.0f);
    EXPECT_EQ(timer->mElapsed, 0.0f);
    EXPECT_EQ(timer->mActivations, 0);
    EXPECT_EQ(timer->mMaxActive, 1);
    // Stopped: no click however long it waits.
    Run(*timer, 5.0f, 0.25f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "clicked t"), 0u);
    // Its time is now nothing: the next activation clicks at the next update.
    timer->Activate(0, 0, 0);
    Step(*timer, 1, 0.016f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "clicked t"), 1u) << JoinLines(mListener.mCalls);
}

// With a time of 0.5 and steps of 0.25, the click lands on the second step. It hands over the
// first tool record and marks that record used. The GE check allows the record to be handed over
// more than once.
TEST_F(CounterKinds, ATimersClickHandsOverItsFirstToolRecord)
{
    auto* timer = MakeAs<TTimerObject>(R"(<object type="timer" id="t" time="0.5" tools="key;rope"/>)");
    ASSERT_NE(timer, nullptr);
    timer->Activate(0, 0, 0);
    Run(*timer, 0.25f, 0.25f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "givetools t"), 0u);
    Run(*timer, 0.25f, 0.25f);
    EXPECT_GE(CountCalls(mListener.mCalls, "givetools t 1"), 1u) << JoinLines(mListener.mCalls);
    EXPECT_TRUE(timer->mToolRecords[0]->mUsed);
}

// Which child is shown: its index, -1 for none, -2 for more than one.
int ShownChild(const TObject& sequence)
{
    // Starts at -1 for none. The first visible child sets its index, and any later visible one
    // makes it -2, which then stays -2.
    int shown = -1;
    for (size_t i = 0; i < sequence.mChildren.size(); ++i)
        if (sequence.mChildren[i]->mVisible)
            shown = shown == -1 ? int(i) : -2;
    return shown;
}

// %ACTIVE% is replaced by an attribute, or by nothing, before the room loads. The three children
// share one square.
const char* const kSequenceRoom = R"(<object type="seq_show" id="seq" showtime="1" delaytime="0.5" count="2"
        sounda="whoosh" %ACTIVE%>
      <object id="a" x="0" y="0" w="5" h="5"/><object id="b" x="0" y="0" w="5" h="5"/>
      <object id="c" x="0" y="0" w="5" h="5"/>
    </object>)";

std::string SequenceRoom(const std::string& active)
{
    std::string text = kSequenceRoom;
    // 8 is the length of %ACTIVE%, so exactly the placeholder is replaced.
    text.replace(text.find("%ACTIVE%"), 8, active);
    return text;
}

// 400 steps of 0.025 s make 10 s. Two passes over three children, each shown for 1 s and then
// hidden for 0.5 s, take 9 s. So twelve states appear, the sequence has stopped by the end, and
// the sound plays once per showing: 6 times. The last state, the final hidden one, lasts until the
// run ends and is left out of the timing check. The tolerance of 0.06 allows for the step size.
TEST_F(CounterKinds, ASequenceShowsEachChildInTurnForItsPassesAndStopsHidden)
{
    TRoom& room = LoadRoom(SequenceRoom(""));
    ShowRoom(room);
    auto* sequence = FindAs<TShowSequenceObject>(room, "seq");
    ASSERT_NE(sequence, nullptr);
    mSounds.Clear();
    sequence->ActivateDefault();
    // The shown child at every change, and how long each state lasted.
    std::vector<int> states{ShownChild(*sequence)};
    std::vector<float> lasted{0.0f};
    for (int i = 0; i < 400; ++i)
    {
        Step(room, 1, 0.025f);
        const int shown = ShownChild(*sequence);
        if (shown != states.back())
        {
            states.push_back(shown);
            lasted.push_back(0.0f);
        }
        lasted.back() += 0.025f;
    }
    EXPECT_EQ(states, (std::vector<int>{0, -1, 1, -1, 2, -1, 0, -1, 1, -1, 2, -1})) << ::testing::PrintToString(lasted);
    for (size_t i = 0; i + 1 < states.size(); ++i)
        EXPECT_NEAR(lasted[i], states[i] >= 0 ? 1.0f : 0.5f, 0.06f) << "state " << i;
    EXPECT_EQ(sequence->mPhase, TShowSequenceObject::kStopped);
    EXPECT_EQ(mSounds.Played("whoosh"), 6) << JoinLines(mSounds.mCalls);
}

TEST_F(CounterKinds, ASequenceStartedByItsDescriptionShowsOnlyItsFirstChild)
{
    // Started while its description was read, before its children were:
    // the first showing still shows the first child alone.
    TRoom& room = LoadRoom(SequenceRoom(R"(active="1")"));
    auto* sequence = FindAs<TShowSequenceObject>(room, "seq");
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(ShownChild(*sequence), 0);
    ShowRoom(room);
    Run(room, 0.5f, 0.025f);
    EXPECT_EQ(ShownChild(*sequence), 0);
    // 0.5 + 0.6 = 1.1 s passes the showtime of 1, so the first child is hidden again.
    Run(room, 0.6f, 0.025f);
    EXPECT_EQ(ShownChild(*sequence), -1);
}

// locked="1" keeps ActivateDefault from moving the sequence out of kStopped.
TEST_F(CounterKinds, ALockedSequenceDoesNotStart)
{
    TRoom& room = LoadRoom(SequenceRoom(R"(locked="1")"));
    ShowRoom(room);
    auto* sequence = FindAs<TShowSequenceObject>(room, "seq");
    ASSERT_NE(sequence, nullptr);
    sequence->ActivateDefault();
    EXPECT_EQ(sequence->mPhase, TShowSequenceObject::kStopped);
}

// Before activation nothing is drawn at 4,4. Once activated, the countdown saves a flag of 1 and
// five four-byte values, the last being 5000 for a time of 5 s. At 4.75 s it still runs, the
// ticking has started once and the red picture shows. The step to 5 s ends it, silences the clock
// and removes the picture, and later updates change neither the sounds nor the bytes.
TEST_F(CounterKinds, TheDoubleScoreCountdownDrawsAndTicksForItsTimeThenNeither)
{
    UseTextures(16, 16);
    WritePicture("textures/dsc.png", 8, 8, [](int, int) { return 0xFFFF0000u; });
    auto* countdown = MakeAs<TDoubleHOCadrObject>(R"(<object type="doublescorecounter" id="dsc" name="dsc" udf="0"
        x="0" y="0" time="5" loop="1"/>)");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetKind(), 69);
    DrawAlone(*countdown);
    EXPECT_EQ(PixelAt(4, 4), 0xFF000000u);
    countdown->Activate(0, 0, 0);
    EXPECT_TRUE(countdown->IsActive());
    std::vector<uint8_t> golden{1};
    PutInt32(golden, 0);
    PutInt32(golden, 0);
    PutInt32(golden, 0);
    PutInt32(golden, 1);
    PutInt32(golden, 5000);
    EXPECT_EQ(KindBytes(*countdown), golden);
    Run(*countdown, 4.75f, 0.25f);
    EXPECT_TRUE(countdown->IsActive());
    EXPECT_TRUE(mSounds.IsSoundPlaying("clockticking"));
    EXPECT_EQ(mSounds.Played("clockticking"), 1);
    DrawAlone(*countdown);
    EXPECT_EQ(PixelAt(4, 4), 0xFFFF0000u);
    // The countdown ends: the clock falls silent and the picture goes.
    Run(*countdown, 0.25f, 0.25f);
    EXPECT_FALSE(countdown->IsActive());
    EXPECT_FALSE(mSounds.IsSoundPlaying("clockticking")) << JoinLines(mSounds.mCalls);
    DrawAlone(*countdown);
    EXPECT_EQ(PixelAt(4, 4), 0xFF000000u);
    const std::vector<uint8_t> ended = KindBytes(*countdown);
    mSounds.Clear();
    Run(*countdown, 2.0f, 0.25f);
    EXPECT_TRUE(mSounds.mCalls.empty()) << JoinLines(mSounds.mCalls);
    EXPECT_EQ(KindBytes(*countdown), ended);
    // A new activation runs it again; a deactivation ends it at once.
    countdown->Activate(0, 0, 0);
    Run(*countdown, 1.0f, 0.25f);
    EXPECT_TRUE(mSounds.IsSoundPlaying("clockticking"));
    countdown->Deactivate(0, 0, 0);
    EXPECT_FALSE(mSounds.IsSoundPlaying("clockticking"));
    EXPECT_FALSE(countdown->IsActive());
}

// A maxclicks of the lowest int leaves the click stage at -1, so the timer runs for 2 s, four
// times its time, without a click.
TEST_F(CounterKinds, TheLowestMaxClicksLeavesATimerNoStageAndACountdownBelowZeroEnds)
{
    auto* timer = MakeAs<TTimerObject>(R"(<object type="timer" id="t" time="0.5" maxclicks="-2147483648"/>)");
    ASSERT_NE(timer, nullptr);
    timer->Activate(0, 0, 0);
    Run(*timer, 2.0f, 0.25f);
    EXPECT_EQ(CountCalls(mListener.mCalls, "clicked t"), 0u) << JoinLines(mListener.mCalls);
    EXPECT_EQ(timer->mClickStage, -1);

    const size_t mark = LogMark();
    // A negative time is logged exactly once at load. Activating that countdown then runs nothing
    // and plays no ticking.
    auto* countdown = MakeAs<TDoubleHOCadrObject>(R"(<object type="doublescorecounter" id="dsc" time="-3"/>)");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(CountOccurrences(LogSince(mark), "doublescorecounter dsc: time -3 is below 0; the countdown does not run"),
              1u)
        << LogSince(mark);
    countdown->Activate(0, 0, 0);
    Run(*countdown, 1.0f, 0.25f);
    EXPECT_FALSE(countdown->IsActive());
    EXPECT_FALSE(mSounds.IsSoundPlaying("clockticking")) << JoinLines(mSounds.mCalls);
    // A saved countdown below 0 ends at the next update.
    std::vector<uint8_t> bytes = SaveBytes(*countdown);
    ASSERT_GE(bytes.size(), 4u);
    // Replaces the last four saved bytes, which held 5000 for a time of 5 s in the test above,
    // with -2000. Once loaded, the next updates end the countdown silently, and the last saved
    // byte reads 0.
    bytes.resize(bytes.size() - 4);
    PutInt32(bytes, -2000);
    ASSERT_TRUE(LoadBytes(*countdown, bytes));
    Run(*countdown, 1.0f, 0.25f);
    EXPECT_FALSE(mSounds.IsSoundPlaying("clockticking")) << JoinLines(mSounds.mCalls);
    EXPECT_EQ(KindBytes(*countdown).back(), 0);
}

// Delays 1 and 2 with an endless loop, stepped by 0.5 s for 7 s. The gong sounds at 1, then at 1 +
// 2 = 3, and with the list begun again at 4 and 6, then at 7. The unlock comes at 3 and 6, where
// each pass through the list ends.
TEST_F(CounterKinds, TheDelayedSoundPlaysAtTheEndOfEachDelayAndLoops)
{
    auto* sound = MakeAs<TDelayLoopsSoundObject>(R"(<object type="delay_loops_sound" id="d" sound="gong"
        delays="1,2" loop="-1" uae="door"/>)");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetKind(), 62);
    sound->Activate(0, 0, 0);
    std::vector<float> gongs;
    std::vector<float> lists;
    for (int i = 1; i <= 14; ++i)
    {
        const int played = mSounds.Played("gong");
        const size_t unlocked = CountCalls(mListener.mCalls, "unlock");
        Step(*sound, 1, 0.5f);
        if (mSounds.Played("gong") != played)
            gongs.push_back(float(i) * 0.5f);
        if (CountCalls(mListener.mCalls, "unlock") != unlocked)
            lists.push_back(float(i) * 0.5f);
    }
    EXPECT_EQ(gongs, (std::vector<float>{1.0f, 3.0f, 4.0f, 6.0f, 7.0f}));
    EXPECT_EQ(lists, (std::vector<float>{3.0f, 6.0f}));
}

// Without loop, the single delay of 0.5 plays once in 5 s. After Reset, one more gong comes within
// the next second.
TEST_F(CounterKinds, TheDelayedSoundWithoutLoopStopsAfterItsList)
{
    auto* sound = MakeAs<TDelayLoopsSoundObject>(R"(<object type="delay_loops_sound" id="d" sound="gong"
        delays="0.5"/>)");
    ASSERT_NE(sound, nullptr);
    sound->Activate(0, 0, 0);
    Run(*sound, 5.0f, 0.25f);
    EXPECT_EQ(mSounds.Played("gong"), 1);
    // Reset starts the list over.
    sound->Reset();
    Run(*sound, 1.0f, 0.25f);
    EXPECT_EQ(mSounds.Played("gong"), 2);
}

// Even after Reset the timer stays inactive, and nothing plays in 3 s.
TEST_F(CounterKinds, ADelayedSoundWithoutDelaysStaysSilent)
{
    // An empty list has no first delay to take.
    auto* sound = MakeAs<TDelayLoopsSoundObject>(R"(<object type="delay_loops_sound" id="d" sound="gong"
        loop="-1"/>)");
    ASSERT_NE(sound, nullptr);
    sound->Activate(0, 0, 0);
    sound->Reset();
    Run(*sound, 3.0f, 0.25f);
    EXPECT_EQ(mSounds.Played("gong"), 0);
    EXPECT_FALSE(sound->mTimer.mActive);
}

} // namespace
