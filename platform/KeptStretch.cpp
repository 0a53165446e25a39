#include "platform/KeptStretch.h"

#include "platform/Memory.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

// How SDL's software renderer draws a scaled copy (SDL 2.26), which the
// kept pictures reproduce:
// - the destination rectangle is scaled in float and cut to whole pixels;
// - one that reaches past the screen is stretched whole into a scratch
//   picture of the source's format, which is then copied (with the
//   texture's blend mode and modulation) and cut at the clip rectangle;
// - one inside the screen, with no clip rectangle, is stretched straight
//   onto the screen when it is a plain copy of the screen's own format,
//   else through the same scratch picture;
// - one inside the screen that a clip rectangle cuts has its source cut in
//   proportion instead: those are left to SDL.
// The kept picture is that scratch picture, made by SDL's own stretch, and
// it is copied unscaled exactly as SDL copies its scratch picture.

namespace orv {

namespace {

// Smaller pictures stretch quickly enough; keeping them costs more in draws
// of their own than it saves.
constexpr int kMinKeptPixels = 128 * 128;
// The largest copy of a picture stretched down that is kept.
constexpr int64_t kMaxKeptDownPixels = 256 * 1024;
// Never more than this held in kept pictures at once.
constexpr size_t kMaxKeptBytes = size_t(16) << 20;
// A kept picture not drawn for this long is let go.
constexpr Uint64 kIdleMs = 250;
constexpr Uint64 kSweepMs = 100;

// Marks a texture the cache has seen: a texture made later at the address of
// a destroyed one does not carry the mark, so it never gets its kept picture.
char gMark = 0;

struct TKept
{
    SDL_Rect src{};          // the source rectangle, within the texture
    int w = 0;               // the stretched size in screen pixels
    int h = 0;
    SDL_Texture* picture = nullptr; // null until the same stretch is seen twice
    bool stale = false;              // the texture's pixels changed since
    Uint64 lastUse = 0;
};

SDL_Renderer* gRenderer = nullptr;
std::unordered_map<SDL_Texture*, TKept> gKept;
size_t gBytes = 0;
Uint64 gLastSweep = 0;

size_t PictureBytes(const TKept& kept)
{
    return size_t(kept.w) * size_t(kept.h) * 4;
}

void DropPicture(TKept& kept)
{
    if (!kept.picture)
        return;
    SDL_DestroyTexture(kept.picture);
    kept.picture = nullptr;
    gBytes -= PictureBytes(kept);
}

void Sweep(Uint64 now)
{
    gLastSweep = now;
    const size_t before = gBytes;
    for (auto it = gKept.begin(); it != gKept.end();)
    {
        if (now - it->second.lastUse > kIdleMs)
        {
            DropPicture(it->second);
            it = gKept.erase(it);
        }
        else
            ++it;
    }
    // Screen-sized pictures gone (a dialog's shadow once it closed): their
    // pages go back to the system, as a screen change hands back its own.
    if (gBytes < before)
        ReturnFreedMemory();
}

bool SameStretch(const TKept& kept, const SDL_Rect& src, int w, int h)
{
    return kept.src.x == src.x && kept.src.y == src.y && kept.src.w == src.w && kept.src.h == src.h &&
           kept.w == w && kept.h == h;
}

// Stretches the source rectangle onto the picture (of the texture's format
// and the stretched size) with SDL's own scaled copy on a render target: the
// same stretch SDL makes into its scratch picture.
bool Stretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, SDL_Texture* picture)
{
    if (SDL_SetRenderTarget(renderer, picture) != 0)
        return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const int copied = SDL_RenderCopy(renderer, texture, &src, nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    const int restored = SDL_SetRenderTarget(renderer, nullptr);
    return copied == 0 && restored == 0;
}

} // namespace

void KeepStretches(SDL_Renderer* renderer)
{
    ReleaseKeptStretches();
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0)
        gRenderer = renderer;
}

void DropKeptStretches()
{
    for (auto& [texture, kept] : gKept)
        DropPicture(kept);
    gKept.clear();
    gBytes = 0;
}

void ReleaseKeptStretches()
{
    DropKeptStretches();
    gRenderer = nullptr;
}

void ForgetKeptStretch(SDL_Texture* texture)
{
    const auto it = gKept.find(texture);
    if (it != gKept.end())
        it->second.stale = true;
}

void DropKeptStretch(SDL_Texture* texture)
{
    const auto it = gKept.find(texture);
    if (it == gKept.end())
        return;
    DropPicture(it->second);
    gKept.erase(it);
}

