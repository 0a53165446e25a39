/*
 * Draws text with an ImageFont built from a small description over a sheet of three solid 10 x 10
 * blocks. Each test then checks one of three things: pixels on the blue-cleared surface, the
 * colours in gGlyphRecords, or the boxes and widths from a layout-only call. FontDrawTest::SetUp
 * sizes the surface before the base SetUp, writes the sheet and clears. Make then writes the
 * description with any extra commands appended and loads it, so tests call Make only after SetUp.
 * A last argument of true draws pixels and false only lays out. FontLineTest draws the bundled
 * body font and compares the whole surface with a stored reference image.
 */
#include "graphics/ImageFont.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Opaque colours in the same 0xAARRGGBB packing that PixelAt returns, so sheet pixels and drawn
// pixels compare directly; kBlue is the cleared background and means nothing was drawn there.
constexpr Uint32 kRed = 0xFFFF0000;
constexpr Uint32 kGreen = 0xFF00FF00;
constexpr Uint32 kWhite = 0xFFFFFFFF;
constexpr Uint32 kBlue = 0xFF0000FF;

class FontDrawTest : public FontRenderTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so it sees a 64 x 32 surface.
        mWidth = 64;
        mHeight = 32;
        FontRenderTest::SetUp();
        // Three 10 x 10 glyphs side by side: red, green, white.
        WriteSheet("assets/fonts/blocks.png", 30, 10,
                   {{0, 0, 10, 10, kRed}, {10, 0, 10, 10, kGreen}, {20, 0, 10, 10, kWhite}});
        // Blue background: any pixel still kBlue after a draw was not touched.
        Clear(0, 0, 255);
    }

    // A main layer drawing 'A' red, 'B' green and 'W' white, ascent 10;
    // extra commands follow.
    std::unique_ptr<ImageFont> Make(const std::string& extra)
    {
        // The extra commands come last, so they can override earlier settings, as
        // LayerSetCharWidths Main ('A') (5) does in the draw-order test.
        WriteFile("assets/fonts/d.txt", "CreateLayer Main; LayerSetImage Main 'blocks.png'; LayerSetAscent Main 10;"
                                        "Define Chars ('A' 'B' 'W');"
                                        "LayerSetImageMap Main Chars ((0 0 10 10) (10 0 10 10) (20 0 10 10));"
                                        "LayerSetCharWidths Main Chars (10 10 10);" +
                                            extra);
        auto font = std::make_unique<ImageFont>("fonts/d.txt");
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT; a
        // failed load still returns the font and prints the parse errors.
        EXPECT_TRUE(font->mData->mLoaded) << WStrToStr(font->mData->mErrors);
        return font;
    }
};

TEST_F(FontDrawTest, ShadowLiesUnderEveryMainGlyph)
{
    // The shadow of the second glyph reaches back over the first main glyph.
    auto font = Make("CreateLayerFrom Shadow Main; LayerSetOffset Shadow (-6 4); LayerSetBaseOrder Shadow -1;"
                     "LayerSetColorMult Shadow (0 0 0 1);"
                     "LayerSetImageMap Shadow Chars ((0 0 10 10) (10 0 10 10) (20 0 10 10));"
                     "LayerSetCharWidths Shadow Chars (10 10 10);");
    // The pen at (10, 12) with ascent 10 puts the main glyphs at x 10..19 and 20..29, y 2..11. The
    // shadow offset (-6, 4) puts the shadows at x 4..13 and 14..23, y 6..15, and base order -1
    // draws them first.
    font->DrawString(10, 12, u"AA", kWhite, nullptr, true);
    EXPECT_EQ(PixelAt(15, 8), kRed) << "first main glyph over the second glyph's shadow";
    // y 12 is past the main glyphs' last row 11 but inside the shadows' rows 6..15; the multiply
    // (0 0 0 1) makes them opaque black.
    EXPECT_EQ(PixelAt(15, 12), 0xFF000000u) << "the shadow below the main glyphs";
    EXPECT_EQ(PixelAt(5, 12), 0xFF000000u);
    EXPECT_EQ(PixelAt(25, 3), kRed);
    // x 9 is left of the first main glyph and y 3 is above every shadow, so the background shows.
    EXPECT_EQ(PixelAt(9, 3), kBlue);
}

