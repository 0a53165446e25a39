// Groups and pointer helpers in rooms: what a group hands its children (hint
// lists, wrong-tool hints, its cursor or the tool cursor; activation, locks
// and visibility), the founded group's completion at every press once all
// children are done, the pressed child brought to the top, every event to
// every child, and the hover area that shows its first child.
#include "support/kinds/KindsHarness.h"

#include "kinds/GroupObjects.h"

#include <algorithm>

namespace {

// The flag exists so the rows are added while statics are set up. Each row gives a name, the
// room's XML, an empty string and an optional check. The first row is a hover area with no child
// to show; the second holds one group of each kind, none with children.
const bool kGroupRows = AddDegenerateRows({
    {"a hover area without a child", R"(<object type="mouse_enter" id="m" x="0" y="0" w="20" h="20" canselect="1"
        over="1" select="1" soundmouseenter="in" soundmouseleave="out"/>)",
     "", nullptr},
    {"empty groups", R"(<object type="group" id="g" tool="key" hint_mod="show_hint"/>
        <object type="fgroup" id="f" uae="x"/><object type="bring_to_top" id="b"/><object type="me_group" id="e"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         // A group with no children has no first child to stand for it, so nothing is collected.
         // Activate, Lock and Unlock then only need to return with nothing to pass on.
         std::vector<TObject*> hintable;
         room.FindObject("g")->CollectHintable(hintable);
         EXPECT_TRUE(hintable.empty());
         room.FindObject("g")->Activate(0, 0, 0);
         room.FindObject("g")->Lock();
         room.FindObject("g")->Unlock();
     }},
});

// Copies the children's names in their list order, so the tests can compare the order that
// bring-to-top leaves behind.
std::vector<std::string> ChildNames(const TObject& parent)
{
    std::vector<std::string> names;
    for (const TObject* child : parent.mChildren)
        names.push_back(child->mName);
    return names;
}

using GroupKinds = KindsTest;

// Child "a" declares its own hint "own" and cursor "drag", yet it ends with the group's lists and
// "hand", so the group's values replace a child's own. Only the wrong-tool hints are left alone.
TEST_F(GroupKinds, AGroupHandsItsHintsAndCursorToItsChildren)
{
    TRoom& room = LoadRoom(R"(
        <object type="group" id="g" hint="h1,h2" hintlocked="hl" hinttool="ht" c="hand">
          <wrongtoolhint tool="key" hints="not that"/>
          <object id="a" x="0" y="0" w="10" h="10" hint="own" c="drag"><wrongtoolhint tool="saw" hints="own"/></object>
          <object id="b" x="20" y="0" w="10" h="10"/>
        </object>
        <object type="group" id="tools" tool="key"><object id="c" x="40" y="0" w="10" h="10"/></object>
        <object type="group" id="named" tool="key" c="handspot"><object id="d" x="60" y="0" w="10" h="10"/></object>)");
    TObject* group = Find(room, "g");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetKind(), 42);
    for (const char* name : {"a", "b"})
    {
        SCOPED_TRACE(name);
        TObject* child = Find(room, name);
        // The group's "h1,h2" text is split at the comma into two entries of the plain hint list.
        EXPECT_EQ(child->mHintTexts[TObject::kHintPlain], (std::vector<std::string>{"h1", "h2"}));
        EXPECT_EQ(child->mHintTexts[TObject::kHintLocked], (std::vector<std::string>{"hl"}));
        EXPECT_EQ(child->mHintTexts[TObject::kHintTool], (std::vector<std::string>{"ht"}));
        EXPECT_EQ(child->mCursorName, "hand");
    }
    // The wrong-tool hints stay each object's own.
    ASSERT_EQ(Find(room, "a")->mWrongToolHints.size(), 1u);
    EXPECT_EQ(Find(room, "a")->mWrongToolHints[0].mTool, "saw");
    EXPECT_TRUE(Find(room, "b")->mWrongToolHints.empty());
    ASSERT_EQ(group->mWrongToolHints.size(), 1u);
    EXPECT_EQ(group->mWrongToolHints[0].mTool, "key");
    // The "tools" group has a tool but no cursor, so its child gets "tool". The "named" group has
    // both, and its own "handspot" wins over the tool cursor.
    EXPECT_EQ(Find(room, "c")->mCursorName, "tool");
    EXPECT_EQ(Find(room, "d")->mCursorName, "handspot");
}

