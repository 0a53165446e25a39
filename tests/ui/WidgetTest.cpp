// The widget tree: hit search, alpha, delays, fixed steps, alignment, key
// and pointer forwarding, child lists and what deleting a widget does.
#include "WidgetProbe.h"

#include "ui/GameCursor.h"
#include "ui/GameCursors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One hit-search check: a point in the window's parent coordinates, the name expected to be hit
// (empty for a miss), and the local point expected inside that widget.
struct HitCase
{
    const char* what;
    int x;
    int y;
    const char* expected; // name of the widget hit, "" for none
    int localX;
    int localY;
};

class WidgetTreeTest : public ::testing::Test
{
protected:
    // A window at (100, 50) 300 x 200 with a child at (20, 10) 60 x 40 that
    // holds a grandchild at (30, 20) 10 x 10, and a sibling at (200, 100).
    void SetUp() override
    {
        mWindow = std::make_unique<Probe>(nullptr, "window", 100, 50, 300, 200);
        mChild = new Probe(mWindow.get(), "child", 20, 10, 60, 40);
        mGrandchild = new Probe(mChild, "grandchild", 30, 20, 10, 10);
        mSibling = new Probe(mWindow.get(), "sibling", 200, 100, 50, 50);
    }

    // Searches from the top window and checks that the found flag agrees with the returned
    // pointer. It hands back the local coordinates, and a miss gives the empty name.
    std::string HitName(int x, int y, int* lx = nullptr, int* ly = nullptr)
    {
        bool found = false;
        // Start at -1 so that outputs the search never wrote stand out.
        int32_t localX = -1;
        int32_t localY = -1;
        TMyWindow* hit = mWindow->FindChildAt(x, y, &found, &localX, &localY);
        EXPECT_EQ(found, hit != nullptr);
        if (lx)
            *lx = localX;
        if (ly)
            *ly = localY;
        return hit ? hit->mName : "";
    }

    std::unique_ptr<Probe> mWindow;
    Probe* mChild = nullptr;
    Probe* mGrandchild = nullptr;
    Probe* mSibling = nullptr;
};

TEST_F(WidgetTreeTest, HitSearchFindsTheDeepestWidgetWithLocalCoordinates)
{
    // (152,82) minus the window (100,50), the child (20,10) and the grandchild (30,20) gives
    // (2,2). x = 400 is 100 + 300, so the right edge counts as outside. x = 99 is one pixel left
    // of the window.
    const HitCase cases[] = {
        {"child, outside the grandchild", 125, 65, "child", 5, 5},
        {"grandchild", 152, 82, "grandchild", 2, 2},
        {"the window itself", 110, 55, "window", 10, 5},
        {"sibling", 301, 151, "sibling", 1, 1},
        {"right edge is outside", 400, 60, "", 0, 0},
        {"left of the window", 99, 60, "", 0, 0},
    };
    for (const HitCase& c : cases)
    {
        int lx = 0;
        int ly = 0;
        EXPECT_EQ(HitName(c.x, c.y, &lx, &ly), c.expected) << c.what;
        // *c.expected is false for the empty name, so local coordinates are only checked on a hit.
        if (*c.expected)
        {
            EXPECT_EQ(lx, c.localX) << c.what;
            EXPECT_EQ(ly, c.localY) << c.what;
        }
    }
}

TEST_F(WidgetTreeTest, HiddenTransparentOrMouseDeafChildrenAndTheirSubtreesAreNeverHit)
{
    // Each switch, when on, takes the child out of the search in one way: invisible, fully
    // transparent, or deaf to the mouse. When off, it restores the child. While the child is
    // passed over, both its own point and the grandchild's point fall through to the window.
    const std::function<void(Probe&, bool)> switches[] = {
        [](Probe& p, bool on) { p.mVisible = !on; },
        [](Probe& p, bool on) { p.mAlpha = on ? 0.0f : 1.0f; },
        [](Probe& p, bool on) { p.mMouseAllowed = !on; },
    };
    for (const auto& toggle : switches)
    {
        toggle(*mChild, true);
        EXPECT_EQ(HitName(152, 82), "window");
        EXPECT_EQ(HitName(125, 65), "window");
        toggle(*mChild, false);
        EXPECT_EQ(HitName(152, 82), "grandchild");
    }
    // Not drawable is still hit.
    mChild->mDrawable = false;
    // mDrawable does not take part in the hit search.
    EXPECT_EQ(HitName(125, 65), "child");
}

