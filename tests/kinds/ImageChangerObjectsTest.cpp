// Picture changers: the next picture fading in over the last on an accepted
// press, nothing on a refused one, one swap for two activations during a
// fade-out, the activate parent that completes once and locks, and the
// degenerate cases: no pictures, a start index outside them, "idxs" shorter
// than the changers.
#include "support/kinds/KindsHarness.h"

#include "kinds/ImageChangerObjects.h"

namespace {

// Registers the degenerate rows with the kinds harness, then drives the changer kinds through the
// fixture. Rooms are read from inline XML with LoadRoom, or single objects are built with MakeAs.
// Presses, Update and Run advance them. The checks read the changers' public fields (current and
// previous index, picture alpha, child changers) and the listener recorder's lines. Each row pairs
// a name, the object's XML, a message string and an optional check run on the loaded room. The
// constant exists only to hold AddDegenerateRows' result, so the rows register during static
// initialisation.
const bool kChangerRows = AddDegenerateRows({
    {"a click changer without pictures",
     R"(<object type="change_on_click" id="bare" x="0" y="0" w="10" h="10" checkonlybounds="1"/>)",
     "a picture changer without \"img\" pictures changes nothing",
     [](KindsTest&, TRoom& room) {
         // dynamic_cast yields null when the object is not a click changer, and ASSERT_NE then
         // ends the check before the pointer is used.
         auto* changer = dynamic_cast<TChangeOnClickObject*>(room.FindObject("bare"));
         ASSERT_NE(changer, nullptr);
         // With no pictures to step through, the index stays at its starting 0.
         EXPECT_EQ(changer->CurrentIndex(), 0);
     }},
    {"an activate changer without pictures",
     R"(<object type="change_on_activate" id="bare2" x="0" y="0" w="10" h="10" active="1"/>)",
     "a picture changer without \"img\" pictures changes nothing", nullptr},
    {"a start index past the pictures",
     R"(<object type="change_on_click" id="far" x="0" y="0" w="10" h="10" cur_idx="7">
          <img filename="textures/a"/><img filename="textures/b"/></object>)",
     "cur_idx 7 lies outside its 2 pictures; 1 is used",
     [](KindsTest&, TRoom& room) {
         auto* changer = dynamic_cast<TChangeOnClickObject*>(room.FindObject("far"));
         ASSERT_NE(changer, nullptr);
         // cur_idx 7 against two pictures is brought back to 1, the last valid index.
         EXPECT_EQ(changer->CurrentIndex(), 1);
     }},
    {"\"idxs\" shorter than the changers",
     R"(<object type="change_on_activatep" id="short" idxs="0">
          <object type="change_on_activate" id="c1"><img filename="textures/a"/></object>
          <object type="change_on_activate" id="c2"><img filename="textures/a"/></object></object>)",
     "\"idxs\" names 1 of its 2 changers; it cannot complete",
     [](KindsTest&, TRoom& room) {
         TObject* parent = room.FindObject("short");
         ASSERT_NE(parent, nullptr);
         // With one entry in idxs for two changers, the parent never completes, so it never locks.
         EXPECT_FALSE(parent->IsLocked());
     }},
});

// Three pictures at x 0, 5 and 9, shared by the click and activate tests.
constexpr const char* kThreePictures =
    R"(<img filename="textures/a"/><img filename="textures/b" x="5"/><img filename="textures/c" x="9"/>)";

using ImageChangerTest = KindsTest;