// One Activate, Lock, Unlock or SetVisible on the group reaches every child. Lock and Unlock also
// change the group's own state.
TEST_F(GroupKinds, AGroupPassesOnActivationLocksAndVisibilityAndHintsByItsFirstChild)
{
    TRoom& room = LoadRoom(R"(
        <object type="group" id="g" hint_mod="show_hint">
          <object id="a" x="0" y="0" w="10" h="10"/><object id="b" x="20" y="0" w="10" h="10" hint_mod="show_hint"/>
        </object>)");
    TObject* group = Find(room, "g");
    TObject* a = Find(room, "a");
    TObject* b = Find(room, "b");
    ASSERT_TRUE(group && a && b);
    group->Activate(0, 0, 0);
    EXPECT_TRUE(a->IsActive() && b->IsActive());
    group->Lock();
    EXPECT_TRUE(a->IsLocked() && b->IsLocked() && group->IsLocked());
    group->Unlock();
    EXPECT_FALSE(a->IsLocked() || b->IsLocked() || group->IsLocked());
    group->SetVisible(false);
    EXPECT_FALSE(a->mVisible || b->mVisible);
    group->SetVisible(true);
    EXPECT_TRUE(a->mVisible && b->mVisible);
    // The first child stands for the group; the others are not asked.
    std::vector<TObject*> hintable;
    // "b" also sets hint_mod, but only "a", the first child, is collected.
    group->CollectHintable(hintable);
    EXPECT_EQ(hintable, (std::vector<TObject*>{a}));
    group->Lock();
    hintable.clear();
    // Once the group is locked, not even the first child is offered for hints.
    group->CollectHintable(hintable);
    EXPECT_TRUE(hintable.empty());
}

// With maxclickstool at 1, the single press with the key is the last use the group allows. After
// it, no child shows the tool cursor any more.
TEST_F(GroupKinds, AToolUsedUpOnAGroupClearsItsChildrensCursor)
{
    TRoom& room = LoadRoom(R"(
        <object type="group" id="g" tool="key" maxclickstool="1" x="0" y="0" w="30" h="10" checkonlybounds="1">
          <object id="a" x="0" y="0" w="10" h="10"/><object id="b" x="20" y="0" w="10" h="10"/>
        </object>)");
    ShowRoom(room);
    // The tool cursor is already handed to the children once the room is shown, before any tool is
    // held.
    EXPECT_EQ(Find(room, "a")->mCursorName, "tool");
    TTool* key = HoldTool("key");
    key->Complete();
    // The press lands inside the group's own 30 x 10 bounds, which checkonlybounds makes the only
    // test.
    EXPECT_TRUE(Find(room, "g")->OnMouseDown(At(5, 5, key)));
    EXPECT_EQ(Find(room, "a")->mCursorName, "");
    EXPECT_EQ(Find(room, "b")->mCursorName, "");
}

// "a" is done after one press and "b" after two. So the counts go 0 after pressing a and b once
// each, and 1 after b's second press, which also records "flag f". Nothing marks the group as
// finished, so a press at (300, 300), outside every child, completes it a second time.
TEST_F(GroupKinds, AFoundedGroupCompletesAtEveryPressOnceAllChildrenAreDone)
{
    TRoom& room = LoadRoom(R"(
        <object type="fgroup" id="f" uae="door" eflags="opened">
          <object id="a" x="0" y="0" w="10" h="10" maxclicks="1" checkonlybounds="1"/>
          <object id="b" x="20" y="0" w="10" h="10" maxclicks="2" checkonlybounds="1"/>
        </object>)");
    ShowRoom(room);
    auto* group = FindAs<TFoudedGroupObject>(room, "f");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetKind(), 42);
    group->SetListener(&mListener);
    // rfind with a start of 0 only matches at the front, so this counts the calls that begin with
    // "unlock".
    auto completions = [&] {
        return std::count_if(mListener.mCalls.begin(), mListener.mCalls.end(),
                             [](const std::string& call) { return call.rfind("unlock", 0) == 0; });
    };
    group->OnMouseDown(At(5, 5));
    group->OnMouseDown(At(25, 5));
    EXPECT_EQ(completions(), 0) << JoinLines(mListener.mCalls);
    group->OnMouseDown(At(25, 5));
    EXPECT_EQ(completions(), 1) << JoinLines(mListener.mCalls);
    EXPECT_NE(std::find(mListener.mCalls.begin(), mListener.mCalls.end(), "flag f"), mListener.mCalls.end())
        << JoinLines(mListener.mCalls);
    // No completed state: a later press, even beside the children, completes again.
    group->OnMouseDown(At(300, 300));
    EXPECT_EQ(completions(), 2);
}

