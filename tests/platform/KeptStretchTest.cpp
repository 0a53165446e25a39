// Kept stretches on SDL's software renderer: every copy drawn from a kept
// picture must give the very pixels SDL's own scaled copy gives.
#include "platform/KeptStretch.h"
#include "platform/RenderCopyExFloat.h"

#include "app/Renderer.h"
#include "graphics/RenderHelpers.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

// A picture with every channel moving (alpha too), so that any slip of a
// texel, of the filter or of the blend shows.
SDL_Texture* MakePicture(SDL_Renderer* renderer, Uint32 format, int w, int h, int seed)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture)
        return nullptr;
    SDL_PixelFormat* pixelFormat = SDL_AllocFormat(format);
    std::vector<Uint32> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(x + y * w)] =
                SDL_MapRGBA(pixelFormat, Uint8(x * 37 + seed), Uint8(y * 53 + x * 11), Uint8((x ^ y) * 29 + seed),
                            Uint8(40 + (x * 7 + y * 13 + seed) % 200));
    SDL_FreeFormat(pixelFormat);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// What the copy's frame does to the viewport before the copy.
enum TViewportStep
{
    kViewportWhole,       // left as the frame starts: the whole screen
    kViewportReset,       // the render helpers' reset to the plain mapping
    kViewportCutToPoints, // set back to the size SDL answers, in whole points
};

struct TCase
{
    const char* name;
    Uint32 screenFormat;
    Uint32 pictureFormat;
    SDL_BlendMode blend;
    Uint8 alpha;
    Uint8 red;
    float scaleX;
    float scaleY;
    SDL_Rect src;              // within the picture
    SDL_FRect dst;             // render coordinates
    const SDL_Rect* clip;      // render coordinates, or none
    bool kept;                 // whether the copy is drawn from a kept picture
    int pictureW = 40;
    int pictureH = 30;
    TViewportStep viewport = kViewportWhole;
};

void PrintTo(const TCase& c, std::ostream* os)
{
    *os << c.name;
}

const SDL_Rect kWideClip{10, 10, 150, 100};
const SDL_Rect kTallClip{0, 0, 300, 120};

const TCase kCases[] = {
    // Straight onto a screen of the picture's own format: SDL's fast path.
    {"OpaqueScreenFormat", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE, 255, 255, 0.75f, 1.0f,
     {0, 0, 40, 30}, {10, 5, 200, 120}, nullptr, true},
    {"BlendedGameScale", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.75f, 1.0f,
     {0, 0, 40, 30}, {4, 7, 210, 130}, nullptr, true},
    {"FadedAndTinted", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_BLENDMODE_BLEND, 153, 120, 1.5f, 1.25f,
     {0, 0, 40, 30}, {3, 2, 100, 90}, nullptr, true},
    {"Added", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_ADD, 200, 255, 0.75f, 1.0f,
     {0, 0, 40, 30}, {0, 0, 220, 140}, nullptr, true},
    {"Modulated", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_MOD, 255, 255, 0.75f, 1.0f,
     {0, 0, 40, 30}, {5, 5, 200, 120}, nullptr, true},
    {"PartOfThePicture", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.75f, 1.0f,
     {7, 3, 25, 21}, {1.7f, 2.4f, 190.3f, 130.9f}, nullptr, true},
    {"SourcePastThePicture", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.75f,
     1.0f, {20, 10, 40, 30}, {5, 5, 200, 120}, nullptr, true},
    // Past the screen's edges: SDL stretches whole and cuts, as kept ones do.
    {"PastTheLeftAndTop", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.75f, 1.0f,
     {0, 0, 40, 30}, {-37.5f, -20.2f, 230, 140}, nullptr, true},
    {"PastTheRightThroughAClip", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255,
     0.75f, 1.0f, {0, 0, 40, 30}, {120, 30, 230, 140}, &kWideClip, true},
    {"OpaquePastTheBottomThroughAClip", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE, 255, 255,
     0.75f, 1.0f, {0, 0, 40, 30}, {0, 60, 250, 120}, &kTallClip, true},
    // Left to SDL: a clip inside the screen cuts the source in proportion,
    // small copies, copies stretched down and unscaled ones.
    {"InsideAClip", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.75f, 1.0f,
     {0, 0, 40, 30}, {5, 5, 200, 120}, &kWideClip, false},
    {"Small", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.75f, 1.0f,
     {0, 0, 40, 30}, {5, 5, 100, 60}, nullptr, false},
    {"SmallStretchedDown", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.5f,
     0.5f, {0, 0, 40, 30}, {5, 5, 60, 50}, nullptr, false},
    // Stretched down: kept while the copy is at most 256 K pixels.
    {"StretchedDown", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 0.75f, 1.0f,
     {0, 0, 400, 300}, {-10, -20, 400, 300}, nullptr, true, 400, 300},
    {"LargeStretchedDown", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE, 255, 255, 0.75f, 1.0f,
     {0, 0, 800, 600}, {-30, -40, 800, 600}, nullptr, false, 800, 600},
    {"Unscaled", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255, 255, 1.0f, 1.0f,
     {0, 0, 40, 30}, {5, 5, 40, 30}, nullptr, false},
    // The whole screen at scales whose full viewport is no whole number of
    // points (as after a level, whose drawing resets the viewport).
    {"OpaqueWholeScreenAfterAViewportReset", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE, 255,
     255, 0.75f, 1.0f, {0, 0, 40, 30}, {0, 0, 267, 150}, nullptr, true, 40, 30, kViewportReset},
    {"BlendedWholeScreenAfterAViewportReset", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND,
     255, 255, 0.75f, 0.7f, {0, 0, 40, 30}, {0, 0, 267, 215}, nullptr, true, 40, 30, kViewportReset},
    {"PastTheRightAfterAViewportReset", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 255,
     255, 0.7f, 1.0f, {0, 0, 40, 30}, {20, 10, 280, 120}, nullptr, true, 40, 30, kViewportReset},
    // A viewport a fraction of a pixel short of the screen cuts SDL's copy
    // at its edge: left to SDL.
    {"OpaqueWholeScreenInAViewportCutToPoints", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE,
     255, 255, 0.75f, 1.0f, {0, 0, 40, 30}, {0, 0, 267, 150}, nullptr, false, 40, 30, kViewportCutToPoints},
    {"BlendedWholeScreenInAViewportCutToPoints", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
     SDL_BLENDMODE_BLEND, 255, 255, 0.75f, 0.7f, {0, 0, 40, 30}, {0, 0, 267, 215}, nullptr, false, 40, 30,
     kViewportCutToPoints},
};

