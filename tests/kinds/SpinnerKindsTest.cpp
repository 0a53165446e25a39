// Spinner wheels, their sequence container and the echo: the roll order,
// clicks during a roll, the shown index a sequence and an echo read, the
// completion once, a clipped roll drawn, and the saved index.
#include "support/kinds/KindsHarness.h"

#include "rooms/Pocket.h"
#include "kinds/SpinnerObjects.h"


namespace {

// Counts how often part occurs in all the lines joined together.
int SpinnerCalls(const std::vector<std::string>& lines, const std::string& part)
{
    return int(CountOccurrences(JoinLines(lines), part));
}

// Three pictures at (0, 0); clicks land inside the object's own 32x32 box.
std::string Wheel(const std::string& id, int cur, int dy = 32, const std::string& extra = "")
{
    // A wheel of three pictures stacked at the origin, rolling by dy points over 0.2 seconds
    // inside a 32 x 32 window and starting at picture cur.
    return "<object type=\"spinner\" id=\"" + id + "\" x=\"0\" y=\"0\" w=\"32\" h=\"32\" checkonlybounds=\"1\" dy=\"" +
           std::to_string(dy) + "\" time=\"0.2\" rect=\"0,0,32,32\" cur=\"" + std::to_string(cur) + "\" " + extra +
           ">"
           "<img filename=\"textures/puzzles/spin0\" x=\"0\" y=\"0\"/>"
           "<img filename=\"textures/puzzles/spin1\" x=\"0\" y=\"0\"/>"
           "<img filename=\"textures/puzzles/spin2\" x=\"0\" y=\"0\"/></object>";
}

const bool kSpinnerRows = AddDegenerateRows({
    {"a spinner without pictures", R"(<object type="spinner" id="bare" x="0" y="0" w="10" h="10" cur="2"/>)", "",
     [](KindsTest&, TRoom& room) {
         // Without pictures there is nothing to show, so the index is -1 both before and after a
         // roll.
         auto* wheel = dynamic_cast<TSpinnerObject*>(room.FindObject("bare"));
         ASSERT_NE(wheel, nullptr);
         EXPECT_EQ(wheel->GetShownIndex(), -1);
         wheel->Roll();
         EXPECT_EQ(wheel->GetShownIndex(), -1);
     }},
    {"a spinner whose cur is past its pictures",
     R"(<object type="spinner" id="far" x="0" y="0" w="10" h="10" dy="10" cur="7"><img filename="x"/><img filename="y"/></object>)",
     "",
     [](KindsTest&, TRoom& room) {
         // cur 7 with two pictures is clamped to the last index, 1.
         auto* wheel = dynamic_cast<TSpinnerObject*>(room.FindObject("far"));
         ASSERT_NE(wheel, nullptr);
         EXPECT_EQ(wheel->mCurrent, 1);
     }},
    {"a spinner sequence with a non-number in its list",
     R"(<object type="spinner_seq" id="seq" correct="x,,1"><object type="spinner" id="one" cur="-3"><img filename="x"/></object></object>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* seq = dynamic_cast<TSpinnerSequenceObject*>(room.FindObject("seq"));
         ASSERT_NE(seq, nullptr);
         // The three items x, an empty one and 1 leave two numbers, 0 and 1.
         EXPECT_EQ(seq->mCorrect, (std::vector<int32_t>{0, 1}));
     }},
    {"an echo naming nothing", R"(<object type="spinner_echo" id="echo" objname="nowhere.none"><img filename="x"/></object>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* echo = dynamic_cast<TSpinnerEchoObject*>(room.FindObject("echo"));
         ASSERT_NE(echo, nullptr);
         // An objname that matches nothing leaves the echo unbound, without failing the load.
         EXPECT_EQ(echo->mSpinner, nullptr);
     }},
});

using SpinnerKinds = KindsTest;

