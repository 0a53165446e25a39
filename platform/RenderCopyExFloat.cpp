#include "platform/RenderCopyExFloat.h"

#include "platform/KeptStretch.h"

#include <cmath>
#include <utility>

// How a draw reaches SDL:
// - An integral source rectangle (whole textures, frame strips, glyphs) goes
//   to SDL_RenderCopyExF, which every backend draws exactly and which the
//   software renderer draws fastest (quarter turns included).
// - A fractional source rectangle goes to SDL_RenderGeometry, whose texture
//   coordinates are exact floats on the hardware renderers. The software
//   renderer rounds texture coordinates to whole texels (and rotates
//   triangles off by up to a texel), so there the rectangle is cut at texel
//   borders into at most 3 x 3 pieces, each an integral SDL_RenderCopyExF
//   turned about the same pivot.

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Axis
{
    int texel = 0;     // first whole texel of the piece
    int texels = 0;    // number of texels
    float from = 0.0f; // source offsets (texels, from the rectangle's start)
    float to = 0.0f;
};

// Cuts [start, start + size) at texel borders: a partial first texel, the
// whole texels, a partial last texel.
int CutAxis(float start, float size, Axis out[3])
{
    const float end = start + size;
    const float first = std::floor(start);
    const float last = std::ceil(end);
    if (last - first <= 1.0f)
    {
        out[0] = Axis{int(first), 1, 0.0f, size};
        return 1;
    }
    int count = 0;
    float wholeFrom = first;
    float wholeTo = last;
    if (start > first)
    {
        out[count++] = Axis{int(first), 1, 0.0f, first + 1.0f - start};
        wholeFrom = first + 1.0f;
    }
    if (end < last)
        wholeTo = last - 1.0f;
    if (wholeTo > wholeFrom)
        out[count++] = Axis{int(wholeFrom), int(wholeTo - wholeFrom), wholeFrom - start, wholeTo - start};
    if (end < last)
        out[count++] = Axis{int(last - 1.0f), 1, last - 1.0f - start, size};
    return count;
}

bool IsIntegral(float v)
{
    return std::floor(v) == v && std::fabs(v) < 1.0e9f;
}

// Radians to SDL's degrees; angles within a hair of a quarter turn become
// that quarter turn exactly (float radians cannot hold pi / 2), so that the
// software renderer takes its exact quarter-turn path.
double ToDegrees(double radians)
{
    const double degrees = radians * (180.0 / kPi);
    const double quarters = std::round(degrees / 90.0);
    if (std::fabs(degrees - quarters * 90.0) < 1.0e-4)
        return quarters * 90.0;
    return degrees;
}

bool IsSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The texture's own modulation goes into the vertex colours: SDL_RenderGeometry
// does not apply a texture's colour or alpha modulation by itself.
SDL_Color TextureModulation(SDL_Texture* texture)
{
    SDL_Color colour{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &colour.r, &colour.g, &colour.b);
    SDL_GetTextureAlphaMod(texture, &colour.a);
    return colour;
}

bool gDrawsSkipped = false;

int DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, int texW, int texH, float srcX, float srcY,
                 float srcW, float srcH, float dstX, float dstY, float scaleX, float scaleY, double angle,
                 float pivotX, float pivotY, int flip)
{
    float u0 = srcX / float(texW);
    float u1 = (srcX + srcW) / float(texW);
    float v0 = srcY / float(texH);
    float v1 = (srcY + srcH) / float(texH);
    if (flip & SDL_FLIP_HORIZONTAL)
        std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL)
        std::swap(v0, v1);
    const float left = dstX - pivotX;
    const float top = dstY - pivotY;
    const float w = srcW * scaleX;
    const float h = srcH * scaleY;
    const float cornersX[4] = {left, left + w, left + w, left};
    const float cornersY[4] = {top, top, top + h, top + h};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    // y points down, so the plain rotation matrix turns clockwise on the screen.
    const float c = float(std::cos(angle));
    const float s = float(std::sin(angle));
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
    if (gDrawsSkipped)
        return 0;
    return SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6);
}

int CopyPiece(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
              double degrees, float pivotX, float pivotY, int flip)
{
    if (gDrawsSkipped)
        return 0;
    if (degrees == 0.0 && flip == 0)
    {
        if (orv::DrawKeptStretch(renderer, texture, src, dst))
            return 0;
        return SDL_RenderCopyF(renderer, texture, &src, &dst);
    }
    const SDL_FPoint centre{pivotX - dst.x, pivotY - dst.y};
    return SDL_RenderCopyExF(renderer, texture, &src, &dst, degrees, &centre, SDL_RendererFlip(flip));
}

} // namespace

namespace {
TRenderCopyObserver gRenderCopyObserver = nullptr;
} // namespace

