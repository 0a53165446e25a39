#include "platform/RenderCopyExFloat.h"

#include <cmath>
#include <utility>

namespace {

// The texture's own modulation goes into the vertex colours: SDL_RenderGeometry
// does not apply a texture's colour or alpha modulation by itself.
SDL_Color TextureModulation(SDL_Texture* texture)
{
    SDL_Color colour{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &colour.r, &colour.g, &colour.b);
    SDL_GetTextureAlphaMod(texture, &colour.a);
    return colour;
}

} // namespace

int SDL_RenderCopyExFloat(SDL_Renderer* renderer, SDL_Texture* texture, float srcX, float srcY, float srcW,
                          float srcH, float dstX, float dstY, float scaleX, float scaleY, double angle,
                          float centreX, float centreY, int flip, bool usePivot)
{
    if (!renderer || !texture)
        return SDL_SetError("SDL_RenderCopyExFloat: no renderer or texture");
    int texW = 0;
    int texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0)
        return -1;
    if (texW <= 0 || texH <= 0 || srcW == 0.0f || srcH == 0.0f || scaleX == 0.0f || scaleY == 0.0f)
        return 0;

    // Texture coordinates of the source rectangle, mirrored inside it.
    float u0 = srcX / float(texW);
    float u1 = (srcX + srcW) / float(texW);
    float v0 = srcY / float(texH);
    float v1 = (srcY + srcH) / float(texH);
    if (flip & SDL_FLIP_HORIZONTAL)
        std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL)
        std::swap(v0, v1);

    // The drawn rectangle relative to the pivot, before turning.
    const float w = srcW * scaleX;
    const float h = srcH * scaleY;
    float pivotX = dstX;
    float pivotY = dstY;
    if (usePivot)
    {
        pivotX = dstX + (centreX - srcX) * scaleX;
        pivotY = dstY + (centreY - srcY) * scaleY;
    }
    const float left = dstX - pivotX;
    const float top = dstY - pivotY;
    const float cornersX[4] = {left, left + w, left + w, left};
    const float cornersY[4] = {top, top, top + h, top + h};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};

    // Clockwise on the screen: y points down, so the plain rotation matrix
    // turns clockwise for a positive angle.
    float c = 1.0f;
    float s = 0.0f;
    if (angle != 0.0)
    {
        c = float(std::cos(angle));
        s = float(std::sin(angle));
    }

    const SDL_Color colour = TextureModulation(texture);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        vertices[i].position.x = pivotX + cornersX[i] * c - cornersY[i] * s;
        vertices[i].position.y = pivotY + cornersX[i] * s + cornersY[i] * c;
        vertices[i].color = colour;
        vertices[i].tex_coord.x = us[i];
        vertices[i].tex_coord.y = vs[i];
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6);
}

int SDL_RenderCopyExTri(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count)
{
    if (!renderer || !vertices || count <= 0 || count % 3 != 0)
        return SDL_SetError("SDL_RenderCopyExTri: bad arguments");
    if (!texture)
        return SDL_RenderGeometry(renderer, nullptr, vertices, count, nullptr, 0);
    const SDL_Color mod = TextureModulation(texture);
    if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255)
        return SDL_RenderGeometry(renderer, texture, vertices, count, nullptr, 0);
    SDL_Vertex* copy = static_cast<SDL_Vertex*>(SDL_malloc(sizeof(SDL_Vertex) * size_t(count)));
    if (!copy)
        return SDL_OutOfMemory();
    for (int i = 0; i < count; ++i)
    {
        copy[i] = vertices[i];
        copy[i].color.r = Uint8(int(copy[i].color.r) * mod.r / 255);
        copy[i].color.g = Uint8(int(copy[i].color.g) * mod.g / 255);
        copy[i].color.b = Uint8(int(copy[i].color.b) * mod.b / 255);
        copy[i].color.a = Uint8(int(copy[i].color.a) * mod.a / 255);
    }
    const int result = SDL_RenderGeometry(renderer, texture, copy, count, nullptr, 0);
    SDL_free(copy);
    return result;
}
