// Each full-screen screen drawn on each desktop the game lays out for: the
// design space is stretched to the whole desktop, never letterboxed, so the
// screen's picture reaches every corner. With ORV_STRETCH_SHOTS naming a
// folder, each drawing is also written there to be looked at.
#include "content/BundledScreens.h"
#include "content/ContentFit.h"
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include "app/Renderer.h"
#include "graphics/TextureCache.h"
#include "ui/ClassicWindow.h"
#include "ui/MyWindowManager.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class DesktopStretch : public TestFolders
{
};

TEST_F(DesktopStretch, EveryFullScreenScreenReachesEveryCornerOfEachDesktop)
{
    const char* shots = std::getenv("ORV_STRETCH_SHOTS");
    for (const TDesktopSize& desktop : DesktopSizes())
    {
        SCOPED_TRACE(std::to_string(desktop.w) + "x" + std::to_string(desktop.h));
        TestCanvas canvas;
        ASSERT_TRUE(canvas.Open(desktop.w, desktop.h));
        gRenderer->UpdateScale();
        SDL_RenderSetScale(canvas.renderer, scalex, scaley);
        LoadBundledContent(mRoot);
        for (const TContentScreen& screen : ContentNames().screens)
        {
            if (screen.kind != "window")
                continue;
            SCOPED_TRACE(screen.file);
            TMyWindowManager* manager = TMyWindowManager::Instance();
            TClassicWindow* window = BuildScreen(screen);
            window->mAutoDelete = true;
            manager->AddWindow(window, false, 0);
            for (int i = 0; i < 60; ++i)
                manager->Update(1.0f / 60.0f);
            // The main menu's backdrop is its room, which its own screen
            // class draws; built from the description alone it has none.
            const bool fullScreen = window->mW >= 1366 && window->mH >= 768 && screen.file != "ui/mainmenu.xml";
            canvas.Clear(255, 0, 255);
            manager->Draw();
            SDL_RenderPresent(canvas.renderer);
            if (fullScreen)
            {
                for (const auto& [x, y] : {std::pair{0, 0}, std::pair{desktop.w - 1, 0}, std::pair{0, desktop.h - 1},
                                           std::pair{desktop.w - 1, desktop.h - 1}})
                {
                    EXPECT_NE(canvas.PixelAt(x, y) & 0xFFFFFFu, 0xFF00FFu) << "corner " << x << "," << y;
                }
            }
            if (shots)
                IMG_SavePNG(canvas.surface, (fs::path(shots) / (fs::path(screen.file).stem().string() + "_" +
                                                                std::to_string(desktop.w) + "x" +
                                                                std::to_string(desktop.h) + ".png"))
                                                .c_str());
            TMyWindowManager::Destroy();
        }
        ReleaseBundledContent();
        TRenderer::Destroy();
        TTextureCache::Destroy();
        canvas.Close();
    }
}

} // namespace
