/*
 * Exercises the font description loader: commands held in memory or in UTF-16 files run one after
 * another, storing variables, layers, a character map and kerning in a FontData. A command that
 * fails leaves mLoaded false and adds its message to mErrors, with several messages joined by ";
 * ", while the effects of commands that ran before it are kept. The image cases use the
 * FontRenderTest fixture to write a picture sheet and a description to disk, then load an
 * ImageFont and check layer extents, shared textures and the font's reported sizes. Define reads a
 * variable back as text, and Loaded runs a text held in memory.
 */
#include "graphics/FontData.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Define(FontData& data, const std::string& name)
{
    const DataElement* value = data.Dereference(StringToWide(name));
    return value ? WStrToStr(DescParserW::ToText(*value)) : "<none>";
}

// Runs a description held in memory; the data says whether it loaded.
struct Loaded
{
    // The path is passed alongside the text, which is parsed from memory rather than read from
    // disk.
    explicit Loaded(const std::string& text) { data.LoadText("fonts/test.txt", text); }
    FontData data;
};

TEST(FontData, FailingCommandsLeaveTheFontUnloaded)
{
    struct Case
    {
        std::string errors;
        std::string text;
    };
    // Each expected string is compared verbatim with mErrors, including "; " between messages when
    // one failure leads to another.
    const Case cases[] = {
        {"Unknown Command", "Frobnicate 1"},
        {"Invalid Number of Parameters", "CreateLayer"},
        {"Invalid Number of Parameters", "CreateLayer L M"},
        {"Invalid Paramater Type", "CreateLayer (L)"},
        {"Invalid Paramater Type", "Define 5X 1"},
        {"Invalid Paramater Type", "Define 'A' 1"},
        {"Invalid Paramater Type", "SetDefaultPointSize 1.5"},
        // Integers are taken as written: no quotes, no variables.
        {"Invalid Paramater Type", "CreateLayer L; LayerSetAscent L '12'"},
        {"Invalid Paramater Type", "Define N 12; CreateLayer L; LayerSetAscent L N"},
        {"Undefined Layer; Invalid Paramater Type", "CreateLayer L; LayerSetAscent M 3"},
        {"Undefined Layer; Invalid Paramater Type", "CreateLayerFrom S Missing"},
        {"Invalid Paramater Type", "CreateLayer L; LayerSetDrawMode L 2"},
        {"Invalid Paramater Type", "CreateLayer L; LayerSetColorMult L (1 0.5 0)"},
        {"Invalid Paramater Type", "CreateLayer L; LayerSetColorAdd L (1 0 0 1e3)"},
        {"Invalid Paramater Type", "CreateLayer L; LayerSetOffset L (1)"},
        {"Invalid Paramater Type", "CreateHorzSpanRectList R (0 0 0) (1 2)"},
        {"List Size Mismatch", "SetCharMap ('a' 'b') ('c')"},
        {"List Size Mismatch", "CreateLayer L; LayerSetCharWidths L ('A' 'B') (1)"},
        {"List Size Mismatch", "CreateLayer L; LayerSetKerningPairs L ('AB') (1 2)"},
        {"Unable to Dereference \"Q\"; Invalid Paramater Type", "CreateLayer L; LayerSetCharWidths L ('A' Q) (1 2)"},
        {"Unable to Dereference \"Q\"", "Define A (1 Q)"},
        {"Layer image not set", "CreateLayer L; LayerSetImageMap L ('A') ((0 0 1 1))"},
        {"Invalid Paramater Type", "CreateLayer L; LayerSetCharWidths L ('A' 'BC' 'D') (1 2 3)"},
        {"Invalid Paramater Type", "CreateLayer L; LayerSetCharOffsets L ('A') ((1 2 3))"},
        {"Unterminated List", "CreateLayer L; LayerSetAscent L (1"},
        {"Missing Command", "(CreateLayer) L"},
    };
    for (const auto& c : cases)
    {
        Loaded l(c.text);
        EXPECT_FALSE(l.data.mLoaded) << c.text;
        EXPECT_EQ(WStrToStr(l.data.mErrors), c.errors) << c.text;
    }
}

