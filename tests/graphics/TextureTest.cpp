// TTexture: loading PNG and JPEG by name, the colour + mask
// pair, alpha maps and RGB copies, blank and streaming textures, the draw
// parameters, and textures whose renderer is gone.
#include "GraphicsFixture.h"

#include "app/DisplayMode.h"
#include "graphics/Texture.h"
#include "platform/KeptStretch.h"
#include "platform/RenderCopyExFloat.h"

#include <cmath>
#include <cstring>

namespace {

// Adds nothing to GraphicsTest; every TEST_F below, and the StreamedTextureTest and
// TextureDrawTest fixtures derived from it, share GraphicsTest's setup and teardown.
class TextureTest : public GraphicsTest
{
};

// A 4 x 4 picture whose alpha counts up: alpha (x + 4y) * 16, colour from x, y.
SDL_Surface* CountingPicture()
{
    // The lambda packs each pixel as 0xAARRGGBB, as the other pictures here do. Alpha (x + 4y) *
    // 16 runs from 0 at (0,0) to 15 * 16 = 240 at (3,3), so no pixel is fully opaque and each
    // pixel's alpha reveals its row-major index.
    return GraphicsTest::MakePicture(4, 4, [](int x, int y) {
        return (Uint32((x + 4 * y) * 16) << 24) | (Uint32(x * 60) << 16) | (Uint32(y * 60) << 8) | 0x10u;
    });
}

TEST_F(TextureTest, LoadsAPngWithItsAlphaMap)
{
    // CopyAsset places the asset under assets/, which is why mPath below carries that prefix while
    // the name passed in does not.
    CopyAsset("textures/demo/badge.png");
    // The name has no extension, so the loader picks the file by trying extensions; here it finds
    // the .png.
    TTexture t("textures/demo/badge");
    ASSERT_NE(t.mTexture, nullptr);
    EXPECT_EQ(t.GetWidth(), 32);
    EXPECT_EQ(t.GetHeight(), 32);
    EXPECT_EQ(t.mPath, "assets/textures/demo/badge.png");
    EXPECT_EQ(t.GetName(), "textures/demo/badge");
    // The alpha map keeps one entry per pixel in row-major order: 32 * 32 = 1024 entries.
    EXPECT_EQ(t.mAlphaMap.size(), 32u * 32u);
    // No RGB copy is kept unless gKeepRGBCopies is set when the texture loads.
    EXPECT_TRUE(t.mRGBCopy.empty());
    EXPECT_EQ(t.GetAlpha(0, 0), 0);   // transparent corner
    EXPECT_EQ(t.GetAlpha(22, 22), 255); // inside the disc
    TTexture::RGB rgb;
    // GetRGB reports false when no RGB copy was kept, even for a pixel inside the picture.
    EXPECT_FALSE(t.GetRGB(22, 22, rgb));
}

TEST_F(TextureTest, SwitchesSkipTheAlphaMapOrKeepAnRgbCopy)
{
    CopyAsset("textures/demo/badge.png");
    // The switches are read while the texture loads, so they are flipped only around this
    // construction and reset straight after; later tests then see the defaults.
    gBuildAlphaMaps = false;
    gKeepRGBCopies = true;
    TTexture t("textures/demo/badge");
    gBuildAlphaMaps = true;
    gKeepRGBCopies = false;
    ASSERT_NE(t.mTexture, nullptr);
    EXPECT_TRUE(t.mAlphaMap.empty());
    // With an empty alpha map, GetAlpha answers 0 for every pixel, so a hit test would find
    // nothing.
    EXPECT_EQ(t.GetAlpha(22, 22), 0); // no map: 0 everywhere
    TTexture::RGB rgb;
    ASSERT_TRUE(t.GetRGB(22, 22, rgb));
    EXPECT_EQ(rgb.r, 0x81); // leaf
    EXPECT_EQ(rgb.g, 0xB2);
    EXPECT_EQ(rgb.b, 0x9A);
    // (0, 32) is one row past the last, since y equals the height.
    EXPECT_FALSE(t.GetRGB(0, 32, rgb)); // past the end
    // A negative x is refused, not read as the last pixel of the row above.
    EXPECT_FALSE(t.GetRGB(-1, 0, rgb));
}

TEST_F(TextureTest, GetAlphaIndexesRowMajorAndReadsIntoTheNextRow)
{
    SDL_Surface* picture = CountingPicture();
    // The picture is saved as a PNG under assets/, so the name "pics/count" below finds it through
    // the usual name rules.
    SavePicture(picture, "assets/pics/count.png");
    SDL_FreeSurface(picture);
    TTexture t("pics/count");
    ASSERT_NE(t.mTexture, nullptr);
    struct Case
    {
        int expected;
        int x, y;
    };
    // Each expected alpha is the row-major index times 16. For (1,1) the index is 1 + 4 * 1 = 5,
    // giving 80. For (4,1) it is 4 + 4 = 8, giving 128: only the whole index is range-checked, not
    // x against the width. (-1,0), (0,4) and (0,-1) give indices -1, 16 and -4, which all fall
    // outside 0..15 and answer 0.
    for (const Case& c : {Case{0, 0, 0}, Case{16, 1, 0}, Case{5 * 16, 1, 1}, Case{15 * 16, 3, 3},
                          Case{8 * 16, 4, 1},  // x past the width reads the next row's first pixel
                          Case{0, -1, 0}, Case{0, 0, 4}, Case{0, 0, -1}})
        EXPECT_EQ(t.GetAlpha(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(TextureTest, NameRules)
{
    // Each picture's width tells which file was opened.
    auto save = [this](const std::string& path, int width) {
        // Every picture is the same opaque grey; only its width differs, so GetWidth tells which
        // file was actually opened.
        SDL_Surface* s = MakePicture(width, 2, [](int, int) { return 0xFF808080u; });
        SavePicture(s, path);
        SDL_FreeSurface(s);
    };
    save("assets/pics/both.png", 3);
    save("assets/pics/both.jpg", 5);
    save("assets/pics/onlyjpg.jpg", 7);
    save("assets/pics/onlypng.png", 9);
    // Saved outside assets/, to test names that carry a path of their own.
    save("elsewhere/abs.png", 11);
    save("elsewhere/absj.jpg", 13);
    struct Case
    {
        int expectedWidth; // 0: no texture
        std::string name;
        std::string expectedPath;
    };
    // mRoot is the fixture's root folder. Prefixing it makes a name that starts with '/', so the
    // assets/ folder is not put in front.
    const std::string root = mRoot;
    for (const Case& c : {
             Case{3, "pics/both", "assets/pics/both.png"},           // ".png" first
             Case{5, "pics/both.jpg", "assets/pics/both.jpg"},       // extension given: that file only
             Case{7, "pics/onlyjpg", "assets/pics/onlyjpg.jpg"},     // then ".jpg"
             Case{9, "pics/onlypng.png", "assets/pics/onlypng.png"},
             Case{0, "pics/onlypng.jpg", ""},                        // the given extension only
             Case{0, "pics/missing", ""},
             Case{11, root + "/elsewhere/abs", root + "/elsewhere/abs.png"}, // '/': a path of its own
             Case{13, root + "/elsewhere/absj", root + "/elsewhere/absj.jpg"},
         })
    {
        // A fresh texture is built for each case, so no case can reuse another's result.
        TTexture t(c.name);
        if (c.expectedWidth == 0)
        {
            EXPECT_EQ(t.mTexture, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(t.mTexture, nullptr) << c.name;
        EXPECT_EQ(t.GetWidth(), c.expectedWidth) << c.name;
        EXPECT_EQ(t.mPath, c.expectedPath) << c.name;
        // mName keeps the name exactly as given, extension included, while mPath holds the file
        // that was chosen.
        EXPECT_EQ(t.mName, c.name);
    }
}

TEST_F(TextureTest, ColourAndMaskPairTakesTheMaskRedAsAlpha)
{
    CopyAsset("textures/demo/pair.jpg");
    CopyAsset("textures/demo/pair.png");
    // The colour comes from the .jpg and the mask from the .png, though both names are the same.
    // The third argument demands the colour picture; with false, a missing colour picture gives
    // white (see MaskWithoutColourPicture below).
    TTexture t("textures/demo/pair", "textures/demo/pair", true);
    ASSERT_NE(t.mTexture, nullptr);
    EXPECT_EQ(t.GetWidth(), 24);
    EXPECT_EQ(t.GetHeight(), 16);
    EXPECT_EQ(t.mPath, "assets/textures/demo/pair.jpg");
    EXPECT_EQ(t.mMaskPath, "assets/textures/demo/pair.png");
    EXPECT_EQ(t.mName, "textures/demo/pair");
    ASSERT_EQ(t.mAlphaMap.size(), 24u * 16u);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(t.Lock(&pixels, &pitch)); // a colour + mask texture is streaming
    EXPECT_TRUE(t.IsLocked());
    // Lock's pitch counts pixels, not bytes, so it is at least the width of 24.
    EXPECT_GE(pitch, 24);
    for (int x = 0; x < 24; ++x)
    {
        // The mask's red ramps across the 24 columns. At x = 23 it is 255, and at x = 12 it is
        // lround(12 * 255 / 23) = lround(133.04) = 133. The same value must show in the alpha map
        // and in the top byte of the streamed pixel.
        const int ramp = int(std::lround(x * 255.0 / 23.0));
        EXPECT_EQ(t.GetAlpha(x, 5), ramp) << x;
        // The pixel is indexed as x + row * pitch, with pitch in pixels, since the pointer is read
        // as Uint32.
        const Uint32 p = static_cast<Uint32*>(pixels)[x + 5 * pitch];
        EXPECT_EQ(int(p >> 24), ramp) << x;
        // The JPEG's colour, a plum to sun gradient (a few steps of JPEG error).
        const double f = x / 23.0;
        // The expected red blends linearly from 0x6D at x = 0 to 0xF2 at x = 23. A tolerance of 6
        // absorbs JPEG rounding; blue is checked the same way below.
        EXPECT_NEAR(int((p >> 16) & 255), 0x6D * (1 - f) + 0xF2 * f, 6) << x;
        EXPECT_NEAR(int(p & 255), 0x7A * (1 - f) + 0x8F * f, 6) << x;
    }
    t.Unlock();
    EXPECT_FALSE(t.IsLocked());
    // A pair keeps no RGB copy either, unless the switch is on.
    EXPECT_TRUE(t.mRGBCopy.empty());
}

TEST_F(TextureTest, PairDrawnOverGrey)
{
    CopyAsset("textures/demo/pair.jpg");
    CopyAsset("textures/demo/pair.png");
    TTexture t("textures/demo/pair", "textures/demo/pair", true);
    ASSERT_NE(t.mTexture, nullptr);
    Clear(96, 96, 96);
    // The arguments are x, y, alpha, scale and flags, as in every DrawParams built here. The pair
    // is drawn at (4, 8), fully opaque and twice its size, over mid grey.
    DrawParams p(4.0f, 8.0f, 1.0f, 2.0f, 0);
    t.Draw(p);
    Present();
    // The frame is compared with the stored reference image texture_pair_over_grey.
    EXPECT_TRUE(MatchesReference(mSurface, "texture_pair_over_grey", 3));
}

TEST_F(TextureTest, MaskWithoutColourPictureIsWhiteUnlessBothAreRequired)
{
    // Only the mask exists, copied under the name lonely.png; there is no lonely.jpg.
    CopyAsset("textures/demo/pair.png", "pics/lonely.png");
    {
        // With false, a missing colour picture is allowed and the colour is white.
        TTexture t("pics/lonely", "pics/lonely", false);
        ASSERT_NE(t.mTexture, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_TRUE(t.Lock(&pixels, &pitch));
        for (int x : {0, 7, 23})
        {
            const Uint32 p = static_cast<Uint32*>(pixels)[x + 3 * pitch];
            // The low 24 bits are pure white, while alpha still follows the mask's red ramp.
            EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu) << x;
            EXPECT_EQ(int(p >> 24), int(std::lround(x * 255.0 / 23.0))) << x;
        }
        t.Unlock();
        // mPath names the JPEG the colour would have come from, even though that file does not
        // exist.
        EXPECT_EQ(t.mPath, "assets/pics/lonely.jpg");
    }
    // Demanding the colour picture turns the missing JPEG into no texture.
    TTexture required("pics/lonely", "pics/lonely", true);
    EXPECT_EQ(required.mTexture, nullptr);
}

TEST_F(TextureTest, MissingMaskGivesNoTexture)
{
    CopyAsset("textures/demo/pair.jpg", "pics/nomask.jpg");
    // Without a mask there is no texture, whether or not the colour picture is required.
    EXPECT_EQ(TTexture("pics/nomask", "pics/nomask", true).mTexture, nullptr);
    EXPECT_EQ(TTexture("pics/nomask", "pics/nomask", false).mTexture, nullptr);
}

TEST_F(TextureTest, HostilePicturesLeaveTheTextureEmptyWithOneLine)
{
    // A PNG head claiming 30000 x 30000 (the decoder spent 13 s and 3.5 GB on it),
    // and a BMP passed as a mask claiming 50 x 3,811,349 (5.7 s, 1.1 GB).
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 29);
    // Four zero bytes follow the 29-byte head, so the file ends right after its header.
    png += std::string("\0\0\0\0", 4);
    WriteFile("assets/pics/huge.png", png);
    // A 179-byte buffer of zeros. Only the bytes set below are non-zero.
    std::string bmp(179, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    bmp[18] = 50;
    const uint32_t tall = 3811349;
    // tall is stored low byte first into bytes 22 to 25.
    for (int i = 0; i < 4; ++i)
        bmp[22 + i] = char(tall >> (8 * i));
    // The BMP bytes are written under the .png name, so they are read as the pair's mask.
    WriteFile("assets/pics/pair.png", bmp);
    // The colour half of the pair is a real JPEG, so only the mask is refused.
    CopyAsset("textures/demo/pair.jpg", "pics/pair.jpg");

    // The cache answers with an empty reference, which tests as false.
    EXPECT_FALSE(TTextureCache::Get("pics/huge"));
    EXPECT_FALSE(TTextureCache::GetMasked("pics/pair", "pics/pair", true));
    EXPECT_FALSE(TTextureCache::GetMasked("pics/pair", "pics/pair", false));
    // Each refused load adds exactly one log line. The pair is refused twice because GetMasked is
    // called twice; the huge PNG is refused once. Its 30000-pixel side exceeds the 16384 limit
    // named in the message.
    EXPECT_EQ(ReadFile(UserFolder() + "/log.txt"),
              "picture assets/pics/huge.png refused: 30000 x 30000 pixels is outside the limits (a side of 1 to "
              "16384, 67108864 pixels)\n"
              "picture assets/pics/pair.png refused: not a PNG or JPEG file\n"
              "picture assets/pics/pair.png refused: not a PNG or JPEG file\n");
}

// The colour picture is 10 x 10 and the mask 12 x 10; widths that differ refuse the pair.
TEST_F(TextureTest, SizesThatDifferGiveNoTexture)
{
    SDL_Surface* colour = MakePicture(10, 10, [](int, int) { return 0xFF3D5A80u; });
    SDL_Surface* mask = MakePicture(12, 10, [](int, int) { return 0xFFFFFFFFu; });
    SavePicture(colour, "assets/pics/odd.jpg");
    SavePicture(mask, "assets/pics/odd.png");
    SDL_FreeSurface(colour);
    SDL_FreeSurface(mask);
    EXPECT_EQ(TTexture("pics/odd", "pics/odd", true).mTexture, nullptr);
    EXPECT_EQ(TTexture("pics/odd", "pics/odd", false).mTexture, nullptr);
}

TEST_F(TextureTest, EqualColourAndMaskPathsFail)
{
    // Only pics/same.png exists. Given with its extension, the colour name and the mask name
    // "pics/same" both resolve to that one file, and equal paths are refused. In the last check
    // the colour resolves to the missing .jpg, which is allowed to be white because false is
    // passed, while the mask resolves to the .png.
    CopyAsset("textures/demo/pair.png", "pics/same.png");
    // Both names with the same extension name the same file.
    EXPECT_EQ(TTexture("pics/same.png", "pics/same.png", false).mTexture, nullptr);
    // A colour name given with the mask's extension.
    EXPECT_EQ(TTexture("pics/same.png", "pics/same", false).mTexture, nullptr);
    // Different files load.
    EXPECT_NE(TTexture("pics/same", "pics/same", false).mTexture, nullptr);
}

TEST_F(TextureTest, PairCombinesEveryPixelWhateverTheFilesChannels)
{
    // Colour with or without its own alpha (ignored), mask with or without
    // alpha (only its red counts), and a mask without a colour picture:
    // every pixel of a 5 x 3 pair, not just a row.
    struct Case
    {
        const char* name;
        Uint32 colourFormat;
        Uint32 maskFormat;
        bool withColour;
    };
    // Converting to RGB24 drops the alpha channel, while ABGR8888 and ARGB8888 keep it. The cases
    // thus cover colour and mask with and without alpha, plus a mask with no colour file at all.
    const Case cases[] = {
        {"rgb colour, rgb mask", SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB24, true},
        {"rgba colour, rgba mask", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888, true},
        {"rgba colour, rgb mask", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24, true},
        {"mask alone", SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ABGR8888, false},
    };
    // Colour bytes per pixel. For example, (4,2) gives red 203, green 145 and blue 73; no channel
    // passes 255 on a 5 x 3 picture.
    auto colourAt = [](int x, int y) { return Uint32(x * 50 + 3) << 16 | Uint32(y * 70 + 5) << 8 | Uint32(x * y * 9 + 1); };
    // The mask's red, which becomes alpha. (4,2) gives (12 + 2) * 17 = 238, the largest value
    // used.
    auto maskRedAt = [](int x, int y) { return Uint32((x * 3 + y) * 17); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's index, so each case writes its own files, p0 to p3.
        const std::string name = std::string("pics/p") + std::to_string(&c - cases);
        // The colour's own alpha varies with x (40 * x). A correct pair must ignore it.
        SDL_Surface* colour = MakePicture(5, 3, [&](int x, int y) { return Uint32(40 * x) << 24 | colourAt(x, y); });
        SDL_Surface* mask = MakePicture(5, 3, [&](int x, int y) {
            // The mask's alpha, green 0x7F and blue 200 - x are all noise that must not reach the
            // result; only red counts.
            return Uint32(255 - 30 * y) << 24 | maskRedAt(x, y) << 16 | 0x7F00u | Uint32(200 - x);
        });
        SDL_Surface* colourFile = SDL_ConvertSurfaceFormat(colour, c.colourFormat, 0);
        SDL_Surface* maskFile = SDL_ConvertSurfaceFormat(mask, c.maskFormat, 0);
        SDL_FreeSurface(colour);
        SDL_FreeSurface(mask);
        ASSERT_NE(colourFile, nullptr);
        ASSERT_NE(maskFile, nullptr);
        // In the mask-alone case no colour file is saved, and withColour = false allows its
        // absence.
        if (c.withColour)
            SavePicture(colourFile, "assets/" + name + ".png");
        SavePicture(maskFile, "assets/" + name + "_mask.png");
        SDL_FreeSurface(colourFile);
        SDL_FreeSurface(maskFile);
        // Both names carry extensions, so here the colour is a PNG rather than the usual JPEG, and
        // the mask has its own _mask name.
        TTexture t(name + ".png", name + "_mask.png", c.withColour);
        ASSERT_NE(t.mTexture, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_TRUE(t.Lock(&pixels, &pitch));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
            {
                // With no colour picture, every pixel's colour is white.
                const Uint32 rgb = c.withColour ? colourAt(x, y) : 0xFFFFFFu;
                // The expected word puts the mask's red in the top (alpha) byte over the colour's
                // 24 bits.
                EXPECT_EQ(static_cast<Uint32*>(pixels)[x + y * pitch], maskRedAt(x, y) << 24 | rgb) << x << "," << y;
                EXPECT_EQ(t.GetAlpha(x, y), int(maskRedAt(x, y))) << x << "," << y;
            }
        t.Unlock();
    }
}

TEST_F(TextureTest, PalettedMaskTakesTheRedOfThePaletteEntry)
{
    SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(mask, nullptr);
    // The palette's reds are 0, 100, 200 and 255. Entry 0 has green and blue at 255 but red 0,
    // which shows that only red is taken.
    SDL_Color colours[4] = {{0, 255, 255, 255}, {100, 0, 0, 255}, {200, 7, 7, 255}, {255, 0, 0, 255}};
    SDL_SetPaletteColors(mask->format->palette, colours, 0, 4);
    for (int x = 0; x < 4; ++x)
        static_cast<Uint8*>(mask->pixels)[x] = Uint8(3 - x);
    SavePicture(mask, "assets/pics/pal.png");
    SDL_FreeSurface(mask);
    TTexture t("pics/pal", "pics/pal", false);
    ASSERT_NE(t.mTexture, nullptr);
    EXPECT_EQ(t.GetAlpha(0, 0), 255);
    EXPECT_EQ(t.GetAlpha(1, 0), 200);
    EXPECT_EQ(t.GetAlpha(2, 0), 100);
    EXPECT_EQ(t.GetAlpha(3, 0), 0);
}

TEST_F(TextureTest, BlankTextures)
{
    // The third argument picks the access: 1 streaming, 2 target, 0 static, as the SDL queries
    // below confirm.
    TTextureRef streaming = TTexture::CreateBlank(16, 8, 1);
    ASSERT_TRUE(streaming);
    EXPECT_EQ(streaming->GetWidth(), 16);
    EXPECT_EQ(streaming->GetHeight(), 8);
    EXPECT_TRUE(streaming->GetName().empty());
    Uint32 format = 0;
    int access = -1;
    SDL_QueryTexture(streaming->mTexture, &format, &access, nullptr, nullptr);
    EXPECT_EQ(format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(access, int(SDL_TEXTUREACCESS_STREAMING));
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(streaming->Lock(&pixels, &pitch));
    // Pitch is reported in pixels: 16 for a 16-wide texture whose rows take at least 64 bytes.
    EXPECT_EQ(pitch, 16); // in pixels
    // mLockedPixels holds the locked pointer until Unlock clears it, and IsLocked follows it.
    EXPECT_EQ(streaming->mLockedPixels, pixels);
    streaming->Unlock();
    EXPECT_EQ(streaming->mLockedPixels, nullptr);

    TTextureRef target = TTexture::CreateBlank(4, 4, 2);
    ASSERT_TRUE(target);
    SDL_QueryTexture(target->mTexture, nullptr, &access, nullptr, nullptr);
    EXPECT_EQ(access, int(SDL_TEXTUREACCESS_TARGET));

    TTextureRef still = TTexture::CreateBlank(4, 4, 0);
    ASSERT_TRUE(still);
    SDL_QueryTexture(still->mTexture, nullptr, &access, nullptr, nullptr);
    EXPECT_EQ(access, int(SDL_TEXTUREACCESS_STATIC));
    // A static texture cannot be locked, so Lock reports false and leaves the texture unlocked.
    EXPECT_FALSE(still->Lock(&pixels, &pitch)); // only streaming textures lock
    EXPECT_FALSE(still->IsLocked());

    // A zero width is refused with an empty reference.
    EXPECT_FALSE(TTexture::CreateBlank(0, 4, 1)); // refused
    // A default-built TTexture has no SDL texture, so Lock fails.
    EXPECT_FALSE(TTexture().Lock(&pixels, &pitch));
}

// A streamed picture (a movie's frames) drawn stretched on the game's
// renderer, which keeps stretches between frames.
class StreamedTextureTest : public TextureTest
{
protected:
    void SetUp() override
    {
        mWidth = 200;
        mHeight = 150;
        TextureTest::SetUp();
        // Stretches are kept on this test's renderer. The 0.75 x 1 render scale makes every draw a
        // stretch.
        orv::KeepStretches(mRenderer);
        SDL_RenderSetScale(mRenderer, 0.75f, 1.0f);
    }
    void TearDown() override
    {
        // Kept stretches are released before the base teardown runs.
        orv::ReleaseKeptStretches();
        TextureTest::TearDown();
    }
    void Paint(TTexture& texture, Uint32 argb)
    {
        void* pixels = nullptr;
        int pitch = 0;
        // Paint fills every pixel through the lock, stepping rows by the pitch in pixels, and
        // unlocks so the new frame is uploaded.
        ASSERT_TRUE(texture.Lock(&pixels, &pitch));
        for (int y = 0; y < texture.GetHeight(); ++y)
            for (int x = 0; x < texture.GetWidth(); ++x)
                static_cast<Uint32*>(pixels)[x + y * pitch] = argb;
        texture.Unlock();
    }
    void DrawStretched(TTexture& texture)
    {
        // The arguments are source (0, 0, 40, 30), destination (0, 0), scale 5 by 4, no turn and
        // no flip. With the 0.75 render scale, the 40 x 30 frame covers 40 * 5 * 0.75 = 150 by 30
        // * 4 = 120 pixels of the 200 x 150 target.
        ASSERT_EQ(SDL_RenderCopyExFloat(mRenderer, texture.mTexture, 0, 0, 40, 30, 0, 0, 5.0f, 4.0f, 0.0, 0, 0, 0,
                                        false),
                  0);
        // Flushing makes the queued copy reach the surface before PixelAt reads it.
        SDL_RenderFlush(mRenderer);
    }
};

TEST_F(StreamedTextureTest, EachNewFrameShowsThoughTheLastOneWasKeptStretched)
{
    TTextureRef frame = TTexture::CreateBlank(40, 30, 1);
    ASSERT_TRUE(frame);
    // The game's scale quality: only filtered stretches are kept.
    SDL_SetTextureScaleMode(frame->mTexture, SDL_ScaleModeLinear);
    Paint(*frame, 0xFF204060);
    DrawStretched(*frame);
    // Drawing the same texture twice keeps a single stretch for it, so the count below is 1.
    DrawStretched(*frame);
    ASSERT_EQ(orv::KeptStretchCount(), 1u);
    // (70, 60) lies inside the 150 x 120 stretched area.
    EXPECT_EQ(PixelAt(70, 60) & 0xFFFFFFu, 0x204060u);

    // Repainting goes through Lock and Unlock. The next draw must show the new colour, not the
    // kept stretch of the old frame.
    Paint(*frame, 0xFF80A0C0);
    DrawStretched(*frame);
    EXPECT_EQ(PixelAt(70, 60) & 0xFFFFFFu, 0x80A0C0u);

    // A texture that goes lets its kept stretch go with it.
    ASSERT_EQ(orv::KeptStretchCount(), 1u);
    // Dropping the last reference destroys the texture, and its kept stretch is released with it.
    frame.Reset();
    EXPECT_EQ(orv::KeptStretchCount(), 0u);
}

// ---------------------------------------------------------------- drawing

class TextureDrawTest : public TextureTest
{
protected:
    void SetUp() override
    {
        // A 24 x 16 target, set before the base SetUp.
        mWidth = 24;
        mHeight = 16;
        TextureTest::SetUp();
        CopyAsset("textures/demo/quad.png");
        // The quad comes through the cache, so the fixture holds a counted reference.
        mQuad = TTextureCache::Get("textures/demo/quad");
        ASSERT_TRUE(mQuad);
    }
    void TearDown() override
    {
        // The reference is dropped before the base teardown, so the texture goes first.
        mQuad.Reset();
        TextureTest::TearDown();
    }
    TTextureRef mQuad;
};

TEST_F(TextureDrawTest, AlphaZeroOrBelowDrawsNothing)
{
    for (float alpha : {0.0f, -0.5f})
    {
        // With blending off, any drawn pixel would overwrite the black background whatever its
        // alpha. Every pixel staying opaque black proves nothing was drawn.
        DrawParams p(2.0f, 2.0f, alpha, 1.0f, 0);
        p.mBlend = kBlendNone;
        mQuad->Draw(p);
        Present();
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                ASSERT_EQ(PixelAt(x, y), 0xFF000000u) << alpha;
    }
}

TEST_F(TextureDrawTest, ModulationIsTruncatedAndClamped)
{
    struct Case
    {
        Uint8 r, g, b, a;
        float pr, pg, pb, pa;
    };
    // Each factor is clamped to 0..1, times 255, truncated. Red: 2.0 gives 255, -1.0 gives 0, 0.1
    // gives 25.5, truncated to 25. Green: 0.5 gives 127.5, truncated to 127. Blue: 0.999 gives
    // 254.7, truncated to 254. Alpha comes from the DrawParams alpha: 1.5 clamps to 255, and 0.004
    // gives 1.02, truncated to 1.
    for (const Case& c : {Case{255, 255, 255, 255, 2.0f, 1.0f, 1.5f, 1.5f}, Case{0, 127, 255, 127, -1.0f, 0.5f, 1.0f, 0.5f},
                          Case{25, 0, 254, 1, 0.1f, 0.0f, 0.999f, 0.004f}})
    {
        DrawParams p(0.0f, 0.0f, c.pa, 1.0f, 0);
        p.SetColour(c.pr, c.pg, c.pb);
        // The alpha modulation comes from the constructor's alpha, so setting mColourA to 0 must
        // leave the checked alpha unchanged.
        p.mColourA = 0.0f; // never used
        mQuad->Draw(p);
        Uint8 r, g, b, a;
        SDL_GetTextureColorMod(mQuad->mTexture, &r, &g, &b);
        SDL_GetTextureAlphaMod(mQuad->mTexture, &a);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(a, c.a);
    }
}

TEST_F(TextureDrawTest, BlendValues)
{
    struct Case
    {
        SDL_BlendMode expected;
        int blend;
    };
    // Values 0 to 3 map to none, blend, add and modulate. Anything else, here 7 and -1, falls back
    // to no blending.
    for (const Case& c : {Case{SDL_BLENDMODE_NONE, 0}, Case{SDL_BLENDMODE_BLEND, 1}, Case{SDL_BLENDMODE_ADD, 2},
                          Case{SDL_BLENDMODE_MOD, 3}, Case{SDL_BLENDMODE_NONE, 7}, Case{SDL_BLENDMODE_NONE, -1}})
    {
        // An alpha below 1 keeps the full-alpha copy of opaque pictures from replacing the chosen
        // mode.
        DrawParams p(0.0f, 0.0f, 0.5f, 1.0f, 0);
        p.mBlend = c.blend;
        mQuad->Draw(p);
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(mQuad->mTexture, &mode);
        EXPECT_EQ(mode, c.expected) << c.blend;
    }
}

TEST_F(TextureDrawTest, BlendSevenDrawsWithoutBlending)
{
    Clear(96, 96, 96);
    // Half alpha at twice the size, with blend value 7, which maps to no blending.
    DrawParams p(2.0f, 2.0f, 0.5f, 2.0f, 0);
    p.mBlend = 7;
    mQuad->Draw(p);
    Present();
    // Half alpha, yet every colour lands unblended (its alpha byte aside).
    EXPECT_EQ(PixelAt(2, 2) & 0xFFFFFFu, 0x2B2D42u);
    EXPECT_EQ(PixelAt(17, 9) & 0xFFFFFFu, 0x3D5A80u);
    EXPECT_TRUE(MatchesReference(mSurface, "texture_blend7", 0));
}

// A picture without alpha drawn blended at full alpha is copied without
// blending (SDL's software renderer would blend it pixel by pixel): the same
// pixels, whether straight, scaled, turned or from a fractional source.
TEST_F(TextureDrawTest, AnOpaquePictureAtFullAlphaIsCopiedUnblendedWithTheSamePixels)
{
    SDL_Surface* argb = MakePicture(6, 5, [](int x, int y) { return 0xFF000000u | Uint32(x * 40) << 16 | Uint32(y * 50) << 8 | 0x33u; });
    // RGB888 has no alpha channel, so the texture made from it is marked opaque, unlike the ARGB
    // one.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB888, 0);
    ASSERT_NE(rgb, nullptr);
    const TTextureRef opaque = TTexture::CreateFromSurface(rgb, "opaque");
    const TTextureRef withAlpha = TTexture::CreateFromSurface(argb, "alpha");
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(argb);
    ASSERT_TRUE(opaque && withAlpha);
    ASSERT_TRUE(opaque->mOpaque);
    ASSERT_FALSE(withAlpha->mOpaque);

    struct Case
    {
        SDL_BlendMode expected;
        bool opaque;
        float alpha;
        int blend;
    };
    // Only an opaque picture, at alpha exactly 1.0 with alpha blending, switches to no blending.
    // Alpha 0.99, a picture with alpha, add and modulate all keep their usual mode.
    for (const Case& c : {Case{SDL_BLENDMODE_NONE, true, 1.0f, kBlendAlpha}, Case{SDL_BLENDMODE_BLEND, true, 0.99f, kBlendAlpha},
                          Case{SDL_BLENDMODE_BLEND, false, 1.0f, kBlendAlpha}, Case{SDL_BLENDMODE_ADD, true, 1.0f, kBlendAdd},
                          Case{SDL_BLENDMODE_MOD, true, 1.0f, kBlendModulate}})
    {
        TTexture* t = c.opaque ? opaque.Get() : withAlpha.Get();
        DrawParams p(0.0f, 0.0f, c.alpha, 1.0f, 0);
        p.mBlend = c.blend;
        t->Draw(p);
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(t->mTexture, &mode);
        EXPECT_EQ(mode, c.expected) << c.opaque << " " << c.alpha << " " << c.blend;
    }

    struct Placement
    {
        const char* name;
        float scale, angle, srcX;
    };
    for (const Placement& at : {Placement{"straight", 1.0f, 0.0f, 0.0f}, Placement{"scaled", 2.5f, 0.0f, 0.0f},
                                Placement{"turned", 1.5f, 0.6f, 0.0f}, Placement{"fractional", 2.0f, 0.0f, 0.5f}})
    {
        // Each placement draws at (3, 2), fully opaque with alpha blending, so the opaque shortcut
        // applies.
        DrawParams p(3.0f, 2.0f, 1.0f, at.scale, 0);
        p.mBlend = kBlendAlpha;
        p.mAngle = at.angle;
        // kDrawSourceRect makes the mSrc fields count. A source x of 0.5 tests a fractional
        // source.
        p.mFlags |= kDrawSourceRect;
        p.mSrcX = at.srcX;
        p.mSrcY = 0.0f;
        p.mSrcW = 5.0f;
        p.mSrcH = 5.0f;
        // A colour modulation is set as well; with blending on or off, the result must be the
        // same.
        p.SetColour(0.8f, 1.0f, 0.6f);
        // drawn is static so the lambda can reach it without capturing. The observer records the
        // exact copy Draw made.
        static TRenderCopyCall drawn;
        SetRenderCopyObserver([](const TRenderCopyCall& call) { drawn = call; });
        Clear(90, 120, 150);
        opaque->Draw(p);
        SetRenderCopyObserver(nullptr);
        Present();
        // The recorded copy must have gone out without blending.
        ASSERT_EQ(drawn.blend, SDL_BLENDMODE_NONE) << at.name;
        std::vector<Uint32> unblended;
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                unblended.push_back(PixelAt(x, y));

        // The very same copy, blended.
        SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_BLEND);
        Clear(90, 120, 150);
        // The recorded copy is replayed with blending on. Pixels equal to the unblended ones show
        // the shortcut changes nothing visible.
        SDL_RenderCopyExFloat(mRenderer, drawn.texture, drawn.srcX, drawn.srcY, drawn.srcW, drawn.srcH, drawn.dstX,
                              drawn.dstY, drawn.scaleX, drawn.scaleY, drawn.angle, drawn.centreX, drawn.centreY,
                              drawn.flip, drawn.usePivot);
        Present();
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                ASSERT_EQ(PixelAt(x, y), unblended[size_t(y * mWidth + x)]) << at.name << " at " << x << "," << y;
    }
}

TEST_F(TextureDrawTest, OnlyTheRowLengthsOfTheMatrixAreDrawn)
{
    // A matrix holding a quarter turn with lengths 2 and 1: drawn unturned,
    // scaled 2 by 1.
    DrawParams p;
    // Row lengths are |(0, 2)| = 2 and |(-1, 0)| = 1. The turn inside the matrix is dropped, and
    // only these lengths become scale x 2 and y 1.
    p.mMatrix.m[0] = 0.0f;
    p.mMatrix.m[1] = 2.0f;
    p.mMatrix.m[3] = -1.0f;
    p.mMatrix.m[4] = 0.0f;
    p.mMatrix.SetTranslation(3.0f, 4.0f);
    p.mBlend = kBlendNone;
    mQuad->Draw(p);
    Present();
    // The checks place the quad's top left at the (3, 4) translation and its far corner at (18,
    // 7). So (19, 4) and (3, 8) stay the black background.
    EXPECT_EQ(PixelAt(3, 4) & 0xFFFFFFu, 0x2B2D42u);
    EXPECT_EQ(PixelAt(18, 7) & 0xFFFFFFu, 0x3D5A80u);
    EXPECT_EQ(PixelAt(19, 4), 0xFF000000u);
    EXPECT_EQ(PixelAt(3, 8), 0xFF000000u);
}

TEST_F(TextureDrawTest, FlagsChooseSourceFlipsAndPivot)
{
    // Source rectangle (2, 0, 4, 2) flipped in x, turned a quarter about the
    // centre (4, 1) of that rectangle at (8, 6).
    DrawParams p(8.0f, 6.0f, 1.0f, 1.0f, kDrawFlipX);
    p.SetSourceRect(2, 0, 4, 2);
    // The centre is given in texture coordinates. Less the source origin (2, 0) it is (2, 1), so
    // the pivot lands at (8 + 2, 6 + 1) = (10, 7).
    p.SetCentre(4, 1);
    // A quarter turn in radians.
    p.mAngle = float(M_PI / 2);
    p.mBlend = kBlendNone;
    mQuad->Draw(p);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "texture_flags_source_flip_turn", 0));
    // Pivot (4, 1) lands at (10, 7); the 4 x 2 rectangle turned is 2 x 4 about it.
    EXPECT_EQ(PixelAt(9, 5) & 0xFFFFFFu, 0x81B29Au); // flipped: leaf was on the right, now on the left = top after turning
    EXPECT_EQ(PixelAt(9, 8) & 0xFFFFFFu, 0xE07A5Fu);
}

// ---------------------------------------------------------------- renderer gone

TEST_F(TextureTest, ATextureWhoseRendererIsGoneDropsItsSdlTexture)
{
    CopyAsset("textures/demo/badge.png");
    // The cache hands out a reference, and the cache keeps its own hold on the texture.
    TTextureRef kept = TTextureCache::Get("textures/demo/badge");
    TTextureRef blank = TTexture::CreateBlank(8, 8, 1);
    ASSERT_TRUE(kept);
    ASSERT_NE(kept->mTexture, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    // The blank is left locked, so destroying the renderer must also end the lock.
    ASSERT_TRUE(blank->Lock(&pixels, &pitch));

    // As at shut-down: the renderer goes while the cache and others still hold textures.
    TRenderer::Destroy();
    EXPECT_EQ(kept->mTexture, nullptr);
    EXPECT_TRUE(kept->IsOrphaned());
    EXPECT_EQ(blank->mTexture, nullptr);
    EXPECT_FALSE(blank->IsLocked());
    // Sizes and per-pixel copies stay; nothing reaches SDL any more.
    EXPECT_EQ(kept->GetWidth(), 32);
    // The alpha map is held by the texture itself, so hit tests still answer after the SDL texture
    // is gone.
    EXPECT_EQ(kept->GetAlpha(22, 22), 255);
    // Drawing an orphan has no effect, and Lock refuses it.
    kept->Draw(DrawParams());
    EXPECT_FALSE(kept->Lock(&pixels, &pitch));
    // Unlock on an orphan that was locked before Destroy has nothing left to release.
    blank->Unlock();

    // A new renderer: the cache does not hand out the orphan.
    mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    // A new renderer is installed on the same surface so the cache can load again.
    gRenderer = new TRenderer(mRenderer, true);
    TTextureRef fresh = TTextureCache::Get("textures/demo/badge");
    ASSERT_TRUE(fresh);
    // The cache skips its orphaned entry and loads a new texture, so the two objects differ.
    EXPECT_NE(fresh.Get(), kept.Get());
    EXPECT_NE(fresh->mTexture, nullptr);
    // Destroying the orphans now touches no freed renderer memory (the
    // sanitizer build would report it).
    kept.Reset();
    blank.Reset();
}

TEST_F(TextureTest, LiveCountFollowsConstructionAndDestruction)
{
    const int before = TTexture::LiveCount();
    {
        TTexture a;
        TTextureRef b = TTexture::CreateBlank(2, 2, 0);
        // Both the plain object and the blank behind the reference count as live.
        EXPECT_EQ(TTexture::LiveCount(), before + 2);
    }
    // Leaving the scope destroys a and drops b's only reference, and the count returns to its
    // start.
    EXPECT_EQ(TTexture::LiveCount(), before);
}

} // namespace

namespace {

// Pictures whose transparency is a colour key, not an alpha channel: the
// alpha map follows the picture as it draws.
TEST_F(TextureTest, AlphaMapOfColourKeyedPictures)
{
    struct Case
    {
        const char* name;
        uint8_t left, right;
    };
    // left and right are the expected alphas at (1,1) and (6,2). The keyed pictures are
    // transparent on the left. quad has no key, so it is opaque on both sides.
    const Case cases[] = {
        {"textures/demo/keyed_palette", 0, 255},
        {"textures/demo/keyed_rgb", 0, 255},
        {"textures/demo/quad", 255, 255},
    };
    for (const Case& c : cases)
    {
        CopyAsset(std::string(c.name) + ".png");
        // The switch is saved and restored around the load, so the RGB copy exists for the checks
        // below.
        const bool keep = gKeepRGBCopies;
        gKeepRGBCopies = true;
        TTexture t(c.name);
        gKeepRGBCopies = keep;
        ASSERT_NE(t.mTexture, nullptr) << c.name;
        // Each picture has 32 pixels, one map entry apiece.
        ASSERT_EQ(t.mAlphaMap.size(), 32u) << c.name;
        EXPECT_EQ(t.GetAlpha(1, 1), c.left) << c.name;
        EXPECT_EQ(t.GetAlpha(6, 2), c.right) << c.name;
        TTexture::RGB rgb;
        ASSERT_TRUE(t.GetRGB(6, 2, rgb)) << c.name;
        // The colour of the right half is checked only for the keyed pictures.
        if (c.left == 0)
        {
            EXPECT_EQ(rgb.r, 0x3D) << c.name;
            EXPECT_EQ(rgb.b, 0x80) << c.name;
        }
        // The hit test agrees with what is drawn: nothing on the keyed half.
        Clear(0, 0, 0);
        DrawParams p;
        t.Draw(p);
        Present();
        // A pixel left black exactly where the map says alpha 0 shows the map and the drawing
        // agree.
        EXPECT_EQ(PixelAt(1, 1) == 0xFF000000u, c.left == 0) << c.name;
    }
}

} // namespace

namespace {

// The single-image load under a display mode: the mode's folder first, and
// for each candidate the base PNG before the mode's JPEG.
TEST_F(TextureTest, DisplayModeFolderCandidates)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> files; // below assets/
        const char* name;
        bool withMode;
        const char* expected; // the path opened, "" when nothing loads
    };
    // Each case writes into its own folder, c1 to c7, so files saved for earlier cases cannot
    // answer later names.
    const std::vector<Case> cases = {
        {"mode PNG before base PNG", {"wide/c1/pic.png", "c1/pic.png"}, "c1/pic", true, "assets/wide/c1/pic.png"},
        {"base PNG before mode JPEG", {"c2/pic.png", "wide/c2/pic.jpg"}, "c2/pic", true, "assets/c2/pic.png"},
        {"mode JPEG when there is no PNG", {"wide/c3/pic.jpg", "c3/pic.jpg"}, "c3/pic", true, "assets/wide/c3/pic.jpg"},
        {"base JPEG last", {"c4/pic.jpg"}, "c4/pic", true, "assets/c4/pic.jpg"},
        {"a name with its extension", {"wide/c5/pic.png", "c5/pic.png"}, "c5/pic.png", true, "assets/wide/c5/pic.png"},
        {"without a mode the mode folder is not looked at", {"wide/c6/pic.png", "c6/pic.png"}, "c6/pic", false,
         "assets/c6/pic.png"},
        {"nothing to load", {"wide/c7/other.png"}, "c7/pic", true, ""},
    };
    // Every candidate file is the same picture, so only mPath tells which one was opened.
    SDL_Surface* picture = MakePicture(4, 2, [](int, int) { return 0xFF808080u; });
    // The display-mode globals are saved here and restored after the loop, so later tests see them
    // unchanged.
    const std::vector<TDisplayMode> savedModes = gDisplayModes;
    const int savedIndex = gDisplayModeIndex;
    for (const Case& c : cases)
    {
        for (const std::string& file : c.files)
            SavePicture(picture, "assets/" + file);
        // A single mode whose folder is "wide".
        gDisplayModes = {TDisplayMode{1366, 768, 32, "wide"}};
        // Index 5 lies past the one-entry list, which means no mode, so the wide folder is not
        // tried.
        gDisplayModeIndex = c.withMode ? 0 : 5;
        TTexture t(c.name);
        EXPECT_EQ(t.mPath, c.expected) << c.what;
        // A texture exists exactly when an expected path is given.
        EXPECT_EQ(t.mTexture != nullptr, *c.expected != 0) << c.what;
    }
    gDisplayModes = savedModes;
    gDisplayModeIndex = savedIndex;
    SDL_FreeSurface(picture);
}

} // namespace

namespace {

// The per-pixel copies are read straight from the picture's words: for every
// pixel format a picture can arrive in, they must answer exactly what SDL's
// own per-pixel reading of the drawn (ARGB) picture answers.
TEST_F(TextureTest, PerPixelCopiesMatchTheDrawnPictureInEveryFormat)
{
    struct Case
    {
        const char* name;
        Uint32 format;
        bool colourKey;
        bool paletteAlpha;
    };
    const Case cases[] = {
        {"rgb24 opaque", SDL_PIXELFORMAT_RGB24, false, false},
        {"bgr24 opaque", SDL_PIXELFORMAT_BGR24, false, false},
        {"rgb888 opaque", SDL_PIXELFORMAT_RGB888, false, false},
        {"rgb565 opaque", SDL_PIXELFORMAT_RGB565, false, false},
        {"rgb24 keyed", SDL_PIXELFORMAT_RGB24, true, false},
        {"abgr8888", SDL_PIXELFORMAT_ABGR8888, false, false},
        {"argb8888", SDL_PIXELFORMAT_ARGB8888, false, false},
        {"rgba4444", SDL_PIXELFORMAT_RGBA4444, false, false},
        {"palette keyed", SDL_PIXELFORMAT_INDEX8, true, false},
        {"palette with alpha", SDL_PIXELFORMAT_INDEX8, false, true},
        {"palette opaque", SDL_PIXELFORMAT_INDEX8, false, false},
    };
    // Odd sizes: rows with padding at the end of their pitch.
    constexpr int kW = 7;
    // 7 x 5 gives 35 pixels. Rows of 1-, 2- or 3-byte pixels end before their pitch, leaving
    // padding.
    constexpr int kH = 5;
    for (const Case& c : cases)
    {
        // Depth 0 with an explicit format lets SDL take the depth from the format.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 0, c.format);
        ASSERT_NE(picture, nullptr) << c.name << ": " << SDL_GetError();
        if (picture->format->palette)
        {
            SDL_Color colours[16];
            for (int i = 0; i < 16; ++i)
                colours[i] = SDL_Color{Uint8(i * 16 + 3), Uint8(255 - i * 9), Uint8(i * 5),
                                       Uint8(c.paletteAlpha ? i * 17 : 255)};
            SDL_SetPaletteColors(picture->format->palette, colours, 0, 16);
        }
        SDL_LockSurface(picture);
        for (int y = 0; y < kH; ++y)
        {
            auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
            for (int x = 0; x < kW; ++x)
            {
                const int i = x + y * kW;
                // Paletted pictures store the index i % 16. Others store SDL's mapping of varied
                // RGBA bytes, so formats without alpha drop it.
                const Uint32 value = picture->format->palette
                                         ? Uint32(i % 16)
                                         : SDL_MapRGBA(picture->format, Uint8(i * 7), Uint8(255 - i * 3), Uint8(i * 11),
                                                       Uint8(i * 29));
                // Only the format's bytes of value are copied. On big-endian machines those are
                // the last bytes of the word, hence the offset.
                std::memcpy(row + x * picture->format->BytesPerPixel,
                            reinterpret_cast<const Uint8*>(&value) +
                                (SDL_BYTEORDER == SDL_BIG_ENDIAN ? 4 - picture->format->BytesPerPixel : 0),
                            picture->format->BytesPerPixel);
            }
        }
        SDL_UnlockSurface(picture);
        if (c.colourKey)
        {
            // The key (14, 249, 22) is exactly pixel i = 2, that is (2, 0), since 2 * 7 = 14, 255
            // - 6 = 249 and 2 * 11 = 22. Palette index 3 keys every pixel with i % 16 == 3: i = 3
            // and 19, which are (3, 0) and (5, 2).
            const Uint32 key = picture->format->palette ? 3u : SDL_MapRGB(picture->format, 14, 249, 22);
            SDL_SetColorKey(picture, SDL_TRUE, key);
        }

        // What is drawn: the picture converted to ARGB, read pixel by pixel.
        SDL_Surface* drawn = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_NE(drawn, nullptr) << c.name;
        for (const bool colourCopy : {false, true})
        {
            // Each picture is loaded twice, without and with an RGB copy, and the switch returns
            // to false after each load.
            gKeepRGBCopies = colourCopy;
            TCountedRef<TTexture> t = TTexture::CreateFromSurface(picture, c.name);
            gKeepRGBCopies = false;
            ASSERT_TRUE(t) << c.name;
            // One alpha entry per pixel, 35 in all, whatever the source format.
            ASSERT_EQ(t->mAlphaMap.size(), size_t(kW * kH)) << c.name;
            for (int y = 0; y < kH; ++y)
            {
                for (int x = 0; x < kW; ++x)
                {
                    const Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) +
                                                                         y * drawn->pitch)[x];
                    Uint8 r, g, b, a;
                    // SDL's own reading of the converted pixel gives the reference alpha and
                    // colour.
                    SDL_GetRGBA(pixel, drawn->format, &r, &g, &b, &a);
                    EXPECT_EQ(t->GetAlpha(x, y), a) << c.name << " at " << x << "," << y;
                    TTexture::RGB rgb;
                    // GetRGB answers true exactly when the copy was kept.
                    EXPECT_EQ(t->GetRGB(x, y, rgb), colourCopy) << c.name;
                    if (colourCopy)
                    {
                        EXPECT_EQ(rgb.r, r) << c.name << " at " << x << "," << y;
                        EXPECT_EQ(rgb.g, g) << c.name << " at " << x << "," << y;
                        EXPECT_EQ(rgb.b, b) << c.name << " at " << x << "," << y;
                    }
                }
            }
        }
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(picture);
    }
}

} // namespace
