// The window manager: input routing by code, hover and press tracking,
// windows that close, remove or delete windows while they run, screen
// changes behind the fader, pending overlays, focus and shut-down.
#include "WidgetProbe.h"

#include "ui/FaderShadow.h"
#include "ui/MyWindowManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Builds an event from code, value and point; every other field, the modifiers among them, keeps
// TInputEvent's defaults.
TInputEvent Input(int32_t code, int32_t value, int32_t x = 0, int32_t y = 0)
{
    TInputEvent e;
    e.mCode = code;
    e.mValue = value;
    e.mX = x;
    e.mY = y;
    return e;
}

class ManagerTest : public ::testing::Test
{
protected:
    // Two screens' worth of widgets: a window at (0, 0) 400 x 300 with a
    // button at (100, 100) 50 x 20 that holds an icon at (10, 5) 10 x 10.
    Probe* MakeScreen(const std::string& name)
    {
        // All three probes log to mLog. The window is returned top-level and not yet given to the
        // manager.
        auto* window = new Probe(nullptr, name, 0, 0, 400, 300, &mLog);
        auto* button = new Probe(window, name + "/button", 100, 100, 50, 20, &mLog);
        new Probe(button, name + "/icon", 10, 5, 10, 10, &mLog);
        return window;
    }
    // Relies on the layout MakeScreen builds: the window's first child is the button, and any
    // other suffix gives the button's first child, the icon.
    Probe* Child(Probe* window, const std::string& suffix)
    {
        if (suffix == "button")
            return static_cast<Probe*>(window->mChildren[0]);
        return static_cast<Probe*>(window->mChildren[0]->mChildren[0]);
    }
    void Send(int32_t code, int32_t value, int32_t x = 0, int32_t y = 0)
    {
        mManager->HandleEvent(Input(code, value, x, y));
    }
    // Resetting here destroys the manager, and with it the windows it still holds, inside
    // TearDown, before the rest of the fixture goes.
    void TearDown() override { mManager.reset(); }

    ProbeLog mLog;
    std::unique_ptr<TMyWindowManager> mManager = std::make_unique<TMyWindowManager>();
};

TEST_F(ManagerTest, PressGoesToTheTopmostDeepestWidgetAndReleaseToThePressedOneWherever)
{
    Probe* below = MakeScreen("below");
    Probe* top = MakeScreen("top");
    mManager->AddWindow(below, false, 0);
    mManager->AddWindow(top, false, 0);
    mLog.Clear();
    // (112,107) lands on the top screen's icon, at 112 - 100 - 10 = 2 and 107 - 100 - 5 = 2. The
    // screen below is never searched.
    Send(kInputLeftDown, 1, 112, 107);
    Send(kInputLeftUp, 1, 300, 250);
    // The release comes in the pressed widget's coordinates without its
    // parents' positions: (300 - 10, 250 - 5).
    EXPECT_EQ(mLog.Joined(), "top/icon.down(2,2) top/icon.up(290,245)");
    EXPECT_EQ(mManager->mPressed, nullptr);

    // Right button: value 1 presses, value 0 releases, others do nothing.
    mLog.Clear();
    Send(kInputRightButton, 1, 101, 101);
    Send(kInputRightButton, 7, 101, 101);
    Send(kInputRightButton, 0, 5, 5);
    // The release at (5,5) still goes to the pressed button, at 5 - 100 = -95. Value 7 neither
    // presses nor releases.
    EXPECT_EQ(mLog.Joined(), "top/button.down(1,1) top/button.up(-95,-95)");
}

TEST_F(ManagerTest, ASecondPressReplacesTheButtonMask)
{
    Probe* screen = MakeScreen("s");
    mManager->AddWindow(screen, false, 0);
    mLog.Clear();
    Send(kInputLeftDown, 1, 101, 101);
    Send(kInputRightButton, 1, 5, 5);
    // Mask 2 after a left and then a right press shows the second press replaced the mask rather
    // than adding to it (which would give 3).
    EXPECT_EQ(mManager->mButtonMask, 2);
    Send(kInputLeftUp, 1, 5, 5);
    // The right press at (5,5) misses the button and hits the window. The left release then
    // reaches no one, since the mask no longer holds the left button.
    EXPECT_EQ(mLog.Joined(), "s/button.down(1,1) s.down(5,5)");
    Send(kInputRightButton, 0, 5, 5);
    EXPECT_EQ(mLog.Joined(), "s/button.down(1,1) s.down(5,5) s.up(5,5)");
    EXPECT_EQ(mManager->mButtonMask, 0);
}

