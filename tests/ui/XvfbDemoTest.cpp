// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver): the demo screen with every widget kind, and an
// OK/Cancel box flying in over it, drawn by the frame step at half scale.
#include "support/XvfbWindow.h"

#include "app/Frame.h"
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "graphics/FontRegistry.h"
#include "ui/ClassicWindow.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/UiFrameHooks.h"

#include <SDL.h>

#include <filesystem>

namespace {

class XvfbDemo : public XvfbWindowTest
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        OpenWindow("demo");
        if (IsSkipped() || HasFatalFailure())
            return;
        namespace fs = std::filesystem;
        for (const char* folder : {"fonts", "ui", "textures/gui"})
        {
            fs::create_directories(mRoot + "/assets/" + folder);
            fs::copy(SourceDir() + "/assets/" + folder, mRoot + "/assets/" + folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        for (const char* file : {"fonts.xml", "termins.xml"})
            fs::copy_file(SourceDir() + "/assets/" + file, mRoot + "/assets/" + file);
        gApp = new TGameApp();
        // The application starts at scale 1; the window shows half the design space.
        scalex = scaley = 0.5f;
        InstallUiFrameHooks();
        TXmlDocument fonts;
        ASSERT_EQ(fonts.LoadFile("assets/fonts.xml"), tinyxml2::XML_SUCCESS);
        TFontRegistry::Instance()->Load(fonts.RootElement());
        ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    }
    void TearDown() override
    {
        FrameHooks() = TFrameHooks{};
        TMyWindowManager::Destroy();
        TFontRegistry::Destroy();
        TTermins::Destroy();
        delete gApp;
        gApp = nullptr;
        XvfbWindowTest::TearDown();
    }
};

TEST_F(XvfbDemo, EveryWidgetWithAMessageBoxFlyingIn)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* screen = new TClassicWindow("ui/demo.xml", true);
    manager->AddWindow(screen, false, 0);
    for (int i = 0; i < 20; ++i)
        manager->Update(0.016f);
    auto* box = new TMessageBoxOkCancelWindow(nullptr, "MbDemoCaption", "MbDemoText", 50);
    manager->AddOverlay(box, 0.0f);
    // The box is on its way down, still above the screen's panel.
    for (int i = 0; i < 10; ++i)
        manager->Update(0.016f);
    ASSERT_EQ(box->GetFlightState(), kFlyingIn);
    ASSERT_LT(box->mY + box->mH / 2, 100);

    EXPECT_TRUE(Shoot([] { FrameDraw(); }, SDL_Color{0x30, 0x30, 0x38, 255}, "xvfb_demo_messagebox", 4));
}

} // namespace
