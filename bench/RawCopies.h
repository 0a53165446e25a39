#pragma once
// The raw sides' shared copies: pictures, emitters and recorded frames drawn
// straight with SDL from the state our side draws from, with the very state
// (colour, alpha, blend) the engine gives each copy.
#include "app/Renderer.h"
#include "graphics/DrawParams.h"
#include "graphics/ParticleSystem.h"
#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "platform/OpaqueBlend.h"
#include "platform/RenderCopyExFloat.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace raw_copies {

// A colour or alpha of 0..1 as the engine hands it to SDL.
inline Uint8 Byte(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? Uint8(255) : Uint8(scaled);
}

inline SDL_BlendMode Blend(int32_t blend)
{
    switch (blend)
    {
    case kBlendAlpha:
        return SDL_BLENDMODE_BLEND;
    case kBlendAdd:
        return SDL_BLENDMODE_ADD;
    case kBlendModulate:
        return SDL_BLENDMODE_MOD;
    default:
        return SDL_BLENDMODE_NONE;
    }
}

// A picture where it stands: its texture (or the part its source rectangle
// names) at its place and drawn size, at its own alpha times the given one;
// nothing at no alpha, as the engine skips such draws.
inline void CopyAsPlaced(SDL_Renderer* r, const StaticImage& image, float alpha)
{
    TTexture* t = image.GetTexture();
    const float a = image.mAlpha * alpha;
    if (!t || !image.mVisible || !(a > 0.0f))
        return;
    const DrawParams& p = image.mParams;
    const bool part = (p.mFlags & kDrawSourceRect) != 0;
    const SDL_Rect src = part ? SDL_Rect{int(p.mSrcX), int(p.mSrcY), int(p.mSrcW), int(p.mSrcH)}
                              : SDL_Rect{0, 0, t->GetWidth(), t->GetHeight()};
    const float w = float(src.w) * image.mScaleX;
    const float h = float(src.h) * image.mScaleY;
    // A centred picture stands about its point.
    const float x = image.mCentred ? image.mX - w * 0.5f : image.mX;
    const float y = image.mCentred ? image.mY - h * 0.5f : image.mY;
    SDL_SetTextureAlphaMod(t->GetSDLTexture(), Byte(a));
    const SDL_FRect dst{x + image.mOffsetX, y + image.mOffsetY, w, h};
    SDL_RenderCopyF(r, t->GetSDLTexture(), &src, &dst);
}

// Every live particle of an emitter: its colour (when the emitter colours
// them), the emitter's blend, its alpha, one scaled copy of its rectangle.
inline void CopyParticles(SDL_Renderer* r, const ParticleSystem& system, float alpha)
{
    TTexture* image = system.mInfo.mImageRef.Get();
    if (!image)
        return;
    SDL_Texture* texture = image->GetSDLTexture();
    for (int32_t i = 0; i < system.mLiveCount; ++i)
    {
        const TParticle& p = system.mParticles[size_t(i)];
        const float a = p.colour[3] * alpha;
        if (int64_t(p.srcX) + p.srcW > image->GetWidth() || int64_t(p.srcY) + p.srcH > image->GetHeight() ||
            !(a > 0.0f))
            continue;
        if (system.mInfo.mUseColours)
            SDL_SetTextureColorMod(texture, Byte(p.colour[0]), Byte(p.colour[1]), Byte(p.colour[2]));
        else
            SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureBlendMode(texture, OpaqueBlend(Blend(system.mInfo.mDrawMode), image->mOpaque, Byte(a)));
        SDL_SetTextureAlphaMod(texture, Byte(a));
        const float scale = std::fabs(p.size);
        const SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
        const SDL_FRect dst{p.x, p.y, float(p.srcW) * scale, float(p.srcH) * scale};
        SDL_RenderCopyF(r, texture, &src, &dst);
    }
}

// One of our side's draws: a copy as it reached the renderer extension,
// with its texture state, or a filled rectangle with its colour; each with
// the blend and clip it was drawn under.
struct TapedCopy
{
    bool fill = false;
    TRenderCopyCall call;
    SDL_Rect rect{0, 0, 0, 0};
    SDL_Color colour{0, 0, 0, 0};
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
};

// Our side's draws, frame by frame, for a raw side to make again.
using CopyTape = std::vector<std::vector<TapedCopy>>;

inline std::vector<TapedCopy>* gTapeFrame = nullptr;

inline void TapeDraw(TapedCopy draw)
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->mRenderer : nullptr;
    if (renderer && SDL_RenderIsClipEnabled(renderer))
    {
        draw.clipped = true;
        SDL_RenderGetClipRect(renderer, &draw.clip);
    }
    if (renderer && draw.fill)
        SDL_GetRenderDrawBlendMode(renderer, &draw.drawBlend);
    gTapeFrame->push_back(draw);
}

inline void TapeCopy(const TRenderCopyCall& call)
{
    if (gTapeFrame)
        TapeDraw(TapedCopy{false, call});
}

inline void TapeFill(const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    if (gTapeFrame)
        TapeDraw(TapedCopy{true, {}, rect, SDL_Color{r, g, b, a}});
}

// Runs frame() the given number of times, each run's draws one frame.
template <typename Frame>
CopyTape RecordCopies(int frames, Frame&& frame)
{
    CopyTape tape(static_cast<size_t>(frames));
    SetRenderCopyObserver(TapeCopy);
    SetFillObserver(TapeFill);
    for (std::vector<TapedCopy>& copies : tape)
    {
        gTapeFrame = &copies;
        frame();
    }
    gTapeFrame = nullptr;
    SetRenderCopyObserver(nullptr);
    SetFillObserver(nullptr);
    return tape;
}

// A recorded frame's draws made again, each with its state and under its
// clip (set where it changes).
inline void ReplayCopies(SDL_Renderer* renderer, const std::vector<TapedCopy>& copies)
{
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    for (const TapedCopy& taped : copies)
    {
        if (taped.clipped != clipped || (clipped && !SDL_RectEquals(&taped.clip, &clip)))
        {
            clipped = taped.clipped;
            clip = taped.clip;
            SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        }
        if (taped.fill)
        {
            SDL_SetRenderDrawColor(renderer, taped.colour.r, taped.colour.g, taped.colour.b, taped.colour.a);
            SDL_SetRenderDrawBlendMode(renderer, taped.drawBlend);
            SDL_RenderFillRect(renderer, &taped.rect);
            continue;
        }
        const TRenderCopyCall& c = taped.call;
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_RenderCopyExFloat(renderer, c.texture, c.srcX, c.srcY, c.srcW, c.srcH, c.dstX, c.dstY, c.scaleX,
                              c.scaleY, c.angle, c.centreX, c.centreY, c.flip, c.usePivot);
    }
    if (clipped)
        SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace raw_copies