TEST_F(ManagerTest, AnActiveOverlayAloneGetsPointerAndKeysUntilItsAlphaIsZero)
{
    Probe* screen = MakeScreen("s");
    auto* dialog = new Probe(nullptr, "dialog", 500, 400, 100, 100, &mLog);
    dialog->mTakesKeys = true;
    mManager->AddWindow(screen, false, 0);
    mManager->AddOverlay(dialog, 0.0f);
    mLog.Clear();
    // With the dialog active, this press on the screen's button and its release reach no one. The
    // key goes to the dialog, and the press at (510,410) reaches it at (10,10).
    Send(kInputLeftDown, 1, 101, 101);
    Send(kInputLeftUp, 1, 101, 101);
    Send(kInputKeyDown, 32);
    Send(kInputLeftDown, 1, 510, 410);
    EXPECT_EQ(mLog.Joined(), "dialog.key32 dialog.down(10,10)");
    Send(kInputLeftUp, 1, 510, 410);
    dialog->mAlpha = 0.0f;
    mLog.Clear();
    Send(kInputLeftDown, 1, 101, 101);
    Send(kInputKeyDown, 33);
    // Once the dialog's alpha is zero, input returns to the screen. No screen probe claims keys,
    // so the key passes from the window through the button to the icon.
    EXPECT_EQ(mLog.Joined(), "s/button.down(1,1) s.key33 s/button.key33 s/icon.key33");
}

TEST_F(ManagerTest, CodesThreeAndFourReachTheWidgetUnderTheEventOrUnderTheLastPointer)
{
    Probe* screen = MakeScreen("s");
    mManager->AddWindow(screen, false, 0);
    // The last pointer move is (101,101), over the button; the presses at (5,5) that follow do not
    // change it.
    Send(kInputMove, 0, 101, 101);
    Send(kInputLeftDown, 1, 5, 5);
    Send(kInputRightButton, 1, 5, 5);
    mLog.Clear();
    // (112,107) is the icon at (2,2), which is where code 3 lands. Code 4 with the same point goes
    // to the button at (1,1), the last move point. Neither log line carries the modifiers set to
    // 64.
    TInputEvent withKeys = Input(3, 2, 112, 107);
    withKeys.mModifiers = 64;
    // Code 3 at its own point, code 4 where the pointer last moved to
    // (101,101, not the presses since) whatever point it carries; both
    // without modifiers.
    EXPECT_TRUE(mManager->HandleEvent(withKeys));
    EXPECT_EQ(mManager->mButtonMask, 0) << "code 3 takes its button out of the mask";
    Send(kInputRightButton, 1, 5, 5);
    withKeys = Input(4, 2, 112, 107);
    withKeys.mModifiers = 64;
    EXPECT_TRUE(mManager->HandleEvent(withKeys));
    EXPECT_EQ(mManager->mButtonMask, 2) << "code 4 leaves the mask alone";
    EXPECT_EQ(mLog.Joined(), "s/icon.ev3(2,2) s.down(5,5) s/button.ev4(1,1)");
}

TEST_F(ManagerTest, RemovingTellsTheListenerFromEveryListAndDeletingOverlaysTellsNoOne)
{
    ProbeLog events;
    RecordingListener listener(&events);
    auto* screen = new Probe(nullptr, "screen", 0, 0, 10, 10);
    auto* dialog = new Probe(nullptr, "dialog", 0, 0, 10, 10);
    auto* late = new Probe(nullptr, "late", 0, 0, 10, 10);
    for (Probe* window : {screen, dialog, late})
        window->SetListener(&listener);
    mManager->AddWindow(screen, false, 0);
    mManager->AddOverlay(dialog, 0.0f);
    mManager->AddOverlay(late, 5.0f);
    events.Clear();
    // The screen comes off the stack, the dialog off the overlays, and "late", still waiting its 5
    // s delay, off the pending list; the listener hears each one.
    for (Probe* window : {screen, dialog, late})
        EXPECT_EQ(mManager->RemoveWindow(window), window);
    // A window in no list comes back untold, and nothing was hidden.
    EXPECT_EQ(mManager->RemoveWindow(dialog), dialog);
    EXPECT_EQ(events.Joined(), "L.removed:screen L.removed:dialog L.removed:late");
    EXPECT_EQ(screen->mHidden + dialog->mHidden + late->mHidden, 0);

    // Overlays and pending windows are deleted whatever their auto-delete
    // flags, silently; the stack stays.
    bool dialogGone = false;
    bool lateGone = false;
    dialog->mDeleted = &dialogGone;
    late->mDeleted = &lateGone;
    mManager->AddWindow(screen, false, 0);
    mManager->AddOverlay(dialog, 0.0f);
    mManager->AddOverlay(late, 5.0f);
    dialog->mAutoDelete = false;
    // The dialog covers (5,5) on top of the screen, so it becomes the hovered window that
    // DeleteOverlays must then clear.
    Send(kInputMove, 0, 5, 5);
    ASSERT_EQ(mManager->mHovered, dialog);
    events.Clear();
    mManager->DeleteOverlays();
    EXPECT_TRUE(dialogGone);
    EXPECT_TRUE(lateGone);
    EXPECT_TRUE(mManager->mOverlays.empty());
    EXPECT_TRUE(mManager->mPending.empty());
    EXPECT_EQ(mManager->mHovered, nullptr);
    EXPECT_EQ(events.Joined(), "");
    ASSERT_EQ(mManager->mStack.size(), 1u);
    // After the overlays are gone, the next move falls through to the screen that stayed on the
    // stack.
    Send(kInputMove, 0, 6, 6);
    EXPECT_EQ(mManager->mHovered, screen);
}

