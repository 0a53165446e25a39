#pragma once
// Small services between the renderer holder and the drawables:
// zooming a region by moving the viewport origin and multiplying the render
// scale, restoring the plain screen mapping, rectangle outlines, rectangle
// union, the float square root and the degree conversion.
#include <SDL.h>

class TRenderer;

// Viewport origin := (trunc x, trunc y) in the holder and in the renderer's
// viewport (its size kept); render scale := (scalex * zoomX, scaley * zoomY).
// SDL scales viewport and clip rectangles by the scale in force when they
// are set, so callers set the viewport here before drawing the region.
void SetZoomViewport(TRenderer& renderer, float x, float y, float zoomX, float zoomY);
// The same on gRenderer (nothing without one).
void SetZoomViewport(float x, float y, float zoomX, float zoomY);
// The same, answering the holder so that calls can be chained.
TRenderer& SetZoomViewportChained(TRenderer& renderer, float x, float y, float zoomX, float zoomY);
// Scale back to (scalex, scaley), origin (0, 0), viewport x and y 0.
void ResetViewport(TRenderer& renderer);
void ResetViewport();

// A one-pixel outline as four filled rectangles through TRenderer::FillRect
// on gRenderer; an edge that would start at a negative coordinate is skipped.
void DrawRectFrame(int x, int y, int w, int h, float r, float g, float b, float a);
// The smallest rectangle holding both (an empty one still counts).
SDL_Rect UnionRect(const SDL_Rect& a, const SDL_Rect& b);
// Square root computed in double precision.
float Sqrtf(float x);
// degrees x 0.017453292
float DegToRad(float degrees);
