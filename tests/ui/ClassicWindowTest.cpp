// Windows built from ui files: size and place from the "window" object, the
// controls its other objects ask for, the fade and the close result.
#include "tests/ui/WidgetFixture.h"

#include "support/Controls.h"

#include "ui/BaseSlider.h"
#include "ui/ClassicWindow.h"
#include "ui/MyButton.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIBaseBox.h"

#include <memory>

namespace {

class ClassicWindowTest : public WidgetTest
{
};

// The display mode here is 1366x768. A window object with no picture and no size, or no window
// object at all, gets that size at (0,0).
TEST_F(ClassicWindowTest, SizeAndPlaceComeFromTheWindowObjectThenItsPictureThenTheDisplayMode)
{
    WritePicture("assets/textures/big.png", 800, 600);
    struct Case
    {
        const char* file;
        int32_t x, y, w, h;
    };
    WriteFile("assets/ui/a.xml", R"(<ui><object name="window" type="window" x="683" y="384" w="400" h="300"/></ui>)");
    WriteFile("assets/ui/b.xml", R"(<ui><object name="window" type="window" image="textures/big" x="683" y="384"/></ui>)");
    WriteFile("assets/ui/c.xml", R"(<ui><object name="other" type="rect"/></ui>)");
    // An object named "window" of another kind is no window descriptor.
    WriteFile("assets/ui/d.xml", R"(<ui><object name="window" type="rect" x="10" y="10" w="20" h="20"/></ui>)");
    // Trace: x and y name the centre. For a, 683 - 400/2 = 483 and 384 - 300/2 = 234. For b, the
    // 800x600 picture gives 683 - 400 = 283 and 384 - 300 = 84. In c, d and the missing file there
    // is no window descriptor, so the display mode is used.
    const Case cases[] = {
        {"ui/a.xml", 483, 234, 400, 300},
        {"ui/b.xml", 283, 84, 800, 600},
        {"ui/c.xml", 0, 0, 1366, 768},
        {"ui/d.xml", 0, 0, 1366, 768},
        {"ui/missing.xml", 0, 0, 1366, 768},
    };
    for (const Case& c : cases)
    {
        TClassicWindow window(c.file, true);
        EXPECT_EQ(window.mX, c.x) << c.file;
        EXPECT_EQ(window.mY, c.y) << c.file;
        EXPECT_EQ(window.mW, c.w) << c.file;
        EXPECT_EQ(window.mH, c.h) << c.file;
        EXPECT_TRUE(window.mAutoDelete);
        // The background stays at the screen's corner: screens are full
        // screens, and a smaller window (the board) keeps its backdrop there.
        EXPECT_FLOAT_EQ(window.mBackground.GetX(), 0.0f);
        EXPECT_FLOAT_EQ(window.mBackground.GetY(), 0.0f);
        EXPECT_EQ(window.GetType(), kWidgetClassicWindow);
        // Seen through its button-listener base, the window reports the same kind code.
        EXPECT_EQ(static_cast<TMyButtonListener&>(window).GetType(), kWidgetClassicWindow);
    }
}

TEST_F(ClassicWindowTest, PlaceCentresTheWindowAndItsBackgroundOnThePoint)
{
    WritePicture("assets/textures/big.png", 800, 600);
    WriteFile("assets/ui/b.xml", R"(<ui><object name="window" type="window" image="textures/big" x="683" y="384"/></ui>)");
    TClassicWindow window("ui/b.xml", true);
    // Place centres the size it already has: 500 - 400 = 100 and 400 - 300 = 100, with the size
    // unchanged.
    window.Place(500, 400);
    EXPECT_EQ(window.mX, 100);
    EXPECT_EQ(window.mY, 100);
    EXPECT_EQ(window.mW, 800);
    EXPECT_EQ(window.mH, 600);
    // The background is anchored at its centre.
    EXPECT_TRUE(window.mBackground.mCentred);
    EXPECT_FLOAT_EQ(window.mBackground.GetX(), 500.0f);
    EXPECT_FLOAT_EQ(window.mBackground.GetY(), 400.0f);
}

TEST_F(ClassicWindowTest, OnlyButtonsTextImagesSlidersEditsAndImagesBecomeControlsInFileOrder)
{
    CopyBundledContent();
    // The children come out in the file's order and include only the kinds of object that make
    // controls.
    TClassicWindow window("ui/demo.xml", true);
    std::vector<std::string> names;
    for (TMyWindow* child : window.mChildren)
        names.push_back(child->mName);
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "title", "body", "play", "locked", "sound", "volume", "name",
                                               "tile", "fitted"}));
    // The plain label, the lock button and the object not to be created are
    // still there to be read.
    ASSERT_NE(window.GetInfoHolder(), nullptr);
    for (const char* kept : {"label", "spare", "lockbtn"})
    {
        EXPECT_NE(window.GetInfoHolder()->FindInfo(kept), nullptr) << kept;
        EXPECT_EQ(window.FindChildByName(kept), nullptr) << kept;
    }
    auto* play = FindControl<TMyButton>(window, "play");
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->GetType(), kWidgetButton);
    // Each created button and slider is given the window itself as its listener.
    EXPECT_EQ(play->mButtonListener, static_cast<TMyButtonListener*>(&window));
    auto* title = FindControl<TSimpleTextImage>(window, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetType(), kWidgetTextImage);
    EXPECT_EQ(title->mText, u"Every widget");
    auto* volume = FindControl<TBaseSlider>(window, "volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->mSliderListener, static_cast<TBaseSliderListener*>(&window));
    auto* tile = FindControl(window, "tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetType(), kWidgetImage);
    // demo.xml sets no window size, so the display width is used, at x 0.
    EXPECT_EQ(window.mW, 1366);
    EXPECT_EQ(window.mX, 0);
}

TEST_F(ClassicWindowTest, VideoButtonObjectsBecomePlainButtonsAndButtonsFollowSetButtonsListener)
{
    WritePicture("assets/textures/b.png", 40, 60);
    WriteFile("assets/ui/v.xml", R"(<ui>
      <object name="video" type="regenervideobutton2" image="textures/b" x="10" y="10" id="5"/>
      <object name="first" type="button" image="textures/b" x="100" y="10" id="6"/>
    </ui>)");
    TClassicWindow window("ui/v.xml", true);
    ASSERT_EQ(window.mChildren.size(), 2u);
    // The video-button type gives a plain button.
    EXPECT_EQ(window.mChildren[0]->GetType(), kWidgetButton);
    TMyButtonListener other;
    // SetButtonsListener replaces the listener on every child button. Here both children are
    // buttons, so the cast in the loop is valid.
    window.SetButtonsListener(&other);
    for (TMyWindow* child : window.mChildren)
        EXPECT_EQ(static_cast<TMyButton*>(child)->mButtonListener, &other);
}

TEST_F(ClassicWindowTest, ShowFadesInOverAlphaTimeAndHideFadesOutInProportion)
{
    WriteFile("assets/ui/f.xml", R"(<ui><object name="window" type="window" w="10" h="10" alphatime="0.5"/></ui>)");
    TClassicWindow window("ui/f.xml", true);
    EXPECT_FLOAT_EQ(window.mAlpha, 1.0f);
    // Show restarts at alpha 0 and rises linearly over alphatime: 0.25 of 0.5 seconds gives 0.5.
    window.Show();
    EXPECT_FLOAT_EQ(window.mAlpha, 0.0f);
    window.Update(0.25f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.5f);
    window.Update(0.25f);
    EXPECT_FLOAT_EQ(window.mAlpha, 1.0f);
    // Hiding from full opacity takes the whole alphatime.
    window.Hide();
    EXPECT_FLOAT_EQ(window.mFade.mDuration, 0.5f);
    window.Update(0.25f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.5f);
    // Calling Hide again at alpha 0.5 scales the duration by the current alpha: 0.5 * 0.5 = 0.25.
    window.Hide();
    EXPECT_FLOAT_EQ(window.mFade.mDuration, 0.25f) << "half opacity fades out in half the time";
    window.Update(0.25f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.0f);
}

class DeletionWatch : public TClassicWindow
{
public:
    // Sets the flag it is given from its destructor, so the test can see a heap window being
    // deleted without holding it.
    DeletionWatch(const std::string& file, bool* deleted) : TClassicWindow(file, true), mDeleted(deleted) {}
    ~DeletionWatch() override { *mDeleted = true; }
    bool* mDeleted;
};

TEST_F(ClassicWindowTest, CloseWithResultEndsTheWindowAtTheNextTick)
{
    WriteFile("assets/ui/w.xml", R"(<ui><object name="window" type="window" w="10" h="10"/></ui>)");
    bool deleted = false;
    // It is created with new and handed to the manager as an overlay; the test never deletes it
    // itself.
    auto* window = new DeletionWatch("ui/w.xml", &deleted);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    manager->AddOverlay(window, 0.0f);
    // The result can be read at once, while deletion waits for the manager's next Update, which
    // also removes the overlay.
    window->CloseWithResult(3);
    EXPECT_EQ(window->GetResult(), 3);
    EXPECT_FALSE(deleted) << "it runs until the tick";
    manager->Update(0.016f);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(manager->mOverlays.empty());
}

TEST_F(ClassicWindowTest, DescriptorNameWindowWithoutTheDescriptorTakesTheDisplayMode)
{
    // The descriptor-name constructor gives id 4, no auto delete, a result of -1 before any close,
    // and no info holder.
    TClassicWindow window(std::string("no-such-descriptor"));
    EXPECT_EQ(window.mId, 4);
    EXPECT_FALSE(window.mAutoDelete);
    EXPECT_EQ(window.mW, 1366);
    EXPECT_EQ(window.mH, 768);
    EXPECT_EQ(window.mX, 0);
    EXPECT_EQ(window.GetResult(), -1);
    EXPECT_EQ(window.GetInfoHolder(), nullptr);
}

} // namespace
