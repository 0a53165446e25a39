#pragma once
// One picture the engine draws: an SDL texture loaded from PNG or JPEG (or a
// JPEG colour picture with a PNG mask), with optional per-pixel copies for
// hit tests (alpha map) and colour picking (RGB copy). Shared through
// TCountedRef<TTexture>; found by name through TTextureCache.
//
// A texture never outlives its renderer: when the renderer holder is about
// to destroy the SDL renderer, every live texture of that renderer destroys
// its SDL texture and from then on never calls into SDL again (it draws
// nothing and cannot be locked; sizes, name and per-pixel copies stay).
#include "graphics/CountedRef.h"
#include "graphics/DrawParams.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

// Switches for single-image loads: set around a load, set back right after.
extern bool gBuildAlphaMaps; // initially true
extern bool gKeepRGBCopies;  // initially false

class TTexture
{
public:
    struct RGB
    {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
    };

    // Access values of CreateBlank.
    enum
    {
        kAccessStatic = 0,
        kAccessStreaming = 1,
        kAccessTarget = 2,
    };

    // Nothing loaded.
    TTexture();
    // Single-image load by name (candidates with language and mode folders,
    // ".png" then ".jpg" when the name has no '.'). Failure leaves mTexture null.
    explicit TTexture(const std::string& name);
    // Colour (".jpg") + mask (".png") load; the mask's red becomes alpha.
    TTexture(const std::string& colourName, const std::string& maskName, bool requireBoth);
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    virtual ~TTexture();
    // Draws the vertices (count a multiple of 3) with p's blend, colour and alpha.
    virtual void DrawTriangles(const SDL_Vertex* vertices, int count, const DrawParams& p);
    virtual void Draw(const DrawParams& p);
    virtual void HandleHook(TCountedRef<TTexture> ref);
    // Whole-texture lock of a streaming texture; pitch in pixels (bytes / 4).
    virtual bool Lock(void** pixels, int* pitch);
    virtual void Unlock();
    virtual bool IsLocked() const;
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    virtual bool QueryHook(int32_t value);
    // Index x + y * width into the alpha map; 0 outside it (or without one).
    virtual uint8_t GetAlpha(int32_t x, int32_t y) const;
    virtual bool GetRGB(int32_t x, int32_t y, RGB& out) const;
    virtual void EmptyHook(int32_t a, int32_t b, int32_t c);
    virtual const std::string& GetName() const;

    // An uncached ARGB8888 texture; access 1 streaming, 2 render target, else
    // static. Empty handle when the renderer refuses.
    static TCountedRef<TTexture> CreateBlank(int32_t width, int32_t height, int32_t access);
    // An uncached static texture made from a picture (the picture is not freed),
    // with an alpha map when gBuildAlphaMaps and an RGB copy when gKeepRGBCopies.
    static TCountedRef<TTexture> CreateFromSurface(SDL_Surface* picture, const std::string& name);

    // A picture loaded once is shared by every later user: the alpha map or
    // colour copy that the load switches ask for now, and that the first
    // load did not make, is made from the file.
    void AddMissingCopies();

    SDL_Texture* GetSDLTexture() const { return mTexture; }
    // True once the renderer that made the texture has been destroyed.
    bool IsOrphaned() const { return mOrphaned; }
    // Live TTexture objects (of any renderer), for tests and the shut-down report.
    static int32_t LiveCount();

    std::vector<RGB> mRGBCopy;
    std::vector<uint8_t> mAlphaMap;
    SDL_Texture* mTexture = nullptr;
    std::string mPath;
    std::string mMaskPath;
    std::string mName;
    void* mLockedPixels = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    // The SDL texture's pixels carry no alpha (a JPEG or an opaque PNG).
    bool mOpaque = false;

private:
    friend struct TTextureRegistry;
    friend void ReportUnfreedTextures();
    void LoadSingle(const std::string& name);
    void LoadMasked(const std::string& colourName, const std::string& maskName, bool requireBoth);
    bool CombineColourAndMask(SDL_Surface* colour, SDL_Surface* mask);
    void TakePicture(SDL_Surface* picture);
    void CopyPixels(SDL_Surface* picture, bool alphaMap, bool colourCopy);
    void QuerySize();
    // Destroys the SDL texture while its renderer still exists.
    void DropRenderer();

    SDL_Renderer* mOwner = nullptr;
    bool mOrphaned = false;
    TTexture* mPrevLive = nullptr;
    TTexture* mNextLive = nullptr;
};

using TTextureRef = TCountedRef<TTexture>;

// At shut-down: one debug-log line per unfreed texture record (none are kept).
void ReportUnfreedTextures();
