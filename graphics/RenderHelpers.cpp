#include "graphics/RenderHelpers.h"

#include "app/Renderer.h"

#include <algorithm>
#include <cmath>

void SetZoomViewport(TRenderer& renderer, float x, float y, float zoomX, float zoomY)
{
    renderer.mViewportX = int(x);
    renderer.mViewportY = int(y);
    if (!renderer.mRenderer)
        return;
    // SDL multiplies a viewport by the scale in force when it is set: the
    // origin is in design points, so the plain screen scale must be in force
    // (a zoom left over from an unpaired call would move the origin).
    SDL_RenderSetScale(renderer.mRenderer, scalex, scaley);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer.mRenderer, &viewport);
    viewport.x = renderer.mViewportX;
    viewport.y = renderer.mViewportY;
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
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer.mRenderer, &viewport);
    viewport.x = 0;
    viewport.y = 0;
    SDL_RenderSetViewport(renderer.mRenderer, &viewport);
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