TEST_F(WidgetTreeTest, LaterChildIsHitFirstUntilBringToFront)
{
    // Both new children cover (115,65), which is (15,15) in the window. The one added later wins
    // until BringToFront moves "under" to the end of mChildren.
    Probe* under = new Probe(mWindow.get(), "under", 0, 0, 40, 40);
    Probe* over = new Probe(mWindow.get(), "over", 10, 10, 40, 40);
    (void)over;
    EXPECT_EQ(HitName(115, 65), "over");
    under->BringToFront();
    EXPECT_EQ(HitName(115, 65), "under");
    EXPECT_EQ(mWindow->mChildren.back(), under);
}

TEST_F(WidgetTreeTest, ListenerVetoPassesOverTheWidgetAndTheSearchGoesOnBelow)
{
    ProbeLog log;
    RecordingListener veto(&log);
    veto.mAccept = false;
    // Both cover (150,100), which is (50,50) in the window. The vetoed "top" is passed over and
    // the search carries on to "below"; it does not stop at the window.
    Probe* below = new Probe(mWindow.get(), "below", 0, 0, 100, 100);
    Probe* top = new Probe(mWindow.get(), "top", 0, 0, 100, 100);
    top->SetListener(&veto);
    EXPECT_EQ(HitName(150, 100), "below");
    veto.mAccept = true;
    EXPECT_EQ(HitName(150, 100), "top");
    (void)below;
}