// -2147483648 is the lowest 32-bit int. With it the child already reports its last stage before
// any press, and one press completes the group exactly once.
TEST_F(GroupKinds, AChildWithTheLowestMaxClicksStandsAtItsLastStage)
{
    TRoom& room = LoadRoom(R"(
        <object type="fgroup" id="f" uae="door">
          <object id="a" x="0" y="0" w="10" h="10" maxclicks="-2147483648" checkonlybounds="1"/>
        </object>)");
    ShowRoom(room);
    auto* group = FindAs<TFoudedGroupObject>(room, "f");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Find(room, "a")->IsLastStage());
    group->SetListener(&mListener);
    group->OnMouseDown(At(5, 5));
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "unlock"), 1u) << JoinLines(mListener.mCalls);
}

// The pressed child moves to the end of the list. Pressing B turns A,B,C into A,C,B; pressing A
// then gives C,B,A. A press that hits no child returns false and leaves the order alone.
TEST_F(GroupKinds, ThePressedChildIsBroughtToTheTop)
{
    TRoom& room = LoadRoom(R"(
        <object type="bring_to_top" id="top">
          <object id="A" x="0" y="0" w="10" h="10" checkonlybounds="1"/>
          <object id="B" x="20" y="0" w="10" h="10" checkonlybounds="1"/>
          <object id="C" x="40" y="0" w="10" h="10" checkonlybounds="1"/>
        </object>)");
    ShowRoom(room);
    TObject* top = Find(room, "top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetKind(), 41);
    EXPECT_TRUE(top->OnMouseDown(At(25, 5)));
    EXPECT_EQ(ChildNames(*top), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_TRUE(top->OnMouseDown(At(5, 5)));
    EXPECT_EQ(ChildNames(*top), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(top->OnMouseDown(At(200, 5)));
    EXPECT_EQ(ChildNames(*top), (std::vector<std::string>{"C", "B", "A"}));
}

// The draw types are set after B has moved to the end. Because each child gets its own value (A 1,
// B 2, C 3), a child whose state came back into the slot it held would show up as a wrong value.
TEST_F(GroupKinds, ChildrenBroughtToTheTopComeBackWithTheirOwnStateAfterALoad)
{
    const std::string text = R"(
        <object type="bring_to_top" id="top">
          <object id="A" x="0" y="0" w="10" h="10" checkonlybounds="1"/>
          <object id="B" x="20" y="0" w="10" h="10" checkonlybounds="1"/>
          <object id="C" x="40" y="0" w="10" h="10" checkonlybounds="1"/>
        </object>)";
    TRoom& room = LoadRoom(text);
    ShowRoom(room);
    TObject* top = Find(room, "top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->OnMouseDown(At(25, 5)));
    ASSERT_EQ(ChildNames(*top), (std::vector<std::string>{"A", "C", "B"}));
    Find(room, "A")->mDrawType = 1;
    Find(room, "B")->mDrawType = 2;
    Find(room, "C")->mDrawType = 3;
    const std::vector<uint8_t> saved = SaveRoomBytes(room);

    // A second room is loaded from the same XML under another name and then restored from the
    // saved bytes. Saving it again must give the same bytes, order included.
    TRoom& again = LoadRoom(text, "again.xml");
    EXPECT_TRUE(LoadRoomBytes(again, saved));
    EXPECT_EQ(Find(again, "A")->mDrawType, 1);
    EXPECT_EQ(Find(again, "B")->mDrawType, 2);
    EXPECT_EQ(Find(again, "C")->mDrawType, 3);
    // Drawn and asked in the order play left them.
    EXPECT_EQ(ChildNames(*Find(again, "top")), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(SaveRoomBytes(again), saved);
}

// All three children cover the same 10 x 10 square. The ids "%1" to "%3" are used as written in
// both rooms.
TEST_F(GroupKinds, AMouseEventsGroupGivesOnePressToEveryChild)
{
    // Three children on one spot; a plain container stops at the first that
    // takes the press.
    const std::string children = R"(
          <object id="%1" x="0" y="0" w="10" h="10" checkonlybounds="1" sound="s1"/>
          <object id="%2" x="0" y="0" w="10" h="10" checkonlybounds="1" sound="s2"/>
          <object id="%3" x="0" y="0" w="10" h="10" checkonlybounds="1" sound="s3"/>)";
    TRoom& room = LoadRoom(R"(<object type="me_group" id="all">)" + children + "</object>");
    ShowRoom(room);
    TObject* all = Find(room, "all");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetKind(), 55);
    // One press plays each child's sound exactly once. A miss returns false, a release over the
    // children is taken, and a drag is not.
    EXPECT_TRUE(all->OnMouseDown(At(5, 5)));
    for (const char* sound : {"s1", "s2", "s3"})
        EXPECT_EQ(mSounds.Played(sound), 1) << sound << "\n" << JoinLines(mSounds.mCalls);
    EXPECT_FALSE(all->OnMouseDown(At(50, 50)));
    EXPECT_TRUE(all->OnMouseUp(At(5, 5)));
    EXPECT_FALSE(all->OnMouseDrag(At(5, 5)));

    // The second room gets its own name so it loads apart from the first. The sounds are cleared
    // after it is shown, so only the press is counted.
    TRoom& plain = LoadRoom(R"(<object type="transp" id="one">)" + children + "</object>", "plain.xml");
    ShowRoom(plain);
    mSounds.Clear();
    EXPECT_TRUE(Find(plain, "one")->OnMouseDown(At(5, 5)));
    EXPECT_EQ(mSounds.Played("s1") + mSounds.Played("s2") + mSounds.Played("s3"), 1) << JoinLines(mSounds.mCalls);
}

// The child starts hidden and is shown while the pointer is inside, and leaving hides it again. A
// selectable area that was clicked shows it once more at its next Draw, even with the pointer
// gone.
TEST_F(GroupKinds, ASelectableHoverAreaKeepsItsChildShownAfterLeaving)
{
    TRoom& room = LoadRoom(R"(
        <object type="mouse_enter" id="m" x="0" y="0" w="20" h="20" checkonlybounds="1" canselect="1"
            soundmouseenter="in" soundmouseleave="out">
          <object id="glow" x="0" y="0" w="20" h="20"/>
        </object>
        <object type="mouse_enter" id="plain" x="40" y="0" w="20" h="20" checkonlybounds="1">
          <object id="shine" x="40" y="0" w="20" h="20"/>
        </object>)");
    ShowRoom(room);
    auto* area = FindAs<TMouseEnterObject>(room, "m");
    auto* plain = FindAs<TMouseEnterObject>(room, "plain");
    ASSERT_TRUE(area && plain);
    EXPECT_EQ(area->GetKind(), 84);
    TObject* glow = Find(room, "glow");
    TObject* shine = Find(room, "shine");
    EXPECT_FALSE(glow->mVisible);
    Move(room, 5, 5);
    EXPECT_TRUE(glow->mVisible);
    EXPECT_EQ(mSounds.Played("in"), 1) << JoinLines(mSounds.mCalls);
    Press(room, 5, 5);
    EXPECT_TRUE(area->mSelect);
    Move(room, 100, 100);
    EXPECT_EQ(mSounds.Played("out"), 1);
    EXPECT_FALSE(glow->mVisible);
    // Draw is what brings the selected area's child back after leaving hid it.
    area->Draw(1.0f);
    EXPECT_TRUE(glow->mVisible);
    // Clicked again: no longer selected, hidden once left.
    Move(room, 5, 5);
    // The second click clears the selection, so the next Draw after leaving keeps "glow" hidden.
    Press(room, 5, 5);
    Move(room, 100, 100);
    area->Draw(1.0f);
    EXPECT_FALSE(glow->mVisible);
    // Not selectable: a click selects nothing, leaving hides.
    Move(room, 45, 5);
    EXPECT_TRUE(shine->mVisible);
    Press(room, 45, 5);
    Move(room, 100, 100);
    plain->Draw(1.0f);
    EXPECT_FALSE(plain->mSelect);
    EXPECT_FALSE(shine->mVisible);
}

// Without a child, hover and selection still follow the pointer, and Draw has nothing to show.
TEST_F(GroupKinds, AHoverAreaWithoutAChildStillHoversAndClicks)
{
    TRoom& room = LoadRoom(R"(<object type="mouse_enter" id="m" x="0" y="0" w="20" h="20" checkonlybounds="1"
        canselect="1" over="1"/>)");
    ShowRoom(room);
    auto* area = FindAs<TMouseEnterObject>(room, "m");
    ASSERT_NE(area, nullptr);
    Move(room, 5, 5);
    EXPECT_TRUE(area->mOver);
    Press(room, 5, 5);
    EXPECT_TRUE(area->mSelect);
    Move(room, 100, 100);
    EXPECT_FALSE(area->mOver);
    area->Draw(1.0f);
}

} // namespace
