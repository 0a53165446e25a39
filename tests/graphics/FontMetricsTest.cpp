/*
 * Checks how fonts measure text, starting with the base TMyFont's derived metrics and zero
 * defaults. ImageFont widths are then checked with spacing, kerning, missing pages, the 8-bit
 * path, the character map and surrogate units. Further tests cover which layers take part by point
 * range and by tags, scaling, combined metrics, clones and failed loads. FontMetricsTest::Make
 * writes a description under assets/fonts and loads it. Several tests also run a layout-only
 * DrawStringEx to check that it reports the measured width.
 */
#include "graphics/ImageFont.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FontMetrics, BaseInterfaceFollowsItsFourMetrics)
{
    // Only the fields are set: descent is height minus ascent (26 - 20 = 6) and line spacing is
    // height plus offset (26 + 4 = 30). The base measures every string as 0 and cannot clone.
    TMyFont font;
    font.mAscent = 20;
    font.mHeight = 26;
    font.mLineSpacingOffset = 4;
    EXPECT_EQ(font.GetDescent(), 6);
    EXPECT_EQ(font.GetLineSpacing(), 30);
    EXPECT_EQ(font.GetStringWidth(u"abc"), 0);
    EXPECT_EQ(font.GetCharWidthKerned(u'a', u'b'), 0);
    EXPECT_EQ(font.Clone(), nullptr);
}

class FontMetricsTest : public TestFolders
{
protected:
    // A font made from a description written below assets/fonts/.
    std::unique_ptr<ImageFont> Make(const std::string& description)
    {
        WriteFile("assets/fonts/m.txt", description);
        auto font = std::make_unique<ImageFont>("fonts/m.txt");
        // A failed load is reported here, but the font is still returned, so the test goes on.
        EXPECT_TRUE(font->mData->mLoaded) << WStrToStr(font->mData->mErrors);
        return font;
    }
};

// Widths P 10, Q 12, A 10, V 12; spacing 2 between characters; kerning -3 only for 'A' followed by
// 'V'.
const char* const kSpaced = "CreateLayer Main; LayerSetSpacing Main 2;"
                            "LayerSetCharWidths Main ('P' 'Q' 'A' 'V') (10 12 10 12);"
                            "LayerSetKerningPairs Main ('AV') (-3);";

TEST_F(FontMetricsTest, WidthsAddAdvanceSpacingAndKerning)
{
    auto font = Make(kSpaced);
    // For example PQ = 10 + 2 + 12 = 24, AV = 10 + 2 - 3 + 12 = 21, VA = 12 + 2 + 10 = 24 with no
    // pair, and AVA = 21 + 2 + 10 = 33. PzQ = 10 + 2 + 0 + 2 + 12 = 26.
    const std::pair<std::u16string, int> cases[] = {
        {u"", 0},   {u"P", 10},   {u"PQ", 24}, {u"AV", 21}, {u"VA", 24}, {u"AVA", 33},
        // No page for the character: width 0, and one spacing stays at its place.
        {u"P\u0141Q", 24}, {u"\u0141", 0},
        // ...also as the last character (no spacing after the text) or the first.
        {u"PQ\u0141", 24}, {u"\u0141P", 12},
        // A character of an existing page without data is a zero advance with its spacing.
        {u"PzQ", 26}, {u"z", 0},
    };
    for (const auto& [text, width] : cases)
    {
        EXPECT_EQ(font->GetStringWidth(text), width) << WStrToStr(text);
        // Starts at -1, so a call that never writes the width fails.
        int32_t drawn = -1;
        std::vector<GlyphBox> glyphs;
        font->DrawStringEx(0, 0, text, 0xFFFFFFFF, nullptr, &glyphs, &drawn, false);
        EXPECT_EQ(drawn, width) << "the layout reports the measured width: " << WStrToStr(text);
    }
    // Alone, a character has no spacing: just Q's 12.
    EXPECT_EQ(font->GetCharWidth(u'Q'), 12);
    // The first argument is the character measured and the second the one before it: V after A is
    // 12 + 2 - 3 = 11, and A after V is 10 + 2 = 12.
    EXPECT_EQ(font->GetCharWidthKerned(u'V', u'A'), 11);
    EXPECT_EQ(font->GetCharWidthKerned(u'A', u'V'), 12);
}