TEST_F(SpinnerKinds, EachClickRollsToThePreviousPictureAndAClickDuringARollOnlyClicks)
{
    auto* wheel = MakeAs<TSpinnerObject>(Wheel("w", 0));
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->mPictures.size(), 3u);
    std::vector<int32_t> seen;
    for (int i = 0; i < 3; ++i)
    {
        // Starting at 0, each roll steps to the previous index and wraps from 0 to the last, so
        // the wheel visits 2, 1, 0.
        EXPECT_TRUE(Press(*wheel, 5, 5));
        seen.push_back(wheel->mCurrent);
        // While rolling the wheel shows the picture that leaves.
        EXPECT_EQ(wheel->GetShownIndex(), i == 0 ? 0 : seen[size_t(i) - 1]);
        // A second click in the roll is a click of the object, not a roll.
        EXPECT_TRUE(Press(*wheel, 5, 5));
        EXPECT_EQ(wheel->mCurrent, seen.back());
        // A quarter second is longer than the 0.2-second roll, so it ends and no picture is
        // outgoing.
        Run(*wheel, 0.25f);
        EXPECT_EQ(wheel->GetShownIndex(), seen.back());
        EXPECT_EQ(wheel->mOutgoing, -1);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 1, 0}));
    // Two presses in each of three rounds give six clicks, roll or not.
    EXPECT_EQ(SpinnerCalls(mListener.mCalls, "clicked w"), 6);
    // Only the current picture stays visible after the rolls.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(wheel->mPictures[i]->IsVisible(), i == 0) << i;
}

TEST_F(SpinnerKinds, ARollSlidesTheNewPictureInByTheStepAndAStepOfNothingEndsAtOnce)
{
    // dy 40, cur 1: the roll goes to picture 0, which starts one step above at -40.
    auto* wheel = MakeAs<TSpinnerObject>(Wheel("w", 1, 40));
    ASSERT_NE(wheel, nullptr);
    wheel->Roll();
    EXPECT_FLOAT_EQ(wheel->mPictures[0]->GetY(), -40.0f);
    // Halfway through the 0.2 seconds picture 0 is at -20 and picture 1 has moved down 20; at the
    // end picture 0 rests at 0 and picture 1 is hidden.
    Step(*wheel, 1, 0.1f);
    EXPECT_FLOAT_EQ(wheel->mPictures[0]->GetY(), -20.0f);
    EXPECT_FLOAT_EQ(wheel->mPictures[1]->GetY(), 20.0f);
    Step(*wheel, 1, 0.1f);
    EXPECT_FLOAT_EQ(wheel->mPictures[0]->GetY(), 0.0f);
    EXPECT_FALSE(wheel->mPictures[1]->IsVisible());

    // With a step of 0 the roll from 0 to 2 ends at once: no outgoing picture and no running roll.
    auto* flat = MakeAs<TSpinnerObject>(Wheel("flat", 0, 0));
    ASSERT_NE(flat, nullptr);
    flat->Roll();
    EXPECT_EQ(flat->mOutgoing, -1);
    EXPECT_EQ(flat->GetShownIndex(), 2);
    EXPECT_FALSE(flat->mRoll.mRunning);
}

