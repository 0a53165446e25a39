/*
 * Loads pictures into SDL textures on the current renderer and draws them from DrawParams. A
 * single image is looked up under mode and language folders with PNG and JPEG fallbacks. A
 * colour-and-mask pair is combined pixel by pixel into a streaming ARGB texture whose alpha is the
 * mask's red channel. Next to the SDL texture, an alpha map and a colour copy of the pixels can be
 * kept, as the two global switches ask, for hit tests and picking. Textures link themselves into a
 * registry list when constructed, so that when a renderer goes, the textures it made drop their
 * SDL textures.
 */
#include "graphics/Texture.h"

#include "platform/KeptStretch.h"

#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/MyFile.h"
#include "app/PictureFile.h"
#include "app/Renderer.h"
#include "app/Termins.h"
#include "platform/Folders.h"
#include "platform/OpaqueBlend.h"
#include "platform/RenderCopyExFloat.h"

#include <SDL.h>

#include <cmath>

// Both switches are read at load time by TakePicture and AddMissingCopies;
// StaticImage::SetImageWithCopies sets them around a single load.
bool gBuildAlphaMaps = true;
bool gKeepRGBCopies = false;

// Every live texture, so that the renderer-gone hook can reach them all.
struct TTextureRegistry
{
    // Function-local statics, so the list head and count exist on first use, whatever the order of
    // static initialisation.
    static TTexture*& Head()
    {
        static TTexture* head = nullptr;
        return head;
    }
    static int32_t& Count()
    {
        static int32_t count = 0;
        return count;
    }

    static void Link(TTexture* t)
    {
        // The renderer-gone hook is registered once, when the first texture is linked.
        static bool hooked = false;
        if (!hooked)
        {
            AddRendererGoneHook(&RendererGone);
            hooked = true;
        }
        // New textures go to the front of a doubly linked list, and Count follows the number
        // linked.
        t->mNextLive = Head();
        if (Head())
            Head()->mPrevLive = t;
        Head() = t;
        ++Count();
    }

    static void Unlink(TTexture* t)
    {
        if (t->mPrevLive)
            t->mPrevLive->mNextLive = t->mNextLive;
        else if (Head() == t)
            Head() = t->mNextLive;
        if (t->mNextLive)
            t->mNextLive->mPrevLive = t->mPrevLive;
        t->mPrevLive = t->mNextLive = nullptr;
        --Count();
    }

    // Runs inside ~TRenderer while the SDL renderer still exists.
    static void RendererGone(SDL_Renderer* renderer)
    {
        // Only textures made on that renderer are dropped; textures of other renderers keep
        // theirs.
        for (TTexture* t = Head(); t; t = t->mNextLive)
            if (t->mOwner == renderer)
                t->DropRenderer();
    }
};

namespace {

SDL_Renderer* CurrentRenderer()
{
    return gRenderer ? gRenderer->mRenderer : nullptr;
}

// The whole path is searched, so a dot in a folder name also counts as an extension.
bool HasDot(const std::string& path)
{
    return path.find('.') != std::string::npos;
}

// Names beginning with '/' are paths of their own; the file layer would put
// them below assets/.
bool Exists(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return orv::IsRegularFile(path);
    return FileExists(path);
}

// The pixel value at (x, y) of a locked picture, whatever its bytes per pixel.
Uint32 ReadPixel(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel)
    {
    case 1:
        return *p;
    case 2:
        return *reinterpret_cast<const Uint16*>(p);
    case 3:
        // Three-byte pixels are put together by hand in the platform's byte order, since there is
        // no native 24-bit type.
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
            return Uint32(p[0]) | (Uint32(p[1]) << 8) | (Uint32(p[2]) << 16);
        return (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | Uint32(p[2]);
    default:
        return *reinterpret_cast<const Uint32*>(p);
    }
}

// A picture whose pixels hold 8-bit red, green and blue (and maybe alpha)
// fields, with no palette.
bool EightBitChannels(const SDL_Surface* s)
{
    const SDL_PixelFormat* f = s->format;
    // No loss on red, green or blue means each channel is a full 8-bit field, so RgbOf can read it
    // by its shift alone.
    return !f->palette && f->BytesPerPixel >= 3 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
}

// The red, green and blue of a pixel of 8-bit channels, as 0xRRGGBB.
Uint32 RgbOf(Uint32 pixel, const SDL_PixelFormat* f)
{
    return ((pixel >> f->Rshift) & 0xFFu) << 16 | ((pixel >> f->Gshift) & 0xFFu) << 8 | ((pixel >> f->Bshift) & 0xFFu);
}

Uint8 ClampByte(float value)
{
    // Negative values and NaN give 0, and values at or above 1 give 255. In between, the scaled
    // value is truncated: 0.5 gives 127.
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return Uint8(scaled);
}

SDL_BlendMode BlendOf(int32_t blend)
{
    switch (blend)
    {
    case kBlendAlpha:
        return SDL_BLENDMODE_BLEND;
    case kBlendAdd:
        return SDL_BLENDMODE_ADD;
    case kBlendModulate:
        return SDL_BLENDMODE_MOD;
    // Any other blend value draws without blending.
    default:
        return SDL_BLENDMODE_NONE;
    }
}

void ApplyDrawState(SDL_Texture* texture, bool opaque, const DrawParams& p)
{
    const Uint8 alpha = ClampByte(p.mAlpha);
    SDL_SetTextureColorMod(texture, ClampByte(p.mRed), ClampByte(p.mGreen), ClampByte(p.mBlue));
    // The mode is chosen from the wanted blend, the texture's opacity and the final alpha byte, so
    // the byte is computed before both calls.
    SDL_SetTextureBlendMode(texture, OpaqueBlend(BlendOf(p.mBlend), opaque, alpha));
    SDL_SetTextureAlphaMod(texture, alpha);
}

} // namespace

