// The tutorial window: a step shows once per player, clicks reach the real
// controls underneath, arrows pulse, and the ways a step ends.
#include "tests/ui/WidgetFixture.h"
#include "tests/ui/WidgetProbe.h"

#include "app/BaseUserInfo.h"
#include "app/InputEvent.h"
#include "ui/MyButton.h"
#include "ui/MyTutorialWindow.h"
#include "ui/TipWindow.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIButtonInfo.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Step definitions the fixture loads: step1 has a state string, a text pair and a centre position.
// nostate has no state string. arrows has one arrow and turns off the skip button and
// click-to-continue. final and fast set finalize and hide_fast. Tests ask for steps by object
// name, but a step is recorded under its statestr when it has one.
const char* kSteps = R"(<ui>
  <object name="step1" type="tutorial" statestr="FirstSeen" text1="TutDemoFirst" text2="TutContinue" x="600" y="500"/>
  <object name="nostate" type="tutorial" text1="TutDemoFirst"/>
  <object name="arrows" type="tutorial" statestr="Arrows" showskipbtn="0" clicktocontinue="0">
    <arrow x="100" y="100" image="textures/gui/arrow" a="90" scalemin="0.8" scalemax="1.2" scaletime="0.2"/>
  </object>
  <object name="final" type="tutorial" statestr="Final" finalize="1"/>
  <object name="fast" type="tutorial" statestr="Fast" hide_fast="1"/>
</ui>)";

// Appends each finished step's name and a space, so endings read in order, such as "FirstSeen
// Arrows ", and an empty log means no step ended.
class DoneLog : public TMyTutorialWindowListener
{
public:
    void OnTutorialWindowDone(const std::string& step) override { log += step + " "; }
    std::string log;
};

// Writes each click as "click" plus the button id, so "click31 " means exactly one click reached
// button 31.
class ClickLog : public TMyButtonListener
{
public:
    void OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*) override
    {
        log += "click" + std::to_string(buttonId) + " ";
    }
    std::string log;
};

class TutorialTest : public WidgetTest
{
protected:
    // The profile is reset so no step counts as seen from an earlier test; the ASSERT stops the
    // test if the step definitions fail to parse.
    void SetUp() override
    {
        WidgetTest::SetUp();
        CopyBundledContent();
        ASSERT_TRUE(TUIInfoHolder::Global().LoadBytes(kSteps, std::strlen(kSteps)));
        CurrentUserInfo()->Reset();
        mManager = TMyWindowManager::Instance();
    }
    // The tutorial window is destroyed here because the window manager is expected never to delete
    // it (mAutoDelete is false). The profile is reset again so recorded steps do not carry into
    // the next test.
    void TearDown() override
    {
        TMyTutorialWindow::Destroy();
        CurrentUserInfo()->Reset();
        WidgetTest::TearDown();
    }
    // Returns the existing instance or null; unlike Instance() it creates nothing.
    TMyTutorialWindow* Window() { return TMyTutorialWindow::Existing(); }
    // Up means the window exists and sits in the manager's overlay list; a window that still
    // exists but was taken out of the overlays is not up.
    bool IsUp()
    {
        TMyTutorialWindow* w = Window();
        return w && std::find(mManager->mOverlays.begin(), mManager->mOverlays.end(), w) != mManager->mOverlays.end();
    }
    // Runs the window manager long enough for a fade or a flight.
    void Run(float seconds)
    {
        // Steps in fixed 0.05 s ticks, so 0.6 s is about twelve updates and 0.1 s about two; float
        // accumulation can add one more tick.
        for (float t = 0.0f; t < seconds; t += 0.05f)
            mManager->Update(0.05f);
    }
    // Sets the cursors' pointer to match the event, then calls the window's own handlers directly,
    // skipping the manager's hit testing; Window() must not be null here.
    void ClickAt(int32_t x, int32_t y)
    {
        TGameCursors::Instance()->mPointerX = x;
        TGameCursors::Instance()->mPointerY = y;
        TMouseEvent e;
        e.mScreenX = x;
        e.mScreenY = y;
        e.mButton = 1;
        Window()->OnMouseMove(e);
        Window()->OnMouseDown(e);
        Window()->OnMouseUp(e);
    }
    // The frame loop's way: the pointer is kept, then the manager routes a
    // move there, a press and a release; answers what the log heard of the
    // press and release.
    std::string ClickThroughManager(ProbeLog& log, int32_t x, int32_t y)
    {
        TGameCursors::Instance()->mPointerX = x;
        TGameCursors::Instance()->mPointerY = y;
        TInputEvent input;
        input.mCode = kInputMove;
        input.mX = x;
        input.mY = y;
        mManager->HandleEvent(input);
        // Clearing after the move keeps hover traffic out of the result, so only what the press
        // and release reached is returned.
        log.Clear();
        // The same event is reused, so the press and release keep the move's coordinates.
        input.mCode = kInputLeftDown;
        input.mValue = 1;
        mManager->HandleEvent(input);
        input.mCode = kInputLeftUp;
        mManager->HandleEvent(input);
        return log.Joined();
    }
    TMyWindowManager* mManager = nullptr;
};

