#include "graphics/RenderHelpers.h"

#include "app/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// The viewport as SDL draws it, in whole pixels: SDL answers it in points of
// the scale in force, cut down, so it is read at scale 1.
SDL_Rect PixelViewport(SDL_Renderer* renderer)
{
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetScale(renderer, sx, sy);
    return viewport;
}

} // namespace

void SetZoomViewport(TRenderer& renderer, float x, float y, float zoomX, float zoomY)
{
    renderer.mViewportX = int(x);
    renderer.mViewportY = int(y);
    if (!renderer.mRenderer)
        return;
    // SDL multiplies a viewport by the scale in force when it is set: the
    // origin is in design points, so the plain screen scale must be in force
    // (a zoom left over from an unpaired call would move the origin).
    const SDL_Rect pixels = PixelViewport(renderer.mRenderer);
    SDL_RenderSetScale(renderer.mRenderer, scalex, scaley);
    // The size is kept in pixels: given in whole points, rounded up, it
    // reaches at least as far as before.
    SDL_Rect viewport{renderer.mViewportX, renderer.mViewportY,
                      int(std::ceil(double(pixels.w) / double(scalex))),
                      int(std::ceil(double(pixels.h) / double(scaley)))};
    SDL_RenderSetViewport(renderer.mRenderer, &viewport);
    SDL_RenderSetScale(renderer.mRenderer, scalex * zoomX, scaley * zoomY);
}

void SetZoomViewport(float x, float y, float zoomX, float zoomY)
{
    if (gRenderer)
        SetZoomViewport(*gRenderer, x, y, zoomX, zoomY);
}

TRenderer& SetZoomViewportChained(TRenderer& renderer, float x, float y, float zoomX, float zoomY)
{
    SetZoomViewport(renderer, x, y, zoomX, zoomY);
    return renderer;
}

void ResetViewport(TRenderer& renderer)
{
    renderer.mViewportX = 0;
    renderer.mViewportY = 0;
    if (!renderer.mRenderer)
        return;
    SDL_RenderSetScale(renderer.mRenderer, scalex, scaley);
    // The whole output, in pixels: a size given back in points would be cut
    // to whole points and lose the last column at a scale such as 0.75.
    SDL_RenderSetViewport(renderer.mRenderer, nullptr);
}

void ResetViewport()
{
    if (gRenderer)
        ResetViewport(*gRenderer);
}

void DrawRectFrame(int x, int y, int w, int h, float r, float g, float b, float a)
{
    if (!gRenderer)
        return;
    if (x >= 0 && y >= 0)
        gRenderer->FillRect(x, y, w, 1, r, g, b, a);
    if (x >= 0 && y + h - 1 >= 0)
        gRenderer->FillRect(x, y + h - 1, w, 1, r, g, b, a);
    if (x >= 0 && y >= 0)
        gRenderer->FillRect(x, y, 1, h, r, g, b, a);
    if (y >= 0 && x + w - 1 >= 0)
        gRenderer->FillRect(x + w - 1, y, 1, h, r, g, b, a);
}

SDL_Rect UnionRect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect r;
    r.x = std::min(a.x, b.x);
    r.y = std::min(a.y, b.y);
    r.w = std::max(a.x + a.w, b.x + b.w) - r.x;
    r.h = std::max(a.y + a.h, b.y + b.h) - r.y;
    return r;
}

float Sqrtf(float x)
{
    return float(std::sqrt(double(x)));
}

float DegToRad(float degrees)
{
    return degrees * 0.017453292f;
}