TTexture::TTexture()
{
    // The texture is linked before loading, so a texture whose load fails stays in the registry
    // until it is destroyed.
    TTextureRegistry::Link(this);
}

TTexture::TTexture(const std::string& name)
{
    TTextureRegistry::Link(this);
    LoadSingle(name);
}

TTexture::TTexture(const std::string& colourName, const std::string& maskName, bool requireBoth)
{
    TTextureRegistry::Link(this);
    LoadMasked(colourName, maskName, requireBoth);
}

TTexture::~TTexture()
{
    if (mTexture)
    {
        if (mLockedPixels)
            SDL_UnlockTexture(mTexture);
        orv::DropKeptStretch(mTexture);
        SDL_DestroyTexture(mTexture);
        mTexture = nullptr;
    }
    TTextureRegistry::Unlink(this);
}

int32_t TTexture::LiveCount()
{
    return TTextureRegistry::Count();
}

// The SDL texture is destroyed while its renderer still exists. With mTexture null, Draw,
// DrawTriangles and Lock then do nothing, and mOrphaned records why.
void TTexture::DropRenderer()
{
    if (mTexture)
    {
        if (mLockedPixels)
            SDL_UnlockTexture(mTexture);
        orv::DropKeptStretch(mTexture);
        SDL_DestroyTexture(mTexture);
    }
    mTexture = nullptr;
    mLockedPixels = nullptr;
    mOwner = nullptr;
    mOrphaned = true;
}

// Size and opacity keep their old values when there is no texture or the query fails. mOpaque is
// true for pixel formats without an alpha channel.
void TTexture::QuerySize()
{
    int w = 0;
    int h = 0;
    Uint32 format = 0;
    if (mTexture && SDL_QueryTexture(mTexture, &format, nullptr, &w, &h) == 0)
    {
        mWidth = w;
        mHeight = h;
        mOpaque = !SDL_ISPIXELFORMAT_ALPHA(format);
    }
}