TEST_F(SpinnerKinds, TheSequenceCompletesOnceAndLocksItsWheels)
{
    // The sequence wants wheel a at 2 and wheel b at 0; a starts at 0 and b at 1.
    TRoom& room = LoadRoom("<object type=\"spinner_seq\" id=\"seq\" correct=\"2,0\" aae=\"won\">" + Wheel("a", 0) +
                           Wheel("b", 1, 32, "") + "</object><object id=\"won\" x=\"0\" y=\"0\"/>");
    auto* seq = FindAs<TSpinnerSequenceObject>(room, "seq");
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->mSpinners.size(), 2u);
    seq->SetListener(&mListener);
    ShowRoom(room);
    auto* a = seq->mSpinners[0];
    auto* b = seq->mSpinners[1];
    // Before any roll a shows 0 rather than 2, so steps alone do not complete it.
    Step(room, 2);
    EXPECT_FALSE(seq->mLocked);
    a->Roll();
    Run(room, 0.3f);
    EXPECT_EQ(a->GetShownIndex(), 2);
    EXPECT_FALSE(seq->mLocked);
    // b leaves picture 1 for picture 0: while it rolls it still shows 1.
    b->Roll();
    EXPECT_EQ(b->GetShownIndex(), 1);
    // b's current is already 0 but it still shows 1, and the sequence goes by the shown index, so
    // nothing is activated yet.
    Step(room, 1, 0.05f);
    EXPECT_EQ(SpinnerCalls(mListener.mCalls, "activate"), 0);
    Run(room, 0.3f);
    EXPECT_EQ(SpinnerCalls(mListener.mCalls, "activate"), 1) << JoinLines(mListener.mCalls);
    // Completion locks the sequence and every wheel in it.
    EXPECT_TRUE(seq->mLocked);
    EXPECT_TRUE(a->mLocked);
    EXPECT_TRUE(b->mLocked);
    // More time after completion does not activate a second time.
    Run(room, 1.0f);
    EXPECT_EQ(SpinnerCalls(mListener.mCalls, "activate"), 1);
    // A locked wheel refuses the press and does not roll.
    EXPECT_FALSE(a->OnMouseDown(At(5, 5)));
    EXPECT_EQ(a->mCurrent, 2);
}

TEST_F(SpinnerKinds, ASequenceWithoutWheelsCompletesAtOnceAndAMissingEntryFails)
{
    // No wheels and an empty list count as right, so one step locks and activates.
    auto* empty = MakeAs<TSpinnerSequenceObject>(R"(<object type="spinner_seq" id="e" correct="" aae="won"/>)");
    ASSERT_NE(empty, nullptr);
    Step(*empty, 1);
    EXPECT_TRUE(empty->mLocked);
    EXPECT_EQ(SpinnerCalls(mListener.mCalls, "activate"), 1);

    // One entry for two wheels: b has no entry, so the sequence is not right even though a matches
    // 0.
    TRoom& room = LoadRoom("<object type=\"spinner_seq\" id=\"short\" correct=\"0\">" + Wheel("a", 0) + Wheel("b", 0) +
                           "</object>");
    auto* seq = FindAs<TSpinnerSequenceObject>(room, "short");
    ASSERT_NE(seq, nullptr);
    EXPECT_FALSE(seq->IsSequenceRight());
    Step(room, 3);
    EXPECT_FALSE(seq->mLocked);
}

TEST_F(SpinnerKinds, TheEchoFindsItsWheelInAPocketAtShowAndFollowsItsShownIndex)
{
    UseKindsData();
    const std::string echo = R"(<object type="spinner_echo" id="echo" x="0" y="0" objname="box.w">
        <img filename="textures/puzzles/echo0"/><img filename="textures/puzzles/echo1"/>
        <img filename="textures/puzzles/echo2"/></object>)";
    // objname box.w names the pocket box and the wheel w inside it.
    TRoom& room = LoadRoom("<room><Common name=\"kinds\"/><Objects>" + echo +
                           "</Objects><pockets><pocket name=\"box\">" + Wheel("w", 0) +
                           "</pocket></pockets></room>");
    auto* e = FindAs<TSpinnerEchoObject>(room, "echo");
    ASSERT_NE(e, nullptr);
    // Binding waits for the show.
    EXPECT_EQ(e->mSpinner, nullptr);
    ShowRoom(room);
    auto* wheel = dynamic_cast<TSpinnerObject*>(room.FindObject("w"));
    ASSERT_NE(wheel, nullptr) << Log();
    EXPECT_EQ(e->mSpinner, wheel);
    wheel->Roll();
    // Rolling from 0 to 2, the wheel still shows 0 during the roll, and the echo reads that
    // through the bound wheel.
    EXPECT_EQ(e->mSpinner->GetShownIndex(), 0);
    // The pocket is closed: its wheel is stepped by hand.
    Run(*wheel, 0.3f);
    EXPECT_EQ(e->mSpinner->GetShownIndex(), 2);
    // No line containing Error or error may appear in the log.
    EXPECT_EQ(Log().find("rror"), std::string::npos) << Log();
}