// The cases show three things. A higher order draws later and wins the overlap. Equal orders keep
// text order, so 'B' wins. Orders far outside the range share an end bucket: -200, -129 and -128
// land together, as do 200 and 300, and 'B' again wins.
TEST_F(FontDrawTest, DrawOrdersSelectClampedBuckets)
{
    // 'A' advances 5, so 'B' overlaps its right half at x 5..9.
    struct Case
    {
        int orderA, orderB;
        Uint32 overlap;
    };
    const Case cases[] = {
        {0, 0, kGreen},     {1, 0, kRed},       {500, -500, kRed},
        {-200, -129, kGreen}, {200, 300, kGreen}, {-129, -128, kGreen},
    };
    for (const auto& c : cases)
    {
        // Narrowing 'A' to 5 starts 'B' at x 5, so x 5..9 is covered by both, x 2 only by 'A' and
        // x 12 only by 'B'.
        auto font = Make("LayerSetCharWidths Main ('A') (5); LayerSetCharOrders Main ('A' 'B') (" +
                         std::to_string(c.orderA) + " " + std::to_string(c.orderB) + ");");
        // Every case draws on the same surface, so it is cleared to keep an earlier case's pixels
        // out.
        Clear(0, 0, 255);
        font->DrawString(0, 10, u"AB", kWhite, nullptr, true);
        EXPECT_EQ(PixelAt(7, 5), c.overlap) << c.orderA << " " << c.orderB;
        EXPECT_EQ(PixelAt(2, 5), kRed);
        EXPECT_EQ(PixelAt(12, 5), kGreen);
    }
}

TEST_F(FontDrawTest, ColourIsMultipliedThenAdded)
{
    struct Case
    {
        Uint32 colour;
        std::string mult, add;
        Uint32 record;
    };
    // Channels are listed as R G B A. Each is multiplied by the layer's mult, then the add (a
    // fraction of full scale) is added and the result clamped, as white plus 1 staying white
    // shows. In the third case red 0x40 times 0.5 gives 0x1F, and blue 0x10 plus 0.2 of 255 (0x33)
    // gives 0x43; alpha 0.502 of 0xFF gives 0x80.
    const Case cases[] = {
        {0xFF000000, "1 1 1 1", "1 0 0 0", 0xFFFF0000},
        {0xFFFFFFFF, "1 1 1 0.502", "0 0 0 0", 0x80FFFFFF},
        {0x80402010, "0.5 1 1 1", "0 0 0.2 0", 0x801F2043},
        {0xFFFFFFFF, "1 1 1 1", "1 1 1 1", 0xFFFFFFFF},
    };
    for (const auto& c : cases)
    {
        auto font = Make("LayerSetColorMult Main (" + c.mult + "); LayerSetColorAdd Main (" + c.add + ");");
        // false records the glyph without drawing it, so gGlyphRecords[0] holds the single glyph's
        // final colour.
        font->DrawString(0, 10, u"W", c.colour, nullptr, false);
        EXPECT_EQ(gGlyphRecords[0].colour, c.record) << std::hex << c.colour;
    }

    // Opaque black with red added draws red at full alpha.
    auto red = Make("LayerSetColorAdd Main (1 0 0 0);");
    red->DrawString(0, 10, u"W", 0xFF000000, nullptr, true);
    // The pen at (0, 10) with ascent 10 puts the glyph at x 0..9, y 0..9.
    EXPECT_EQ(PixelAt(5, 5), kRed);
    // Half alpha from the layer's multiply blends the white glyph over the blue.
    auto half = Make("LayerSetColorMult Main (1 1 1 0.502);");
    half->DrawString(20, 10, u"W", kWhite, nullptr, true);
    // Red rises to about 0x80 while blue stays full, as half-transparent white over blue gives;
    // the tolerance covers rounding in the blend.
    const Uint32 p = PixelAt(25, 5);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 128, 2);
    EXPECT_NEAR(int(p & 0xFF), 255, 2);
}