TEST_F(ManagerTest, MovingBetweenWidgetsLeavesTheOldOneAndEntersTheNew)
{
    Probe* screen = MakeScreen("s");
    mManager->AddWindow(screen, false, 0);
    mLog.Clear();
    Send(kInputMove, 0, 101, 101);
    // A second move to the same point logs nothing, not even a move.
    Send(kInputMove, 0, 101, 101);
    Send(kInputMove, 0, 102, 101);
    Send(kInputMove, 0, 5, 5);
    // Moving to (5,5) leaves the button and enters the window, so hover moves rather than piles
    // up.
    EXPECT_EQ(mLog.Joined(), "s/button.enter s/button.move(1,1) s/button.move(2,1) s/button.leave s.enter s.move(5,5)");
    EXPECT_FALSE(Child(screen, "button")->mHover);
    EXPECT_TRUE(screen->mHover);
}

TEST_F(ManagerTest, DraggingOffAPressedWidgetDropsItsHoverAndComingBackRestoresIt)
{
    Probe* screen = MakeScreen("s");
    Probe* button = Child(screen, "button");
    mManager->AddWindow(screen, false, 0);
    Send(kInputMove, 0, 101, 101);
    Send(kInputLeftDown, 1, 101, 101);
    mLog.Clear();
    Send(kInputMove, 1, 300, 200);
    EXPECT_FALSE(button->mHover);
    EXPECT_FALSE(screen->mHover);
    Send(kInputMove, 1, 102, 102);
    EXPECT_TRUE(button->mHover);
    Send(kInputLeftUp, 1, 102, 102);
    // On the drag to (300,200), hover first updates as for a plain move: the button leaves and the
    // window enters and moves. Then the window loses hover because it is not the pressed widget,
    // and the button gets the drag in its own coordinates, 300 - 100 and 200 - 100.
    EXPECT_EQ(mLog.Joined(), "s/button.leave s.enter s.move(300,200) s.leave s/button.drag(200,100) s/button.enter "
                             "s/button.move(2,2) s/button.drag(2,2) s/button.up(2,2)");
}

TEST_F(ManagerTest, AWindowThatClosesDuringItsUpdateEndsInThatTickAndTheNextOverlayWaits)
{
    bool deleted = false;
    auto* first = new Probe(nullptr, "first", 0, 0, 10, 10);
    auto* second = new Probe(nullptr, "second", 0, 0, 10, 10);
    first->mAutoDelete = true;
    first->mDeleted = &deleted;
    first->mOnUpdate = [first] { first->mCloseRequest = true; };
    mManager->AddOverlay(first, 0.0f);
    mManager->AddOverlay(second, 0.0f);
    // "first" asks to close in its own update and, being auto-deleting, is gone in that same tick.
    // "second" is only updated in the next tick.
    mManager->Update(0.016f);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(mManager->mOverlays.size(), 1u);
    EXPECT_TRUE(second->mUpdates.empty());
    mManager->Update(0.016f);
    EXPECT_EQ(second->mUpdates.size(), 1u);
}

TEST_F(ManagerTest, WindowsThatRemoveOrDeleteThemselvesOrOthersWhileTheyRun)
{
    bool victimGone = false;
    bool selfGone = false;
    Probe* bottom = MakeScreen("bottom");
    Probe* victim = MakeScreen("victim");
    Probe* killer = MakeScreen("killer");
    victim->mDeleted = &victimGone;
    mManager->AddWindow(bottom, false, 0);
    mManager->AddWindow(victim, false, 0);
    mManager->AddWindow(killer, false, 0);
    // The top window deletes the one below it during its update.
    killer->mOnUpdate = [this, victim] { delete mManager->RemoveWindow(victim); };
    // The top window's update deletes the window below it, yet the bottom screen is still updated
    // once in that tick.
    mManager->Update(0.016f);
    EXPECT_TRUE(victimGone);
    EXPECT_EQ(bottom->mUpdates.size(), 1u);
    // The top window removes and deletes itself from inside its own press.
    killer->mDeleted = &selfGone;
    killer->mOnUpdate = nullptr;
    Probe* killerButton = Child(killer, "button");
    // The hook runs from inside the button's press handler, so the window is removed and deleted
    // while the manager is still dispatching the press.
    killerButton->mOnDown = [this, killer] { delete mManager->RemoveWindow(killer); };
    Send(kInputMove, 0, 101, 101);
    Send(kInputLeftDown, 1, 101, 101);
    EXPECT_TRUE(selfGone);
    // The pressed and hovered widgets are gone: the release and the next
    // moves reach the window below without touching them.
    mLog.Clear();
    Send(kInputLeftUp, 1, 101, 101);
    Send(kInputMove, 0, 102, 101);
    // The release at (101,101) reaches no one, since the pressed widget is gone. The next move
    // enters the bottom screen's button at (2,1).
    EXPECT_EQ(mLog.Joined(), "bottom/button.enter bottom/button.move(2,1)");
    mManager->Update(0.016f);
    EXPECT_EQ(mManager->mStack.size(), 1u);
}

