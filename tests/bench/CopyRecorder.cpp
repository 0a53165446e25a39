/*
 * Records as strings every texture copy, filled rectangle, triangle list and texture upload that a
 * program makes through SDL's renderer, so two ways of drawing a frame can be compared. The
 * program defines SDL's own entry points; each builds a line from its arguments and the current
 * renderer and texture state, hands it to the active CopyRecorder, then calls the library's
 * definition found through dlsym. Textures are named by size and a hash of what was created in or
 * uploaded to them, so the same picture gets the same name however it was made. Locks are kept
 * until unlock, when the locked pixels are hashed. CopyListDifferences compares two records as
 * multisets.
 */
#include "bench/CopyRecorder.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// The recorder that receives calls. There is only one at a time, the most recently constructed,
// and it is null when there is none, so the entry points then just pass through.
CopyRecorder* gActive = nullptr;

// The library's own definition of an entry point this program defines.
template <typename Fn>
Fn Next(const char* name)
{
    // RTLD_NEXT skips this program's own definition and finds the next one in load order, the
    // library's; a missing symbol stops the program at once.
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol)
    {
        std::fprintf(stderr, "CopyRecorder: SDL has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(symbol);
}
// A function-local static, so each entry point looks its target up only once, on its first call.
#define ORV_NEXT(name) static const auto real = Next<decltype(&name)>(#name)

// Folds bytes into h one at a time by xor then multiply; passing an earlier result as h continues
// the hash over more data.
std::uint64_t Hash(std::uint64_t h, const void* data, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

constexpr std::uint64_t kHashStart = 14695981039346656037ull;

// Hashes rowBytes of each row, stepping by pitch, so padding at the end of a row never enters the
// hash. A 10-pixel-wide area of 4-byte pixels with a pitch of 64 hashes 40 bytes per row.
std::uint64_t HashRows(const void* pixels, int pitch, int rowBytes, int rows)
{
    std::uint64_t h = kHashStart;
    for (int y = 0; y < rows; ++y)
        h = Hash(h, static_cast<const unsigned char*>(pixels) + size_t(y) * size_t(pitch), size_t(rowBytes));
    return h;
}

// Each live texture's name: its size and the hash of what was put in it.
std::unordered_map<SDL_Texture*, std::string>& Names()
{
    // Built on first use, so an entry point called during other static set-up still finds it.
    static std::unordered_map<SDL_Texture*, std::string> names;
    return names;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // Text longer than 511 characters is cut off by vsnprintf.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return text;
}

void Name(SDL_Texture* texture, std::uint64_t hash)
{
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // The name includes the size, so textures with the same hash but different sizes differ: a
    // 64x32 texture gets 64x32# followed by 16 hex digits.
    Names()[texture] = Format("%dx%d#%016" PRIx64, w, h, hash);
}

std::string NameOf(SDL_Texture* texture)
{
    if (!texture)
        return "none";
    auto it = Names().find(texture);
    if (it != Names().end())
        return it->second;
    // A texture made outside the watched creation calls, or whose surface could not be locked, is
    // named by its address, which ties the name to that one texture object.
    return Format("unnamed@%p", static_cast<void*>(texture));
}

// The texture's modulation and blend mode and the renderer's clip.
std::string State(SDL_Renderer* renderer, SDL_Texture* texture)
{
    // With no texture, as for fills, the renderer's draw colour and blend mode stand for the state
    // instead.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (texture)
    {
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
        SDL_GetTextureBlendMode(texture, &blend);
    }
    else
    {
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        SDL_GetRenderDrawBlendMode(renderer, &blend);
    }
    std::string s = Format(" colour %u,%u,%u alpha %u blend %d", r, g, b, a, int(blend));
    // The stretch of logical to output pixels, where there is one.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // Scale and clip are added only when they differ from the defaults, so a plain copy's line has
    // neither.
    if (scaleX != 1.0f || scaleY != 1.0f)
        s += Format(" scale %.9g,%.9g", double(scaleX), double(scaleY));
    if (SDL_RenderIsClipEnabled(renderer))
    {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        s += Format(" clip %d,%d %dx%d", clip.x, clip.y, clip.w, clip.h);
    }
    return s;
}

std::string Source(SDL_Texture* texture, const SDL_Rect* src)
{
    // A null source means the whole texture: for a 64x32 texture it records src 0,0 64x32.
    SDL_Rect whole{0, 0, 0, 0};
    if (!src)
    {
        SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
        src = &whole;
    }
    return Format(" src %d,%d %dx%d", src->x, src->y, src->w, src->h);
}

std::string Destination(SDL_Renderer* renderer, const SDL_FRect* dst)
{
    // A null destination means the whole output: on a 1366x768 output it records dst 0,0 1366x768.
    SDL_FRect whole{0.0f, 0.0f, 0.0f, 0.0f};
    if (!dst)
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        whole.w = float(w);
        whole.h = float(h);
        dst = &whole;
    }
    return Format(" dst %.9g,%.9g %.9gx%.9g", double(dst->x), double(dst->y), double(dst->w), double(dst->h));
}

// A turn about a pivot; a copy that neither turns nor flips has no pivot
// that matters, as SDL draws it.
std::string Turn(const SDL_FRect* dst, double angle, const SDL_FPoint* centre, SDL_RendererFlip flip)
{
    // An unturned, unflipped copy adds nothing, so a plain copy and an Ex copy with angle 0 and no
    // flip record the same line.
    if (angle == 0.0 && flip == SDL_FLIP_NONE)
        return {};
    SDL_FPoint pivot{0.0f, 0.0f};
    // Without a centre the pivot is the middle of the destination, so a 100x50 destination turns
    // about 50,25; with no destination the pivot stays at 0,0.
    if (centre)
        pivot = *centre;
    else if (dst)
        pivot = SDL_FPoint{dst->w / 2, dst->h / 2};
    return Format(" angle %.9g pivot %.9g,%.9g flip %d", angle, double(pivot.x), double(pivot.y), int(flip));
}

void RecordCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst,
                double angle, const SDL_FPoint* centre, SDL_RendererFlip flip)
{
    // With no recorder nothing is built, so drawing outside a recording does no string work.
    if (!gActive)
        return;
    CopyRecorder::Add("copy " + NameOf(texture) + Source(texture, src) + Destination(renderer, dst) +
                      Turn(dst, angle, centre, flip) + State(renderer, texture));
}