TEST_F(SpinnerKinds, AnUnboundEchoTriesAgainAtEveryShow)
{
    TRoom& room = LoadRoom(R"(<object type="spinner_echo" id="echo" objname="late"><img filename="x"/></object>)");
    auto* e = FindAs<TSpinnerEchoObject>(room, "echo");
    ASSERT_NE(e, nullptr);
    ShowRoom(room);
    // At the show no object called late exists, so the echo stays unbound.
    EXPECT_EQ(e->mSpinner, nullptr);
    // The wheel arrives later (another kind's list could add it).
    auto* wheel = new TSpinnerObject();
    wheel->mName = "late";
    wheel->mOwnerSpace = &room;
    room.mObjects.push_back(wheel);
    e->OnShow();
    EXPECT_EQ(e->mSpinner, wheel);
}

TEST_F(SpinnerKinds, TheSavedIndexComesBackAndAnIndexOutsideIsClamped)
{
    auto* wheel = MakeAs<TSpinnerObject>(Wheel("w", 0));
    ASSERT_NE(wheel, nullptr);
    wheel->Roll();
    // The roll from 0 to 2 saves the index as a little-endian 32-bit 2.
    EXPECT_EQ(KindBytes(*wheel), (std::vector<uint8_t>{2, 0, 0, 0}));
    auto* copy = MakeAs<TSpinnerObject>(Wheel("w", 0));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*wheel)));
    EXPECT_EQ(copy->mCurrent, 2);
    // Loading shows the saved picture and hides the others.
    EXPECT_TRUE(copy->mPictures[2]->IsVisible());
    EXPECT_FALSE(copy->mPictures[0]->IsVisible());

    std::vector<uint8_t> bytes = SaveBytes(*wheel);
    // The index is the last four bytes; setting its low byte to 9 is past the three pictures and
    // is clamped to 2.
    bytes[bytes.size() - 4] = 9;
    ASSERT_TRUE(LoadBytes(*copy, bytes));
    EXPECT_EQ(copy->mCurrent, 2);
}

TEST_F(SpinnerKinds, AClippedRollDrawsBothPicturesInsideTheWindow)
{
    UseKindsData();
    UseTextures(64, 64);
    // The window and the pictures are placed at (8, 8), so the 32-point window covers 8..40 in
    // both directions.
    auto* wheel = MakeAs<TSpinnerObject>(
        R"(<object type="spinner" id="w" x="0" y="0" w="32" h="32" checkonlybounds="1" dy="32" time="0.2" rect="8,8,32,32" cur="1">
           <img filename="textures/puzzles/spin0" x="8" y="8"/><img filename="textures/puzzles/spin1" x="8" y="8"/>
           <img filename="textures/puzzles/spin2" x="8" y="8"/></object>)");
    ASSERT_NE(wheel, nullptr);
    wheel->Roll();
    Step(*wheel, 1, 0.1f);
    DrawAlone(*wheel);
    // Picture 0 comes down from above into the top half, picture 1 leaves
    // through the bottom half; nothing outside the window.
    EXPECT_EQ(PixelAt(20, 14), 0xFFC82828u);
    EXPECT_EQ(PixelAt(20, 34), 0xFF28A03Cu);
    EXPECT_EQ(PixelAt(20, 4), 0xFF000000u);
    EXPECT_EQ(PixelAt(20, 44), 0xFF000000u);
    EXPECT_TRUE(MatchesReference(Surface(), "spinner_clipped_roll", 2));
}

} // namespace
