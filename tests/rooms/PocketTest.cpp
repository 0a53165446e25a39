// Pockets opened, animated, closed and routed through a real room loaded from
// a file. Nothing in this game opens a pocket: the opening comes from test
// input (clicks and tools on the room's objects), hence the fixture's name.
#include "PocketDoubles.h"

#include "rooms/Pocket.h"
#include "scene/ShowPocketEffector.h"
#include "scene/ToolList.h"
#include "ui/FaderShadow.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using PocketsByTestInput = RoomTest;

// A door (centre 60, 70) opening "box"; "box" holds "lid", which opens the
// nested "inner"; a lever takes the "key" tool and opens "box" by tool.
std::string PocketRoom(const std::string& boxKeys = "", const std::string& innerKeys = "")
{
    // The floor spans 0 to 400 under everything. The door covers 40 to 80 by 50 to 90, so its
    // centre is (60, 70). The lever covers 200 to 220 on both axes. boxKeys and innerKeys are
    // spliced into the pocket tags as extra attributes.
    return R"(<room><Common name="hall"/><Objects>
        <object id="floor" x="0" y="0" w="400" h="400" checkonlybounds="1"/>
        <object id="door" x="40" y="50" w="40" h="40" checkonlybounds="1" pocket="box"/>
        <object id="lever" x="200" y="200" w="20" h="20" checkonlybounds="1" tool="key" pocketaftertool="box"/>
        </Objects><pockets>
        <pocket name="box" )" + boxKeys + R"(>
          <object id="panel" x="100" y="100" w="200" h="150" checkonlybounds="1"/>
          <object id="lid" x="120" y="120" w="20" h="20" checkonlybounds="1" pocket="inner"/>
          <pocket name="inner" )" + innerKeys + R"(>
            <object id="gem" x="150" y="150" w="30" h="30" checkonlybounds="1"/>
          </pocket>
        </pocket></pockets></room>)";
}

TShowPocketEffector* ShowEffector(TPocket* pocket)
{
    // Null when the pocket has no show effector, or one of another kind, as dynamic_cast yields on
    // a mismatch.
    return dynamic_cast<TShowPocketEffector*>(pocket->mShowEffector);
}

void RunFor(TRoom& room, float seconds)
{
    // The same 0.05 s stepping as in the rules tests: about ten updates per half second.
    for (float t = 0.0f; t < seconds; t += 0.05f)
        room.Update(0.05f);
}

// One row per way of opening: where the animation starts.
TEST_F(PocketsByTestInput, OpeningFixesTheStartPointOnce)
{
    // One way of opening: its label, extra box attributes, whether a tool opens it, and the start
    // point expected.
    struct Row
    {
        const char* name;
        std::string keys;
        bool byTool;
        float x;
        float y;
    };
    // A click starts from the door's centre (60, 70), a tool drop from (0, 0), and startx/starty
    // on the element override both.
    const Row rows[] = {
        {"click from the door's centre", "", false, 60.0f, 70.0f},
        {"tool from the origin", "", true, 0.0f, 0.0f},
        {"the element's own start wins", R"(startx="11" starty="22")", false, 11.0f, 22.0f},
    };
    for (const Row& row : rows)
    {
        TRoom& room = LoadRoom(PocketRoom(row.keys));
        room.Show();
        TPocket* box = room.FindPocketByName("box");
        ASSERT_TRUE(box);
        if (row.keys.empty())
        {
            // Before any opening, an unset start holds FLT_MAX as its mark.
            EXPECT_EQ(box->mStartX, FLT_MAX);
        }
        TTool key;
        key.mId = "key";
        key.AddPart("");
        if (row.byTool)
            room.OnMouseDown(PointerAt(205, 205, &key));
        else
            room.OnMouseDown(PointerAt(60, 70));
        EXPECT_EQ(room.mCurrentPocket, box) << row.name;
        EXPECT_TRUE(box->mOpen) << row.name;
        EXPECT_EQ(box->mStartX, row.x) << row.name;
        EXPECT_EQ(box->mStartY, row.y) << row.name;
        // The show effector receives the same start point as the pocket.
        EXPECT_EQ(ShowEffector(box)->mStartPointX, row.x) << row.name;
        EXPECT_EQ(ShowEffector(box)->mStartPointY, row.y) << row.name;
        // Closed and opened again from elsewhere: the first start stays.
        room.ClosePocket(false);
        RunFor(room, 0.5f);
        // Reopened directly from (300, 300): the start fixed by the first opening must not move.
        room.ShowPocket(box, 300.0f, 300.0f);
        EXPECT_EQ(box->mStartX, row.x) << row.name;
        EXPECT_EQ(box->mStartY, row.y) << row.name;
    }
    // Opening a pocket is expected to leave this pair in the profile.
    EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "WAS_SHOW_POCKET"));
}

