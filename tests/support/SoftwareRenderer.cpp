/*
 * Puts SDL's software renderer into an in-memory ARGB8888 surface, installs it as the game's
 * global renderer at scale 1, and lets tests read pixels back. SoftwareRendererTest wraps one such
 * canvas per test, opening it in SetUp and closing it in TearDown. Open must come before any pixel
 * read, and Close undoes Open in the reverse order. MatchesReference converts a surface to
 * ARGB8888 and compares it byte by byte with a PNG from the source tree. On any mismatch it writes
 * the actual and the difference images into a folder under the build tree.
 */
#include "support/SoftwareRenderer.h"

#include "app/Renderer.h"
#include "support/TestFolders.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

::testing::AssertionResult TestCanvas::Open(int width, int height)
{
    // Each successful Open is paired with the SDL_QuitSubSystem in Close, which keeps SDL's count
    // of video users balanced.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return ::testing::AssertionFailure() << SDL_GetError();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // If the surface cannot be made, the renderer stays null and the single failure below reports
    // it.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer)
        return ::testing::AssertionFailure() << "no software renderer: " << SDL_GetError();
    // Any renderer holder left from an earlier canvas is torn down before gRenderer is replaced.
    TRenderer::Destroy();
    gRenderer = new TRenderer(renderer, true);
    scalex = scaley = 1.0f;
    // The canvas starts opaque black, so undrawn pixels read as 0xFF000000.
    Clear(0, 0, 0, 255);
    return ::testing::AssertionSuccess();
}

void TestCanvas::Close()
{
    // The holder owns the SDL renderer; its gone hooks run first.
    TRenderer::Destroy();
    // The holder already destroyed the SDL renderer, so the pointer is only cleared here. The
    // surface it drew into is freed after that, never before.
    renderer = nullptr;
    SDL_FreeSurface(surface);
    surface = nullptr;
    scalex = scaley = 1.0f;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void TestCanvas::Clear(Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
}

Uint32 TestCanvas::PixelAt(int x, int y) const
{
    // Rows are stepped by pitch, which can exceed width times 4. There is no bounds check, so x
    // and y must lie inside the surface.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    // The value is repacked from the channels, so it does not depend on the surface's byte layout;
    // opaque pure red gives 0xFFFF0000.
    return (Uint32(a) << 24) | (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

int TestCanvas::WhiteOverBlack(int x, int y) const
{
    // Only red is read, which is enough because white and black have equal channels. For example,
    // red 0x80 gives -1.
    const Uint32 red = (PixelAt(x, y) >> 16) & 0xFF;
    return red == 0 ? 0 : red == 0xFF ? 1 : -1;
}

bool TestCanvas::SettledWhiteOverBlack(int x, int y) const
{
    // A blended centre pixel fails at once, without looking at the neighbours.
    const int here = WhiteOverBlack(x, y);
    if (here < 0)
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (WhiteOverBlack(x + dx, y + dy) != here)
                return false;
    return true;
}

void SoftwareRendererTest::SetUp()
{
    // A fatal failure here skips the test body, though TearDown still runs. Close copes with a
    // null surface, since SDL_FreeSurface accepts null.
    ASSERT_TRUE(mCanvas.Open(mWidth, mHeight));
    mSurface = mCanvas.surface;
    mRenderer = mCanvas.renderer;
}

void SoftwareRendererTest::TearDown()
{
    mCanvas.Close();
    mSurface = nullptr;
    mRenderer = nullptr;
}

void SoftwareRendererTest::Clear(Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    mCanvas.Clear(r, g, b, a);
}

Uint32 SoftwareRendererTest::PixelAt(int x, int y) const
{
    return mCanvas.PixelAt(x, y);
}

namespace {

SDL_Surface* ToArgb(SDL_Surface* surface)
{
    // The result is a new surface that the caller must free. Converting both images puts them in
    // one byte layout, so bytes can be compared directly.
    return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
}

std::string OutputFolder()
{
    // When ORV_BINARY_DIR is unset, the folder is placed below the current working folder.
    const char* binary = std::getenv("ORV_BINARY_DIR");
    const std::string folder = std::string(binary ? binary : ".") + "/test-images";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

::testing::AssertionResult MatchesReference(SDL_Surface* surface, const std::string& name, int tolerance)
{
    const std::string referencePath = SourceDir() + "/tests/reference/" + name + ".png";
    SDL_Surface* actual = ToArgb(surface);
    const char* update = std::getenv("ORV_UPDATE_REFERENCES");
    // Only the exact value "1" switches to writing the reference.
    if (update && std::string(update) == "1")
    {
        IMG_SavePNG(actual, referencePath.c_str());
        SDL_FreeSurface(actual);
        return ::testing::AssertionSuccess() << "reference written";
    }
    SDL_Surface* loaded = IMG_Load(referencePath.c_str());
    // A missing reference still fails the test, and the actual image is saved so it can be
    // inspected or promoted to a reference.
    if (!loaded)
    {
        const std::string out = OutputFolder() + "/" + name + ".actual.png";
        IMG_SavePNG(actual, out.c_str());
        SDL_FreeSurface(actual);
        return ::testing::AssertionFailure() << "no reference " << referencePath << "; actual image written to " << out;
    }
    SDL_Surface* reference = ToArgb(loaded);
    SDL_FreeSurface(loaded);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // When the sizes differ, no pixel comparison is done and no images are written.
    if (reference->w != actual->w || reference->h != actual->h)
    {
        result = ::testing::AssertionFailure() << "size " << actual->w << "x" << actual->h << " but reference is "
                                               << reference->w << "x" << reference->h;
    }
    else
    {
        SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, actual->w, actual->h, 32, SDL_PIXELFORMAT_ARGB8888);
        int bad = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < actual->h; ++y)
        {
            const auto* a = reinterpret_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
            const auto* r = reinterpret_cast<const Uint8*>(reference->pixels) + y * reference->pitch;
            auto* d = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(diff->pixels) + y * diff->pitch);
            for (int x = 0; x < actual->w; ++x)
            {
                int worst = 0;
                for (int c = 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(int(a[x * 4 + c]) - int(r[x * 4 + c])));
                const bool off = worst > tolerance;
                // Off pixels are drawn red. The others are drawn grey at the level of their
                // difference; for example, worst 3 with tolerance 5 gives 0xFF030303.
                d[x] = off ? 0xFFFF0000u : 0xFF000000u | (Uint32(worst) * 0x010101u);
                // The post-increment compares the old count, so only the first off pixel records
                // its position.
                if (off && bad++ == 0)
                {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        if (bad > 0)
        {
            const std::string out = OutputFolder() + "/" + name;
            IMG_SavePNG(actual, (out + ".actual.png").c_str());
            IMG_SavePNG(diff, (out + ".diff.png").c_str());
            result = ::testing::AssertionFailure() << bad << " pixels differ from " << referencePath << " (first at "
                                                   << firstX << "," << firstY << "); see " << out
                                                   << ".actual.png and " << out << ".diff.png";
        }
        SDL_FreeSurface(diff);
    }
    // Only the converted copies are freed here; the caller's surface is left untouched.
    SDL_FreeSurface(reference);
    SDL_FreeSurface(actual);
    return result;
}