TEST_F(TutorialTest, AStepShowsOncePerPlayerUnderTheKeyItIsRecordedWith)
{
    // true asks for the step to be recorded in the profile once it ends.
    ShowTutorial("step1", true, -1, "");
    ASSERT_TRUE(IsUp());
    EXPECT_EQ(Window()->mId, kTutorialWindowId);
    EXPECT_FALSE(Window()->mAutoDelete);
    // The text comes from the step's text1 key rather than being the key itself; only its first
    // five characters are compared.
    EXPECT_EQ(Window()->mFirstText->mText.substr(0, 5), u"Paint");
    // The click is sent only after the fade-in, so it lands on a fully shown step.
    Run(0.6f);
    ClickAt(10, 10);
    // A step is recorded as a pair under "IHelpShown", using its statestr.
    EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen"));
    Run(0.1f);
    // Ending the step does not take the window out of the overlays until the manager's next
    // update.
    EXPECT_FALSE(IsUp()) << "removed at the next update";
    ASSERT_NE(Window(), nullptr) << "never deleted by the window manager";

    // Seen: not shown again.
    ShowTutorial("step1", true, -1, "");
    EXPECT_FALSE(IsUp());

    // A step without a state string is remembered under its id.
    ShowTutorial("nostate", true, -1, "");
    ASSERT_TRUE(IsUp());
    Run(0.6f);
    ClickAt(10, 10);
    Run(0.1f);
    // With no statestr, the object name becomes the recorded value.
    EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "nostate"));
    ShowTutorial("nostate", true, -1, "");
    EXPECT_FALSE(IsUp());
}

TEST_F(TutorialTest, WithoutRecordingAStepCanShowAgainAndAShownStepBlocksTheNext)
{
    DoneLog done;
    TMyTutorialWindow::SetTutorialListener(&done);
    // false: the step shows but is never written to the profile.
    ShowTutorial("step1", false, -1, "");
    Run(0.6f);
    EXPECT_GT(Window()->mAlpha, 0.0f);
    // While a step is up, asking for another one changes nothing.
    ShowTutorial("arrows", true, -1, "");
    EXPECT_EQ(Window()->mStepName, "FirstSeen") << "a step is up: nothing happens";
    // Making the window transparent in place frees the screen for the next step; by the time
    // Arrows shows, FirstSeen has been reported done.
    Window()->Reset(0.0f);
    ShowTutorial("arrows", true, -1, "");
    EXPECT_EQ(Window()->mStepName, "Arrows");
    EXPECT_EQ(done.log.substr(0, 10), "FirstSeen ");
    Run(0.6f);
    ClickAt(10, 10);
    Run(0.1f);
    // The click ended Arrows, which was recorded; FirstSeen was shown without recording, so it
    // stays unrecorded and can show again.
    EXPECT_FALSE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen"));
    ShowTutorial("step1", false, -1, "");
    EXPECT_TRUE(IsUp());
}