TEST_F(PocketsByTestInput, ZeroTimesShowAndClearAtOnce)
{
    TRoom& room = LoadRoom(PocketRoom(R"(appeartime="0" disappeartime="0")"));
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    room.ShowPocket(box, 60.0f, 70.0f);
    // With appeartime 0 the show effector is given no target, and the pocket is at full scale at
    // once.
    EXPECT_EQ(ShowEffector(box)->mTarget, nullptr) << "no show animation";
    EXPECT_FLOAT_EQ(box->GetScaleX(), 1.0f);
    // With disappeartime 0 there is no shrink, so the current pocket clears during the call.
    EXPECT_TRUE(room.ClosePocket(false));
    EXPECT_EQ(room.mCurrentPocket, nullptr) << "cleared at once";
    EXPECT_FALSE(box->mOpen);
}

TEST_F(PocketsByTestInput, AnUnknownEffectorOpensAndClosesWithoutAnimation)
{
    TRoom& room = LoadRoom(PocketRoom(R"(effector="nosuchkind")"));
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    // An effector kind that is not known leaves no show effector at all. The pocket still opens at
    // scale 1 and closes at once.
    EXPECT_EQ(box->mShowEffector, nullptr);
    room.ShowPocket(box, 60.0f, 70.0f);
    EXPECT_EQ(room.mCurrentPocket, box);
    EXPECT_FLOAT_EQ(box->GetScaleX(), 1.0f);
    room.ClosePocket(false);
    EXPECT_EQ(room.mCurrentPocket, nullptr);
}

TEST_F(PocketsByTestInput, NestedPocketsCloseInnerFirst)
{
    TRoom& room = LoadRoom(PocketRoom(R"(appeartime="0" disappeartime="0")", R"(appeartime="0" disappeartime="0")"));
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    TPocket* inner = room.FindPocketByName("inner");
    ASSERT_TRUE(inner);
    // "gem" is an object inside "inner", not a pocket, so the search finds none.
    EXPECT_EQ(room.FindPocketByName("gem"), nullptr);
    room.OnMouseDown(PointerAt(60, 70));
    ASSERT_EQ(room.mCurrentPocket, box);
    ASSERT_NE(room.mPocketShadow, nullptr);
    // (125, 125) lies in the lid, 120 to 140 on both axes, which opens "inner" inside "box".
    room.OnMouseDown(PointerAt(125, 125));
    ASSERT_EQ(box->mCurrentPocket, inner);
    // Only the outermost open pocket gets a shadow.
    EXPECT_EQ(box->mPocketShadow, nullptr) << "the room's shadow already darkens";

    // Closing with false closes only the deepest pocket and answers true, leaving "box" open and
    // current.
    EXPECT_TRUE(room.ClosePocket(false));
    EXPECT_FALSE(inner->mOpen);
    EXPECT_TRUE(box->mOpen);
    EXPECT_EQ(room.mCurrentPocket, box);
    // Each close records the holder's name and the pocket's name under "PH", innermost first.
    EXPECT_EQ(PairsOf("PH"), (std::vector<std::string>{"box.inner"}));

    room.OnMouseDown(PointerAt(125, 125));
    ASSERT_TRUE(inner->mOpen);
    // Closing with true closes every open pocket, answers false, and drops the room's shadow.
    EXPECT_FALSE(room.ClosePocket(true));
    EXPECT_FALSE(inner->mOpen);
    EXPECT_FALSE(box->mOpen);
    EXPECT_EQ(room.mCurrentPocket, nullptr);
    EXPECT_EQ(room.mPocketShadow, nullptr);
    EXPECT_EQ(PairsOf("PH"), (std::vector<std::string>{"box.inner", "hall.box"}));
    // With nothing open, closing answers false.
    EXPECT_FALSE(room.ClosePocket(false)) << "nothing open";
}

