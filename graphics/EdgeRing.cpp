#include "graphics/EdgeRing.h"

#include "app/Renderer.h"
#include "graphics/DrawParams.h"
#include "graphics/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kRingCross = 2;

// A piece's place on the screen, as whole pixels [from, to) along one axis.
struct TRingSpan
{
    float from = 0.0f;
    float to = 0.0f;
};

// Render coordinates that land on whole pixels: SDL's software renderer
// cuts the place and the size each to whole pixels, the others fill the
// pixels whose centres the rectangle covers; a fifth of a pixel past the
// start and three tenths past the end give the same pixels to both.
void RingPlace(const TRingSpan& span, float scale, float& place, float& size)
{
    place = (span.from + 0.2f) / scale;
    size = (span.to - span.from + 0.1f) / scale;
}

// The longest run of screen pixels one stretched piece covers: a stretched
// and blended copy goes through a scratch picture of its drawn size, which
// stays small this way.
constexpr float kRingRun = 256.0f;

void DrawRingPiece(TTexture& picture, float alpha, float scaleX, float scaleY, int32_t srcX, int32_t srcY,
                   int32_t srcW, int32_t srcH, const TRingSpan& across, const TRingSpan& down)
{
    if (across.to <= across.from || down.to <= down.from || srcW <= 0 || srcH <= 0)
        return;
    // An edge stretched from the cross is the same all along: cut into runs.
    const bool alongX = across.to - across.from > kRingRun && srcW == kRingCross;
    const bool alongY = down.to - down.from > kRingRun && srcH == kRingCross;
    if (alongX || alongY)
    {
        const TRingSpan& span = alongX ? across : down;
        const float runs = std::ceil((span.to - span.from) / kRingRun);
        float from = span.from;
        for (float i = 1.0f; i <= runs; i += 1.0f)
        {
            const float to = i < runs ? std::floor(span.from + (span.to - span.from) * i / runs) : span.to;
            const TRingSpan run{from, to};
            DrawRingPiece(picture, alpha, scaleX, scaleY, srcX, srcY, srcW, srcH, alongX ? run : across,
                          alongX ? down : run);
            from = to;
        }
        return;
    }
    float x = 0.0f, w = 0.0f, y = 0.0f, h = 0.0f;
    RingPlace(across, scaleX, x, w);
    RingPlace(down, scaleY, y, h);
    DrawParams p;
    p.mAlpha = alpha;
    p.SetSourceRect(float(srcX), float(srcY), float(srcW), float(srcH));
    p.mMatrix.At(0, 0) = w / float(srcW);
    p.mMatrix.At(1, 1) = h / float(srcH);
    p.mMatrix.SetTranslation(x, y);
    picture.Draw(p);
}

} // namespace

TEdgeRing MeasureEdgeRing(const TTexture& picture)
{
    TEdgeRing ring;
    const int32_t side = picture.GetWidth();
    if (side != picture.GetHeight() || side <= kRingCross || (side - kRingCross) % 2 != 0)
        return ring;
    ring.corner = (side - kRingCross) / 2;
    ring.depth = ring.corner;
    if (picture.mAlphaMap.size() != size_t(side) * size_t(side))
        return ring;
    // The deepest reach of the four straight profiles.
    const int32_t c = ring.corner;
    const auto alpha = [&picture, side](int32_t x, int32_t y) {
        return picture.mAlphaMap[size_t(y) * size_t(side) + size_t(x)];
    };
    int32_t depth = 0;
    for (int32_t k = 0; k < c; ++k)
    {
        const int32_t far = side - 1 - k;
        if (alpha(c, k) != 0 || alpha(c, far) != 0 || alpha(k, c) != 0 || alpha(far, c) != 0)
            depth = k + 1;
    }
    ring.depth = depth;
    return ring;
}

void DrawEdgeRing(TTexture& picture, const TEdgeRing& ring, float x, float y, float w, float h, float alpha)
{
    const int32_t c = ring.corner;
    const int32_t d = std::min(ring.depth, c);
    if (c <= 0 || d <= 0 || !(alpha > 0.0f) || !(w > 0.0f) || !(h > 0.0f) || !gRenderer || !gRenderer->mRenderer)
        return;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(gRenderer->mRenderer, &scaleX, &scaleY);
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f))
        return;
    // The area's edges and the corners' and depth's inner edges, in whole
    // pixels; an area too small for its corners gives them half each.
    auto pixel = [](float v, float scale) { return std::floor(v * scale + 0.5f); };
    const float halfW = std::min(float(c), w * 0.5f);
    const float halfH = std::min(float(c), h * 0.5f);
    const float x0 = pixel(x, scaleX), x3 = pixel(x + w, scaleX);
    const float x1 = pixel(x + halfW, scaleX), x2 = pixel(x + w - halfW, scaleX);
    const float y0 = pixel(y, scaleY), y3 = pixel(y + h, scaleY);
    const float y1 = pixel(y + halfH, scaleY), y2 = pixel(y + h - halfH, scaleY);
    const float dx1 = pixel(x + std::min(float(d), halfW), scaleX), dx2 = pixel(x + w - std::min(float(d), halfW), scaleX);
    const float dy1 = pixel(y + std::min(float(d), halfH), scaleY), dy2 = pixel(y + h - std::min(float(d), halfH), scaleY);
    const int32_t cw = int32_t(halfW);
    const int32_t ch = int32_t(halfH);
    const int32_t far = c + kRingCross; // the far corners' first pixel in the picture
    const int32_t dw = std::min(d, cw);
    const int32_t dh = std::min(d, ch);

    // Corners.
    DrawRingPiece(picture, alpha, scaleX, scaleY, 0, 0, cw, ch, {x0, x1}, {y0, y1});
    DrawRingPiece(picture, alpha, scaleX, scaleY, far + c - cw, 0, cw, ch, {x2, x3}, {y0, y1});
    DrawRingPiece(picture, alpha, scaleX, scaleY, 0, far + c - ch, cw, ch, {x0, x1}, {y2, y3});
    DrawRingPiece(picture, alpha, scaleX, scaleY, far + c - cw, far + c - ch, cw, ch, {x2, x3}, {y2, y3});
    // Edges: the cross stretched along each side.
    DrawRingPiece(picture, alpha, scaleX, scaleY, c, 0, kRingCross, dh, {x1, x2}, {y0, dy1});
    DrawRingPiece(picture, alpha, scaleX, scaleY, c, far + c - dh, kRingCross, dh, {x1, x2}, {dy2, y3});
    DrawRingPiece(picture, alpha, scaleX, scaleY, 0, c, dw, kRingCross, {x0, dx1}, {y1, y2});
    DrawRingPiece(picture, alpha, scaleX, scaleY, far + c - dw, c, dw, kRingCross, {dx2, x3}, {y1, y2});
}