TEST_F(FontMetricsTest, EightBitKernedWidthIsItsOwnOperation)
{
    auto font = Make(kSpaced);
    TMyFont& base = *font;
    // Through the interface the character is measured alone...
    EXPECT_EQ(base.GetCharWidth8Kerned(u'V', u'A'), 12);
    EXPECT_EQ(base.GetCharWidth8(u'V'), 12);
    // ...while the font's kerned 8-bit width applies spacing and kerning.
    EXPECT_EQ(font->GetKernedCharWidth8(u'V', u'A'), 11);
    EXPECT_EQ(font->GetCharWidth8NoKern(u'V'), 12);
    // Whole-string 8-bit measuring still kerns, giving 21 as for the 16-bit text.
    EXPECT_EQ(base.GetStringWidth8(u"AV"), 21);
}

TEST_F(FontMetricsTest, PagesAboveZeroAndTheCharacterMap)
{
    // Written as UTF-16LE, so characters above U+00FF reach the parser; 'p' maps to 'P'.
    auto font = Make(Utf16LeFile(u"CreateLayer Main; SetCharMap ('p') ('P');"
                                 u"LayerSetCharWidths Main ('P' 'A' '\u0141' '\u0170') (10 7 15 4);"));
    // U+0141 and U+0170 lie in page 1 and use their own widths. 'p' measures as P's 10 through the
    // map. U+0241 lies in page 2, which holds no data.
    const std::pair<std::u16string, int> wide[] = {
        {u"\u0141", 15}, {u"p", 10}, {u"\u0170", 4}, {u"\u0241", 0},
    };
    for (const auto& [text, width] : wide)
        EXPECT_EQ(font->GetStringWidth(text), width) << "wide " << WStrToStr(text);
    // 8-bit: only the low byte, always through the map (0x141 -> 'A', 0x170 -> 'p' -> 'P').
    const std::pair<std::u16string, int> narrow[] = {
        {u"\u0141", 7}, {u"p", 10}, {u"\u0170", 10}, {u"\u0241", 7},
    };
    for (const auto& [text, width] : narrow)
        EXPECT_EQ(font->GetStringWidth8(text), width) << "8-bit " << WStrToStr(text);
}

TEST_F(FontMetricsTest, SurrogateUnitsStayInsideThePages)
{
    // A lone high surrogate gets its own width while the low one has none, so units are measured
    // one by one, not joined into a code point.
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    auto font = Make(Utf16LeFile(u"CreateLayer Main; LayerSetSpacing Main 1; LayerSetCharWidths Main ('" +
                                 std::u16string(1, high) + u"' 'a') (9 5);"));
    const std::u16string text = {u'a', high, low, u'a'};
    // a(5) + high(1 + 9) + low(no data) + a(1 + 5)
    EXPECT_EQ(font->GetStringWidth(text), 21);
    // Page 0xDE holds no data.
    EXPECT_EQ(font->GetCharWidth(low), 0);
    // The page of the last code unit, 0xFF, holds no data either.
    EXPECT_EQ(font->GetCharWidth(u'\uFFFF'), 0);
    std::vector<GlyphBox> glyphs;
    int32_t width = 0;
    font->DrawStringEx(0, 0, text, 0xFFFFFFFF, nullptr, &glyphs, &width, false);
    EXPECT_EQ(width, 21);
    // 'a', the high surrogate and 'a'; the low surrogate gives no glyph.
    EXPECT_EQ(glyphs.size(), 3u);
}