TEST(FontData, CommandNamesMatchInAnyCase)
{
    // Command and layer names ignore case, 0x10 is read as hex giving spacing 16, and a negative
    // point size is accepted.
    Loaded l("createlayer L; LAYERSETASCENT l 7; LayerSetSpacing L 0x10; layerSetPointSize L -3;");
    ASSERT_TRUE(l.data.mLoaded) << WStrToStr(l.data.mErrors);
    ASSERT_EQ(l.data.mLayers.size(), 1u);
    EXPECT_EQ(l.data.mLayers[0]->mAscent, 7);
    EXPECT_EQ(l.data.mLayers[0]->mSpacing, 16);
    EXPECT_EQ(l.data.mLayers[0]->mPointSize, -3);
    // Each layer keeps a pointer back to the FontData that made it.
    EXPECT_EQ(l.data.mLayers[0]->mOwner, &l.data);
}

TEST(FontData, DefineCopiesValuesAndVariables)
{
    Loaded l("Define A B;"                 // no variable B: the token itself
             "Define Q 'x';"               // quotes kept in a single value
             "Define C q;"                 // a copy of Q's value, quotes and all
             "Define Red (1 0 0 1);"
             "Define Mixed (red 'y' q);"   // names inside a list are replaced
             "Define Red 5;"               // redefinition replaces; Mixed keeps its copy
             "CreateHorzSpanRectList Digits (0 10 99 20) (5 6 7);"
             "CreateHorzSpanRectList 7up (0 0 0 0) ();");
    ASSERT_TRUE(l.data.mLoaded) << WStrToStr(l.data.mErrors);
    // Lookups ignore case; A holds the bare token B because no variable B existed.
    EXPECT_EQ(Define(l.data, "a"), "B");
    EXPECT_EQ(Define(l.data, "C"), "'x'");
    EXPECT_EQ(Define(l.data, "RED"), "5");
    // Inside Mixed, red became the copied list, q became 'x' with its quotes, and 'y' prints bare.
    EXPECT_EQ(Define(l.data, "mixed"), "((1, 0, 0, 1), y, 'x')");
    // Rectangles lie side by side: x starts at 0 and advances by each width (5, 6, 7), giving 0,
    // 5, 11; y 10 and height 20 are kept, and the third number, 99, is not used.
    EXPECT_EQ(Define(l.data, "Digits"), "((0, 10, 5, 20), (5, 10, 6, 20), (11, 10, 7, 20))");
    // A name starting with a digit is accepted here, while Define 5X fails.
    EXPECT_EQ(Define(l.data, "7UP"), "()") << "a literal name is accepted here";
}

TEST(FontData, CharacterMapTakesOneCharacterPairs)
{
    // The command fails on 'cd', but the pairs before it are still stored, so a maps to A and b to
    // B.
    Loaded l("SetCharMap ('a' 'b' 'cd') ('A' 'B' 'x');");
    EXPECT_FALSE(l.data.mLoaded);
    EXPECT_EQ(WStrToStr(l.data.mErrors), "Invalid Paramater Type");
    EXPECT_EQ(l.data.mCharMap['a'], 'A');
    EXPECT_EQ(l.data.mCharMap['b'], 'B');
    EXPECT_EQ(l.data.mCharMap['c'], 'c') << "the two-character entry is skipped";
    EXPECT_EQ(l.data.Translate(u'a'), u'A');
    EXPECT_EQ(l.data.Translate(u'\u0161'), u'\u0161') << "codes from 256 up bypass the map";
    EXPECT_EQ(l.data.Translate8(u'\u0161'), u'A') << "8-bit forms map the low byte";
}