TEST_F(ManagerTest, AHoveredWindowDeletedFromOutsideIsNotTouchedByTheNextMove)
{
    Probe* below = MakeScreen("below");
    Probe* top = MakeScreen("top");
    mManager->AddWindow(below, false, 0);
    mManager->AddWindow(top, false, 0);
    Send(kInputMove, 0, 101, 101);
    Send(kInputLeftDown, 1, 101, 101);
    delete mManager->RemoveWindow(top);
    mLog.Clear();
    Send(kInputMove, 1, 103, 101);
    Send(kInputLeftUp, 1, 103, 101);
    // The move, release and move arrive after the hovered and pressed widgets were deleted from
    // outside the manager.
    Send(kInputMove, 0, 104, 101);
    // While the dead press is still held, the drag step takes the hover off
    // anything that is not the pressed widget; the next free move hovers again.
    EXPECT_EQ(mLog.Joined(), "below/button.enter below/button.move(3,1) below/button.leave below/button.enter "
                             "below/button.move(4,1)");
    // The release clears the manager's pointer to the deleted pressed widget.
    EXPECT_EQ(mManager->mPressed, nullptr);
}

TEST_F(ManagerTest, ACaptureWidgetThatLeftTheWindowsIsNoLongerUsed)
{
    Probe* screen = MakeScreen("s");
    Probe* other = MakeScreen("other");
    mManager->AddWindow(other, false, 0);
    mManager->AddWindow(screen, false, 0);
    // The capture sends input to "other" although "screen" is on top. "other" sits at (0,0), so
    // its local point equals the screen point.
    mManager->SetCapture(other);
    mLog.Clear();
    Send(kInputLeftDown, 1, 101, 101);
    Send(kInputLeftUp, 1, 101, 101);
    EXPECT_EQ(mLog.Joined(), "other.down(101,101) other.up(101,101)");
    // Taken off the stack (still alive): the capture no longer counts.
    mManager->RemoveWindow(other);
    mLog.Clear();
    Send(kInputLeftDown, 1, 101, 101);
    EXPECT_EQ(mLog.Joined(), "s/button.down(1,1)");
    // Removing the captured window from the stack also drops the capture; the window stays alive,
    // so the test deletes it.
    EXPECT_EQ(mManager->GetCapture(), nullptr);
    delete other;
}

TEST_F(ManagerTest, AForgottenWindowLeavesEveryListAndPointerAndNoListenerHears)
{
    Probe* screen = MakeScreen("s");
    Probe* dialog = MakeScreen("d");
    mManager->AddWindow(screen, false, 0);
    mManager->AddOverlay(dialog, 0.0f);
    // The dialog is now both an overlay and the second stack entry.
    mManager->mStack.push_back(dialog); // listed twice, as a window may be
    EXPECT_TRUE(mManager->IsOverlay(dialog));
    EXPECT_FALSE(mManager->IsOverlay(screen));
    mManager->mHovered = mManager->mPressed = dialog;
    mManager->SetCapture(dialog);
    mLog.Clear();
    mManager->ForgetWindow(dialog);
    EXPECT_FALSE(mManager->IsOverlay(dialog));
    // The lookup by the dialog's id is expected to find the screen, so both probes carry the same
    // id here.
    EXPECT_EQ(mManager->FindWindowById(dialog->mId), screen) << "only the screen is left";
    EXPECT_EQ(mManager->mStack.size(), 1u);
    EXPECT_EQ(mManager->mHovered, nullptr);
    EXPECT_EQ(mManager->mPressed, nullptr);
    EXPECT_EQ(mManager->GetCapture(), nullptr);
    // ForgetWindow clears every list and pointer without hiding the dialog or sending it anything,
    // so nothing is logged; the test then deletes the dialog itself.
    EXPECT_EQ(mLog.Joined(), "");
    delete dialog;
}

class ScreenChangeTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        // One fader is registered. The old screen is auto-deleting and on the stack. The new one
        // is auto-deleting and has a listener but is not yet added; each test adds it in its own
        // way.
        mFader = new TFaderShadow();
        mManager->AddFader(mFader);
        mOld = MakeScreen("old");
        mOld->mAutoDelete = true;
        mOld->mDeleted = &mOldGone;
        mManager->AddWindow(mOld, false, 0);
        mNew = MakeScreen("new");
        mNew->mAutoDelete = true;
        mNew->SetListener(&mListener);
    }
    // Ticks of 0.1 s until the fader has covered the screen.
    int TicksToCover()
    {
        // Gives the tick at which the new screen became top, or -1 if it did not within 20 ticks
        // (2 s).
        for (int tick = 1; tick <= 20; ++tick)
        {
            mManager->Update(0.1f);
            if (mManager->GetTopWindow() == mNew)
                return tick;
        }
        return -1;
    }

    // Ticks of 0.1 s until the condition holds.
    int TicksToCoverOf(const std::function<bool()>& covered)
    {
        // As TicksToCover, but for any condition, for tests where the screen that ends on top is
        // not known in advance.
        for (int tick = 1; tick <= 20; ++tick)
        {
            mManager->Update(0.1f);
            if (covered())
                return tick;
        }
        return -1;
    }

    TFaderShadow* mFader = nullptr;
    Probe* mOld = nullptr;
    Probe* mNew = nullptr;
    bool mOldGone = false;
    ProbeLog mListenerLog;
    RecordingListener mListener{&mListenerLog};
};

TEST_F(ScreenChangeTest, TheOldScreenRunsUntilTheCoverThenTheNewOneTakesOver)
{
    mManager->AddWindow(mNew, true, 1);
    EXPECT_EQ(mManager->GetCurrentFader(), mFader);
    mManager->Update(0.1f);
    EXPECT_EQ(mManager->GetTopWindow(), mOld);
    EXPECT_FALSE(mOld->mUpdates.empty());
    mLog.Clear();
    Send(kInputLeftDown, 1, 101, 101);
    Send(kInputLeftUp, 1, 101, 101);
    EXPECT_EQ(mLog.Joined(), "old/button.down(1,1) old/button.up(1,1)");
    // Covered after 0.5 s (a float tick late at most).
    const int tick = TicksToCover() + 1;
    EXPECT_TRUE(tick == 5 || tick == 6) << tick;
    EXPECT_TRUE(mOldGone);
    EXPECT_EQ(mManager->mStack.size(), 1u);
    EXPECT_EQ(mNew->mShown, 1);
    // No "added" on the faded path.
    EXPECT_EQ(mListenerLog.Joined(), "");
    // The shadow falls, holds, and the fader is dropped after 1.2 s in all.
    for (int i = 0; i < 6 && mManager->GetCurrentFader(); ++i)
        mManager->Update(0.1f);
    EXPECT_NE(mManager->GetCurrentFader(), nullptr);
    for (int i = 0; i < 3 && mManager->GetCurrentFader(); ++i)
        mManager->Update(0.1f);
    EXPECT_EQ(mManager->GetCurrentFader(), nullptr);
}

TEST_F(ScreenChangeTest, AnOldTopThatLeftTheStackDuringTheFadeIsNotTouchedAtTheCover)
{
    mOld->mAutoDelete = false;
    mManager->AddWindow(mNew, true, 1);
    mManager->Update(0.1f);
    // The old screen is taken away by its owner while the shadow rises.
    mManager->RemoveWindow(mOld);
    // The old screen is not auto-deleting here and was removed by its owner, so at the cover it
    // must be neither hidden nor deleted; the test deletes it.
    ASSERT_GT(TicksToCover(), 0);
    EXPECT_EQ(mOld->mHidden, 0);
    EXPECT_FALSE(mOldGone);
    delete mOld;
}

TEST_F(ScreenChangeTest, AnOldTopThatClosedItselfDuringTheFadeIsNotDeletedTwice)
{
    mManager->AddWindow(mNew, true, 1);
    mOld->mOnUpdate = [this] { mOld->mCloseRequest = true; };
    ASSERT_GT(TicksToCover(), 0);
    // The old screen closed itself and was deleted. Reaching the cover without a second deletion
    // is part of the check.
    EXPECT_TRUE(mOldGone);
    EXPECT_EQ(mManager->mStack.size(), 1u);
}

TEST_F(ScreenChangeTest, ASecondChangeBeforeTheCoverDeletesTheFirstWaitingWindow)
{
    bool firstGone = false;
    mNew->mDeleted = &firstGone;
    mManager->AddWindow(mNew, true, 1);
    mManager->Update(0.1f);
    Probe* second = MakeScreen("second");
    second->mAutoDelete = true;
    mManager->AddWindow(second, true, 1);
    // A second change while the first screen still waits deletes that waiting screen at once; it
    // is never shown.
    EXPECT_TRUE(firstGone);
    for (int i = 0; i < 10; ++i)
        mManager->Update(0.1f);
    EXPECT_EQ(mManager->GetTopWindow(), second);
    EXPECT_EQ(mManager->mStack.size(), 1u);
}