void TTexture::CopyPixels(SDL_Surface* picture, bool alphaMap, bool colourCopy)
{
    const int w = picture->w;
    const int h = picture->h;
    if ((!alphaMap && !colourCopy) || w <= 0 || h <= 0)
        return;
    const size_t count = size_t(w) * size_t(h);
    // No alpha channel, no palette and no colour key: every pixel is opaque,
    // and the alpha map needs no look at the pixels at all.
    const SDL_PixelFormat* source = picture->format;
    const bool opaque = source->Amask == 0 && !source->palette && !SDL_HasColorKey(picture);
    // Example: a 24-bit RGB picture of 4 x 2 with only the alpha map asked for gets eight 255s and
    // is never locked.
    if (opaque && !colourCopy)
    {
        mAlphaMap.assign(count, 255);
        return;
    }
    // The per-pixel copies read the picture as it draws. 8-bit channels are
    // read straight from the picture by their shifts; anything else (a
    // palette, fewer bits, a colour key, whose colour becomes alpha 0) goes
    // through a conversion to ARGB first.
    const bool direct = EightBitChannels(picture) && source->Aloss == 0 && !SDL_HasColorKey(picture);
    // A converted surface is owned here and freed at the end. A failed conversion or lock leaves
    // both copies unbuilt.
    SDL_Surface* drawn = direct ? picture : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (drawn && SDL_LockSurface(drawn) == 0)
    {
        const SDL_PixelFormat* format = drawn->format;
        if (alphaMap)
            mAlphaMap.resize(count);
        if (colourCopy)
            mRGBCopy.resize(count);
        for (int y = 0; y < h; ++y)
        {
            const size_t start = size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x)
            {
                const Uint32 pixel = ReadPixel(drawn, x, y);
                if (alphaMap)
                    mAlphaMap[start + size_t(x)] = format->Amask ? uint8_t(pixel >> format->Ashift) : 255;
                if (colourCopy)
                {
                    const Uint32 rgb = RgbOf(pixel, format);
                    mRGBCopy[start + size_t(x)] = RGB{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
                }
            }
        }
        SDL_UnlockSurface(drawn);
    }
    if (drawn != picture)
        SDL_FreeSurface(drawn);
}

void TTexture::AddMissingCopies()
{
    // Only copies that are switched on and not yet held are built, so a call after they exist
    // reads no file.
    const bool alphaMap = gBuildAlphaMaps && mAlphaMap.empty();
    const bool colourCopy = gKeepRGBCopies && mRGBCopy.empty();
    // A colour-and-mask pair always has its alpha map and keeps no colour copy.
    if ((!alphaMap && !colourCopy) || mPath.empty() || !mMaskPath.empty())
        return;
    // The file is decoded again because the first picture is freed once the texture is made. The
    // copies are built only while its size still equals the texture's.
    SDL_Surface* picture = LoadPictureFile(mPath);
    if (!picture)
        return;
    // A file replaced since the first load would index past the copies.
    if (picture->w == mWidth && picture->h == mHeight)
        CopyPixels(picture, alphaMap, colourCopy);
    else
        LOG("texture %s changed size on disk: no per-pixel copy", mPath.c_str());
    SDL_FreeSurface(picture);
}

void TTexture::TakePicture(SDL_Surface* picture)
{
    // The copies are taken from the picture before it becomes a texture, because the caller frees
    // the surface afterwards. They are built even when there is no renderer.
    CopyPixels(picture, gBuildAlphaMaps, gKeepRGBCopies);
    SDL_Renderer* renderer = CurrentRenderer();
    if (renderer)
        mTexture = SDL_CreateTextureFromSurface(renderer, picture);
    if (mTexture)
    {
        mOwner = renderer;
        // mOwner is set only together with a texture, so RendererGone matches each texture to the
        // renderer that made it.
        QuerySize();
    }
}

void TTexture::LoadSingle(const std::string& name)
{
    // A texture that already holds an SDL texture is not loaded again.
    if (mTexture)
        return;
    // The language code needs no application environment here.
    const std::string mode = GetCurrentModeName();
    const std::string code = GetLanguageCode();
    std::vector<std::string> candidates;
    // Candidates go from most specific to least. Example: mode m, language xx and name ui/button
    // give m/xx/ui/button, then m/ui/button.
    if (!mode.empty())
    {
        if (!code.empty())
            candidates.push_back(mode + "/" + code + "/" + name);
        candidates.push_back(mode + "/" + name);
    }
    else
    {
        if (!code.empty())
            candidates.push_back(code + "/" + name);
        candidates.push_back(name);
    }
    const bool absolute = !name.empty() && name[0] == '/';
    // basePath is the fallback for every candidate: the name below assets/, without mode or
    // language, or the name itself when it is absolute.
    const std::string basePath = absolute ? name : "assets/" + name;

    SDL_Surface* picture = nullptr;
    std::string opened;
    for (const std::string& candidate : candidates)
    {
        const std::string path = absolute ? candidate : "assets/" + candidate;
        const bool dotted = HasDot(path);
        for (const char* extension : {".png", ".jpg"})
        {
            // The JPEG try only for a path without extension.
            if (extension[1] == 'j' && dotted)
                break;
            std::string file = dotted ? path : path + extension;
            // A missing candidate falls back to the base name with the same extension, so
            // assets/m/xx/ui/button.png becomes assets/ui/button.png when absent. If that does not
            // load either, .jpg is tried the same way.
            if (!Exists(file))
                file = dotted ? basePath : basePath + extension;
            picture = LoadPictureFile(file);
            if (picture)
            {
                opened = file;
                break;
            }
        }
        if (picture)
            break;
    }
    if (!picture)
        return;
    TakePicture(picture);
    SDL_FreeSurface(picture);
    // The path and name are recorded only when a texture was made. Without a renderer they stay
    // empty, and AddMissingCopies then has no file to read.
    if (mTexture)
    {
        mPath = opened;
        mName = name;
    }
}

