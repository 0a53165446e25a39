// Every screen description of the names table, built as the toolkit window
// its screen is (a classic or a fly window; the player list as its own
// screen class, whose holder knows the selectable rows) from the bundled
// assets: each named control is there with its fixed id, each descriptor the
// screen reads is found, and the window draws. Under Xvfb each one is also
// shot against a reference.
#include "content/BundledScreens.h"
#include "game/ContentNames.h"
#include "game/UserWindows.h"
#include "graphics/GraphicsFixture.h"
#include "support/Controls.h"
#include "support/XvfbWindow.h"

#include "ui/ClassicWindow.h"
#include "ui/MyEditWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class ScreenWindows : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LoadBundledContent(mRoot);
    }
    void TearDown() override
    {
        ReleaseBundledContent();
        GraphicsTest::TearDown();
    }
};

TEST_F(ScreenWindows, EveryScreenBuildsWithEveryNamedControl)
{
    int built = 0;
    for (const TContentScreen& screen : ContentNames().screens)
    {
        if (screen.kind.empty())
            continue;
        SCOPED_TRACE(screen.file);
        std::unique_ptr<TClassicWindow> window(BuildScreen(screen));
        ASSERT_NE(window->GetInfoHolder(), nullptr);
        EXPECT_NE(window->mWindowInfo, nullptr) << "no window object";
        for (const TContentControl& control : screen.controls)
        {
            if (control.descriptor)
            {
                EXPECT_NE(window->GetInfoHolder()->FindInfo(control.name), nullptr) << control.name;
                continue;
            }
            TMyWindow* child = FindControl(*window, control.name);
            ASSERT_NE(child, nullptr);
            if (control.id != TContentControl::kAnyId)
            {
                EXPECT_EQ(child->mId, control.id) << control.name;
            }
        }
        // The caret and a click measure from the box's left edge, so a name
        // box's text must start there too, or the caret sits off the text.
        for (TMyWindow* child : window->mChildren)
        {
            if (auto* edit = dynamic_cast<TMyEditWindow*>(child))
            {
                EXPECT_EQ(edit->mTextImage->mTextAlignment, -1) << "edit box " << edit->mName << " not left-aligned";
            }
        }
        window->Show();
        window->Update(0.016f);
        window->Draw();
        ++built;
    }
    EXPECT_GE(built, 14);
}

TEST_F(ScreenWindows, TheBoardsDescriptorsAndTutorialStepsAreInTheSharedFile)
{
    const TContentScreen* shared = FindContentScreen("ui/interface.xml");
    ASSERT_NE(shared, nullptr);
    for (const TContentControl& control : shared->controls)
        EXPECT_NE(TUIInfoHolder::Global().FindInfo(control.name), nullptr) << control.name;
}

class XvfbScreens : public XvfbWindowTest
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        OpenWindow("screens");
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadBundledContent(mRoot);
    }
    void TearDown() override
    {
        ReleaseBundledContent();
        XvfbWindowTest::TearDown();
    }
};

// Each screen settled in place (fly windows after their flight) over the
// paper colour, at half scale.
TEST_F(XvfbScreens, EveryScreenAsTheToolkitDrawsIt)
{
    for (const TContentScreen& screen : ContentNames().screens)
    {
        // The player list is built by its own screen class (its rows need
        // the screen's holder); the structural test above builds it.
        if (screen.kind.empty() || screen.file == "ui/selectuser.xml")
            continue;
        SCOPED_TRACE(screen.file);
        TMyWindowManager* manager = TMyWindowManager::Instance();
        TClassicWindow* window = BuildScreen(screen);
        window->mAutoDelete = true;
        if (screen.kind == "flywindow")
            manager->AddOverlay(window, 0.0f);
        else
            manager->AddWindow(window, false, 0);
        for (int i = 0; i < 120; ++i)
            manager->Update(1.0f / 60.0f);
        const std::string stem = fs::path(screen.file).stem().string();
        EXPECT_TRUE(Shoot([&] { manager->Draw(); }, SDL_Color{0xF4, 0xF1, 0xEA, 255}, "xvfb_screen_" + stem, 4));
        TMyWindowManager::Destroy();
    }
}

} // namespace
