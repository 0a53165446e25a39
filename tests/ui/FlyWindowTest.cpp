// Dialogs: the flight in (horizontal leg, then vertical), the stay, the
// flight out with its fade, the result, and the two message boxes.
#include "tests/ui/WidgetFixture.h"

#include "support/Controls.h"

#include "ui/FlyWindow.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyButton.h"
#include "ui/SimpleTextImage.h"

#include <string>

namespace {

// Records every listener callback as "name(id) " in one string, so a test can compare the exact
// order of events with one string; the closed callback also keeps its result.
class FlyLog : public TFlyWindowListener
{
public:
    void OnFlyWindowOpen(TMyWindow*, int32_t id) override { Add("open", id); }
    void OnFlyWindowShown(TMyWindow*, int32_t id) override { Add("shown", id); }
    void OnFlyWindowClosed(TMyWindow*, int32_t id, int32_t result) override
    {
        Add("closed", id);
        lastResult = result;
    }
    // The button report logs the button's id rather than the window's, which is why the log reads
    // "button(7)" while the other entries show the window id 0.
    void OnFlyWindowButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*) override
    {
        Add("button", buttonId);
    }
    void OnFlyWindowClosing(TMyWindow*, int32_t id) override { Add("closing", id); }
    void OnFlyWindowShow(TMyWindow*, int32_t id) override { Add("show", id); }
    void OnFlyWindowHide(TMyWindow*, int32_t id) override { Add("hide", id); }
    void Add(const char* what, int32_t id) { log += std::string(what) + "(" + std::to_string(id) + ") "; }
    std::string log;
    // Starts at -100 so a test can tell that no closed callback has come yet; only
    // OnFlyWindowClosed overwrites it.
    int32_t lastResult = -100;
};

class FlyWindowTest : public WidgetTest
{
protected:
    // A dialog file of 100 x 60 with the given flight attributes and a button of id 7.
    void WriteDialog(const std::string& flight)
    {
        WritePicture("assets/textures/btn.png", 20, 10);
        // The caller's flight attributes are spliced into the window object: x1/y1 start, x/y
        // rest, x2/y2 exit, time, stay and fade settings. The window is 100 x 60, so Centre adds
        // 50 and 30 to its corner.
        WriteFile("assets/ui/d.xml", "<ui><object name=\"window\" type=\"flywindow\" w=\"100\" h=\"60\" " + flight +
                                         "/><object name=\"b\" type=\"button\" image=\"textures/btn\" states=\"1\" "
                                         "x=\"10\" y=\"10\" id=\"7\"/></ui>");
    }
    // Centre of the window.
    static std::pair<int32_t, int32_t> Centre(const TFlyWindow& w) { return {w.mX + w.mW / 2, w.mY + w.mH / 2}; }
    FlyLog mLog;
};

TEST_F(FlyWindowTest, FallsToTheCentreStaysAndLeavesWithTheClickedButtonsId)
{
    WriteDialog(R"(x1="683" y1="-300" x="683" y="384" x2="683" y2="1100" time="1.0" stay="-1")");
    TFlyWindow window(&mLog, true, "ui/d.xml");
    EXPECT_EQ(mLog.log, "open(0) ");
    EXPECT_EQ(window.GetFlightState(), kFlyStarting);
    EXPECT_EQ(window.GetResult(), 0);
    // The first update only leaves the starting state: the centre is still at the start point
    // (683, -300), so this 0.25 s moves nothing.
    window.Update(0.25f);
    EXPECT_EQ(window.GetFlightState(), kFlyingIn);
    EXPECT_EQ(Centre(window), std::make_pair(683, -300));
    EXPECT_FALSE(window.IsActive()) << "no hits while flying";
    // Each leg gets half of time, and the horizontal leg has no length here, so the vertical leg
    // spans 684 in 0.5 s: one 0.25 s step lands at -300 + 342 = 42.
    window.Update(0.25f);
    EXPECT_EQ(Centre(window), std::make_pair(683, 42));
    window.Update(0.25f);
    EXPECT_EQ(Centre(window), std::make_pair(683, 384));
    EXPECT_EQ(window.GetFlightState(), kFlyStaying);
    EXPECT_TRUE(window.IsActive());
    EXPECT_EQ(mLog.log, "open(0) shown(0) ");

    // A real click on the control button.
    auto* button = FindControl<TMyButton>(window, "b");
    ASSERT_NE(button, nullptr);
    // Pressing the button starts the flight out at once, and the listener hears the button report
    // before the closing event.
    PressControl(*button);
    EXPECT_EQ(window.GetFlightState(), kFlyingOut);
    EXPECT_EQ(mLog.log, "open(0) shown(0) button(7) closing(0) ");
    // The flight out from 384 to 1100 takes the same 0.5 s leg, so only the second step returns
    // true, the sign that the flight has ended.
    EXPECT_FALSE(window.Update(0.25f));
    EXPECT_TRUE(window.Update(0.25f));
    EXPECT_EQ(Centre(window), std::make_pair(683, 1100));
    // The result is the id of the clicked button, 7, both in the closed callback and from
    // GetResult.
    EXPECT_EQ(mLog.lastResult, 7);
    EXPECT_EQ(window.GetResult(), 7);
}

