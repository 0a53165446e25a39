#pragma once
// Blending a picture without alpha at full alpha gives the very pixels of a
// plain copy, while SDL's software renderer still blends it pixel by pixel
// (many times slower): such copies are made without blending.
#include <SDL.h>

inline SDL_BlendMode OpaqueBlend(SDL_BlendMode blend, bool opaque, Uint8 alpha)
{
    return (blend == SDL_BLENDMODE_BLEND && opaque && alpha == 255) ? SDL_BLENDMODE_NONE : blend;
}

// The same rule for a texture by its own pixel format.
inline SDL_BlendMode OpaqueBlend(SDL_BlendMode blend, SDL_Texture* texture, Uint8 alpha)
{
    Uint32 format = 0;
    const bool opaque = texture && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
                        !SDL_ISPIXELFORMAT_ALPHA(format);
    return OpaqueBlend(blend, opaque, alpha);
}
