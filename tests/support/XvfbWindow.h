#pragma once
// A real X window (Xvfb in the test command) for the screenshot tests: the
// software renderer on it is the game's renderer at half scale, so the
// 1366x768 design space fits a 683x384 window and the picture is the same on
// every X server. The full-size shots open it at scale 1 (a 1366x768 window),
// which needs an X screen at least that large. Header-only: the support library is linked by tests of
// folders below graphics, which must not pull in the texture cache.
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include "app/GameApp.h"
#include "app/Renderer.h"
#include "graphics/TextureCache.h"

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>

class XvfbWindowTest : public TestFolders
{
protected:
    int mWindowW = 683;
    int mWindowH = 384;

    // Opens the window as the game's main window; skips the test on any
    // video driver but x11 (the dummy driver of the ordinary test run).
    void OpenWindow(const char* title, float scale = 0.5f)
    {
        mWindowW = int(1366 * scale);
        mWindowH = int(768 * scale);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        mVideo = true;
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "needs a real X display (run under Xvfb)";
        gMainWindow = SDL_CreateWindow(title, 0, 0, mWindowW, mWindowH, SDL_WINDOW_SHOWN);
        ASSERT_NE(gMainWindow, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(gMainWindow, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        gRenderer = new TRenderer(renderer, true);
        scalex = scaley = scale;
        SDL_RenderSetScale(renderer, scalex, scaley);
    }

    void TearDown() override
    {
        TRenderer::Destroy();
        TTextureCache::Destroy();
        if (gMainWindow)
            SDL_DestroyWindow(gMainWindow);
        gMainWindow = nullptr;
        scalex = scaley = 1.0f;
        if (mVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        mVideo = false;
        TestFolders::TearDown();
    }

    // Clears the window to one colour, lets draw paint the frame, reads it
    // back, shows it and compares it with tests/reference/<reference>.png.
    ::testing::AssertionResult Shoot(const std::function<void()>& draw, SDL_Color background,
                                     const std::string& reference, int tolerance)
    {
        SDL_Renderer* renderer = gRenderer->mRenderer;
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, mWindowW, mWindowH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
        draw();
        const bool read =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) == 0;
        SDL_RenderPresent(renderer);
        ::testing::AssertionResult result = read ? MatchesReference(frame, reference, tolerance)
                                                 : ::testing::AssertionFailure() << "frame not read: " << SDL_GetError();
        SDL_FreeSurface(frame);
        return result;
    }

private:
    bool mVideo = false;
};
