#pragma once
// A fresh working folder with assets/ (TestFolders) and SDL's software
// renderer drawing into a surface, installed as the game's renderer.
#include "app/Renderer.h"
#include "graphics/TextureCache.h"
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

class GraphicsTest : public TestFolders
{
protected:
    int mWidth = 64;
    int mHeight = 64;

    void SetUp() override
    {
        TestFolders::SetUp();
        ASSERT_TRUE(mCanvas.Open(mWidth, mHeight));
        mSurface = mCanvas.surface;
        mRenderer = mCanvas.renderer;
    }

    void TearDown() override
    {
        // The renderer-gone hook lets every texture still alive drop its SDL texture.
        TRenderer::Destroy();
        TTextureCache::Destroy();
        mCanvas.Close();
        mSurface = nullptr;
        mRenderer = nullptr;
        TestFolders::TearDown();
    }

    void Clear(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) { mCanvas.Clear(r, g, b, a); }

    void Present() { SDL_RenderPresent(mRenderer); }

    Uint32 PixelAt(int x, int y) const { return mCanvas.PixelAt(x, y); }

    // Copies a committed content file (below the source tree's assets/) into
    // this test's assets/ folder, under the same or another name.
    void CopyAsset(const std::string& relative, const std::string& as = "")
    {
        const std::filesystem::path to = std::filesystem::path(mRoot) / "assets" / (as.empty() ? relative : as);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(SourceDir() + "/assets/" + relative, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Writes a picture made in the test (PNG, or JPEG when the name ends in .jpg).
    void SavePicture(SDL_Surface* picture, const std::string& relative)
    {
        const std::filesystem::path to = std::filesystem::path(mRoot) / relative;
        std::filesystem::create_directories(to.parent_path());
        if (to.extension() == ".jpg")
            ASSERT_EQ(IMG_SaveJPG(picture, to.c_str(), 100), 0) << SDL_GetError();
        else
            ASSERT_EQ(IMG_SavePNG(picture, to.c_str()), 0) << SDL_GetError();
    }

public:
    // A w x h ARGB picture filled by fn(x, y) -> 0xAARRGGBB.
    template <class Fn> static SDL_Surface* MakePicture(int w, int h, Fn fn)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = fn(x, y);
        return s;
    }

protected:
    TestCanvas mCanvas;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};