// A screen that asks for the next one as it is shown (a level that cannot
// start asks for the map) is replaced under the same cover: it is never seen,
// and the fade goes on uncovering the next one.
TEST_F(ScreenChangeTest, AScreenAskingForAnotherAsItIsShownIsReplacedUnderTheSameCover)
{
    bool newGone = false;
    mNew->mDeleted = &newGone;
    Probe* next = MakeScreen("next");
    next->mAutoDelete = true;
    // Shown at the cover, the new screen immediately asks for "next" through the same fader.
    mNew->mOnShow = [&] { mManager->AddWindow(next, true, 1); };
    mManager->AddWindow(mNew, true, 1);
    int ticks = 0;
    while (mManager->GetTopWindow() == mOld && ++ticks <= 20)
    {
        mManager->Update(0.1f);
        // At no tick does the stack hold more than one screen, even during the swap at the cover.
        EXPECT_EQ(mManager->mStack.size(), 1u);
    }
    EXPECT_EQ(mManager->GetTopWindow(), next);
    EXPECT_EQ(mManager->mStack.size(), 1u);
    EXPECT_TRUE(mOldGone);
    EXPECT_TRUE(newGone);
    EXPECT_EQ(next->mShown, 1);
    // The fader is already uncovering, so "next" did not start a fade of its own.
    EXPECT_EQ(mFader->mState, TFaderShadow::kUncovering);
    // The one fade ends as a plain change does, 1.2 s after it began.
    for (int i = 0; i < 9 && mManager->GetCurrentFader(); ++i)
        mManager->Update(0.1f);
    EXPECT_EQ(mManager->GetCurrentFader(), nullptr);
    EXPECT_EQ(mManager->GetTopWindow(), next);
}

// Screens that ask for another at every show cost fades, never a frame
// without end: after a few swaps under one cover the last one asked for
// waits for a fade of its own.
TEST_F(ScreenChangeTest, ScreensAskingForAnotherAtEveryShowGetAFadeAfterAFewSwaps)
{
    int made = 0;
    // Every screen asks for another when shown, so without a limit each swap under the cover would
    // cause the next.
    std::function<void()> askAgain = [&] {
        Probe* again = MakeScreen("again" + std::to_string(++made));
        again->mAutoDelete = true;
        again->mOnShow = askAgain;
        mManager->AddWindow(again, true, 1);
    };
    mNew->mOnShow = askAgain;
    mManager->AddWindow(mNew, true, 1);
    // Runs until the first swap. The check is that a few swaps happen under the one cover (more
    // than 1, fewer than 20), then the last requested screen waits in mWaitingWindow while the
    // fader starts covering again.
    ASSERT_GT(TicksToCoverOf([&] { return made > 0; }), 0);
    EXPECT_GT(made, 1);
    EXPECT_LT(made, 20);
    EXPECT_EQ(mManager->mStack.size(), 1u);
    EXPECT_NE(mManager->mWaitingWindow, nullptr);
    EXPECT_EQ(mManager->GetCurrentFader(), mFader);
    EXPECT_EQ(mFader->mState, TFaderShadow::kCovering);
    EXPECT_LT(mFader->GetValue(), 0.5f) << "the next fade starts";
}

TEST_F(ScreenChangeTest, AFaderIndexBeyondTheListSwapsAtOnce)
{
    // Index 5 is beyond the one registered fader, so the swap happens at once: the old screen is
    // deleted and no fader runs.
    mManager->AddWindow(mNew, true, 5);
    EXPECT_EQ(mManager->GetTopWindow(), mNew);
    EXPECT_TRUE(mOldGone);
    EXPECT_EQ(mManager->GetCurrentFader(), nullptr);
}