class KeptStretchTest : public ::testing::TestWithParam<TCase>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        orv::ReleaseKeptStretches();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The screen after `frames` frames of the case, with or without keeping.
    std::vector<Uint32> Screen(const TCase& c, bool keep, int frames, size_t* keptCount = nullptr)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, c.screenFormat);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
        if (!renderer)
            return {};
        if (keep)
            orv::KeepStretches(renderer);
        // The game's holder of this renderer, for the render helpers (it
        // lets the kept stretches go when it goes, as the game's does).
        std::unique_ptr<TRenderer> holder;
        if (c.viewport == kViewportReset)
        {
            holder = std::make_unique<TRenderer>(renderer, false);
            scalex = c.scaleX;
            scaley = c.scaleY;
        }
        SDL_Texture* backdrop = MakePicture(renderer, SDL_PIXELFORMAT_RGB888, kWidth, kHeight, 91);
        SDL_Texture* picture = MakePicture(renderer, c.pictureFormat, c.pictureW, c.pictureH, 17);
        SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(picture, c.blend);
        SDL_SetTextureAlphaMod(picture, c.alpha);
        SDL_SetTextureColorMod(picture, c.red, 255, 200);
        for (int frame = 0; frame < frames; ++frame)
        {
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            SDL_RenderSetViewport(renderer, nullptr);
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
            SDL_RenderSetScale(renderer, c.scaleX, c.scaleY);
            if (holder)
                ResetViewport(*holder);
            if (c.viewport == kViewportCutToPoints)
            {
                SDL_Rect viewport{};
                SDL_RenderGetViewport(renderer, &viewport);
                SDL_RenderSetViewport(renderer, &viewport);
            }
            SDL_RenderSetClipRect(renderer, c.clip);
            EXPECT_EQ(SDL_RenderCopyExFloat(renderer, picture, float(c.src.x), float(c.src.y), float(c.src.w),
                                            float(c.src.h), c.dst.x, c.dst.y, c.dst.w / float(c.src.w),
                                            c.dst.h / float(c.src.h), 0.0, 0.0f, 0.0f, 0, false),
                      0);
            SDL_RenderFlush(renderer);
        }
        if (keptCount)
            *keptCount = orv::KeptStretchCount();
        std::vector<Uint32> pixels(size_t(kWidth) * size_t(kHeight));
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&pixels[size_t(y * kWidth)], static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                        size_t(kWidth) * 4);
        holder.reset();
        scalex = scaley = 1.0f;
        orv::ReleaseKeptStretches();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return pixels;
    }
};

TEST_P(KeptStretchTest, DrawsSdlsOwnPixels)
{
    const TCase& c = GetParam();
    const std::vector<Uint32> plain = Screen(c, false, 1);
    size_t kept = 0;
    const std::vector<Uint32> keeping = Screen(c, true, 3, &kept);
    ASSERT_EQ(plain.size(), keeping.size());
    EXPECT_EQ(kept, c.kept ? 1u : 0u);
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i] != keeping[i] && differing++ == 0)
            first = i;
    EXPECT_EQ(differing, 0u) << "first at (" << first % kWidth << ", " << first / kWidth << "): " << std::hex
                             << plain[first] << " drawn as " << keeping[first];
}