// A pocket hidden with pockets open inside it closes all of them, not only
// the deepest.
TEST_F(PocketsByTestInput, AHiddenPocketClosesEveryPocketInside)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><pockets><pocket name="box" disappeartime="0">
        <pocket name="inner" disappeartime="0"><pocket name="deeper" disappeartime="0"/></pocket>
        </pocket></pockets></room>)");
    TPocket* box = room.FindPocketByName("box");
    TPocket* inner = room.FindPocketByName("inner");
    TPocket* deeper = inner->FindPocketByName("deeper");
    ASSERT_TRUE(box && inner && deeper);
    room.ShowPocket(box, 0.0f, 0.0f);
    box->ShowPocket(inner, 0.0f, 0.0f);
    inner->ShowPocket(deeper, 0.0f, 0.0f);
    // With "box" marked closed, Hide is expected to close both pockets open below it and clear
    // each one's current pocket.
    box->mOpen = false;
    box->Hide();
    EXPECT_FALSE(deeper->mOpen);
    EXPECT_FALSE(inner->mOpen);
    EXPECT_EQ(box->mCurrentPocket, nullptr);
    EXPECT_EQ(inner->mCurrentPocket, nullptr);
}

TEST_F(PocketsByTestInput, TheShadowFadesInAndHolds)
{
    TRoom& room = LoadRoom(PocketRoom());
    room.Show();
    room.ShowPocket(room.FindPocketByName("box"), 0.0f, 0.0f);
    ASSERT_NE(room.mPocketShadow, nullptr);
    RunFor(room, 1.0f);
    // After a second the shadow has faded in and holds at 0.7.
    EXPECT_FLOAT_EQ(room.mPocketShadow->GetValue(), 0.7f);
}

TEST_F(PocketsByTestInput, ThePocketRectangleAndItsMoves)
{
    TRoom& room = LoadRoom(PocketRoom());
    TPocket* box = room.FindPocketByName("box");
    box->LoadTextures();
    // "panel" is the box object; the union of the visible objects agrees.
    EXPECT_EQ(box->mRectX, 100);
    EXPECT_EQ(box->mRectY, 100);
    EXPECT_EQ(box->mRectW, 200);
    EXPECT_EQ(box->mRectH, 150);
    // The saved rectangle is zeroed first, so the refit is taken from the objects alone.
    box->mSavedRect = {0, 0, 0, 0};
    box->FindObject("panel")->SetVisible(false);
    box->FitRectangle();
    // With the panel hidden, only the lid is visible, so the fit shrinks to its x of 120 and width
    // of 20.
    EXPECT_EQ(box->mRectX, 120);
    EXPECT_EQ(box->mRectW, 20) << "only the visible lid is left";
    room.Show();
    room.ShowPocket(box, 0.0f, 0.0f);
    box->FindObject("panel")->SetVisible(true);
    // Restores the full rectangle by hand, so the move below lands inside the pocket.
    box->mRectX = 100;
    box->mRectY = 100;
    box->mRectW = 200;
    box->mRectH = 150;
    // (125, 125) is over the lid.
    EXPECT_FALSE(box->OnMouseMove(PointerAt(125, 125))) << "a pocket's move answers false";
    EXPECT_TRUE(box->FindObject("lid")->mPointerInside) << "yet its objects heard it";
}

// The shrink leaves the pocket small and moved; the next opening fits its
// rectangle from its objects before it animates, so it must be back in place.
TEST_F(PocketsByTestInput, ASecondOpeningFitsTheSameRectangle)
{
    // boxobj="none" leaves no box object, so the rectangle comes from the panel's bounds each
    // time.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><pockets><pocket name="box" boxobj="none">
        <object id="panel" x="100" y="100" w="200" h="150" checkonlybounds="1"/></pocket></pockets></room>)");
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    for (int opening = 0; opening < 2; ++opening)
    {
        room.ShowPocket(box, 60.0f, 70.0f);
        // A second opening after a shrink must fit to the same (100, 100, 200, 150).
        EXPECT_EQ(std::vector<int>({box->mRectX, box->mRectY, box->mRectW, box->mRectH}),
                  std::vector<int>({100, 100, 200, 150}))
            << "opening " << opening;
        RunFor(room, 0.5f);
        room.ClosePocket(false);
        RunFor(room, 0.5f);
        ASSERT_EQ(room.mCurrentPocket, nullptr);
    }
}