TEST_F(FontDrawTest, LayoutWithoutDrawingFillsWidthAndGlyphs)
{
    // 'B' gets its own offset (1, 2), the whole layer is moved by (3, -1), and spacing 1 goes
    // between characters.
    auto font = Make("LayerSetCharOffsets Main ('B') ((1 2)); LayerSetOffset Main (3 -1); LayerSetSpacing Main 1;");
    std::vector<GlyphBox> glyphs;
    int32_t width = 0;
    font->DrawStringEx(4, 20, u"AB", kWhite, nullptr, &glyphs, &width, false);
    // 10 + 1 + 10: offsets move glyphs but leave advances unchanged.
    EXPECT_EQ(width, 21);
    ASSERT_EQ(glyphs.size(), 2u);
    // Pen 4 plus the layer offset 3.
    EXPECT_EQ(glyphs[0].x, 7);
    // Baseline 20, layer y offset -1, minus the ascent 10.
    EXPECT_EQ(glyphs[0].y, 9);
    // Pen 4, then 'A' advance 10 plus spacing 1, then 'B''s own offset 1 and the layer's 3.
    EXPECT_EQ(glyphs[1].x, 4 + 11 + 1 + 3);
    EXPECT_EQ(glyphs[1].y, 20 + 2 - 1 - 10);
    EXPECT_EQ(glyphs[1].width, 10);
    // With the last argument false, nothing reaches the surface.
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            ASSERT_EQ(PixelAt(x, y), kBlue) << x << "," << y;

    // An empty string resets the width to 0 and empties the two boxes left from the previous call,
    // even when drawing.
    font->DrawStringEx(4, 20, u"", kWhite, nullptr, &glyphs, &width, true);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(glyphs.empty());
    EXPECT_EQ(PixelAt(10, 10), kBlue);

    // 8-bit drawing takes the low byte: 0x141 draws 'A'.
    font->DrawString8Ex(0, 10, u"\u0141", kWhite, nullptr, &glyphs, &width, true);
    // One 'A' advance, with no spacing after the last character.
    EXPECT_EQ(width, 10);
    // The pen at (0, 10) with offset (3, -1) puts 'A' at x 3..12, y -1..8.
    EXPECT_EQ(PixelAt(5, 3), kRed);
}

TEST_F(FontDrawTest, ScaledLayersAreLaidOutButNotDrawn)
{
    auto font = Make("SetDefaultPointSize 10; LayerSetPointSize Main 10;");
    // At scale 1 the layer's point size matches the font's, so it has a texture.
    EXPECT_TRUE(font->mActiveLayers[0].mTexture);
    font->SetScale(2.0f);
    std::vector<GlyphBox> glyphs;
    int32_t width = 0;
    font->DrawStringEx(0, 20, u"AB", kWhite, nullptr, &glyphs, &width, true);
    // Scaling by 2 drops the texture, so this drawing call leaves the surface blue.
    EXPECT_FALSE(font->mActiveLayers[0].mTexture);
    // Each advance doubles: 2 x 10 per character.
    EXPECT_EQ(width, 40);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1].x, 20);
    // Baseline 20 minus the doubled ascent 20.
    EXPECT_EQ(glyphs[1].y, 0);
    EXPECT_EQ(glyphs[1].width, 20);
    EXPECT_EQ(glyphs[1].height, 20);
    EXPECT_EQ(PixelAt(5, 5), kBlue);
    EXPECT_EQ(PixelAt(25, 15), kBlue);
}

TEST_F(FontDrawTest, OneCallRecordsAtMost4096Glyphs)
{
    // Three layers each give 'A' an advance of 3, so every character yields three glyph records.
    auto font = Make("CreateLayerFrom Two Main; LayerSetCharWidths Two ('A') (3);"
                     "CreateLayerFrom Three Main; LayerSetCharWidths Three ('A') (3);"
                     "LayerSetCharWidths Main ('A') (3);");
    std::vector<GlyphBox> glyphs;
    int32_t width = 0;
    const std::u16string text(5000, u'A');
    font->DrawStringEx(0, 10, text, kWhite, nullptr, &glyphs, &width, true);
    // 5000 characters would need 15000 records; one call stops at 4096, which is 1365 x 3 + 1.
    EXPECT_EQ(glyphs.size(), 4096u);
    // 1365 characters of three layers, then one layer of the next character.
    EXPECT_EQ(width, 1366 * 3);
    EXPECT_EQ(font->GetStringWidth(text), 5000 * 3) << "measuring has no cap";
}

class FontLineTest : public FontRenderTest
{
protected:
    void SetUp() override
    {
        mWidth = 200;
        mHeight = 56;
        FontRenderTest::SetUp();
    }
};

TEST_F(FontLineTest, BundledFontDrawsALineWithItsShadow)
{
    namespace fs = std::filesystem;
    // Copies the bundled fonts from the source tree over the working assets folder, so
    // fonts/body.txt resolves.
    fs::copy(SourceDir() + "/assets/fonts", "assets/fonts", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ImageFont body("fonts/body.txt");
    ASSERT_TRUE(body.mData->mLoaded) << WStrToStr(body.mData->mErrors);
    ASSERT_EQ(body.mActiveLayers.size(), 2u);
    Clear(0xF4, 0xF1, 0xEA);
    body.DrawString(4, 20, u"Orvalle: AVo \u0141\u00f3d\u017a!", 0xFF2B2D42, nullptr, true);
    // Alpha 0xB0 makes the second line translucent over the cleared background.
    body.DrawString(4, 46, u"Wy\u0107 \u00c5ngstr\u00f6m 42", 0xB0E07A5F, nullptr, true);
    EXPECT_TRUE(MatchesReference(mSurface, "font_body_line", 3));
}

} // namespace
