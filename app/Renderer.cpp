/*
 * Keeps the main window's SDL renderer in the global TRenderer, built from the platform factory's
 * choice for a window or around a renderer made elsewhere. Destruction runs in a fixed order:
 * every registered gone hook gets the renderer, then the kept stretches are released, then the
 * renderer is destroyed if the holder owns it. Recreate goes through Destroy, so the old renderer
 * is torn down before the new one is made. FillRect reports each fill to an optional observer, and
 * UpdateScale rewrites the global scalex and scaley.
 */
#include "app/Renderer.h"

#include "app/DisplayMode.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "platform/KeptStretch.h"
#include "platform/RenderCopyExFloat.h"
#include "platform/RendererFactory.h"

#include <SDL.h>

#include <vector>

// Set by Recreate and cleared by Destroy.
TRenderer* gRenderer = nullptr;
// Stay at 1 until UpdateScale finds a usable output size.
float scalex = 1.0f;
float scaley = 1.0f;

namespace {

// A function-local static, so the list is built on first use, whichever hook is added first.
std::vector<TRendererGoneHook>& GoneHooks()
{
    static std::vector<TRendererGoneHook> hooks;
    return hooks;
}

} // namespace

void AddRendererGoneHook(TRendererGoneHook hook)
{
    GoneHooks().push_back(hook);
}

TRenderer::TRenderer(SDL_Window* window)
{
    orv::RendererChoice choice = orv::CreateRenderer(window);
    mRenderer = choice.renderer;
    mDriverName = choice.driverName;
    mVsync = choice.vsync;
    if (mRenderer)
    {
        LOG("renderer driver %s", mDriverName.c_str());
        orv::KeepStretches(mRenderer);
    }
    else
        LOG("renderer driver none: %s", SDL_GetError());
    // With no renderer, the name comes from the factory's choice, so the comparison still runs.
    mDirect3D = mDriverName == "direct3d";
}

TRenderer::TRenderer(SDL_Renderer* renderer, bool owns) : mRenderer(renderer), mOwns(owns)
{
    // Zeroed so that a failed query leaves the driver name empty, mVsync false and mDirect3D
    // false.
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
    {
        mDriverName = info.name;
        // Vsync counts only when the renderer presents with vsync and is not the software
        // renderer.
        mVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    mDirect3D = mDriverName == "direct3d";
}

TRenderer::~TRenderer()
{
    // A holder whose renderer was never made calls no hooks and releases nothing.
    if (!mRenderer)
        return;
    // Hooks run in the order they were added.
    for (TRendererGoneHook hook : GoneHooks())
        hook(mRenderer);
    // The kept stretches are textures of a renderer: they go before it.
    orv::ReleaseKeptStretches();
    if (mOwns)
        SDL_DestroyRenderer(mRenderer);
}

void TRenderer::Recreate()
{
    Destroy();
    // When creation fails, gRenderer is still non-null with a null mRenderer, and FillRect and
    // UpdateScale then do nothing.
    gRenderer = new TRenderer(gMainWindow);
}

void TRenderer::Destroy()
{
    delete gRenderer;
    gRenderer = nullptr;
}

namespace {
TFillObserver gFillObserver = nullptr;

void NotifyFillObserver(const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    if (gFillObserver)
        gFillObserver(rect, r, g, b, a);
}
} // namespace

void SetFillObserver(TFillObserver observer)
{
    gFillObserver = observer;
}

void TRenderer::FillRect(int x, int y, int width, int height, float r, float g, float b, float a)
{
    if (!mRenderer)
        return;
    Uint8 oldR = 0, oldG = 0, oldB = 0, oldA = 0;
    SDL_GetRenderDrawColor(mRenderer, &oldR, &oldG, &oldB, &oldA);
    // Truncates: 1.0 gives 255 and 0.5 gives 127 (127.5 cut down).
    auto byte = [](float v) { return static_cast<Uint8>(v * 255.0f); };
    SDL_SetRenderDrawColor(mRenderer, byte(r), byte(g), byte(b), byte(a));
    const SDL_Rect rect{x, y, width, height};
    // The observer hears of the fill even when RenderDrawsSkipped stops the draw.
    NotifyFillObserver(rect, byte(r), byte(g), byte(b), byte(a));
    if (!RenderDrawsSkipped())
        SDL_RenderFillRect(mRenderer, &rect);
    // Restores the colour read above, so callers never see the fill colour left behind.
    SDL_SetRenderDrawColor(mRenderer, oldR, oldG, oldB, oldA);
}

void TRenderer::UpdateScale()
{
    int width = 0;
    int height = 0;
    // A failed query or a zero size keeps the previous scale.
    if (!mRenderer || SDL_GetRendererOutputSize(mRenderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return;
    // An output 2732 wide over a mode width of 1366 gives scalex 2.0.
    scalex = static_cast<float>(width) / static_cast<float>(GetCurrentModeWidth());
    scaley = static_cast<float>(height) / static_cast<float>(GetCurrentModeHeight());
}