SDL_FRect ToFloat(const SDL_Rect& r)
{
    return SDL_FRect{float(r.x), float(r.y), float(r.w), float(r.h)};
}

void RecordUpload(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    int w = 0, h = 0;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, &w, &h);
    // A null rect means an update of the whole texture.
    const SDL_Rect area = rect ? *rect : SDL_Rect{0, 0, w, h};
    // Each row hashes width times bytes per pixel; a null pixel pointer gives the starting value.
    const std::uint64_t hash =
        pixels ? HashRows(pixels, pitch, area.w * int(SDL_BYTESPERPIXEL(format)), area.h) : kHashStart;
    // The texture is named anew by what it now holds.
    Name(texture, Hash(kHashStart, &hash, sizeof(hash)));
    // The line holds the texture size, the area and the pixel hash, so two sides match only if
    // they upload the same pixels into the same place.
    if (gActive)
        CopyRecorder::Add(Format("upload %dx%d at %d,%d %dx%d pixels#%016" PRIx64, w, h, area.x, area.y, area.w,
                                 area.h, hash));
}

// What a lock returned, kept until the unlock; whole marks a lock of the entire texture, in which
// case rect is not read.
struct Locked
{
    SDL_Rect rect{0, 0, 0, 0};
    bool whole = true;
    void* pixels = nullptr;
    int pitch = 0;
};

std::unordered_map<SDL_Texture*, Locked>& Locks()
{
    static std::unordered_map<SDL_Texture*, Locked> locks;
    return locks;
}

} // namespace

// Becomes the active recorder, replacing any other; calls are recorded from here until it is
// destroyed.
CopyRecorder::CopyRecorder()
{
    gActive = this;
}

CopyRecorder::~CopyRecorder()
{
    // Clears gActive only if it still points here, so destroying an older recorder does not stop a
    // newer one.
    if (gActive == this)
        gActive = nullptr;
}

void CopyRecorder::Add(std::string call)
{
    if (gActive)
        gActive->mCalls.push_back(std::move(call));
}

std::vector<std::string> CopyListDifferences(std::vector<std::string> ours, std::vector<std::string> raw)
{
    // Sorting removes the order of the calls, so only how often each line occurs counts.
    // set_difference keeps multiplicity: ours a,a against raw a gives ours only: a.
    std::sort(ours.begin(), ours.end());
    std::sort(raw.begin(), raw.end());
    std::vector<std::string> onlyOurs;
    std::vector<std::string> onlyRaw;
    std::set_difference(ours.begin(), ours.end(), raw.begin(), raw.end(), std::back_inserter(onlyOurs));
    std::set_difference(raw.begin(), raw.end(), ours.begin(), ours.end(), std::back_inserter(onlyRaw));
    std::vector<std::string> differences;
    for (const std::string& call : onlyOurs)
        differences.push_back("ours only: " + call);
    for (const std::string& call : onlyRaw)
        differences.push_back("raw only:  " + call);
    return differences;
}