TEST(FontData, LayersKeepCreationOrderAndFirstName)
{
    // Layer names ignore case: "zed" makes a second layer, yet "ZED" still reaches the first; tags
    // are stored upper-cased, and CreateLayerFrom copies ascent and required tags.
    Loaded l("CreateLayer Zed; LayerSetAscent Zed 4; LayerRequireTags Zed ('bold' 'Big');"
             "CreateLayer Alpha; CreateLayer zed; LayerSetAscent ZED 9;"
             "CreateLayerFrom Copy Zed; LayerExcludeTags Copy ('thin');");
    ASSERT_TRUE(l.data.mLoaded) << WStrToStr(l.data.mErrors);
    ASSERT_EQ(l.data.mLayers.size(), 4u);
    EXPECT_EQ(l.data.mLayers[0]->mAscent, 9) << "the name keeps addressing the first layer";
    EXPECT_EQ(l.data.mLayers[2]->mAscent, 0) << "the second layer of that name stays a default layer";
    EXPECT_EQ(l.data.mLayersByName.size(), 3u);
    EXPECT_EQ(l.data.mLayers[0]->mRequiredTags, (std::vector<WString>{u"BOLD", u"BIG"}));
    const FontLayer& copy = *l.data.mLayers[3];
    EXPECT_EQ(copy.mAscent, 9);
    EXPECT_EQ(copy.mRequiredTags, (std::vector<WString>{u"BOLD", u"BIG"}));
    EXPECT_EQ(copy.mExcludedTags, std::vector<WString>{u"THIN"});
}

TEST(FontData, ColoursKeepOnlyTheLowByte)
{
    Loaded l("CreateLayer L; LayerSetColorMult L (1 0.5 0 1); LayerSetColorAdd L (2 -1 0.004 0);"
             "CreateLayer D; LayerSetDrawMode D 1; LayerSetOffset D (-2 3); LayerPointRange D 10 20;");
    ASSERT_TRUE(l.data.mLoaded) << WStrToStr(l.data.mErrors);
    // Each component is scaled by 255, and the fourth goes in the top byte: (1 0.5 0 1) gives FF
    // over FF, 7F, 00.
    EXPECT_EQ(l.data.mLayers[0]->mColorMult, 0xFFFF7F00u);
    // 2 -> 510 -> 0xFE; -1 -> -255 -> 0x01; 0.004 -> 1.02 -> 1.
    EXPECT_EQ(l.data.mLayers[0]->mColorAdd, 0x00FE0101u);
    const FontLayer& d = *l.data.mLayers[1];
    // Draw mode 1 is accepted, where 2 fails among the error cases.
    EXPECT_EQ(d.mDrawMode, 1);
    EXPECT_EQ(d.mOffsetX, -2);
    EXPECT_EQ(d.mOffsetY, 3);
    EXPECT_EQ(d.mPointMin, 10);
    EXPECT_EQ(d.mPointMax, 20);
}

TEST(FontData, KerningNeedsTheFirstCharactersPage)
{
    // No data in the block of \u0141 yet: the command succeeds and stores nothing from that pair on.
    Loaded none(Utf16LeFile(u"CreateLayer L; LayerSetCharWidths L ('B') (1);"
                            u"LayerSetKerningPairs L ('BA' '\u0141V' 'BV') (1 -3 2);"));
    ASSERT_TRUE(none.data.mLoaded) << WStrToStr(none.data.mErrors);
    const FontLayer& n = *none.data.mLayers[0];
    EXPECT_EQ(n.Find(u'B')->Kerning(u'A'), 1);
    EXPECT_EQ(n.Find(u'B')->Kerning(u'V'), 0);
    EXPECT_FALSE(n.HasPage(1));

    // A second character in another block gets a page for that block, a
    // surrogate unit included; values wrap to a signed byte.
    const char16_t high = 0xD83D;
    // Here A has a width entry, so its pairs are stored in pages picked by the second character's
    // high byte.
    Loaded l(Utf16LeFile(u"CreateLayer L; LayerSetCharWidths L ('A') (10);"
                         u"LayerSetKerningPairs L ('A\u0141' 'AV' 'AX' 'A" +
                         std::u16string(1, high) + u"') (-3 -3 383 5);"));
    ASSERT_TRUE(l.data.mLoaded) << WStrToStr(l.data.mErrors);
    const CharData& a = *l.data.mLayers[0]->Find(u'A');
    EXPECT_EQ(a.Kerning(u'\u0141'), -3);
    EXPECT_EQ(a.Kerning(u'V'), -3);
    // 383 is 0x17F, and its low byte 0x7F gives 127.
    EXPECT_EQ(a.Kerning(u'X'), 127);
    EXPECT_EQ(a.Kerning(high), 5);
    EXPECT_EQ(a.Kerning(u'\u0241'), 0);
    EXPECT_EQ(a.mKerning.size(), 0xD9u);
    EXPECT_EQ(a.Kerning(u'\uFFFF'), 0) << "beyond the table";
}