INSTANTIATE_TEST_SUITE_P(Copies, KeptStretchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

// One picture, drawn scaled on a renderer that keeps stretches.
class KeptPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        ASSERT_NE(mRenderer, nullptr) << SDL_GetError();
        orv::KeepStretches(mRenderer);
        mPicture = MakePicture(mRenderer, SDL_PIXELFORMAT_ARGB8888, 40, 30, 5);
        SDL_SetTextureBlendMode(mPicture, SDL_BLENDMODE_NONE);
    }
    void TearDown() override
    {
        orv::ReleaseKeptStretches();
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Draw(SDL_Texture* texture)
    {
        SDL_RenderSetScale(mRenderer, 0.75f, 1.0f);
        ASSERT_EQ(SDL_RenderCopyExFloat(mRenderer, texture, 0, 0, 40, 30, 0, 0, 5.0f, 4.0f, 0.0, 0, 0, 0, false), 0);
        SDL_RenderFlush(mRenderer);
    }
    Uint32 Corner() const
    {
        return *static_cast<const Uint32*>(mSurface->pixels) & 0xFFFFFF;
    }
    // Paints the whole picture one colour, as a movie's next frame would.
    void Repaint(Uint32 argb)
    {
        std::vector<Uint32> pixels(40 * 30, argb);
        SDL_UpdateTexture(mPicture, nullptr, pixels.data(), 40 * 4);
    }

    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mPicture = nullptr;
};

TEST_F(KeptPictureTest, NewPixelsShowOnceTheStretchIsForgottenOrTheTextureIsNew)
{
    Repaint(0xFF102030);
    Draw(mPicture);
    Draw(mPicture);
    ASSERT_EQ(orv::KeptStretchCount(), 1u);
    EXPECT_EQ(Corner(), 0x102030u);

    // Told of the change, as every writer of a texture's pixels tells it.
    Repaint(0xFF405060);
    orv::ForgetKeptStretch(mPicture);
    Draw(mPicture);
    Draw(mPicture);
    EXPECT_EQ(Corner(), 0x405060u);
    EXPECT_EQ(orv::KeptStretchCount(), 1u);

    // A texture at the address of a destroyed one carries none of its marks:
    // it never gets the old texture's kept picture.
    Repaint(0xFF708090);
    SDL_SetTextureUserData(mPicture, nullptr);
    Draw(mPicture);
    EXPECT_EQ(Corner(), 0x708090u);
}

TEST_F(KeptPictureTest, APictureNotDrawnForAMomentIsLetGoAndAScreenChangeLetsAllGo)
{
    Draw(mPicture);
    Draw(mPicture);
    ASSERT_EQ(orv::KeptStretchBytes(), size_t(150 * 120 * 4));
    SDL_Texture* other = MakePicture(mRenderer, SDL_PIXELFORMAT_ARGB8888, 40, 30, 9);
    SDL_Delay(400);
    Draw(other);
    Draw(other);
    EXPECT_EQ(orv::KeptStretchCount(), 1u);
    EXPECT_EQ(orv::KeptStretchBytes(), size_t(150 * 120 * 4));

    orv::DropKeptStretches();
    EXPECT_EQ(orv::KeptStretchBytes(), 0u);
    Draw(other);
    Draw(other);
    EXPECT_EQ(orv::KeptStretchCount(), 1u);
    SDL_DestroyTexture(other);
}

TEST_F(KeptPictureTest, OnlyTheSoftwareRendererItWasSwitchedOnForKeeps)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* second = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(second, nullptr);
    SDL_Texture* picture = MakePicture(second, SDL_PIXELFORMAT_ARGB8888, 40, 30, 3);
    SDL_RenderSetScale(second, 0.75f, 1.0f);
    for (int i = 0; i < 3; ++i)
        SDL_RenderCopyExFloat(second, picture, 0, 0, 40, 30, 0, 0, 5.0f, 4.0f, 0.0, 0, 0, 0, false);
    EXPECT_EQ(orv::KeptStretchCount(), 0u);
    SDL_DestroyRenderer(second);
    SDL_FreeSurface(surface);

    // Drawing into a render target keeps nothing either.
    SDL_Texture* target = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 300, 200);
    ASSERT_EQ(SDL_SetRenderTarget(mRenderer, target), 0);
    SDL_RenderSetScale(mRenderer, 0.75f, 1.0f);
    for (int i = 0; i < 3; ++i)
        SDL_RenderCopyExFloat(mRenderer, mPicture, 0, 0, 40, 30, 0, 0, 5.0f, 4.0f, 0.0, 0, 0, 0, false);
    EXPECT_EQ(orv::KeptStretchCount(), 0u);
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_DestroyTexture(target);
}

} // namespace