// While the pause window shows, every window that comes meanwhile (a screen
// behind the fader or at once, an overlay, a pending one come due, one
// brought to the front) waits paused under it and the input stays with it;
// the focus back, or the pause window's own close, lets them all run.
TEST_F(ScreenChangeTest, WindowsThatComeWhileThePauseWindowShowsWaitPausedUnderIt)
{
    // The screens here are the test's own: the fixture's waiting one is never added.
    delete mNew;
    mNew = nullptr;
    // Each focus loss builds a fresh pause window with the id the manager looks up; it is
    // auto-deleting and claims keys.
    mManager->mPauseWindowFactory = [this] {
        auto* pause = new Probe(nullptr, "pause", 0, 0, 1366, 768, &mLog);
        pause->mId = kPauseWindowId;
        pause->mAutoDelete = true;
        pause->mTakesKeys = true;
        return pause;
    };
    for (const bool focusBack : {true, false})
    {
        SCOPED_TRACE(focusBack ? "the focus back" : "the pause window closed");
        Probe* screen = MakeScreen("screen");
        screen->mAutoDelete = true;
        mManager->AddWindow(screen, true, 1);
        mManager->OnFocusChanged(false);
        auto* pause = static_cast<Probe*>(mManager->FindWindowById(kPauseWindowId));
        ASSERT_NE(pause, nullptr);
        // Runs the fade to its end while paused, so the screen reaches the top without being
        // updated.
        for (int i = 0; i < 20 && mManager->GetCurrentFader(); ++i)
            mManager->Update(0.1f);
        ASSERT_EQ(mManager->GetTopWindow(), screen);
        auto* atOnce = new Probe(nullptr, "atonce", 0, 0, 400, 300, &mLog);
        atOnce->mAutoDelete = true;
        mManager->AddWindow(atOnce, false, 0);
        auto* box = new Probe(nullptr, "box", 50, 50, 200, 200, &mLog);
        mManager->AddOverlay(box, 0.0f);
        auto* later = new Probe(nullptr, "later", 50, 50, 200, 200, &mLog);
        mManager->AddOverlay(later, 0.15f);
        // Two 0.1 s ticks pass the 0.15 s delay, so "later" moves from pending to the overlays
        // while the pause holds.
        mManager->Update(0.1f);
        mManager->Update(0.1f);
        ASSERT_TRUE(mManager->IsOverlay(later));
        mManager->BringOverlayToFront(box);
        const std::vector<Probe*> newcomers = {screen, atOnce, box, later};
        for (Probe* window : newcomers)
        {
            EXPECT_TRUE(window->IsPaused()) << window->mName;
            EXPECT_TRUE(window->mUpdates.empty()) << window->mName;
        }
        // Even after BringOverlayToFront(box), the pause window stays the last overlay and the
        // modal one.
        EXPECT_EQ(mManager->mOverlays.back(), pause);
        EXPECT_EQ(mManager->FindModalOverlay(), pause);
        mLog.Clear();
        Send(kInputLeftDown, 1, 101, 101);
        Send(kInputLeftUp, 1, 101, 101);
        Send(kInputKeyDown, 13);
        // The press at (101,101) would hit a screen button, but it, the release and the key all go
        // to the pause window.
        EXPECT_EQ(mLog.Joined(), "pause.down(101,101) pause.up(101,101) pause.key13");

        if (focusBack)
            mManager->OnFocusChanged(true);
        else
            pause->mCloseRequest = true;
        mManager->Update(0.1f);
        mManager->Update(0.1f);
        EXPECT_EQ(mManager->FindWindowById(kPauseWindowId), nullptr);
        for (Probe* window : newcomers)
        {
            EXPECT_FALSE(window->IsPaused()) << window->mName;
            EXPECT_FALSE(window->mUpdates.empty()) << window->mName;
        }
        EXPECT_EQ(mManager->FindModalOverlay(), box) << "brought to the front";
        // "box" and "later" are not auto-deleting, so the test removes and deletes them before the
        // next pass adds a new screen.
        delete mManager->RemoveWindow(box);
        delete mManager->RemoveWindow(later);
    }
}

TEST_F(ManagerTest, PendingOverlayWaitsItsDelayUnseenThenShowsWithItsListener)
{
    Probe* screen = MakeScreen("s");
    mManager->AddWindow(screen, false, 0);
    auto* late = new Probe(nullptr, "late", 0, 0, 400, 300, &mLog);
    ProbeLog events;
    RecordingListener listener(&events);
    late->SetListener(&listener);
    late->mVisible = false;
    mManager->AddOverlay(late, 0.5f);
    // Adding the same window twice still leaves one pending entry.
    mManager->AddOverlay(late, 0.5f);
    EXPECT_EQ(mManager->mPending.size(), 1u);
    // Four ticks make 0.4 s, short of the 0.5 s delay, so the overlay stays hidden and not modal.
    // Two more ticks give float sums room to pass 0.5.
    for (int i = 0; i < 4; ++i)
    {
        mManager->Update(0.1f);
        EXPECT_FALSE(late->mVisible);
        EXPECT_EQ(mManager->FindModalOverlay(), nullptr);
    }
    mManager->Update(0.1f);
    mManager->Update(0.1f);
    EXPECT_TRUE(late->mVisible);
    // The listener hears "added" once, when the overlay comes due, not when it was queued.
    EXPECT_EQ(events.Joined(), "L.added:late");
    EXPECT_EQ(mManager->FindModalOverlay(), late);
    EXPECT_TRUE(mManager->mPending.empty());
}

TEST_F(ManagerTest, AddingTwiceChangesNothingAndRemovingAnUnknownIdAnswersNull)
{
    Probe* screen = MakeScreen("s");
    auto* dialog = new Probe(nullptr, "dialog", 0, 0, 10, 10);
    mManager->AddWindow(screen, false, 0);
    mManager->AddWindow(screen, false, 0);
    mManager->AddOverlay(dialog, 0.0f);
    mManager->AddOverlay(dialog, 0.0f);
    EXPECT_EQ(mManager->mStack.size(), 1u);
    EXPECT_EQ(mManager->mOverlays.size(), 1u);
    // The second AddWindow does not show the screen again.
    EXPECT_EQ(screen->mShown, 1);
    EXPECT_EQ(mManager->RemoveWindowById(999), nullptr);
    dialog->mId = 12;
    EXPECT_EQ(mManager->FindWindowById(12), dialog);
    // RemoveWindowById takes the window out of the overlays and returns it without deleting it, so
    // the test deletes it.
    EXPECT_EQ(mManager->RemoveWindowById(12), dialog);
    EXPECT_TRUE(mManager->mOverlays.empty());
    delete dialog;
}