// The fixture is FontRenderTest with nothing added; it only groups the cases that need image
// files.
class FontDataImages : public FontRenderTest
{
};

TEST_F(FontDataImages, WorkedExampleGivesWidthsAndExtent)
{
    // A 40 x 20 sheet, written where the description's relative name 'glyphs.png' resolves.
    WriteSheet("assets/fonts/glyphs.png", 40, 20, {});
    WriteFile("assets/fonts/ex.txt", "CreateLayer Main;\n"
                                     "LayerSetImage Main 'glyphs.png';\n"
                                     "Define Chars ('A', 'B', 'C');\n"
                                     "CreateHorzSpanRectList Boxes (0 0 0 20) (10 12 11);\n"
                                     "LayerSetImageMap Main Chars Boxes;\n"
                                     "LayerSetCharWidths Main Chars (10 12 11);\n"
                                     "LayerSetAscent Main 16;\n"
                                     "SetDefaultPointSize 20;\n");
    auto font = std::make_unique<ImageFont>("fonts/ex.txt");
    FontData& data = *font->mData;
    ASSERT_TRUE(data.mLoaded) << WStrToStr(data.mErrors);
    EXPECT_EQ(Define(data, "chars"), "(A, B, C)");
    // Widths 10, 12 and 11 laid from x 0 give x positions 0, 10 and 22, each 20 high from the
    // fourth number.
    EXPECT_EQ(Define(data, "boxes"), "((0, 0, 10, 20), (10, 0, 12, 20), (22, 0, 11, 20))");
    const FontLayer& main = *data.mLayers[0];
    // With no offsets, the extent is the 20-pixel rectangle height.
    EXPECT_EQ(main.mExtent, 20);
    EXPECT_EQ(main.Find(u'C')->mImageX, 22);
    EXPECT_EQ(main.Find(u'C')->mImageWidth, 11);
    EXPECT_EQ(data.mImagesByPath.count("fonts/glyphs.png"), 1u) << "relative to the description's folder";
    EXPECT_EQ(font->GetPointSize(), 20);
    EXPECT_EQ(font->GetAscent(), 16);
    EXPECT_EQ(font->GetHeight(), 20);
    // Descent is height minus ascent, 20 - 16 = 4; "ABC" is 10 + 12 + 11 = 33 wide.
    EXPECT_EQ(font->GetDescent(), 4);
    EXPECT_EQ(font->GetStringWidth(u"ABC"), 33);
    EXPECT_EQ(font->GetCharWidth(u'B'), 12);
}

