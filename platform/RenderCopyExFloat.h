#pragma once
// The renderer extension every textured draw goes through: an exact float
// source rectangle, separate x and y scale, flips and a clockwise rotation in
// radians (stock SDL2 offers no such call). Fractional source rectangles are
// drawn with SDL_RenderGeometry; integral ones with SDL_RenderCopyExF, which
// is exact for them and much faster on the software renderer.
#include <SDL.h>

// Draws the source rectangle (srcX, srcY, srcW, srcH; texture pixels, may be
// fractional) with its top-left corner at (dstX, dstY), stretched by scaleX
// and scaleY, mirrored by flip (SDL_FLIP_HORIZONTAL 1, SDL_FLIP_VERTICAL 2,
// mirrored inside the drawn rectangle) and turned clockwise on the screen by
// angle radians about the pivot.
// usePivot set: the pivot is (centreX, centreY) in texture pixels (the space
// of the source rectangle); it lands at dst + (centre - src origin) * scale.
// usePivot clear: the pivot is the drawn rectangle's top-left corner.
// The texture's colour modulation, alpha modulation and blend mode apply.
// Answers 0 on success, -1 (with SDL_GetError) on failure; a zero-sized
// source or scale draws nothing and succeeds.
int SDL_RenderCopyExFloat(SDL_Renderer* renderer, SDL_Texture* texture, float srcX, float srcY, float srcW,
                          float srcH, float dstX, float dstY, float scaleX, float scaleY, double angle,
                          float centreX, float centreY, int flip, bool usePivot = true);

// The triangle form imported beside it: draws count vertices (a multiple of
// three; positions in render coordinates, texture coordinates 0..1) with the
// texture's colour and alpha modulation multiplied into each vertex colour.
// Nothing in the engine calls it.
int SDL_RenderCopyExTri(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count);

// One copy as it reaches SDL_RenderCopyExFloat, with the texture's state.
struct TRenderCopyCall
{
    SDL_Texture* texture = nullptr;
    float srcX = 0.0f;
    float srcY = 0.0f;
    float srcW = 0.0f;
    float srcH = 0.0f;
    float dstX = 0.0f;
    float dstY = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    double angle = 0.0;
    float centreX = 0.0f;
    float centreY = 0.0f;
    int flip = 0;
    bool usePivot = true;
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

// Told of every copy before it is drawn, so that a benchmark can prove its
// raw side makes the same copies as the engine; none in the game.
using TRenderCopyObserver = void (*)(const TRenderCopyCall& call);
void SetRenderCopyObserver(TRenderCopyObserver observer);

// While set, every copy and filled rectangle does all of the engine's own
// work (the observers included) and stops just before SDL would draw it,
// so that a benchmark can time the engine without SDL's pixel work; never
// set in the game.
void SetRenderDrawsSkipped(bool skipped);
bool RenderDrawsSkipped();
