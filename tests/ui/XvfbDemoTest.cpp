// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver): the demo screen with every widget kind, and an
// OK/Cancel box flying in over it, drawn by the frame step at half scale.
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include "app/Frame.h"
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/Renderer.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "graphics/FontRegistry.h"
#include "graphics/TextureCache.h"
#include "ui/ClassicWindow.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/UiFrameHooks.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace {

constexpr int kW = 683;
constexpr int kH = 384;

class XvfbDemo : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "needs a real X display (run under Xvfb)";
        namespace fs = std::filesystem;
        for (const char* folder : {"fonts", "ui", "textures/gui"})
        {
            fs::create_directories(mRoot + "/assets/" + folder);
            fs::copy(SourceDir() + "/assets/" + folder, mRoot + "/assets/" + folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        for (const char* file : {"fonts.xml", "termins.xml"})
            fs::copy_file(SourceDir() + "/assets/" + file, mRoot + "/assets/" + file);
        gMainWindow = SDL_CreateWindow("demo", 0, 0, kW, kH, SDL_WINDOW_SHOWN);
        ASSERT_NE(gMainWindow, nullptr) << SDL_GetError();
        // The software renderer on the real window, so the picture is the
        // same on every X server.
        SDL_Renderer* renderer = SDL_CreateRenderer(gMainWindow, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        gRenderer = new TRenderer(renderer, true);
        gApp = new TGameApp();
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
        TRenderer::Destroy();
        TTextureCache::Destroy();
        if (gMainWindow)
            SDL_DestroyWindow(gMainWindow);
        gMainWindow = nullptr;
        scalex = scaley = 1.0f;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TestFolders::TearDown();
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

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetRenderDrawColor(gRenderer->mRenderer, 0x30, 0x30, 0x38, 255);
    SDL_RenderClear(gRenderer->mRenderer);
    FrameDraw();
    ASSERT_EQ(SDL_RenderReadPixels(gRenderer->mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                                   frame->pitch),
              0);
    SDL_RenderPresent(gRenderer->mRenderer);
    EXPECT_TRUE(MatchesReference(frame, "xvfb_demo_messagebox", 4));
    SDL_FreeSurface(frame);
}

} // namespace