// Steps asked for in one frame: the first keeps the screen though it has not
// faded in yet; the others are neither shown nor recorded and come when asked
// for again.
TEST_F(TutorialTest, AStepShownThisFrameKeepsTheScreenFromTheNext)
{
    DoneLog done;
    TMyTutorialWindow::SetTutorialListener(&done);
    ShowTutorial("step1", true, -1, "");
    ASSERT_TRUE(IsUp());
    // The step counts as up from the moment it is shown, even at alpha 0, so a second request in
    // the same frame is refused.
    EXPECT_FLOAT_EQ(Window()->mAlpha, 0.0f) << "not faded in yet";
    EXPECT_TRUE(Window()->IsStepUp());
    ShowTutorial("arrows", true, -1, "");
    ShowTutorial("nostate", true, -1, "");
    EXPECT_EQ(Window()->mStepName, "FirstSeen");
    EXPECT_TRUE(Window()->mArrows.empty()) << "the later step's arrows never came";
    EXPECT_EQ(done.log, "") << "the first step did not end";
    Run(0.6f);
    ClickAt(10, 10);
    Run(0.1f);
    EXPECT_FALSE(IsUp());
    EXPECT_FALSE(Window()->IsStepUp());
    EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen"));
    EXPECT_FALSE(CurrentUserInfo()->HasPair("IHelpShown", "Arrows"));
    ShowTutorial("arrows", true, -1, "");
    EXPECT_EQ(Window()->mStepName, "Arrows") << "asked for again, it comes";
    // A step made transparent in place is no longer up.
    Window()->Reset(0.0f);
    EXPECT_FALSE(Window()->IsStepUp());
    ShowTutorial("nostate", true, -1, "");
    EXPECT_EQ(Window()->mStepName, "nostate");
}

TEST_F(TutorialTest, ClicksReachTheRealControlUnderThePanel)
{
    // A 100x40 picture gives the button bounds 200..300 by 100..140, so the point 250,120 lies on
    // it.
    WritePicture("assets/textures/target.png", 100, 40);
    auto* screen = new TMyWindow();
    screen->mId = 4;
    screen->SetBounds(0, 0, 1366, 768);
    TUIMyButton info;
    info.mImage = "textures/target";
    info.mStates = 1;
    info.mX = 200;
    info.mY = 100;
    info.mId = 31;
    TMyButton* button = TMyButton::CreateFromInfo(&info, screen);
    ClickLog clicks;
    button->mButtonListener = &clicks;
    mManager->AddWindow(screen, false, 0);

    ShowTutorial("step1", true, -1, "");
    Run(0.6f);
    ASSERT_EQ(Window()->mTargetWindow, screen) << "-1 aims at the window with id 4";
    // Sent straight to the tutorial window, yet the expected "click31 " shows the press and
    // release reaching the button beneath.
    ClickAt(250, 120);
    EXPECT_EQ(clicks.log, "click31 ");
    EXPECT_TRUE(Window()->mStepDone) << "the click also ends the step";

    // A click beside the control ends the next step without clicking it.
    clicks.log.clear();
    // Lets the ended step leave the overlays; otherwise it would still be up and the next
    // ShowTutorial would be refused.
    Run(0.1f);
    ShowTutorial("arrows", true, -1, "");
    Run(0.6f);
    // 50,50 lies outside the button's 200..300 by 100..140, so nothing is clicked, although the
    // step still ends.
    ClickAt(50, 50);
    EXPECT_EQ(clicks.log, "");
}