TEST_F(FontDataImages, ImageCommandsCheckTheirImage)
{
    WriteSheet("assets/fonts/glyphs.png", 40, 20, {});
    struct Case
    {
        bool loaded;
        std::string errors;
        std::string text;
    };
    // (31 0 10 10) ends at x 41, past the 40-wide sheet; x = -1 and a width of 2147483647 are also
    // rejected, while (30 0 10 20) just fits.
    const Case cases[] = {
        {false, "Failed to Load Image", "CreateLayer L; LayerSetImage L 'missing.png'"},
        {false, "Image rectangle out of bounds", "CreateLayer L; LayerSetImage L glyphs.png;"
                                                 "LayerSetImageMap L ('A' 'B') ((0 0 10 10) (31 0 10 10))"},
        {false, "Image rectangle out of bounds", "CreateLayer L; LayerSetImage L glyphs.png;"
                                                 "LayerSetImageMap L ('A') ((-1 0 1 1))"},
        {false, "Image rectangle out of bounds", "CreateLayer L; LayerSetImage L glyphs.png;"
                                                 "LayerSetImageMap L ('A') ((1 1 2147483647 1))"},
        {true, "", "CreateLayer L; LayerSetImage L glyphs.png; LayerSetImageMap L ('A') ((30 0 10 20))"},
        {false, "Invalid Paramater Type", "CreateLayer L; LayerSetImage L glyphs.png;"
                                          "LayerSetImageMap L ('A' 'B') ((0 0 1) (0 0 5 5))"},
    };
    // Each case overwrites the same file and loads a fresh font from it.
    for (const auto& c : cases)
    {
        WriteFile("assets/fonts/case.txt", c.text);
        auto font = std::make_unique<ImageFont>("fonts/case.txt");
        EXPECT_EQ(font->mData->mLoaded, c.loaded) << c.text;
        EXPECT_EQ(WStrToStr(font->mData->mErrors), c.errors) << c.text;
    }
    // The entries before the bad rectangle stay stored; the one with a short rectangle is skipped.
    WriteFile("assets/fonts/case.txt", cases[1].text);
    // A's rectangle was stored before B's failed, so A keeps width 10.
    ImageFont kept("fonts/case.txt");
    EXPECT_EQ(kept.mData->mLayers[0]->Find(u'A')->mImageWidth, 10);
    WriteFile("assets/fonts/case.txt", cases[5].text);
    // The three-number rectangle is skipped, leaving A at width 0, while B is still stored with
    // width 5 although the load fails.
    ImageFont skipped("fonts/case.txt");
    EXPECT_EQ(skipped.mData->mLayers[0]->Find(u'A')->mImageWidth, 0);
    EXPECT_EQ(skipped.mData->mLayers[0]->Find(u'B')->mImageWidth, 5);
}

TEST_F(FontDataImages, LayersShareOneTexturePerPathAndOffsetsCountOnlyBeforeTheMap)
{
    WriteSheet("assets/fonts/glyphs.png", 40, 20, {});
    // The same sheet is named both as 'glyphs.png' and as './glyphs.png'.
    WriteFile("assets/fonts/two.txt", "CreateLayer A; LayerSetImage A 'glyphs.png';"
                                      "LayerSetCharOffsets A ('x') ((0 3));"
                                      "LayerSetImageMap A ('x' 'y') ((0 0 5 10) (5 0 5 12));"
                                      "CreateLayer B; LayerSetImage B './glyphs.png';"
                                      "LayerSetImageMap B ('x') ((0 0 5 10));"
                                      "LayerSetCharOffsets B ('x') ((0 30));");
    ImageFont font("fonts/two.txt");
    ASSERT_TRUE(font.mData->mLoaded) << WStrToStr(font.mData->mErrors);
    const FontLayer& a = *font.mData->mLayers[0];
    const FontLayer& b = *font.mData->mLayers[1];
    // Both spellings resolve to one path, so both layers share a single texture.
    EXPECT_EQ(a.mImage.Get(), b.mImage.Get());
    // A's y offset 3 was set before its map, so x reaches 10 + 3 = 13 and beats y's 12; B's offset
    // 30 came after its map, so B stays at 10.
    EXPECT_EQ(a.mExtent, 13);
    EXPECT_EQ(b.mExtent, 10) << "offsets after the image map do not count";
    EXPECT_EQ(font.GetHeight(), 13);
}

} // namespace