TEST_F(FlyWindowTest, TheRestPointIsTheStayPointAsTheDescriptorReadsIt)
{
    struct Case
    {
        const char* x; // the "x" attribute, or none
        int32_t restX;
    };
    const Case cases[] = {
        {nullptr, 1366}, // absent: the mode width
        {"300", 300},    // whole: as it stands
        {"-1", 683},     // centred
        {"0.5", 683},    // a fraction turns negative: -0.5 rounds to -1, centred
        {"0.25", 0},     // -0.25 rounds to 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x ? c.x : "absent");
        // y1 sits 684 above y, so the vertical leg is a real flight; only the x attribute varies
        // between cases.
        WriteDialog(std::string(R"(x1="500" y1="-300" y="384" x2="683" y2="1100" time="1.0" stay="-1")") +
                    (c.x ? std::string(" x=\"") + c.x + "\"" : std::string()));
        TFlyWindow window(nullptr, true, "ui/d.xml");
        // One update leaves the starting state and the other five give 1.25 s, more than the 1.0 s
        // both legs need, so every case has arrived.
        for (int i = 0; i < 6; ++i)
            window.Update(0.25f);
        ASSERT_EQ(window.GetFlightState(), kFlyStaying);
        EXPECT_EQ(Centre(window), std::make_pair(c.restX, 384));
    }
}

TEST_F(FlyWindowTest, ADiagonalPathIsAHorizontalLegThenAVerticalLeg)
{
    WriteDialog(R"(x1="0" y1="0" x="683" y="384" time="2.0" stay="-1")");
    TFlyWindow window(&mLog, true, "ui/d.xml");
    // A zero step is enough to leave the starting state; the eight steps after it cover the two
    // 1.0 s legs of the 2.0 s time, four each.
    window.Update(0.0f); // starting -> flying
    std::vector<std::pair<int32_t, int32_t>> path;
    for (int i = 0; i < 8; ++i)
    {
        window.Update(0.25f);
        path.push_back(Centre(window));
    }
    // The horizontal leg runs first: 683 x 0.25 = 170.75 shows as 170 and 683 x 0.5 = 341.5 as
    // 341, so fractions are dropped; the vertical leg divides 384 evenly into steps of 96.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {170, 0}, {341, 0}, {512, 0}, {683, 0}, {683, 96}, {683, 192}, {683, 288}, {683, 384}};
    EXPECT_EQ(path, expected);
    EXPECT_EQ(window.GetFlightState(), kFlyStaying);
}