void SetRenderCopyObserver(TRenderCopyObserver observer)
{
    gRenderCopyObserver = observer;
}

void SetRenderDrawsSkipped(bool skipped)
{
    gDrawsSkipped = skipped;
}

bool RenderDrawsSkipped()
{
    return gDrawsSkipped;
}

int SDL_RenderCopyExFloat(SDL_Renderer* renderer, SDL_Texture* texture, float srcX, float srcY, float srcW,
                          float srcH, float dstX, float dstY, float scaleX, float scaleY, double angle,
                          float centreX, float centreY, int flip, bool usePivot)
{
    if (!renderer || !texture)
        return SDL_SetError("SDL_RenderCopyExFloat: no renderer or texture");
    if (gRenderCopyObserver)
    {
        TRenderCopyCall call{texture, srcX, srcY, srcW, srcH, dstX, dstY, scaleX, scaleY, angle, centreX, centreY,
                             flip, usePivot};
        SDL_GetTextureColorMod(texture, &call.r, &call.g, &call.b);
        SDL_GetTextureAlphaMod(texture, &call.a);
        SDL_GetTextureBlendMode(texture, &call.blend);
        gRenderCopyObserver(call);
    }
    int texW = 0;
    int texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0)
        return -1;
    flip &= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    if (texW <= 0 || texH <= 0 || !(srcW != 0.0f) || !(srcH != 0.0f) || !(scaleX != 0.0f) || !(scaleY != 0.0f))
        return 0;

    // Where the pivot lands on the screen.
    float pivotX = dstX;
    float pivotY = dstY;
    if (usePivot)
    {
        pivotX = dstX + (centreX - srcX) * scaleX;
        pivotY = dstY + (centreY - srcY) * scaleY;
    }

    const bool plainSource = srcW > 0.0f && srcH > 0.0f;
    const bool integral = plainSource && IsIntegral(srcX) && IsIntegral(srcY) && IsIntegral(srcW) && IsIntegral(srcH);
    if (!integral && (!plainSource || !IsSoftware(renderer)))
        return DrawGeometry(renderer, texture, texW, texH, srcX, srcY, srcW, srcH, dstX, dstY, scaleX, scaleY, angle,
                            pivotX, pivotY, flip);

    // A negative scale mirrors the rectangle about the destination point:
    // the same as a flip of the rectangle on the other side of it.
    float left = dstX;
    float top = dstY;
    float w = srcW * scaleX;
    float h = srcH * scaleY;
    if (w < 0.0f)
    {
        left += w;
        w = -w;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (h < 0.0f)
    {
        top += h;
        h = -h;
        flip ^= SDL_FLIP_VERTICAL;
    }
    const double degrees = ToDegrees(angle);
    if (integral)
    {
        const SDL_Rect src{int(srcX), int(srcY), int(srcW), int(srcH)};
        return CopyPiece(renderer, texture, src, SDL_FRect{left, top, w, h}, degrees, pivotX, pivotY, flip);
    }

    // Software renderer, fractional source: whole-texel pieces whose edges
    // are whole pixels, so that neighbours neither overlap nor leave gaps.
    Axis xs[3];
    Axis ys[3];
    const int nx = CutAxis(srcX, srcW, xs);
    const int ny = CutAxis(srcY, srcH, ys);
    const float unitX = w / srcW;
    const float unitY = h / srcH;
    // One piece's span on the screen along an axis, mirrored when flipped,
    // snapped to whole pixels; false when it covers no pixel.
    auto span = [](const Axis& a, float unit, float size, bool flipped, float origin, float& p0, float& p1) {
        float d0 = a.from * unit;
        float d1 = a.to * unit;
        if (flipped)
        {
            const float t = size - d1;
            d1 = size - d0;
            d0 = t;
        }
        p0 = std::floor(origin + d0);
        p1 = std::floor(origin + d1);
        return p1 > p0;
    };
    int result = 0;
    for (int j = 0; j < ny; ++j)
    {
        float top0 = 0.0f;
        float top1 = 0.0f;
        if (!span(ys[j], unitY, h, (flip & SDL_FLIP_VERTICAL) != 0, top, top0, top1))
            continue;
        for (int i = 0; i < nx; ++i)
        {
            float left0 = 0.0f;
            float left1 = 0.0f;
            if (!span(xs[i], unitX, w, (flip & SDL_FLIP_HORIZONTAL) != 0, left, left0, left1))
                continue;
            const SDL_Rect src{xs[i].texel, ys[j].texel, xs[i].texels, ys[j].texels};
            const SDL_FRect dst{left0, top0, left1 - left0, top1 - top0};
            if (CopyPiece(renderer, texture, src, dst, degrees, pivotX, pivotY, flip) != 0)
                result = -1;
        }
    }
    return result;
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
