// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver): the pointer is moved by the X server and the frame
// step draws the drawn cursor with its hotspot on the pointer.
#include "support/TestFolders.h"

#include "app/Frame.h"
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/Renderer.h"
#include "graphics/TextureCache.h"
#include "ui/GameCursor.h"
#include "ui/GameCursors.h"
#include "ui/MyWindowManager.h"
#include "ui/UiFrameHooks.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace {

class XvfbCursor : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "needs a real X display (run under Xvfb)";
        std::filesystem::copy(SourceDir() + "/assets/cursors", mRoot + "/assets/cursors");
        std::filesystem::copy_file(SourceDir() + "/assets/cursors.xml", mRoot + "/assets/cursors.xml");
        gMainWindow = SDL_CreateWindow("cursor", 0, 0, 683, 384, SDL_WINDOW_SHOWN);
        ASSERT_NE(gMainWindow, nullptr) << SDL_GetError();
        TRenderer::Recreate();
        ASSERT_NE(gRenderer->mRenderer, nullptr);
        gRenderer->UpdateScale();
        gApp = new TGameApp();
        scalex = scaley = 0.5f;
        InstallUiFrameHooks();
        TGameCursors::Instance()->Load("cursors.xml");
        TGameCursors::Instance()->SetCustomCursor(true);
    }
    void TearDown() override
    {
        FrameHooks() = TFrameHooks{};
        TGameCursors::Destroy();
        TMyWindowManager::Destroy();
        delete gApp;
        gApp = nullptr;
        TRenderer::Destroy();
        TTextureCache::Destroy();
        if (gMainWindow)
            SDL_DestroyWindow(gMainWindow);
        gMainWindow = nullptr;
        scalex = scaley = 1.0f;
        gHasFocus = true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TestFolders::TearDown();
    }
    // The bounding box of the pixels that are not black.
    static SDL_Rect DrawnBox()
    {
        SDL_RenderClear(gRenderer->mRenderer);
        FrameDraw();
        std::vector<Uint32> pixels(683 * 384);
        SDL_RenderReadPixels(gRenderer->mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 683 * 4);
        SDL_RenderPresent(gRenderer->mRenderer);
        int x0 = 683, y0 = 384, x1 = -1, y1 = -1;
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 683; ++x)
                if (pixels[y * 683 + x] & 0x00FFFFFFu)
                {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

TEST_F(XvfbCursor, DrawnCursorFollowsThePointerInARealWindow)
{
    const int spots[][2] = {{100, 80}, {400, 250}};
    for (const auto& spot : spots)
    {
        SDL_WarpMouseInWindow(gMainWindow, spot[0], spot[1]);
        // The warp comes back as a motion event; on a loaded machine the
        // X server can take a while: thirty seconds only catch one that never comes.
        for (int i = 0; i < 3000 && TGameCursors::Instance()->mPointerX != spot[0] * 2; ++i)
        {
            FrameStep();
            SDL_Delay(10);
        }
        ASSERT_EQ(TGameCursors::Instance()->mPointerX, spot[0] * 2);
        ASSERT_EQ(TGameCursors::Instance()->mPointerY, spot[1] * 2);
        // The "default" arrow has its hotspot at (2, 2): one window pixel up
        // and left of the pointer at half scale.
        const SDL_Rect box = DrawnBox();
        EXPECT_EQ(box.x, spot[0] - 1);
        EXPECT_EQ(box.y, spot[1] - 1);
        EXPECT_LE(box.w, 16);
        EXPECT_LE(box.h, 16);
    }
}

TEST_F(XvfbCursor, SystemCursorsAreMadeOnceAndReused)
{
    TGameCursors* set = TGameCursors::Instance();
    set->SetCustomCursor(false);
    auto* hand = static_cast<TSystemGameCursor*>(set->FindCursor("hand"));
    ASSERT_NE(hand, nullptr);
    set->SelectCursor("hand");
    SDL_Cursor* made = hand->mPlatformCursor;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(SDL_GetCursor(), made);
    for (int i = 0; i < 3; ++i)
    {
        set->SetDefaultCursor();
        EXPECT_NE(SDL_GetCursor(), made);
        set->SelectCursor("hand");
    }
    EXPECT_EQ(hand->mPlatformCursor, made);
    EXPECT_EQ(SDL_GetCursor(), made);
    // Going away, the set leaves SDL with a cursor that still exists.
    TGameCursors::Destroy();
    EXPECT_NE(SDL_GetCursor(), made);
}

} // namespace