void TTexture::LoadMasked(const std::string& colourName, const std::string& maskName, bool requireBoth)
{
    if (mTexture)
        return;
    const std::string code = GetLanguageCode();
    auto language = [&code](const std::string& n) {
        // The language folder is added only to names holding a '/' after their first character.
        // With code xx, ui/mask becomes xx/ui/mask, while mask stays mask.
        return (!code.empty() && n.find('/', 1) != std::string::npos) ? code + "/" + n : n;
    };
    auto withExtension = [](std::string path, const char* extension) {
        if (!HasDot(path))
            path += extension;
        return path;
    };
    // Colour names without a dot get .jpg, and mask names without a dot get .png.
    const std::string langColour = withExtension("assets/" + language(colourName), ".jpg");
    const std::string langMask = withExtension("assets/" + language(maskName), ".png");
    const std::string defColour = withExtension("assets/" + colourName, ".jpg");
    const std::string defMask = withExtension("assets/" + maskName, ".png");
    // A colour and a mask that resolve to the same file are refused before any file is read.
    if (langColour == langMask || defColour == defMask)
        return;

    SDL_Surface* colour = nullptr;
    SDL_Surface* mask = nullptr;
    // The language files are used only when the language mask exists, and for a required pair the
    // language colour must exist too. Without requireBoth, a language mask alone is taken, which
    // gives a white picture shaped by the mask.
    if (Exists(langColour) && Exists(langMask))
    {
        colour = LoadPictureFile(langColour);
        mask = LoadPictureFile(langMask);
    }
    else if (!requireBoth && Exists(langMask))
    {
        mask = LoadPictureFile(langMask);
    }
    else if (requireBoth && !Exists(defMask))
    {
        // A colour picture without its mask (a JPEG drawn opaque) is the
        // single load's: it is not decoded here only to be thrown away.
        return;
    }
    else
    {
        colour = LoadPictureFile(defColour);
        // Without the colour picture a required pair fails anyway: the mask
        // is not decoded only to be thrown away.
        if (colour || !requireBoth)
            mask = LoadPictureFile(defMask);
    }
    // A required pair needs both pictures; otherwise the mask alone is enough. This also keeps a
    // null mask out of CombineColourAndMask.
    const bool usable = requireBoth ? (colour && mask) : (mask != nullptr);
    if (usable && CombineColourAndMask(colour, mask))
    {
        // The recorded paths are the default ones, even when the language files were read.
        mPath = defColour;
        mName = colourName;
        mMaskPath = defMask;
    }
    if (colour)
        SDL_FreeSurface(colour);
    if (mask)
        SDL_FreeSurface(mask);
}