TEST_F(WidgetTreeTest, EffectiveAlphaIsTheProductOfTheAncestorsOnly)
{
    // The window has no parent, so its effective alpha is 1. The child gets 0.5. The grandchild
    // gets 0.5 x 0.4 = 0.2, and its own 0.1 is left out.
    mWindow->SetAlpha(0.5f);
    mChild->SetAlpha(0.4f);
    mGrandchild->SetAlpha(0.1f);
    EXPECT_FLOAT_EQ(mWindow->GetEffectiveAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(mChild->GetEffectiveAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(mGrandchild->GetEffectiveAlpha(), 0.2f);
}

TEST_F(WidgetTreeTest, FixedStepChildAlwaysGetsSixteenMilliseconds)
{
    // The child gets 0.016 whatever the window is given, even 0, while the sibling keeps the real
    // 0.1.
    mChild->mFixedStep = true;
    mWindow->Update(0.1f);
    mWindow->Update(0.0f);
    ASSERT_EQ(mChild->mUpdates.size(), 2u);
    EXPECT_FLOAT_EQ(mChild->mUpdates[0], 0.016f);
    EXPECT_FLOAT_EQ(mChild->mUpdates[1], 0.016f);
    EXPECT_FLOAT_EQ(mSibling->mUpdates[0], 0.1f);
    // The grandchild gets its parent's fixed dt.
    EXPECT_FLOAT_EQ(mGrandchild->mUpdates[0], 0.016f);
    // Update returns false while nothing asks to close, and true once mCloseRequest is set.
    EXPECT_FALSE(mWindow->Update(0.1f));
    mWindow->mCloseRequest = true;
    EXPECT_TRUE(mWindow->Update(0.1f));
}

TEST_F(WidgetTreeTest, ChildThatDeletesItselfOrASiblingDuringUpdateIsSafe)
{
    // The child's update deletes the sibling that comes after it in the same pass over mChildren.
    mChild->mOnUpdate = [this] { delete mSibling; };
    bool siblingGone = false;
    mSibling->mDeleted = &siblingGone;
    mWindow->Update(0.1f);
    EXPECT_TRUE(siblingGone);
    // The window had two children; only the child that did the deleting is left.
    EXPECT_EQ(mWindow->mChildren.size(), 1u);
}

TEST(WidgetTest, DelayCountsDownAndClampsAtZero)
{
    TMyWindow w;
    w.mStartDelay = 0.2f;
    EXPECT_FALSE(w.IsDelayOver());
    // 0.2 - 0.3 clamps to 0 rather than going negative, and UpdateDelay reports true once the
    // delay is over, including on later calls.
    EXPECT_TRUE(w.UpdateDelay(0.3f));
    EXPECT_EQ(w.mStartDelay, 0.0f);
    EXPECT_TRUE(w.UpdateDelay(0.3f));
    w.mStartDelay = 0.5f;
    // 0.5 - 0.2 leaves 0.3, so the delay is not yet over.
    EXPECT_FALSE(w.UpdateDelay(0.2f));
    EXPECT_FLOAT_EQ(w.mStartDelay, 0.3f);
}

// Expected values match subtracting align share x size with integer division. Align 0: 200 - 101/2
// = 150 and 100 - 51/2 = 75. Align 1: 200 - 101 = 99. Out-of-range 7 and 2 leave the point. A
// width of -5 gives 10 - (-2) = 12.
TEST(WidgetTest, AlignmentMovesThePointBySizeShares)
{
    struct Case
    {
        int halign, valign, w, h, x, y, outX, outY;
    } cases[] = {
        {-1, -1, 101, 51, 200, 100, 200, 100}, {0, 0, 101, 51, 200, 100, 150, 75},
        {1, 1, 101, 51, 200, 100, 99, 49},     {7, 2, 101, 51, 200, 100, 200, 100},
        {0, -1, -5, 0, 10, 10, 12, 10},
    };
    for (const Case& c : cases)
    {
        TMyWindow w;
        w.mHAlign = c.halign;
        w.mVAlign = c.valign;
        w.SetBounds(c.x, c.y, c.w, c.h);
        EXPECT_EQ(w.mX, c.outX) << c.halign << "," << c.valign;
        EXPECT_EQ(w.mY, c.outY) << c.halign << "," << c.valign;
    }
}

TEST(WidgetTest, ChildLookupsAreExactFirstMatchAndDirectOnly)
{
    TMyWindow root;
    Probe* first = new Probe(&root, "Item", 0, 0, 1, 1);
    Probe* second = new Probe(&root, "Item", 0, 0, 1, 1);
    new Probe(first, "deep", 0, 0, 1, 1);
    first->mId = 7;
    second->mId = 7;
    // The lookup is case-sensitive, returns the first of two equal names, and does not search
    // grandchildren.
    EXPECT_EQ(root.FindChildByName("Item"), first);
    EXPECT_EQ(root.FindChildByName("item"), nullptr);
    EXPECT_EQ(root.FindChildByName("deep"), nullptr);
    EXPECT_EQ(root.FindChildById(7), first);
    EXPECT_TRUE(root.ContainsDescendant(root.FindChildByName("Item")->mChildren[0]));
    // ContainsDescendant reaches grandchildren, but a sibling is not a descendant.
    EXPECT_FALSE(first->ContainsDescendant(second));
}

TEST(WidgetTest, RemoveAllChildrenWithoutDeletingLeavesThemAliveAndParentless)
{
    TMyWindow root;
    auto* a = new Probe(&root, "a", 0, 0, 1, 1);
    auto* b = new Probe(&root, "b", 0, 0, 1, 1);
    // With both arguments false, the children are expected to stay alive with no parent, so the
    // test deletes them itself.
    root.RemoveAllChildren(false, false);
    EXPECT_TRUE(root.mChildren.empty());
    EXPECT_EQ(a->mParent, nullptr);
    EXPECT_EQ(b->mParent, nullptr);
    delete a;
    delete b;
}

TEST(WidgetTest, AWidgetDeletedDirectlyLeavesItsParentsList)
{
    TMyWindow root;
    auto* a = new Probe(&root, "a", 0, 0, 1, 1);
    auto* b = new Probe(&root, "b", 0, 0, 1, 1);
    // Deleting a child directly is expected to take it out of its parent's mChildren, leaving b
    // alone.
    delete a;
    ASSERT_EQ(root.mChildren.size(), 1u);
    EXPECT_EQ(root.mChildren[0], b);
    // Updating, drawing and searching the parent no longer meet the deleted child.
    root.Update(0.1f);
    root.Draw();
    EXPECT_EQ(root.FindChildByName("a"), nullptr);
}

TEST(WidgetTest, PressPassesToTheParentUnchangedAfterTheListener)
{
    ProbeLog log;
    RecordingListener listener(&log);
    Probe parent(nullptr, "parent", 0, 0, 100, 100, &log);
    Probe* child = new Probe(&parent, "child", 10, 10, 20, 20, &log);
    child->SetListener(&listener);
    child->mPassFlags = kPassDown;
    TMouseEvent e;
    e.mX = 3;
    e.mY = 4;
    child->OnMouseDown(e);
    // The order is child, then listener, then parent. The parent gets (3,4) unchanged, not shifted
    // by the child's offset (10,10).
    EXPECT_EQ(log.Joined(), "child.down(3,4) L.down:child(3,4) parent.down(3,4)");
    log.Clear();
    // Without kPassDown the press stops at the child and its listener; kPassUp still passes the
    // release on.
    child->mPassFlags = kPassMove | kPassUp;
    child->OnMouseDown(e);
    child->OnMouseUp(e);
    EXPECT_EQ(log.Joined(), "child.down(3,4) L.down:child(3,4) child.up(3,4) parent.up(3,4)");
}

TEST(WidgetTest, KeysStopAtTheFirstChildThatTakesThem)
{
    ProbeLog log;
    Probe root(nullptr, "root", 0, 0, 10, 10, &log);
    new Probe(&root, "a", 0, 0, 1, 1, &log);
    auto* b = new Probe(&root, "b", 0, 0, 1, 1, &log);
    new Probe(&root, "c", 0, 0, 1, 1, &log);
    b->mTakesKeys = true;
    // The root logs first, then children in list order. "b" claims the key, so "c" never hears it
    // and the root reports the key as handled.
    EXPECT_TRUE(root.OnKeyDown(TKeyEvent{65, 0}));
    EXPECT_EQ(log.Joined(), "root.key65 a.key65 b.key65");
}

TEST(WidgetTest, ShowAndHideChangeOnlyTheOwnFlag)
{
    TMyWindow root;
    auto* child = new Probe(&root, "c", 0, 0, 1, 1);
    child->mHover = true;
    // Hiding the parent leaves a shown child shown (and hovered) ...
    ASSERT_TRUE(child->mVisible);
    root.Hide();
    EXPECT_FALSE(root.mVisible);
    EXPECT_TRUE(child->mVisible);
    EXPECT_TRUE(child->mHover);
    // ... and showing it leaves a hidden child hidden.
    child->mVisible = false;
    root.Show();
    EXPECT_TRUE(root.mVisible);
    EXPECT_FALSE(child->mVisible);
    // ShowChild finds the child by name and sets only that child's visibility.
    root.ShowChild("c", true);
    EXPECT_TRUE(child->mVisible);
    root.ShowChild("c", false);
    // Hiding a child through ShowChild also clears its hover.
    EXPECT_FALSE(child->mHover);
}

class CursorSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Builds a two-cursor set straight into mCursors and selects the default. TearDown
        // destroys the singleton, so later tests do not inherit these cursors.
        TGameCursors* set = TGameCursors::Instance();
        for (const char* name : {"default", "hand"})
        {
            auto* cursor = new TGameCursor();
            cursor->mName = name;
            set->mCursors.push_back(cursor);
        }
        set->SetDefaultCursor();
    }
    void TearDown() override { TGameCursors::Destroy(); }
    std::string Current() const { return TGameCursors::Instance()->GetCurrent()->mName; }
};