bool DrawKeptStretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst)
{
    if (!gRenderer || renderer != gRenderer || !texture || SDL_GetRenderTarget(renderer) != nullptr)
        return false;
    const Uint64 now = SDL_GetTicks64();
    if (now - gLastSweep >= kSweepMs)
        Sweep(now);

    // The destination as SDL cuts it to pixels; most copies (glyphs, cells)
    // are too small to keep and leave here.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    float x = dst.x;
    float y = dst.y;
    float w = dst.w;
    float h = dst.h;
    x *= scaleX;
    y *= scaleY;
    w *= scaleX;
    h *= scaleY;
    const SDL_Rect pixels{int(x), int(y), int(w), int(h)};
    if (pixels.w <= 0 || pixels.h <= 0 || pixels.w > 65535 || pixels.h > 65535)
        return false;
    const int64_t area = int64_t(pixels.w) * pixels.h;
    if (area < kMinKeptPixels)
        return false;

    Uint32 format = 0;
    int access = 0;
    int texW = 0;
    int texH = 0;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    // Nearest stretches and other pixel sizes take other paths in SDL; a
    // render target's pixels change without the cache knowing.
    if (SDL_QueryTexture(texture, &format, &access, &texW, &texH) != 0 || access == SDL_TEXTUREACCESS_TARGET ||
        SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4 ||
        format == SDL_PIXELFORMAT_ARGB2101010 || SDL_GetTextureScaleMode(texture, &scaleMode) != 0 ||
        scaleMode == SDL_ScaleModeNearest)
        return false;
    const SDL_Rect whole{0, 0, texW, texH};
    SDL_Rect source{};
    // A kept copy of a large picture stretched down would be most of that
    // picture again (the board's backdrop and frames would not fit its
    // memory): those are stretched anew. Pictures stretched up are small.
    if (!SDL_IntersectRect(&src, &whole, &source) ||
        (area <= int64_t(source.w) * source.h && area > kMaxKeptDownPixels))
        return false;

    int outW = 0;
    int outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0)
        return false;
    // SDL answers the viewport in points, cut down: read at scale 1 it is in
    // pixels, so a viewport a fraction of a pixel short of the screen (whose
    // edge SDL's copy cuts) is told from the whole screen.
    SDL_Rect viewport{};
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != outW || viewport.h != outH)
        return false;
    const SDL_FRect view{0.0f, 0.0f, float(double(outW) / double(scaleX)), float(double(outH) / double(scaleY))};
    if (!SDL_HasIntersectionF(&dst, &view))
        return false;
    const bool inside =
        pixels.x >= 0 && pixels.y >= 0 && pixels.x + pixels.w <= outW && pixels.y + pixels.h <= outH;
    if (inside && SDL_RenderIsClipEnabled(renderer))
        return false;

    auto found = gKept.find(texture);
    if (found != gKept.end() && SDL_GetTextureUserData(texture) != &gMark)
    {
        // A new texture where a destroyed one was.
        DropPicture(found->second);
        gKept.erase(found);
        found = gKept.end();
    }
    if (found == gKept.end())
    {
        SDL_SetTextureUserData(texture, &gMark);
        TKept& kept = gKept[texture];
        kept.src = source;
        kept.w = pixels.w;
        kept.h = pixels.h;
        kept.lastUse = now;
        return false;
    }
    TKept& kept = found->second;
    kept.lastUse = now;
    if (!SameStretch(kept, source, pixels.w, pixels.h))
    {
        DropPicture(kept);
        kept.src = source;
        kept.w = pixels.w;
        kept.h = pixels.h;
        return false;
    }
    if (!kept.picture)
    {
        if (gBytes + PictureBytes(kept) > kMaxKeptBytes)
            return false;
        kept.picture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, pixels.w, pixels.h);
        if (!kept.picture)
            return false;
        gBytes += PictureBytes(kept);
        kept.stale = true;
    }
    // A movie's new frame is stretched into the picture it already has.
    if (kept.stale)
    {
        if (!Stretch(renderer, texture, source, kept.picture))
        {
            DropPicture(kept);
            return false;
        }
        kept.stale = false;
    }

    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(kept.picture, blend);
    SDL_SetTextureColorMod(kept.picture, r, g, b);
    SDL_SetTextureAlphaMod(kept.picture, a);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const int result = SDL_RenderCopy(renderer, kept.picture, nullptr, &pixels);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return result == 0;
}

size_t KeptStretchBytes()
{
    return gBytes;
}

size_t KeptStretchCount()
{
    size_t count = 0;
    for (const auto& [texture, kept] : gKept)
        count += kept.picture ? 1 : 0;
    return count;
}

} // namespace orv