// A press and release on the panel (its picture or its texts) are the step's
// own: they end it and reach nothing of the screen under it. The skip button
// works as ever, and a click beside the panel still reaches the screen.
TEST_F(TutorialTest, AClickOnThePanelIsTheStepsOwnAndOneBesideItReachesTheScreen)
{
    ProbeLog log;
    auto* screen = new Probe(nullptr, "screen", 0, 0, 1366, 768, &log);
    screen->mId = 4;
    mManager->AddWindow(screen, false, 0);
    // Each case names a point on or beside the panel and whether a click there should reach the
    // screen probe under it.
    struct Case
    {
        const char* where;
        std::function<TMyWindow*()> widget; // null: the panel's top-left corner
        int32_t dx;                         // from the widget's centre (or the corner)
        bool reachesScreen;
    };
    const Case cases[] = {
        {"panel picture", nullptr, 4, false},
        {"first text", [this] { return static_cast<TMyWindow*>(Window()->mFirstText); }, 0, false},
        {"click to go on", [this] { return static_cast<TMyWindow*>(Window()->mSecondText); }, 0, false},
        {"skip button", [] { return static_cast<TMyWindow*>(TMyTutorialWindow::SkipButton()); }, 0, false},
        {"beside the panel", nullptr, -40, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        // Each case starts from an empty profile and a transparent window, so step1 may show and
        // be recorded again; the Run lets the old step leave the overlays.
        CurrentUserInfo()->Reset();
        if (Window())
            Window()->Reset(0.0f);
        Run(0.1f);
        ShowTutorial("step1", true, -1, "");
        Run(0.6f);
        ASSERT_TRUE(IsUp());
        ASSERT_EQ(Window()->mTargetWindow, screen);
        // The default point is 4 pixels in from the panel's top-left corner, or 40 pixels to its
        // left for the "beside" case.
        int32_t x = Window()->mX + c.dx;
        int32_t y = Window()->mY + 4;
        if (c.widget)
        {
            TMyWindow* widget = c.widget();
            ASSERT_NE(widget, nullptr);
            ASSERT_TRUE(widget->mVisible);
            // Overwrites the corner point with the widget's absolute top-left; the next lines move
            // it to the widget's centre.
            widget->GetAbsolutePosition(x, y);
            x += widget->mW / 2 + c.dx;
            y += widget->mH / 2;
        }
        const std::string reached = ClickThroughManager(log, x, y);
        // The press and the release are checked separately, so a panel that swallowed one but
        // passed on the other would fail.
        EXPECT_EQ(reached.find("screen.down") != std::string::npos, c.reachesScreen) << reached;
        EXPECT_EQ(reached.find("screen.up") != std::string::npos, c.reachesScreen) << reached;
        EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen")) << "the click ends the step";
        Run(0.1f);
        EXPECT_FALSE(IsUp());
    }
}

// A click with a step up reaches what the same click reaches without it,
// once and at the same point, and also ends the step; a click on the panel
// reaches nothing under it. Each press and release is compared with the same
// click on the bare screen, both routed by the window manager.
TEST_F(TutorialTest, AClickWithAStepUpReachesWhatItReachesWithoutTheStepOnce)
{
    ProbeLog log;
    auto* screen = new Probe(nullptr, "screen", 0, 0, 1366, 768, &log);
    screen->mId = 4;
    // Rectangles the case points are chosen against: control at 200..300 by 100..140, and a
    // 300x300 box at 900,200 holding a smaller inner probe.
    auto* control = new Probe(screen, "control", 200, 100, 100, 40, &log);
    auto* panel = new Probe(screen, "box", 900, 200, 300, 300, &log);
    new Probe(panel, "inner", 20, 30, 60, 40, &log);
    (void)control;
    mManager->AddWindow(screen, false, 0);
    struct Case
    {
        const char* where;
        int32_t x, y;    // screen point; the panel's centre when negative
        bool overPanel; // the step's own click
    };
    const Case cases[] = {
        {"a control", 250, 120, false},
        {"the bare screen (a picture)", 60, 600, false},
        {"a control inside a box", 930, 245, false},
        {"the box around it", 1100, 450, false},
        {"the panel", -1, -1, true},
    };
    // Every click goes through the manager, both with the step up and on the bare screen, so the
    // two logs can be compared directly.
    auto click = [&](int32_t x, int32_t y) { return ClickThroughManager(log, x, y); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        CurrentUserInfo()->Reset();
        ShowTutorial("step1", true, -1, "");
        Run(0.6f);
        ASSERT_TRUE(IsUp());
        // The panel case uses the panel's horizontal centre, 4 pixels below its top.
        const int32_t x = c.x < 0 ? Window()->mX + Window()->mW / 2 : c.x;
        const int32_t y = c.y < 0 ? Window()->mY + 4 : c.y;
        // Checks that each point falls on the panel only when the case says so, so a panel placed
        // over a point meant to be beside it fails here rather than being compared wrongly.
        ASSERT_EQ(c.overPanel, Window()->mX <= x && x < Window()->mX + Window()->mW && Window()->mY <= y &&
                                   y < Window()->mY + Window()->mH);
        // Clicks first with the step up, then, after the step has been removed, clicks the same
        // point on the bare screen.
        const std::string withStep = click(x, y);
        EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen")) << "the click ends the step";
        Run(0.1f);
        ASSERT_FALSE(IsUp());
        const std::string without = click(x, y);
        // A non-empty bare-screen log keeps an empty-equals-empty comparison from passing by
        // accident.
        ASSERT_FALSE(without.empty()) << "the bare screen takes the click";
        EXPECT_EQ(withStep, c.overPanel ? "" : without);
    }
}

TEST_F(TutorialTest, OverTheSkipButtonTheCursorIsActiveAndAControlThePointerLeftLosesItsHover)
{
    // The real cursor set is loaded, so the cursor names "active" and "default" exist.
    std::filesystem::copy(SourceDir() + "/assets/cursors", mRoot + "/assets/cursors");
    CopyAsset("cursors.xml");
    TGameCursors::Instance()->Load("cursors.xml");
    WritePicture("assets/textures/target.png", 100, 40);
    auto* screen = new TMyWindow();
    screen->mId = 4;
    screen->SetBounds(0, 0, 1366, 768);
    TUIMyButton info;
    info.mImage = "textures/target";
    info.mStates = 1;
    info.mX = 200;
    info.mY = 100;
    TMyButton* button = TMyButton::CreateFromInfo(&info, screen);
    mManager->AddWindow(screen, false, 0);
    ShowTutorial("step1", true, -1, "");
    Run(0.6f);
    ASSERT_EQ(Window()->mTargetWindow, screen);
    TMyButton* skip = TMyTutorialWindow::SkipButton();
    ASSERT_NE(skip, nullptr);
    const auto moveTo = [](int32_t x, int32_t y) {
        TGameCursors::Instance()->mPointerX = x;
        TGameCursors::Instance()->mPointerY = y;
        TMouseEvent e;
        e.mScreenX = x;
        e.mScreenY = y;
        TMyTutorialWindow::Existing()->OnMouseMove(e);
    };
    const auto current = [] { return TGameCursors::Instance()->GetCurrent()->mName; };

    // The skip button's position is relative to the panel, so the panel's origin is added; 5
    // pixels in keeps the point inside the button.
    moveTo(Window()->mX + skip->mX + 5, Window()->mY + skip->mY + 5);
    EXPECT_EQ(current(), "active");
    moveTo(Window()->mX + 1, Window()->mY + 1);
    EXPECT_EQ(current(), "default") << "elsewhere over the panel";

    // Hover is set by hand because no move has yet reached the button.
    button->mHover = true;
    moveTo(250, 120);
    EXPECT_TRUE(button->mHover) << "still over the control";
    // The move goes only to the tutorial window, yet the button at 200..300 by 100..140 is
    // expected to drop its hover once the pointer is at 50,50.
    moveTo(50, 50);
    EXPECT_FALSE(button->mHover) << "the control under the panel hears that the pointer left";
}

TEST_F(TutorialTest, ArrowsPulseInScaleAndKeepAConstantAlphaWithoutARange)
{
    ShowTutorial("arrows", true, -1, "");
    ASSERT_EQ(Window()->mArrows.size(), 1u);
    TTutorialArrow* arrow = Window()->mArrows[0];
    // a="90" is in degrees and becomes about pi/2 radians.
    EXPECT_NEAR(arrow->mImage.GetAngle(), 1.5708f, 1e-3f);
    std::vector<float> scales;
    // Samples the scale before each 0.2 s update, which equals scaletime. Each update moves the
    // scale by 0.2, so it rises from 0.8 to 1.2 in two updates and falls back in two more.
    for (int i = 0; i < 5; ++i)
    {
        scales.push_back(arrow->mScaleSwinger.mValue.mCurrent);
        // No alpha range was given, so alpha stays at 1 throughout.
        EXPECT_FLOAT_EQ(arrow->mAlphaSwinger.mValue.mCurrent, 1.0f);
        Window()->Update(0.2f);
    }
    const std::vector<float> expected = {0.8f, 1.0f, 1.2f, 1.0f, 0.8f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(scales[i], expected[i], 1e-4f) << i;
    // showskipbtn="0" and clicktocontinue="0" hide the skip button and the second text.
    EXPECT_FALSE(TMyTutorialWindow::SkipButton()->mVisible);
    EXPECT_FALSE(Window()->mSecondText->mVisible);
    // No step at all hides both.
    Window()->Configure(nullptr);
    EXPECT_FALSE(TMyTutorialWindow::SkipButton()->mVisible);
    EXPECT_TRUE(Window()->mArrows.empty());
}

TEST_F(TutorialTest, FinalizeFliesOutAndHideFastTurnsTransparentInPlace)
{
    DoneLog done;
    TMyTutorialWindow::SetTutorialListener(&done);
    ShowTutorial("final", true, -1, "");
    Run(0.6f);
    done.log.clear();
    ClickAt(10, 10);
    // finalize="1" makes the ending click start a flight out.
    EXPECT_EQ(Window()->GetFlightState(), kFlyingOut);
    mManager->Update(0.016f);
    // A single 0.016 s update takes the window out of the overlays even though the flight is still
    // running.
    EXPECT_FALSE(IsUp()) << "removed before the flight out ends";

    ShowTutorial("fast", true, -1, "");
    Run(0.6f);
    ClickAt(10, 10);
    // hide_fast="1" leaves the window in the overlays and only sets its alpha to 0.
    EXPECT_TRUE(IsUp());
    EXPECT_FLOAT_EQ(Window()->mAlpha, 0.0f);
    // A skip click ends the step too.
    Window()->Reset(0.0f);
    CurrentUserInfo()->Reset();
    ShowTutorial("step1", true, -1, "");
    Run(0.6f);
    // The window that was made transparent in place comes back and flies to the step.
    EXPECT_FLOAT_EQ(Window()->mAlpha, 1.0f);
    // The panel's centre matches step1's x="600" y="500".
    EXPECT_EQ(Window()->mX + Window()->mW / 2, 600);
    EXPECT_EQ(Window()->mY + Window()->mH / 2, 500);
    TMyButton* skip = TMyTutorialWindow::SkipButton();
    ASSERT_NE(skip, nullptr);
    ClickAt(Window()->mX + skip->mX + 5, Window()->mY + skip->mY + 5);
    EXPECT_EQ(Window()->GetFlightState(), kFlyingOut);
}

TEST_F(TutorialTest, ASkipClickRoutedByTheWindowManagerRecordsTheStep)
{
    ShowTutorial("step1", true, -1, "");
    Run(0.6f);
    TMyButton* skip = TMyTutorialWindow::SkipButton();
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->mVisible);
    // The frame loop's way in: the manager finds the button under the pointer
    // and gives it the press and the release; the panel's handlers never run.
    TInputEvent press;
    press.mCode = kInputLeftDown;
    press.mValue = 1;
    press.mX = Window()->mX + skip->mX + 5;
    press.mY = Window()->mY + skip->mY + 5;
    // Copying the press keeps the release at the same point.
    TInputEvent release = press;
    release.mCode = kInputLeftUp;
    mManager->HandleEvent(press);
    mManager->HandleEvent(release);
    EXPECT_EQ(Window()->GetFlightState(), kFlyingOut);
    EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen"));
    Run(0.1f);
    ShowTutorial("step1", true, -1, "");
    EXPECT_FALSE(IsUp()) << "a skipped step does not show again";

    // Without recording, a skip leaves the step to show again.
    CurrentUserInfo()->Reset();
    Window()->Reset(0.0f);
    ShowTutorial("step1", false, -1, "");
    Run(0.6f);
    mManager->HandleEvent(press);
    mManager->HandleEvent(release);
    EXPECT_FALSE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen"));
}

TEST_F(TutorialTest, TheHelpDialogsAnswerIsKeptInTheProfile)
{
    // Instance() creates the window if needed, so this test needs no step shown first.
    TMyTutorialWindow* window = TMyTutorialWindow::Instance();
    // With id 7, answer 1 stores "true" and answer 2 stores "false". Id 8, or any answer while
    // mRecordProgress is off, is expected to leave the key absent.
    window->OnFlyWindowClosed(nullptr, 7, 1);
    EXPECT_TRUE(CurrentUserInfo()->HasPair("ShowingInteractiveHelp", "true"));
    CurrentUserInfo()->Reset();
    window->OnFlyWindowClosed(nullptr, 7, 2);
    EXPECT_TRUE(CurrentUserInfo()->HasPair("ShowingInteractiveHelp", "false"));
    CurrentUserInfo()->Reset();
    window->OnFlyWindowClosed(nullptr, 8, 1);
    window->mRecordProgress = false;
    window->OnFlyWindowClosed(nullptr, 7, 1);
    EXPECT_FALSE(CurrentUserInfo()->HasKey("ShowingInteractiveHelp"));
}

TEST_F(TutorialTest, APanelWithoutItsFirstTextStillShowsSteps)
{
    // Replaces the panel layout with a fly window that has no text children, so mFirstText stays
    // null. The 0.2 s flight time is why 0.3 s of updates is enough before the click.
    WriteFile("assets/ui/tutorial.xml", R"(<ui><object name="window" type="flywindow" w="100" h="50" x="100" y="100"
        x1="100" y1="100" x2="100" y2="100" time="0.2" stay="-1"/></ui>)");
    ShowTutorial("step1", true, -1, "");
    EXPECT_TRUE(IsUp());
    EXPECT_EQ(Window()->mFirstText, nullptr);
    Run(0.3f);
    ClickAt(10, 10);
    EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "FirstSeen"));
}

} // namespace