TEST_F(ManagerTest, AWindowInTwoListsIsDeletedOnceAtShutDown)
{
    int deletions = 0;
    struct Counted : Probe
    {
        Counted(int* count) : Probe(nullptr, "twice", 0, 0, 1, 1), mCount(count) {}
        ~Counted() override { ++*mCount; }
        int* mCount;
    };
    auto* window = new Counted(&deletions);
    mManager->AddWindow(window, false, 0);
    // The window ends up on the stack, in the overlays and in the pending list; destroying the
    // manager is expected to delete it exactly once.
    mManager->BringOverlayToFront(window);
    window->mAutoDelete = true;
    mManager->mPending.push_back(window);
    mManager.reset();
    EXPECT_EQ(deletions, 1);
}

TEST_F(ManagerTest, FocusLossPausesEveryWindowAndStacksAPauseWindowThatTakesTheInput)
{
    Probe* screen = MakeScreen("s");
    mManager->AddWindow(screen, false, 0);
    mManager->mPauseWindowFactory = [this] {
        auto* pause = new Probe(nullptr, "pause", 0, 0, 1366, 768, &mLog);
        pause->mId = kPauseWindowId;
        pause->mAutoDelete = true;
        return pause;
    };
    mManager->OnFocusChanged(false);
    mManager->OnFocusChanged(false);
    // Each focus loss stacks another pause window, so two losses give two overlays.
    ASSERT_EQ(mManager->mOverlays.size(), 2u);
    auto* pause = static_cast<Probe*>(mManager->mOverlays.back());
    mManager->Update(0.016f);
    // The paused screen is skipped while the pause window updates.
    EXPECT_TRUE(screen->mUpdates.empty());
    EXPECT_EQ(pause->mUpdates.size(), 1u);
    mLog.Clear();
    Send(kInputLeftDown, 1, 101, 101);
    EXPECT_EQ(mLog.Joined(), "pause.down(101,101)");
    mManager->OnFocusChanged(true);
    // Each focus gain takes one pause window away; only after both gains does the screen update
    // again.
    EXPECT_EQ(mManager->mOverlays.size(), 1u);
    mManager->OnFocusChanged(true);
    EXPECT_TRUE(mManager->mOverlays.empty());
    mManager->Update(0.016f);
    EXPECT_EQ(screen->mUpdates.size(), 1u);
}

TEST_F(ManagerTest, AnOverlayDeletedByAScreenItsOwnUpdateShowedLivesToTheEndOfThatUpdate)
{
    // A dialog's result shows a new screen at once, and the screen clears
    // every overlay, the dialog among them, while the dialog still updates.
    Probe* screen = MakeScreen("s");
    mManager->AddWindow(screen, false, 0);
    auto* dialog = new Probe(nullptr, "dialog", 0, 0, 10, 10, &mLog);
    bool deleted = false;
    dialog->mDeleted = &deleted;
    // The dialog's update deletes every overlay, itself among them.
    dialog->mOnUpdate = [this] { mManager->DeleteOverlays(); };
    mManager->AddOverlay(dialog, 0.0f);
    mManager->Update(0.016f);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(mManager->mOverlays.empty());
    mManager->Update(0.016f);
    // The screen is updated in both ticks, so deleting the overlays mid-update did not cut the
    // first tick short.
    EXPECT_EQ(screen->mUpdates.size(), 2u);
}

TEST_F(ManagerTest, AnAutoDeletingTopReplacedWithoutAFaderIsDeleted)
{
    // Replaced from outside, and from inside its own update.
    for (bool fromItsUpdate : {false, true})
    {
        auto* old = new Probe(nullptr, "old", 0, 0, 10, 10, &mLog);
        old->mAutoDelete = true;
        bool deleted = false;
        old->mDeleted = &deleted;
        mManager->AddWindow(old, false, 0);
        Probe* next = MakeScreen("next");
        if (fromItsUpdate)
        {
            // Asked from inside the old screen's own update, the replacement with fader index 0
            // still swaps at once.
            old->mOnUpdate = [this, next] { mManager->AddWindow(next, true, 0); };
            mManager->Update(0.016f);
        }
        else
        {
            mManager->AddWindow(next, true, 0);
        }
        // Either way, the replaced auto-deleting top is deleted and "next" is on top; the test
        // deletes "next" before the second pass.
        EXPECT_TRUE(deleted) << fromItsUpdate;
        EXPECT_EQ(mManager->GetTopWindow(), next);
        delete mManager->RemoveWindow(next);
    }
}

} // namespace