// SDL's entry points as this program sees them: each records, then calls
// the library's own.
extern "C" {

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst)
{
    ORV_NEXT(SDL_RenderCopy);
    // Int rects become float ones before recording, so the int and float entry points record the
    // same line for the same rectangle.
    const SDL_FRect to = dst ? ToFloat(*dst) : SDL_FRect{};
    RecordCopy(renderer, texture, src, dst ? &to : nullptr, 0.0, nullptr, SDL_FLIP_NONE);
    return real(renderer, texture, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst)
{
    ORV_NEXT(SDL_RenderCopyF);
    RecordCopy(renderer, texture, src, dst, 0.0, nullptr, SDL_FLIP_NONE);
    return real(renderer, texture, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst,
                     const double angle, const SDL_Point* centre, const SDL_RendererFlip flip)
{
    ORV_NEXT(SDL_RenderCopyEx);
    const SDL_FRect to = dst ? ToFloat(*dst) : SDL_FRect{};
    // The int pivot is converted in the same way, which keeps Ex and ExF lines alike.
    const SDL_FPoint pivot = centre ? SDL_FPoint{float(centre->x), float(centre->y)} : SDL_FPoint{};
    RecordCopy(renderer, texture, src, dst ? &to : nullptr, angle, centre ? &pivot : nullptr, flip);
    return real(renderer, texture, src, dst, angle, centre, flip);
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst,
                      const double angle, const SDL_FPoint* centre, const SDL_RendererFlip flip)
{
    ORV_NEXT(SDL_RenderCopyExF);
    RecordCopy(renderer, texture, src, dst, angle, centre, flip);
    return real(renderer, texture, src, dst, angle, centre, flip);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount)
{
    ORV_NEXT(SDL_RenderGeometry);
    if (gActive)
    {
        std::string call = "triangles " + NameOf(texture);
        // Indexed vertices are expanded in index order, so an indexed and an unindexed list of the
        // same triangles record alike. A null vertex array records only the texture and the state.
        const int points = indices ? indexCount : count;
        for (int i = 0; i < points && vertices; ++i)
        {
            const SDL_Vertex& v = vertices[indices ? indices[i] : i];
            call += Format(" (%.9g,%.9g %.9g,%.9g %u,%u,%u,%u)", double(v.position.x), double(v.position.y),
                           double(v.tex_coord.x), double(v.tex_coord.y), v.color.r, v.color.g, v.color.b, v.color.a);
        }
        CopyRecorder::Add(call + State(renderer, texture));
    }
    return real(renderer, texture, vertices, count, indices, indexCount);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect)
{
    ORV_NEXT(SDL_RenderFillRect);
    if (gActive)
    {
        // Fills have no texture, so State reports the draw colour and blend mode.
        const SDL_FRect to = rect ? ToFloat(*rect) : SDL_FRect{};
        CopyRecorder::Add("fill" + Destination(renderer, rect ? &to : nullptr) + State(renderer, nullptr));
    }
    return real(renderer, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect)
{
    ORV_NEXT(SDL_RenderFillRectF);
    if (gActive)
        CopyRecorder::Add("fill" + Destination(renderer, rect) + State(renderer, nullptr));
    return real(renderer, rect);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    ORV_NEXT(SDL_CreateTextureFromSurface);
    SDL_Texture* texture = real(renderer, surface);
    // The surface is locked to read its pixels; if the lock fails, the texture stays unnamed and
    // is shown by its address.
    if (texture && surface && SDL_LockSurface(surface) == 0)
    {
        std::uint64_t hash = HashRows(surface->pixels, surface->pitch,
                                      surface->w * surface->format->BytesPerPixel, surface->h);
        // The pixel format enters the hash, so the same bytes in different formats give different
        // names.
        hash = Hash(hash, &surface->format->format, sizeof(surface->format->format));
        SDL_UnlockSurface(surface);
        Name(texture, hash);
    }
    return texture;
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h)
{
    ORV_NEXT(SDL_CreateTexture);
    SDL_Texture* texture = real(renderer, format, access, w, h);
    // A new texture is named from its format and size alone until something is uploaded into it.
    if (texture)
        Name(texture, Hash(kHashStart, &format, sizeof(format)));
    return texture;
}

void SDL_DestroyTexture(SDL_Texture* texture)
{
    ORV_NEXT(SDL_DestroyTexture);
    // The entries are removed before the real destroy, so a texture later made at the same address
    // does not inherit this one's name or lock.
    Names().erase(texture);
    Locks().erase(texture);
    real(texture);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    ORV_NEXT(SDL_UpdateTexture);
    const int result = real(texture, rect, pixels, pitch);
    // Only a successful update is recorded and renames the texture.
    if (result == 0)
        RecordUpload(texture, rect, pixels, pitch);
    return result;
}

int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch)
{
    ORV_NEXT(SDL_LockTexture);
    const int result = real(texture, rect, pixels, pitch);
    // The upload is recorded at unlock, once the pixels have been written; here only the pointer,
    // pitch and area are kept.
    if (result == 0 && pixels && pitch)
    {
        Locked& lock = Locks()[texture];
        lock.whole = rect == nullptr;
        lock.rect = rect ? *rect : SDL_Rect{0, 0, 0, 0};
        lock.pixels = *pixels;
        lock.pitch = *pitch;
    }
    return result;
}

void SDL_UnlockTexture(SDL_Texture* texture)
{
    ORV_NEXT(SDL_UnlockTexture);
    auto it = Locks().find(texture);
    if (it != Locks().end())
    {
        // The lock is copied and erased first, then hashed before the real unlock, while its pixel
        // pointer is still the one SDL handed out.
        const Locked lock = it->second;
        Locks().erase(it);
        RecordUpload(texture, lock.whole ? nullptr : &lock.rect, lock.pixels, lock.pitch);
    }
    real(texture);
}

} // extern "C"