bool TTexture::CombineColourAndMask(SDL_Surface* colour, SDL_Surface* mask)
{
    // The mask must not be null, and a colour picture must match its size exactly.
    if (colour && (colour->w != mask->w || colour->h != mask->h))
        return false;
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer)
        return false;
    const int w = mask->w;
    const int h = mask->h;
    // A streaming texture is used so its pixels can be written through the lock below, and locked
    // again later through Lock.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 || !pixels)
    {
        SDL_DestroyTexture(texture);
        return false;
    }
    SDL_PixelFormat* argb = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    if (!argb)
    {
        SDL_UnlockTexture(texture);
        SDL_DestroyTexture(texture);
        return false;
    }
    if (colour)
        SDL_LockSurface(colour);
    SDL_LockSurface(mask);
    // The alpha map is rebuilt from the mask whatever gBuildAlphaMaps says, so a pair always has
    // one.
    mAlphaMap.assign(size_t(w) * size_t(h), 0);
    const SDL_Palette* palette = mask->format->palette;
    // The lock's pitch is in bytes; ARGB8888 has four bytes a pixel, so this is the row stride in
    // pixels.
    const int pitchPixels = pitch / 4;
    auto* out = static_cast<Uint32*>(pixels);
    // Pictures of 8-bit channels (24 or 32 bits a pixel) are read by their
    // channel shifts, exactly as a conversion to ARGB would give them; a
    // paletted mask or fewer bits go through SDL's pixel calls.
    const bool byRows = (!colour || EightBitChannels(colour)) && EightBitChannels(mask);
    for (int y = 0; byRows && y < h; ++y)
    {
        Uint32* outRow = out + size_t(y) * size_t(pitchPixels);
        uint8_t* alphaRow = mAlphaMap.data() + size_t(y) * size_t(w);
        const SDL_PixelFormat* maskFormat = mask->format;
        for (int x = 0; x < w; ++x)
        {
            // The mask's red channel becomes the alpha. Example: a mask red of 128 over colour
            // 0x336699 writes 0x80336699, and 128 into the alpha map.
            const Uint32 value = (ReadPixel(mask, x, y) >> maskFormat->Rshift) & 0xFFu;
            const Uint32 rgb = colour ? RgbOf(ReadPixel(colour, x, y), colour->format) : 0xFFFFFFu;
            outRow[x] = (value << 24) | rgb;
            alphaRow[x] = uint8_t(value);
        }
    }
    for (int y = 0; !byRows && y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            Uint8 r = 255, g = 255, b = 255, a = 0;
            if (colour)
                SDL_GetRGBA(ReadPixel(colour, x, y), colour->format, &r, &g, &b, &a);
            Uint8 value = 0;
            const Uint32 maskPixel = ReadPixel(mask, x, y);
            // A paletted mask is read by the red of its palette entry.
            if (palette)
            {
                // An index past the palette counts as fully transparent.
                if (int(maskPixel) < palette->ncolors)
                    value = palette->colors[maskPixel].r;
            }
            else
            {
                Uint8 mg, mb, ma;
                SDL_GetRGBA(maskPixel, mask->format, &value, &mg, &mb, &ma);
            }
            // The colour picture's own alpha is dropped; only the mask's value goes into the
            // alpha.
            out[x + y * pitchPixels] = SDL_MapRGBA(argb, r, g, b, value);
            mAlphaMap[size_t(x) + size_t(y) * size_t(w)] = value;
        }
    }
    if (colour)
        SDL_UnlockSurface(colour);
    SDL_UnlockSurface(mask);
    SDL_FreeFormat(argb);
    SDL_UnlockTexture(texture);
    // LoadMasked reaches this point only while mTexture is null.
    mTexture = texture;
    mOwner = renderer;
    QuerySize();
    return true;
}

TCountedRef<TTexture> TTexture::CreateBlank(int32_t width, int32_t height, int32_t access)
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer || width <= 0 || height <= 0)
        return {};
    int sdlAccess = SDL_TEXTUREACCESS_STATIC;
    // Any access value other than streaming or target gives a static texture.
    if (access == kAccessStreaming)
        sdlAccess = SDL_TEXTUREACCESS_STREAMING;
    else if (access == kAccessTarget)
        sdlAccess = SDL_TEXTUREACCESS_TARGET;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, sdlAccess, width, height);
    if (!texture)
        return {};
    // The texture is made through the default constructor, so it is registered like any other. It
    // has no path, so AddMissingCopies never reads a file for it.
    auto* t = new TTexture();
    t->mTexture = texture;
    t->mOwner = renderer;
    t->QuerySize();
    return TCountedRef<TTexture>(t);
}

TCountedRef<TTexture> TTexture::CreateFromSurface(SDL_Surface* picture, const std::string& name)
{
    if (!picture || !CurrentRenderer())
        return {};
    auto* t = new TTexture();
    t->TakePicture(picture);
    // A picture that yields no SDL texture is deleted again, so only a usable texture is handed
    // out.
    if (!t->mTexture)
    {
        delete t;
        return {};
    }
    t->mName = name;
    return TCountedRef<TTexture>(t);
}

void TTexture::DrawTriangles(const SDL_Vertex* vertices, int count, const DrawParams& p)
{
    if (!mTexture)
        return;
    ApplyDrawState(mTexture, mOpaque, p);
    SDL_RenderCopyExTri(mOwner, mTexture, vertices, count);
}