TEST_F(FontMetricsTest, LayersTakePartByPointRange)
{
    // Default size 15. R covers 10 to 20, Open covers 30 upward with -1 as the open upper bound,
    // and Any has no range.
    auto font = Make("SetDefaultPointSize 15; CreateLayer R; LayerPointRange R 10 20; LayerSetCharWidths R ('a') (4);"
                     "CreateLayer Open; LayerPointRange Open 30 -1; LayerSetCharWidths Open ('b') (6);"
                     "CreateLayer Any; LayerSetCharWidths Any ('c') (8);");
    struct Case
    {
        int size;
        int a, b, c;
    };
    // Both ends of R's range are inclusive: 10 and 20 take part, 9 and 21 do not. Open holds even
    // at 9000, and Any always takes part.
    const Case cases[] = {
        {9, 0, 0, 8}, {10, 4, 0, 8}, {15, 4, 0, 8}, {20, 4, 0, 8}, {21, 0, 0, 8}, {30, 0, 6, 8}, {9000, 0, 6, 8},
    };
    for (const auto& c : cases)
    {
        font->SetPointSize(c.size);
        EXPECT_EQ(font->GetCharWidth(u'a'), c.a) << c.size;
        EXPECT_EQ(font->GetCharWidth(u'b'), c.b) << c.size;
        EXPECT_EQ(font->GetCharWidth(u'c'), c.c) << c.size;
    }
}

TEST_F(FontMetricsTest, LayersTakePartByTags)
{
    // Bold needs 'bold', Plain must lack it, and Both needs 'bold' and 'wide'; tag case is ignored
    // throughout.
    auto font = Make("CreateLayer Bold; LayerRequireTags Bold ('bold'); LayerSetCharWidths Bold ('a') (20);"
                     "CreateLayer Plain; LayerExcludeTags Plain ('BOLD'); LayerSetCharWidths Plain ('a') (10);"
                     "CreateLayer Both; LayerRequireTags Both ('bold' 'wide'); LayerSetCharWidths Both ('a') (30);");
    // With no tags, only Plain takes part.
    EXPECT_EQ(font->GetCharWidth(u'a'), 10);
    EXPECT_TRUE(font->AddTag("bold"));
    EXPECT_TRUE(font->HasTag("BOLD"));
    EXPECT_TRUE(font->HasTag("bold"));
    // A tag that differs only in case is a duplicate, so AddTag reports false.
    EXPECT_FALSE(font->AddTag("Bold"));
    EXPECT_EQ(font->GetCharWidth(u'a'), 20) << "the plain layer no longer takes part";
    EXPECT_EQ(font->mActiveLayers.size(), 1u);
    // With 'wide' as well, Both joins Bold.
    EXPECT_TRUE(font->AddTag("Wide"));
    EXPECT_EQ(font->GetCharWidth(u'a'), 30);
    EXPECT_TRUE(font->RemoveTag("BOLD"));
    // Already removed, so RemoveTag reports false whatever the case.
    EXPECT_FALSE(font->RemoveTag("bold"));
    // Tags are stored upper-cased, whatever case they were added in.
    EXPECT_EQ(font->mTags, std::vector<WString>{u"WIDE"});
    // Without 'bold', Plain takes part again and Both drops out.
    EXPECT_EQ(font->GetCharWidth(u'a'), 10);
}

TEST_F(FontMetricsTest, ScaledLayersAreMeasuredScaled)
{
    // L's point size equals the default 20, so it starts unscaled; Free has no point size.
    auto font = Make("SetDefaultPointSize 20; CreateLayer L; LayerSetPointSize L 20; LayerSetAscent L 16;"
                     "LayerSetSpacing L 1; LayerSetCharWidths L ('a' 'b') (10 7);"
                     "CreateLayer Free; LayerSetCharWidths Free ('c') (5);");
    EXPECT_TRUE(font->mActiveLayers[0].mUnscaled);
    // 10 + 1 + 7.
    EXPECT_EQ(font->GetStringWidth(u"ab"), 18);
    font->SetScale(2.0f);
    // (10 + 1 + 7) x 2; the spacing scales too.
    EXPECT_EQ(font->GetStringWidth(u"ab"), 36);
    EXPECT_EQ(font->GetCharWidth(u'c'), 10) << "a layer without point size follows the scale alone";
    EXPECT_FALSE(font->mActiveLayers[0].mUnscaled);
    // Scaled layers lose their texture and are only measured.
    EXPECT_FALSE(font->mActiveLayers[0].mTexture);
    // Ascent 16 x 2.
    EXPECT_EQ(font->GetAscent(), 32);
    font->SetScale(1.0f);
    font->SetPointSize(30);
    // 7 x 30 / 20 = 10.5, cut toward zero; the layer without point size is unscaled.
    EXPECT_EQ(font->GetCharWidth(u'b'), 10);
    EXPECT_EQ(font->GetCharWidth(u'c'), 5);
    // Ascent 16 x 30 / 20.
    EXPECT_EQ(font->GetAscent(), 24);
}