TEST_F(CursorSwitchTest, DestroyingAHoveredWidgetRestoresTheDefaultCursorWhateverItsHandFlag)
{
    auto* widget = new TMyWindow();
    widget->SetHandCursor(true);
    EXPECT_EQ(Current(), "hand");
    // mHandCursor is cleared before the delete, so the default cursor comes back because of the
    // hover alone, not the hand flag.
    widget->mHover = true;
    widget->mHandCursor = false;
    delete widget;
    EXPECT_EQ(Current(), "default");
}

TEST_F(CursorSwitchTest, UpdateChildrenHoverLeavesOnlyHoveredChildrenThePointerLeft)
{
    ProbeLog log;
    TMyWindow root;
    // Root at (100,50) with children at x = 0, 20 and 40. So (105,55) is (5,5) over "stay", and
    // (125,55) is (25,5) over "hand".
    root.SetBounds(100, 50, 200, 100);
    auto* stay = new Probe(&root, "stay", 0, 0, 10, 10, &log);
    auto* hand = new Probe(&root, "hand", 20, 0, 10, 10, &log);
    auto* cold = new Probe(&root, "cold", 40, 0, 10, 10, &log);
    stay->mHover = true;
    hand->mHover = true;
    hand->mHandCursor = true;
    struct Case
    {
        int x, y;           // in the root's parent's coordinates
        const char* leaves; // the leave reports
        const char* cursor;
    };
    const Case cases[] = {
        // Over "stay" only: "hand" leaves and gives the cursor back; "cold"
        // was never hovered and hears nothing.
        {105, 55, "hand.leave", "default"},
        {105, 55, "", "hand"},
        // Over "hand", which is no longer hovered: "stay" leaves, and without
        // its hand flag it leaves the cursor alone.
        {125, 55, "stay.leave", "hand"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        log.Clear();
        // Each case starts with the hand cursor selected, so a "default" result shows that a
        // leaving child gave the cursor back.
        TGameCursors::Instance()->SelectCursor("hand");
        root.UpdateChildrenHover(c.x, c.y);
        EXPECT_EQ(log.Joined(), c.leaves);
        EXPECT_EQ(Current(), c.cursor);
    }
    // No child ends hovered: "stay" left in the last case, and the call did not set hover on
    // "hand" even though the point was over it.
    EXPECT_FALSE(stay->mHover);
    EXPECT_FALSE(hand->mHover);
    EXPECT_FALSE(cold->mHover);
}

} // namespace