namespace {

// The destructor writes through mDeleted, which lets the test see the deletion without touching
// the freed object; the flag must outlive the window.
class TipWindow : public TMyWindow, public TTipWindowBase
{
public:
    explicit TipWindow(bool* deleted) : mDeleted(deleted) { mId = kTipWindowId; }
    ~TipWindow() override { *mDeleted = true; }
    bool* mDeleted;
};

TEST(TipWindowTest, ClosingMarksTheTipShownThenRemovesAndDeletesTheWindow)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    std::vector<int32_t> marked;
    // The handler records each tip index that is reported as shown.
    SetTipShownHandler([&](int32_t index) { marked.push_back(index); });
    CloseTutorialWindow();
    EXPECT_TRUE(marked.empty()) << "nothing without a tip window";

    bool deleted = false;
    auto* tip = new TipWindow(&deleted);
    tip->mTipIndex = 5;
    manager->AddOverlay(tip, 0.0f);
    // Another window under the same id that holds no tip stays.
    TMyWindow other;
    other.mId = kTipWindowId;
    CloseTutorialWindow();
    // Closing reports the tip's index once, deletes the window through the manager and leaves no
    // window with that id.
    EXPECT_EQ(marked, std::vector<int32_t>{5});
    EXPECT_TRUE(deleted);
    EXPECT_EQ(manager->FindWindowById(kTipWindowId), nullptr);
    manager->AddWindow(&other, false, 0);
    // other has the tip id but is not a tip window, so it is neither removed nor deleted.
    CloseTutorialWindow();
    EXPECT_EQ(manager->FindWindowById(kTipWindowId), &other);
    // other lives on the stack, so it is removed before the manager is destroyed.
    manager->RemoveWindow(&other);
    // Clears the handler so the lambda, which captures the local vector, is never called after the
    // test ends.
    SetTipShownHandler(nullptr);
    TMyWindowManager::Destroy();
}

} // namespace