TEST_F(FontMetricsTest, MetricsCombineOverActiveLayersInCreationOrder)
{
    // Zed is created first, though its name sorts last.
    auto font = Make("CreateLayer Zed; LayerSetAscent Zed 20; LayerSetAscentPadding Zed 3;"
                     "LayerSetLineSpacingOffset Zed -2;"
                     "CreateLayer Alpha; LayerSetAscent Alpha 24; LayerSetAscentPadding Alpha 1;"
                     "LayerSetLineSpacingOffset Alpha 4;");
    // Ascent 24, padding 1 and offset 4 all match Alpha, the second layer; none of Zed's 20, 3 and
    // -2 show.
    EXPECT_EQ(font->GetAscent(), 24);
    EXPECT_EQ(font->GetAscentPadding(), 1);
    EXPECT_EQ(font->GetLineSpacingOffset(), 4);
    ASSERT_EQ(font->mActiveLayers.size(), 2u);
    EXPECT_EQ(font->mActiveLayers[0].mLayer, font->mData->mLayers[0].get());
    EXPECT_EQ(font->mActiveLayers[0].mLayer->mAscent, 20) << "Zed first, whatever the names sort as";
    // A single layer's padding and offset are taken as they are, not against 0.
    auto one = Make("CreateLayer L; LayerSetAscentPadding L 3; LayerSetLineSpacingOffset L -2;");
    EXPECT_EQ(one->GetAscentPadding(), 3);
    EXPECT_EQ(one->GetLineSpacingOffset(), -2);
}

TEST_F(FontMetricsTest, ClonesShareTheDescription)
{
    // Adds a define so a lookup can be made through the clone.
    auto font = Make(std::string(kSpaced) + "Define Red (1 0 0 1);");
    font->AddTag("x");
    // Clone returns the base type, so the cast checks that the copy is an ImageFont.
    std::unique_ptr<TMyFont> copy(font->Clone());
    auto* image = dynamic_cast<ImageFont*>(copy.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mData, font->mData);
    // The description is shared and counted, not copied: one count per font.
    EXPECT_EQ(font->mData->mRefCount, 2);
    font.reset();
    // The clone still measures after the original is gone: AV = 21.
    EXPECT_EQ(image->GetStringWidth(u"AV"), 21);
    // The tag carried over from the original, and the lookup ignores case.
    EXPECT_TRUE(image->HasTag("X"));
    // Define names are looked up ignoring case, and a list comes back with commas between its
    // values; an unknown name gives an empty string.
    EXPECT_EQ(image->GetDefine("red"), u"(1, 0, 0, 1)");
    EXPECT_EQ(image->GetDefine("blue"), u"");
}

TEST_F(FontMetricsTest, FailedDescriptionMeasuresNothing)
{
    // A bad command after valid ones still leaves the font unloaded.
    WriteFile("assets/fonts/bad.txt", "CreateLayer L; LayerSetCharWidths L ('a') (5); Nonsense;");
    ImageFont bad("fonts/bad.txt");
    ImageFont missing("fonts/none.txt");
    for (ImageFont* font : {&bad, &missing})
    {
        EXPECT_FALSE(font->mData->mLoaded);
        EXPECT_EQ(font->GetStringWidth(u"aaa"), 0);
        EXPECT_EQ(font->GetHeight(), 0);
        int32_t width = -1;
        // Three placeholder boxes and a width of -1 show that the call overwrites both.
        std::vector<GlyphBox> glyphs(3);
        font->DrawStringEx(0, 0, u"aaa", 0xFFFFFFFF, nullptr, &glyphs, &width, true);
        EXPECT_EQ(width, 0);
        EXPECT_TRUE(glyphs.empty());
    }
    const std::string log = ReadFile(UserFolder() + "/log.txt");
    // The two failures log differently: a parse error names the error, while a missing file only
    // says it failed to load.
    EXPECT_NE(log.find("error in font file fonts/bad.txt: Unknown Command\n"), std::string::npos) << log;
    EXPECT_NE(log.find("error load font file fonts/none.txt\n"), std::string::npos) << log;
}

} // namespace