TEST_F(PocketsByTestInput, EachOpeningAnimatesFromItsFirstKey)
{
    TRoom& room = LoadRoom(PocketRoom());
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    for (int opening = 0; opening < 3; ++opening)
    {
        room.ShowPocket(box, 60.0f, 70.0f);
        room.Update(0.05f);
        // After one 0.05 s step the scale must still be small, so each opening starts again from
        // its first key.
        EXPECT_LT(box->GetScaleX(), 0.5f) << "opening " << opening;
        RunFor(room, 0.5f);
        EXPECT_FLOAT_EQ(box->GetScaleX(), 1.0f) << "opening " << opening;
        room.ClosePocket(false);
        // Closing keeps the pocket current until its shrink ends.
        EXPECT_EQ(room.mCurrentPocket, box) << "kept while it shrinks";
        room.Update(0.05f);
        // One step into the shrink, the scale must still be large.
        EXPECT_GT(box->GetScaleX(), 0.5f) << "closing " << opening;
        RunFor(room, 0.5f);
        EXPECT_EQ(room.mCurrentPocket, nullptr) << "closing " << opening;
        // At the end of the shrink the effector drops its target and the pocket releases its
        // textures.
        EXPECT_EQ(ShowEffector(box)->mTarget, nullptr);
        EXPECT_FALSE(box->mTexturesLoaded) << "released at the end of the shrink";
        // The path must end where this opening's keys end, not run on.
        EXPECT_EQ(ShowEffector(box)->mPath.mKeys.size(), 1u);
    }
}

TEST_F(PocketsByTestInput, TheEndOfAnOldShrinkLeavesTheCurrentPocketAlone)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><pockets>
        <pocket name="a"><object id="pa" x="0" y="0" w="10" h="10" checkonlybounds="1"/></pocket>
        <pocket name="b"><object id="pb" x="0" y="0" w="10" h="10" checkonlybounds="1"/></pocket>
        </pockets></room>)");
    room.Show();
    TPocket* a = room.FindPocketByName("a");
    TPocket* b = room.FindPocketByName("b");
    room.ShowPocket(a, 0.0f, 0.0f);
    RunFor(room, 0.5f);
    // "a" is shrinking and still current when "b" is shown.
    room.ClosePocket(false);
    ASSERT_EQ(room.mCurrentPocket, a);
    room.ShowPocket(b, 0.0f, 0.0f);
    EXPECT_EQ(room.mCurrentPocket, b);
    // Showing "b" ends a's shrink early and releases a's textures.
    EXPECT_EQ(ShowEffector(a)->mTarget, nullptr) << "a's shrink ended when b took its place";
    EXPECT_FALSE(a->mTexturesLoaded);
    // A late report of a's shrink must not let go of b.
    room.OnShowPocketEffectorListenerDone(ShowEffector(a));
    EXPECT_EQ(room.mCurrentPocket, b);
    EXPECT_TRUE(b->mTexturesLoaded);
}

