#pragma once
// Shared pieces of the font tests: a temporary asset folder usable beside the
// software renderer, glyph sheets drawn as plain coloured blocks, and
// descriptions written as the reader expects them (bytes or UTF-16).
#include "app/StringUtils.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "graphics/TextureCache.h"
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

// The temporary folders as a member, so that a renderer fixture can own them.
class FontFolders : public TestFolders
{
public:
    using TestFolders::ReadFile;
    using TestFolders::SetUp;
    using TestFolders::TearDown;
    using TestFolders::UserFolder;
    using TestFolders::WriteFile;
    void TestBody() override {}
    const std::string& Root() const { return mRoot; }
};

struct SheetBlock
{
    int x, y, w, h;
    Uint32 argb;
};

// A PNG glyph sheet below the working folder: transparent, with blocks.
inline void WriteSheet(const std::string& relative, int width, int height, const std::vector<SheetBlock>& blocks)
{
    std::filesystem::create_directories(std::filesystem::path(relative).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    for (const auto& b : blocks)
    {
        SDL_Rect r{b.x, b.y, b.w, b.h};
        SDL_FillRect(s, &r, b.argb);
    }
    IMG_SavePNG(s, relative.c_str());
    SDL_FreeSurface(s);
}

// UTF-16 LE with a byte-order mark, as the glyph tool writes pages above 0.
inline std::string Utf16LeFile(const std::u16string& text)
{
    std::string out;
    out.append("\xFF\xFE", 2);
    for (const char16_t c : text)
    {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

// Software renderer plus temporary folders; fonts made in a test must be
// deleted before TearDown, while the renderer still exists.
class FontRenderTest : public SoftwareRendererTest
{
protected:
    void SetUp() override
    {
        mFolders.SetUp();
        SoftwareRendererTest::SetUp();
    }
    void TearDown() override
    {
        TFontRegistry::Destroy();
        SoftwareRendererTest::TearDown();
        mFolders.TearDown();
    }
    void WriteFile(const std::string& relative, const std::string& content) { mFolders.WriteFile(relative, content); }

    FontFolders mFolders;
};