TEST_F(ImageChangerTest, AnAcceptedPressFadesTheNextPictureInOverTheLast)
{
    // cur_idx 2 starts on the last of the three pictures, and morphing_time 2 makes each fade take
    // two seconds.
    TRoom& room = LoadRoom(R"(<object type="change_on_click" id="dial" x="0" y="0" w="20" h="20"
        checkonlybounds="1" cur_idx="2" morphing_time="2">)" +
                           std::string(kThreePictures) + "</object>");
    ShowRoom(room);
    auto* dial = FindAs<TChangeOnClickObject>(room, "dial");
    ASSERT_NE(dial, nullptr);
    ASSERT_EQ(dial->mImages.size(), 3u);
    EXPECT_EQ(dial->CurrentIndex(), 2);
    // The point 5,5 lies inside the 20 by 20 bounds; the press takes the index from 2 around to 0.
    EXPECT_TRUE(Press(*dial, 5, 5));
    EXPECT_EQ(dial->CurrentIndex(), 0);
    // mPrevious keeps the picture being faded from, so it can be drawn under the new one.
    EXPECT_EQ(dial->mPrevious, 2);
    AlphaStaticImage& shown = *dial->mImages[0];
    // The new picture starts fully transparent and only the updates raise it.
    EXPECT_FLOAT_EQ(shown.mAlpha, 0.0f);
    dial->Update(1.0f);
    // One of the two seconds has passed: alpha 1/2 = 0.5.
    EXPECT_NEAR(shown.mAlpha, 0.5f, 1e-4f);
    dial->Update(1.0f);
    EXPECT_FLOAT_EQ(shown.mAlpha, 1.0f);
    // After the common record, the kind saves the current index in four bytes, low byte first: 0
    // here and 1,0,0,0 after the next press.
    EXPECT_EQ(KindBytes(*dial), (std::vector<uint8_t>{0, 0, 0, 0}));

    // A press the base refuses (the click delay still runs) changes nothing.
    dial->mClickDelayLeft = 1.0f;
    // With click delay time left, the base refuses the press, returns false and the index stays
    // put.
    EXPECT_FALSE(Press(*dial, 5, 5));
    EXPECT_EQ(dial->CurrentIndex(), 0);
    dial->mClickDelayLeft = 0.0f;
    // Once the delay is cleared, the press is accepted and moves the index from 0 to 1.
    EXPECT_TRUE(Press(*dial, 5, 5));
    EXPECT_EQ(dial->CurrentIndex(), 1);
    EXPECT_EQ(KindBytes(*dial), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST_F(ImageChangerTest, TwoActivationsDuringAFadeOutSwapOnce)
{
    // alpha_time 0.5 sets the fade time of an activate changer.
    auto* changer = MakeAs<TChangeOnActivateObject>(
        R"(<object type="change_on_activate" id="lamp" alpha_time="0.5">)" + std::string(kThreePictures) +
        "</object>");
    ASSERT_NE(changer, nullptr);
    ASSERT_EQ(changer->mImages.size(), 3u);
    EXPECT_EQ(changer->CurrentIndex(), 0);
    // The first activation starts fading out picture 0.
    changer->Activate(0, 0, 0);
    changer->Update(0.2f);
    // This activation comes 0.2 s into the 0.5 s fade-out and must not queue a second swap.
    changer->Activate(0, 0, 0);
    Run(*changer, 2.0f, 0.1f);
    // Index 1, not 2: the two activations produced a single swap.
    EXPECT_EQ(changer->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(changer->mImages[1]->mAlpha, 1.0f);
    // Once the fade has ended, an activation advances again, here to index 2.
    changer->Activate(0, 0, 0);
    Run(*changer, 2.0f, 0.1f);
    EXPECT_EQ(changer->CurrentIndex(), 2);
}

TEST_F(ImageChangerTest, TheActivateParentCompletesOnceAndLocks)
{
    // idxs "1,0" asks l1 to show picture 1 and l2 picture 0; l2 already shows 0, so one activation
    // of l1 suffices. The listener records etasks "open" as "addtasks open".
    TRoom& room = LoadRoom(R"(<object type="change_on_activatep" id="panel" idxs="1,0" etasks="open">
        <object type="change_on_activate" id="l1" alpha_time="0.1"><img filename="textures/a"/><img filename="textures/b"/></object>
        <object type="change_on_activate" id="l2" alpha_time="0.1"><img filename="textures/a"/><img filename="textures/b"/></object>
        </object>)");
    ShowRoom(room);
    auto* panel = FindAs<TChangeOnActivateParentObject>(room, "panel");
    ASSERT_NE(panel, nullptr);
    panel->SetListener(&mListener);
    ASSERT_EQ(panel->mChangers.size(), 2u);
    // Before any activation, half a second of updates neither completes nor locks the parent.
    Run(*panel, 0.5f);
    EXPECT_FALSE(panel->IsLocked());
    panel->mChangers[0]->Activate(0, 0, 0);
    // The child's 0.1 s fade is run to its end first, then a single parent update notices that
    // every changer is right.
    Run(*panel->mChangers[0], 0.5f);
    panel->Update(0.016f);
    EXPECT_TRUE(panel->IsLocked());
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "addtasks open"), 1u);
    Run(*panel, 0.5f);
    // Once locked, further updates add no second "addtasks open".
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "addtasks open"), 1u);
}

TEST_F(ImageChangerTest, TheClickParentCompletesAtEveryPressWhileEveryChangerIsRight)
{
    // d1 wants picture 1 and d2 picture 0, and both start at 0. The plain child at x 80 is no
    // changer. The parent "empty" has no children at all.
    TRoom& room = LoadRoom(R"(<object type="change_on_clickp" id="safe" etasks="open" x="0" y="0" w="100" h="40"
        checkonlybounds="1">
        <object type="change_on_click" id="d1" x="0" y="0" w="20" h="20" checkonlybounds="1" correct_idx="1">
          <img filename="textures/a"/><img filename="textures/b"/></object>
        <object type="change_on_click" id="d2" x="50" y="0" w="20" h="20" checkonlybounds="1" correct_idx="0">
          <img filename="textures/a"/><img filename="textures/b"/></object>
        <object id="plain" x="80" y="0" w="10" h="10" checkonlybounds="1"/></object>
        <object type="change_on_clickp" id="empty" etasks="always" x="200" y="0" w="20" h="20" checkonlybounds="1"/>)");
    ShowRoom(room);
    auto* safe = FindAs<TChangeOnClickParentObject>(room, "safe");
    auto* empty = FindAs<TChangeOnClickParentObject>(room, "empty");
    ASSERT_TRUE(safe && empty);
    safe->SetListener(&mListener);
    empty->SetListener(&mListener);
    auto opened = [this] { return CountOccurrences(JoinLines(mListener.mCalls), "addtasks open"); };
    // The press at 5,5 reaches d1, which moves to 1. Both changers are now right, so the press
    // completes the parent.
    EXPECT_TRUE(Press(*safe, 5, 5)); // d1 shows 1 now: both right
    EXPECT_EQ(opened(), 1u);
    // 85,5 reaches the plain child. The changers are unchanged and still right, so this press
    // completes the parent again.
    EXPECT_TRUE(Press(*safe, 85, 5)); // the plain child: still right
    EXPECT_EQ(opened(), 2u);
    // d2 moves to 1 against its wanted 0, so this press does not complete.
    EXPECT_TRUE(Press(*safe, 55, 5)); // d2 shows 1: wrong
    EXPECT_EQ(opened(), 2u);
    safe->Lock();
    // A locked parent refuses the press.
    EXPECT_FALSE(Press(*safe, 55, 5));
    // No changer children: every accepted press completes it.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Press(*empty, 205, 5));
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "addtasks always"), 3u);
    // 300,300 is outside the 200..220 bounds; the press is refused and adds no completion.
    EXPECT_FALSE(Press(*empty, 300, 300));
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "addtasks always"), 3u);
}

} // namespace