// The room finds the sub-pockets of its pockets: a nested pocket opened from
// the room itself reports the end of its shrink to the pocket that holds it,
// and the room must still let it go.
TEST_F(PocketsByTestInput, ANestedPocketOpenedFromTheRoomIsLetGoAfterItsShrink)
{
    // Whether the nested pocket is closed alone (false) or with all (true).
    struct Row
    {
        const char* name;
        bool closeAll;
    };
    const Row rows[] = {{"closing the deepest", false}, {"closing all", true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SceneMessageRecorder messages;
        // The hatch opens "inner" straight from the room, though "inner" sits inside "box", which
        // stays closed.
        TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
            <object id="floor" x="0" y="0" w="400" h="400" checkonlybounds="1"/>
            <object id="hatch" x="40" y="50" w="40" h="40" checkonlybounds="1" pocket="inner"/>
            </Objects><pockets><pocket name="box">
              <object id="panel" x="100" y="100" w="200" h="150" checkonlybounds="1"/>
              <pocket name="inner"><object id="gem" x="150" y="150" w="30" h="30" checkonlybounds="1"/></pocket>
            </pocket></pockets></room>)");
        room.Show();
        TPocket* inner = room.FindPocketByName("inner");
        ASSERT_TRUE(inner);
        ASSERT_TRUE(room.OnMouseDown(PointerAt(60, 70)));
        ASSERT_EQ(room.mCurrentPocket, inner);
        RunFor(room, 0.5f);
        // Closing answers the reverse of the flag passed, just as in the nested test above.
        EXPECT_EQ(room.ClosePocket(row.closeAll), !row.closeAll);
        RunFor(room, 0.5f);
        EXPECT_EQ(ShowEffector(inner)->mTarget, nullptr);
        // The room must let "inner" go even though its shrink ends under "box".
        EXPECT_EQ(room.mCurrentPocket, nullptr) << "the shrink has ended";
        EXPECT_FALSE(inner->mTexturesLoaded);

        // The room takes presses again and opens the pocket anew.
        EXPECT_TRUE(room.OnMouseDown(PointerAt(10, 10)));
        // A press at (10, 10) must reach the floor without posting the close message that an open
        // pocket posts.
        EXPECT_TRUE(messages.Pending().empty()) << JoinNames(messages.Pending());
        ASSERT_TRUE(room.OnMouseDown(PointerAt(60, 70)));
        EXPECT_EQ(room.mCurrentPocket, inner);
        EXPECT_TRUE(inner->mOpen);
        EXPECT_TRUE(room.ClosePocket(false));
    }
}

TEST_F(PocketsByTestInput, ARoomHiddenDuringAShrinkEndsIt)
{
    TRoom& room = LoadRoom(PocketRoom());
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    room.ShowPocket(box, 60.0f, 70.0f);
    RunFor(room, 0.5f);
    room.ClosePocket(false);
    room.Update(0.05f);
    // One update into the shrink, the effector is still running.
    ASSERT_NE(ShowEffector(box)->mTarget, nullptr);
    // Hiding mid-shrink ends it: no current pocket, no target, and textures released.
    room.Hide();
    EXPECT_EQ(room.mCurrentPocket, nullptr);
    EXPECT_EQ(ShowEffector(box)->mTarget, nullptr);
    EXPECT_FALSE(box->mTexturesLoaded);
    // Also hiding with the pocket still open.
    room.Show();
    room.ShowPocket(box, 60.0f, 70.0f);
    // Hiding with the pocket fully open closes it and drops the room's shadow as well.
    room.Hide();
    EXPECT_EQ(room.mCurrentPocket, nullptr);
    EXPECT_FALSE(box->mOpen);
    EXPECT_EQ(ShowEffector(box)->mTarget, nullptr);
    EXPECT_EQ(room.mPocketShadow, nullptr);
}

TEST_F(PocketsByTestInput, PressesAndReleasesWithAPocketOpen)
{
    SceneMessageRecorder messages;
    TRoom& room = LoadRoom(PocketRoom(R"(appeartime="0")"));
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    room.ShowPocket(box, 0.0f, 0.0f);
    TObject* floor = room.FindObject("floor");
    // The panel takes presses inside it.
    EXPECT_TRUE(room.OnMouseDown(PointerAt(150, 200)));
    EXPECT_TRUE(messages.Pending().empty());
    // Outside the pocket: not offered to the room's floor.
    EXPECT_FALSE(room.OnMouseDown(PointerAt(10, 10)));
    EXPECT_EQ(floor->mClickStage, -1);
    EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"undoneclosepocket 100 '' 0"}));
    // A second outside press leaves the one pending message as it is.
    EXPECT_FALSE(room.OnMouseDown(PointerAt(10, 10)));
    EXPECT_EQ(messages.Pending().size(), 1u) << "no duplicates";

    // A release the pocket does not take reaches the room's objects.
    class Releases : public TObject
    {
    public:
        // Takes every release, whatever its position, and counts it.
        bool OnMouseUp(const TObjectEvent&) override
        {
            ++mReleases;
            return true;
        }
        int mReleases = 0;
    };
    auto* catcher = new Releases();
    // Appended to the room's objects, so the room sees it on the next release.
    room.mObjects.push_back(catcher);
    // A release at (10, 10), outside the open pocket, still reaches the room's objects and is
    // taken.
    EXPECT_TRUE(room.OnMouseUp(PointerAt(10, 10)));
    EXPECT_EQ(catcher->mReleases, 1);
}

} // namespace
