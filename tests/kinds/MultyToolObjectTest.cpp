// The multi-tool: tools given in child order (the wrong one marked), the
// object's own tool application when the last child gets its tool, a tool
// dropped beside every child under "checkcoords", a group that applies tools
// to itself and never solves, its bounds from its children, and the reset
// that ends a group's forwarding.
#include "support/kinds/KindsHarness.h"

#include "kinds/MultyToolObject.h"

namespace {

const bool kMultyRows = AddDegenerateRows({
    {"multi-tools without children, sizes or stages",
     R"(<object type="multytool" id="empty" keeporder="1" checkcoords="1" group="1"/>
        <object type="multytool" id="never" x="0" y="0" w="20" h="20" checkonlybounds="1" maxclicks="-2147483648"
            tools="x,true"/>
        <object type="multytool" id="frozen" x="40" y="0" w="20" h="20" checkonlybounds="1"
            freezeclicks="-2147483648"/>)",
     "",
     [](KindsTest&, TRoom& room) {
         auto* empty = dynamic_cast<TMultyToolObject*>(room.FindObject("empty"));
         auto* never = dynamic_cast<TMultyToolObject*>(room.FindObject("never"));
         auto* frozen = dynamic_cast<TMultyToolObject*>(room.FindObject("frozen"));
         ASSERT_TRUE(empty && never && frozen);
         const TObjectBounds bounds = empty->GetBounds();
         EXPECT_EQ(bounds.w, 0.0f);
         EXPECT_EQ(bounds.h, 0.0f);
         EXPECT_FALSE(empty->IsSolved()) << "a group never solves";
         // No click stage to reach: the press hands nothing out and hides nothing.
         never->SetVisible(true);
         never->Unlock();
         never->OnMouseDown(KindEventAt(5, 5));
         EXPECT_EQ(never->mClickStage, -1);
         EXPECT_TRUE(never->mVisible);
         EXPECT_FALSE(never->mToolRecords[0]->mUsed);
         // Frozen below every stage: held at the bottom of int.
         frozen->SetVisible(true);
         frozen->Unlock();
         frozen->OnMouseDown(KindEventAt(45, 5));
         EXPECT_EQ(frozen->mClickStage, INT32_MIN);
     }},
});

class MultyToolTest : public KindsTest
{
protected:
    TMultyToolObject* LoadMulty(const std::string& keys)
    {
        TRoom& room = LoadRoom(R"(<object type="multytool" id="box" x="0" y="0" w="200" h="100" checkonlybounds="1"
            etasks="own" )" + keys + R"(>
            <object id="ca" x="0" y="0" w="20" h="20" checkonlybounds="1" tool="A"/>
            <object id="cb" x="50" y="0" w="20" h="20" checkonlybounds="1" tool="B"/>
            <object id="cc" x="100" y="0" w="20" h="20" checkonlybounds="1" tool="C"/></object>)");
        ShowRoom(room);
        auto* box = FindAs<TMultyToolObject>(room, "box");
        if (box)
            box->SetListener(&mListener);
        return box;
    }
    // A whole tool, ready to be used.
    TTool* Hold(const std::string& id)
    {
        TTool* tool = HoldTool(id);
        tool->Complete();
        return tool;
    }
};

TEST_F(MultyToolTest, ToolsInChildOrderSolveItOnTheLastWithItsOwnApplication)
{
    TMultyToolObject* box = LoadMulty(R"(keeporder="1" toolaftertool="x")");
    ASSERT_NE(box, nullptr);
    TTool* a = Hold("A");
    TTool* b = Hold("B");
    TTool* c = Hold("C");
    EXPECT_TRUE(Press(*box, 150, 50, b));
    EXPECT_TRUE(box->mWrongTool);
    EXPECT_FALSE(box->mChildren[1]->mToolApplied);
    for (TTool* tool : {a, b})
    {
        EXPECT_TRUE(Press(*box, 150, 50, tool));
        EXPECT_FALSE(box->mWrongTool);
        EXPECT_FALSE(box->IsSolved() && box->mAllToolsGiven);
    }
    EXPECT_FALSE(box->mToolApplied);
    EXPECT_TRUE(Press(*box, 150, 50, c));
    EXPECT_TRUE(box->mAllToolsGiven);
    EXPECT_TRUE(box->IsSolved());
    for (TObject* child : box->mChildren)
        EXPECT_TRUE(child->mToolApplied);
    // Its own tool application ran: stage 0 of its own tool lists.
    EXPECT_TRUE(box->mToolApplied);
    EXPECT_EQ(box->mToolStage, 0);
    // Solved, it refuses further presses.
    EXPECT_FALSE(Press(*box, 150, 50));
    EXPECT_EQ(KindBytes(*box), (std::vector<uint8_t>{1}));
}