TEST_F(FlyWindowTest, StayFliesOutByItselfAndMinusOneWaits)
{
    struct Case
    {
        const char* stay;
        int ticksAfterArrival; // updates of 0.5 s until the flight out starts
    };
    // stay counts seconds: 3 s at 0.5 s a tick is 6 ticks; 0 leaves on the first tick after
    // arrival; -1 stays through all 20 ticks.
    const Case cases[] = {{"3", 6}, {"0", 1}, {"-1", -1}};
    for (const Case& c : cases)
    {
        WriteDialog(std::string(R"(x1="683" y1="384" x="683" y="384" x2="683" y2="900" time="1.0" stay=")") + c.stay +
                    "\"");
        TFlyWindow window(nullptr, true, "ui/d.xml");
        window.Update(0.0f);
        // Start and rest points are equal, so right after the update that leaves the starting
        // state the next zero step already arrives.
        window.Update(0.0f); // both runs already there: arrived
        ASSERT_EQ(window.GetFlightState(), kFlyStaying) << c.stay;
        int ticks = 0;
        while (window.GetFlightState() == kFlyStaying && ticks < 20)
        {
            window.Update(0.5f);
            ++ticks;
        }
        if (c.ticksAfterArrival < 0)
            EXPECT_EQ(window.GetFlightState(), kFlyStaying);
        else
            EXPECT_EQ(ticks, c.ticksAfterArrival) << c.stay;
        // A flight out that starts by itself leaves the result at 0.
        EXPECT_EQ(window.GetResult(), 0);
    }
}

TEST_F(FlyWindowTest, FadingFlightOutEndsOnlyWhenFadedAndASecondCloseRestartsIt)
{
    // time 0.4 gives each leg 0.2 s, while the fade asks for 1.0 s of alpha, longer than the
    // flight out.
    WriteDialog(R"(x1="100" y1="100" x="100" y="100" x2="100" y2="300" time="0.4" stay="-1" fade="1" alphatime="1.0")");
    TFlyWindow window(&mLog, true, "ui/d.xml");
    window.Update(0.0f);
    window.Update(0.0f);
    ASSERT_EQ(window.GetFlightState(), kFlyStaying);
    window.CloseWithResult(4);
    EXPECT_FALSE(window.Update(0.1f));
    // Half of the 0.2 s leg: 100 + 200 / 2 = 200.
    EXPECT_EQ(Centre(window).second, 200);
    // A second close from half way: from the current point, with its result.
    window.CloseWithResult(5);
    EXPECT_FALSE(window.Update(0.2f));
    // The restarted leg runs its full 0.2 s from 200 to 300, yet Update still returns false
    // because the alpha has not reached 0.
    EXPECT_EQ(Centre(window).second, 300) << "runs arrived";
    EXPECT_GT(window.mAlpha, 0.0f);
    bool ended = false;
    // Up to ten 0.1 s steps, enough for the rest of the 1.0 s fade; the loop stops on the first
    // step that reports the end.
    for (int i = 0; i < 10 && !ended; ++i)
        ended = window.Update(0.1f);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.0f);
    EXPECT_EQ(mLog.lastResult, 5);
}

TEST_F(FlyWindowTest, AWindowObjectOfAnotherKindGivesNoFlight)
{
    WriteFile("assets/ui/p.xml", R"(<ui><object name="window" type="window" x="300" y="200" w="100" h="60"/></ui>)");
    TFlyWindow window(&mLog, true, "ui/p.xml");
    // Only a flywindow object gives flight data; a plain window gets none and starts out already
    // staying.
    EXPECT_EQ(window.mFlyInfo, nullptr);
    EXPECT_EQ(window.GetFlightState(), kFlyStaying);
    window.CloseWithResult(2);
    EXPECT_TRUE(window.Update(0.016f)) << "nothing to fly: it ends on the next tick";
    EXPECT_EQ(mLog.lastResult, 2);
}

