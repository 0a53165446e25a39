// The title cards on a fake clock: which files count, the timing of one
// card, the skip by a click, and the main menu after the last.
#include "tests/ui/WidgetFixture.h"

#include "game/LogosWindow.h"
#include "game/MoreGamesWindow.h"
#include "app/ShellOpen.h"

#include <cmath>

namespace {

// mTime is the fake clock. It persists across RunTo calls, so each call goes on from where the
// last one stopped.
class LogosWindowTest : public WidgetTest
{
protected:
    // Writes a 200 by 100 picture named splash<n> with the given extension under assets/branding.
    void Card(int n, const char* extension)
    {
        WritePicture(std::string("assets/branding/splash") + std::to_string(n) + "." + extension, 200, 100);
    }
    // Steps of 10 ms up to the time; the window is drawn once first.
    void RunTo(TLogosWindow& w, float seconds)
    {
        if (!w.mDrawn)
            w.DrawSelf();
        // The half-step margin keeps float sums from adding or losing a step. For example,
        // RunTo(w, 0.5f) from 0 makes 50 updates of 10 ms.
        for (; mTime + 0.005f < seconds; mTime += 0.01f)
            w.Update(0.01f);
    }
    // Relies on the window logging "add mainmenu" to the user's log file when it hands over to the
    // menu.
    bool MenuAdded() const { return ReadFile(User("log.txt")).find("add mainmenu") != std::string::npos; }
    float mTime = 0.0f;
};

// The cases show that numbering must start at 1 and be unbroken, since splash3 without splash2 is
// ignored. A ".jpg" wins over a ".png" of the same number. Without splash1 there are no cards and
// the first file name is empty. remove_all clears the folder between cases.
TEST_F(LogosWindowTest, WhichCardsCount)
{
    struct Case
    {
        std::vector<std::pair<int, const char*>> files;
        size_t cards;
        std::string first;
    };
    const Case cases[] = {
        {{{1, "png"}}, 1, "branding/splash1.png"},
        {{{1, "jpg"}, {1, "png"}}, 1, "branding/splash1.jpg"},
        {{{1, "png"}, {3, "png"}}, 1, "branding/splash1.png"},
        {{{1, "png"}, {2, "jpg"}}, 2, "branding/splash1.png"},
        {{{2, "png"}}, 0, ""},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(mRoot + "/assets/branding");
        for (const auto& [n, extension] : c.files)
            Card(n, extension);
        TLogosWindow w;
        EXPECT_EQ(w.mSplashes.size(), c.cards);
        EXPECT_EQ(TLogosWindow::FirstSplashFile(), c.first);
    }
}

// The traced timeline is a 1 s fade-in (alpha near 0.5 at 0.5 s), a shown phase whose zoom starts
// after its first second, fade-out by 3.5 s and fully out by 4.2 s. The next card starts at 4.5 s
// with its zoom back at 1. The second card therefore ends near 8.5 s, when mCurrent becomes -2 and
// the menu is added.
TEST_F(LogosWindowTest, OneCardFadesInStaysZoomsFadesOutThenTheMenu)
{
    Card(1, "png");
    Card(2, "png");
    TLogosWindow w;
    RunTo(w, 0.5f);
    EXPECT_EQ(w.mPhase, TLogosWindow::kFadingIn);
    EXPECT_NEAR(w.mPicture.mAlpha, 0.5f, 0.03f);
    RunTo(w, 1.5f);
    EXPECT_EQ(w.mPhase, TLogosWindow::kShown);
    EXPECT_FLOAT_EQ(w.mZoom.mCurrent, 1.0f) << "no zoom in the first second shown";
    RunTo(w, 2.6f);
    EXPECT_GT(w.mZoom.mCurrent, 1.0f);
    RunTo(w, 3.5f);
    EXPECT_EQ(w.mPhase, TLogosWindow::kFadingOut);
    RunTo(w, 4.2f);
    EXPECT_EQ(w.mPhase, TLogosWindow::kFadedOut);
    EXPECT_EQ(w.mCurrent, 0);
    RunTo(w, 4.6f);
    EXPECT_EQ(w.mCurrent, 1) << "the next card after half a second of empty screen";
    EXPECT_EQ(w.mPhase, TLogosWindow::kFadingIn);
    EXPECT_FLOAT_EQ(w.mZoom.mCurrent, 1.0f);
    EXPECT_FALSE(MenuAdded());
    // The last card's fade-out leads straight to the menu, without the gap.
    RunTo(w, 4.5f + 4.0f + 0.05f);
    EXPECT_EQ(w.mCurrent, -2);
    EXPECT_TRUE(MenuAdded());
}

// A click at 0.3 s starts a 0.5 s fade-out, so the menu comes between 0.75 and 0.85 s. A second
// click during the fade-out must not restart it.
TEST_F(LogosWindowTest, AClickSkipsOnlyWhileTheCardFadesInOrShows)
{
    Card(1, "png");
    TLogosWindow w;
    RunTo(w, 0.3f);
    w.OnMouseDown(TMouseEvent{});
    EXPECT_EQ(w.mPhase, TLogosWindow::kFadingOut);
    RunTo(w, 0.3f + 0.45f);
    EXPECT_FALSE(MenuAdded());
    w.OnMouseDown(TMouseEvent{});
    RunTo(w, 0.3f + 0.55f);
    EXPECT_TRUE(MenuAdded()) << "a half-second fade-out, not restarted by the second click";
}

TEST_F(LogosWindowTest, MoreGamesLinksGoThroughTheFilter)
{
    WriteFile("assets/pages/one.html", "<p>1</p>");
    WriteFile("assets/ui/moregames.xml", R"(<ui><object name="window" type="window" w="1366" h="768"/>
        <object name="moregames_link1" type="rect" param="pages/one.html" create="0"/>
        <object name="moregames_link2" type="rect" param="/usr/bin/xterm" create="0"/></ui>)");
    std::vector<std::string> opened;
    SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    TMoreGamesWindow w;
    w.OnButtonClick(kMoreGamesWindowId, &w, 10, nullptr);
    w.OnButtonClick(kMoreGamesWindowId, &w, 11, nullptr);
    w.OnButtonClick(kMoreGamesWindowId, &w, 12, nullptr);
    SetUrlOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].substr(0, 7), "file://");
    EXPECT_NE(opened[0].find("/assets/pages/one.html"), std::string::npos);
    EXPECT_NE(ReadFile(User("log.txt")).find("link refused"), std::string::npos);
}

} // namespace