TEST_F(MultyToolTest, APressWithoutAToolIsAPlainClick)
{
    auto calls = [&](const std::string& part) { return CountOccurrences(JoinLines(mListener.mCalls), part); };
    // Its own tool still needed: the need-tool sound, the click and its
    // sound, and hidden by "hideonclick".
    TMultyToolObject* box = LoadMulty(R"(tool="K" soundneedtool="need" sound="click" maxclicks="2" hideonclick="1")");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Press(*box, 150, 50));
    EXPECT_EQ(mSounds.Played("need"), 1) << JoinLines(mSounds.mCalls);
    EXPECT_EQ(mSounds.Played("click"), 1) << JoinLines(mSounds.mCalls);
    EXPECT_EQ(box->mClickStage, 0);
    EXPECT_EQ(calls("clicked box"), 1u) << JoinLines(mListener.mCalls);
    EXPECT_FALSE(box->mVisible);
    EXPECT_FALSE(box->mLocked);
    for (TObject* child : box->mChildren)
        EXPECT_FALSE(child->mToolApplied);
    // At its last click stage the index stays and the click sound is not
    // played again; the press is still told.
    for (int press = 0; press < 2; ++press)
    {
        box->SetVisible(true);
        EXPECT_TRUE(Press(*box, 150, 50)) << press;
    }
    EXPECT_EQ(box->mClickStage, 1);
    EXPECT_EQ(mSounds.Played("click"), 2);
    EXPECT_EQ(calls("clicked box"), 3u);
    mRooms.clear();
    mListener.mCalls.clear();
    mSounds.Clear();

    // With a tool record for the click: handed out, then hidden and locked.
    TMultyToolObject* giver = LoadMulty(R"(tools="gift,true")");
    ASSERT_NE(giver, nullptr);
    EXPECT_TRUE(Press(*giver, 150, 50));
    EXPECT_EQ(calls("givetools box 1"), 1u) << JoinLines(mListener.mCalls);
    EXPECT_EQ(calls("clicked box"), 1u) << JoinLines(mListener.mCalls);
    EXPECT_EQ(mSounds.Played("need"), 0);
    EXPECT_FALSE(giver->mVisible);
    EXPECT_TRUE(giver->mLocked);
}

TEST_F(MultyToolTest, WithCheckCoordsAToolBesideEveryChildIsTakenButAppliedToNone)
{
    TMultyToolObject* box = LoadMulty(R"(checkcoords="1")");
    ASSERT_NE(box, nullptr);
    TTool* a = Hold("A");
    EXPECT_TRUE(Press(*box, 150, 50, a));
    EXPECT_FALSE(box->mWrongTool);
    for (TObject* child : box->mChildren)
        EXPECT_FALSE(child->mToolApplied);
    EXPECT_TRUE(Press(*box, 5, 5, a));
    EXPECT_TRUE(box->mChildren[0]->mToolApplied);
}

TEST_F(MultyToolTest, AGroupAppliesToolsToItselfNeverSolvesAndStopsForwardingAfterAReset)
{
    TMultyToolObject* box = LoadMulty(R"(group="1" tool="A,B")");
    ASSERT_NE(box, nullptr);
    TTool* a = Hold("A");
    EXPECT_TRUE(Press(*box, 150, 50, a));
    EXPECT_TRUE(box->mToolApplied);
    EXPECT_FALSE(box->IsSolved());
    EXPECT_FALSE(box->mAllToolsGiven);
    for (TObject* child : box->mChildren)
        EXPECT_FALSE(child->mToolApplied);

    // A drag goes to the children only while it is a group.
    struct DragTaker : TObject
    {
        bool OnMouseDrag(const TObjectEvent&) override { return ++mDrags > 0; }
        int mDrags = 0;
    };
    auto* taker = new DragTaker();
    box->AddChild(taker);
    EXPECT_TRUE(Drag(*box, 5, 5));
    EXPECT_EQ(taker->mDrags, 1);
    box->ResetKindState();
    EXPECT_FALSE(box->mGroup);
    EXPECT_FALSE(box->mCheckCoords);
    EXPECT_FALSE(Drag(*box, 5, 5));
    EXPECT_EQ(taker->mDrags, 1);
}

TEST_F(MultyToolTest, AZeroSizedObjectIsBoundedByItsChildren)
{
    TRoom& room = LoadRoom(R"(<object type="multytool" id="frame">
        <object id="p" x="100" y="100" w="50" h="50"/><object id="q" x="200" y="120" w="10" h="10"/></object>
        <object type="multytool" id="empty"/>)");
    auto* frame = FindAs<TMultyToolObject>(room, "frame");
    ASSERT_NE(frame, nullptr);
    const TObjectBounds b = frame->GetBounds();
    EXPECT_FLOAT_EQ(b.x, 100.0f);
    EXPECT_FLOAT_EQ(b.y, 100.0f);
    EXPECT_FLOAT_EQ(b.w, 110.0f);
    EXPECT_FLOAT_EQ(b.h, 50.0f);
    const TObjectBounds none = Find(room, "empty")->GetBounds();
    EXPECT_FLOAT_EQ(none.x + none.y + none.w + none.h, 0.0f);
}

} // namespace