TEST_F(FlyWindowTest, WindowManagerShowsTheOverlayAndDeletesItWhenTheFlightOutEnds)
{
    WriteDialog(R"(x1="683" y1="384" x="683" y="384" x2="683" y2="900" time="0.2" stay="-1")");
    // Made with new and not deleted by the test: once added, the manager's overlay list holds it.
    auto* window = new TFlyWindow(&mLog, true, "ui/d.xml");
    TMyWindowManager* manager = TMyWindowManager::Instance();
    manager->AddOverlay(window, 0.0f);
    // AddOverlay adds a show event right after the open reported by the constructor.
    EXPECT_EQ(mLog.log, "open(0) show(0) ");
    for (int i = 0; i < 3; ++i)
        manager->Update(0.05f);
    window->CloseWithResult(7);
    // The exit leg takes 0.1 s, about two steps; the loop ends as soon as the manager drops the
    // overlay.
    for (int i = 0; i < 10 && !manager->mOverlays.empty(); ++i)
        manager->Update(0.05f);
    EXPECT_TRUE(manager->mOverlays.empty());
    // The manager's hide comes after the window's closed event.
    EXPECT_EQ(mLog.log, "open(0) show(0) shown(0) closing(0) closed(0) hide(0) ");
}

class MessageBoxTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The message boxes load their dialog files and texts from the bundled content copied
        // here.
        CopyBundledContent();
    }
    // Clicks the named button of the box and flies the box out.
    void ClickAndFinish(TFlyWindow& box, const char* name)
    {
        // Waits until the box has arrived, since a window still flying is not active and takes no
        // hits.
        for (int i = 0; i < 20 && box.GetFlightState() != kFlyStaying; ++i)
            box.Update(0.1f);
        auto* button = FindControl<TMyButton>(box, name);
        ASSERT_NE(button, nullptr);
        PressControl(*button);
        // The loop has no body: each check of the condition runs one 0.1 s update, and the loop
        // stops when Update reports the end or after 20 tries.
        for (int i = 0; i < 20 && !box.Update(0.1f); ++i)
        {
        }
    }
    FlyLog mLog;
};

TEST_F(MessageBoxTest, OkCancelBoxReportsTheButtonAndItsWindowIdWithLocalisedTexts)
{
    // The expected result for each button of the OK/cancel box.
    const std::pair<const char*, int32_t> cases[] = {{"ok", 1}, {"cancel", 2}};
    for (const auto& [name, result] : cases)
    {
        mLog.log.clear();
        // The caption key resolves through the bundled texts, while the message key has no entry
        // and is shown as written; the id 57 appears in every event but open.
        TMessageBoxOkCancelWindow box(&mLog, "MbDemoCaption", "NoSuchKey", 57);
        ASSERT_NE(box.mCaptionWidget, nullptr);
        EXPECT_EQ(box.mCaptionWidget->mText, u"A message");
        EXPECT_EQ(box.mMessageWidget->mText, u"NoSuchKey") << "a missing key shows itself";
        auto* ok = FindControl<TMyButton>(box, "ok");
        ASSERT_TRUE(ok && ok->mCaption);
        EXPECT_EQ(ok->mCaption->mText, u"OK");
        ClickAndFinish(box, name);
        EXPECT_EQ(mLog.lastResult, result) << name;
        // Open logs 0 rather than 57, and no button entry appears, unlike the plain dialog test.
        EXPECT_EQ(mLog.log, "open(0) shown(57) closing(57) closed(57) ") << "no button report of its own";
    }
    TMessageBoxOkWindow ok(&mLog, "MbDemoCaption", "MbDemoText", 3);
    ClickAndFinish(ok, "ok");
    EXPECT_EQ(mLog.lastResult, 1);
}

TEST_F(MessageBoxTest, ABoxFileWithoutTextsStillOpensAndCloses)
{
    WritePicture("assets/textures/b.png", 20, 10);
    WriteFile("assets/ui/mbok.xml", R"(<ui><object name="window" type="flywindow" w="100" h="60" x1="50" y1="50"
        x="50" y="50" time="0.2" stay="-1"/><object name="mess" type="button" image="textures/b" states="1" id="9"/></ui>)");
    // The mbok.xml written above is written over the copied one, so this box loads a window with
    // one button and no text widgets.
    TMessageBoxOkWindow box(&mLog, "A", "B", 1);
    EXPECT_EQ(box.mCaptionWidget, nullptr);
    EXPECT_EQ(box.mMessageWidget, nullptr) << "a button named mess is no text";
    ClickAndFinish(box, "mess");
    // The result is the id 9 of the pressed button.
    EXPECT_EQ(mLog.lastResult, 9);
}

} // namespace