void TTexture::Draw(const DrawParams& p)
{
    if (!mTexture || p.mAlpha <= 0.0f)
        return;
    const float* m = p.mMatrix.m;
    // The scale is the length of each matrix column, so a matrix that carries only a diagonal
    // scale of 2 and 3 gives back 2 and 3.
    const float scaleX = float(std::sqrt(double(m[0]) * m[0] + double(m[1]) * m[1] + double(m[2]) * m[2]));
    const float scaleY = float(std::sqrt(double(m[3]) * m[3] + double(m[4]) * m[4] + double(m[5]) * m[5]));
    float srcX = 0.0f, srcY = 0.0f, srcW = float(mWidth), srcH = float(mHeight);
    if (p.mFlags & kDrawSourceRect)
    {
        srcX = p.mSrcX;
        srcY = p.mSrcY;
        srcW = p.mSrcW;
        srcH = p.mSrcH;
    }
    int flip = 0;
    if (p.mFlags & kDrawFlipX)
        flip |= SDL_FLIP_HORIZONTAL;
    if (p.mFlags & kDrawFlipY)
        flip |= SDL_FLIP_VERTICAL;
    const bool pivot = (p.mFlags & kDrawCentrePivot) != 0;
    const float centreX = pivot ? p.mCentreX : 0.0f;
    const float centreY = pivot ? p.mCentreY : 0.0f;
    ApplyDrawState(mTexture, mOpaque, p);
    // m[6] and m[7] are the translation, which is the drawn rectangle's corner.
    SDL_RenderCopyExFloat(mOwner, mTexture, srcX, srcY, srcW, srcH, m[6], m[7], scaleX, scaleY, double(p.mAngle),
                          centreX, centreY, flip, pivot);
}

void TTexture::HandleHook(TCountedRef<TTexture> ref)
{
    ref.Reset();
}

bool TTexture::Lock(void** pixels, int* pitch)
{
    if (!mTexture)
        return false;
    void* locked = nullptr;
    int bytes = 0;
    if (SDL_LockTexture(mTexture, nullptr, &locked, &bytes) != 0 || !locked)
        return false;
    mLockedPixels = locked;
    if (pixels)
        *pixels = locked;
    // The pitch is given back in 4-byte pixels, not in bytes.
    if (pitch)
        *pitch = bytes / 4;
    return true;
}

void TTexture::Unlock()
{
    if (!mLockedPixels)
        return;
    // mLockedPixels is cleared first, so a second Unlock does nothing.
    mLockedPixels = nullptr;
    if (mTexture)
    {
        SDL_UnlockTexture(mTexture);
        // Its pixels changed: a kept stretch of the old ones must not show.
        orv::ForgetKeptStretch(mTexture);
    }
}

bool TTexture::IsLocked() const
{
    return mLockedPixels != nullptr;
}

int32_t TTexture::GetWidth() const
{
    return mWidth;
}

int32_t TTexture::GetHeight() const
{
    return mHeight;
}

bool TTexture::QueryHook(int32_t)
{
    return false;
}

uint8_t TTexture::GetAlpha(int32_t x, int32_t y) const
{
    // The index deliberately reads into the next row for x past the width.
    const int64_t index = int64_t(x) + int64_t(y) * mWidth;
    // Without an alpha map the size is 0, so every read answers 0; negative indices also answer 0.
    if (index < 0 || index >= int64_t(mAlphaMap.size()))
        return 0;
    return mAlphaMap[size_t(index)];
}

bool TTexture::GetRGB(int32_t x, int32_t y, RGB& out) const
{
    const int64_t index = int64_t(x) + int64_t(y) * mWidth;
    // Without a colour copy the answer is false, and out is left unchanged.
    if (index < 0 || index >= int64_t(mRGBCopy.size()))
        return false;
    out = mRGBCopy[size_t(index)];
    return true;
}

void TTexture::EmptyHook(int32_t, int32_t, int32_t) {}

const std::string& TTexture::GetName() const
{
    return mName;
}

void ReportUnfreedTextures()
{
    // The debug log writes nothing; the walk keeps its place in the shut-down
    // and names every texture still alive at that point.
    for (TTexture* t = TTextureRegistry::Head(); t; t = t->mNextLive)
        LogDebug(nullptr, "UnFree texture %s count %d", t->mName.c_str(), 1);
}
