/*
 * Draws the image clipped to the mClip rectangle when any of its values is non-zero, then clears
 * the clip; without a renderer it draws unclipped.
 */
#include "graphics/ClippingImage.h"

#include "app/Renderer.h"

#include <SDL.h>

TClippingImage::~TClippingImage() = default;

void TClippingImage::DrawClipped()
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->mRenderer : nullptr;
    if (renderer && (mClipX != 0 || mClipY != 0 || mClipW != 0 || mClipH != 0))
    {
        const SDL_Rect clip{mClipX, mClipY, mClipW, mClipH};
        SDL_RenderSetClipRect(renderer, &clip);
        Draw(1.0f);
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    Draw(1.0f);
}
