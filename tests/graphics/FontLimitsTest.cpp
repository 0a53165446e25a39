// Descriptions written to hurt: they must fail as descriptions (one log line,
// the font not loaded) instead of overflowing the stack or eating the memory.
#include "graphics/FontData.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::u16string Repeat16(const std::u16string& piece, size_t times)
{
    std::u16string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// "Define A (...(x)...)" with the list nested depth deep.
std::string NestedDefine(size_t depth)
{
    return "Define A " + Repeat("(", depth) + "1" + Repeat(")", depth) + ";";
}

struct FontLimitsLoaded
{
    explicit FontLimitsLoaded(const std::string& text) { data.LoadText("fonts/hostile.txt", text); }
    std::string Errors() const { return WStrToStr(data.mErrors); }
    FontData data;
};

TEST(FontLimits, ListsNestOnlySoDeep)
{
    struct Case
    {
        bool loads;
        std::string errors;
        std::string text;
    };
    const size_t limit = DescParserW::kMaxListDepth;
    const Case cases[] = {
        {true, "", NestedDefine(limit)},
        {false, "List Nested Too Deep", NestedDefine(limit + 1)},
        // The 28 KB file that overflowed the stack of the plain build.
        {false, "List Nested Too Deep", "Define A " + Repeat("(", 28000) + ";"},
        // Unclosed but shallow lists still say what is wrong with them.
        {false, "Unterminated List", "Define A " + Repeat("(", limit) + ";"},
    };
    for (const auto& c : cases)
    {
        FontLimitsLoaded l(c.text);
        EXPECT_EQ(l.data.mLoaded, c.loads) << c.text.size();
        EXPECT_EQ(l.Errors(), c.errors) << c.text.size();
    }
}

TEST(FontLimits, VariablesCannotNestListsDeeper)
{
    // Each line wraps the previous variable in one more list.
    std::string text = "Define V0 (1);";
    for (size_t i = 1; i <= DescParserW::kMaxListDepth; ++i)
        text += "Define V" + std::to_string(i) + " (V" + std::to_string(i - 1) + ");";
    FontLimitsLoaded l(text);
    EXPECT_FALSE(l.data.mLoaded);
    EXPECT_EQ(l.Errors(), "List Nested Too Deep");
    // The last variable that fitted holds exactly the deepest list allowed.
    const DataElement* deepest = l.data.Dereference(StringToWide("V" + std::to_string(DescParserW::kMaxListDepth - 1)));
    ASSERT_NE(deepest, nullptr);
    int depth = 0;
    DescParserW::CountElements(*deepest, &depth);
    EXPECT_EQ(depth, DescParserW::kMaxListDepth);
}

TEST(FontLimits, DoublingDefinitionsStopAtTheElementBudget)
{
    // The 516-byte description that held 2^24 elements: each line doubles.
    std::string text = "Define A0 (1 1);";
    for (int i = 1; i <= 24; ++i)
        text += "Define A" + std::to_string(i) + " (A" + std::to_string(i - 1) + " A" + std::to_string(i - 1) + ");";
    FontLimitsLoaded l(text);
    EXPECT_FALSE(l.data.mLoaded);
    EXPECT_EQ(l.Errors(), "Too Many Elements");
    EXPECT_LE(l.data.mVariableElements, DescParserW::kMaxElements);
    EXPECT_EQ(l.data.Dereference(u"A20"), nullptr);

    // All definitions together: many lists that each fit still add up.
    std::string wide = "Define B0 (" + Repeat("1 ", 4000) + ");";
    for (int i = 1; i < 300; ++i)
        wide += "Define B" + std::to_string(i) + " B0;";
    FontLimitsLoaded many(wide);
    EXPECT_FALSE(many.data.mLoaded);
    EXPECT_EQ(many.Errors(), "Too Many Elements");
    EXPECT_LE(many.data.mVariableElements, DescParserW::kMaxElements);

    // Rectangle lists (five values each) are counted before they are made.
    FontLimitsLoaded spans("CreateHorzSpanRectList R (0 0 0 1) (" + Repeat("1 ", 200000) + ")");
    EXPECT_FALSE(spans.data.mLoaded);
    EXPECT_EQ(spans.Errors(), "Too Many Elements");
    EXPECT_EQ(spans.data.Dereference(u"R"), nullptr);
}

TEST(FontLimits, LayersPagesTagsAndKerningAreBounded)
{
    // One character in each page, in two layers: each new page costs a page
    // of glyph records for a few bytes of text.
    std::u16string chars;
    std::u16string widths;
    for (int page = 0; page < 256; ++page)
    {
        chars += u'\'';
        chars += static_cast<char16_t>(page << 8 | 0x41);
        chars += u"' ";
        widths += u"1 ";
    }
    FontLimitsLoaded pages(Utf16LeFile(u"CreateLayer L; CreateLayer M; LayerSetCharWidths L (" + chars + u") (" + widths +
                             u"); LayerSetCharWidths M (" + chars + u") (" + widths + u");"));
    EXPECT_FALSE(pages.data.mLoaded);
    EXPECT_EQ(pages.Errors(), "Too Many Character Pages");
    EXPECT_EQ(pages.data.mCharPages, FontData::kMaxCharPages);

    FontLimitsLoaded layers(Repeat("CreateLayer L;", FontData::kMaxLayers + 1));
    EXPECT_FALSE(layers.data.mLoaded);
    EXPECT_EQ(layers.Errors(), "Too Many Layers");
    EXPECT_EQ(layers.data.mLayers.size(), FontData::kMaxLayers);

    FontLimitsLoaded tags("Define T (" + Repeat("'t' ", 600) + "); CreateLayer L; LayerRequireTags L T; LayerExcludeTags L T");
    EXPECT_FALSE(tags.data.mLoaded);
    EXPECT_EQ(tags.Errors(), "Too Many Tags");
    FontLimitsLoaded copies("Define T (" + Repeat("'t' ", 600) + "); CreateLayer L; LayerRequireTags L T; CreateLayerFrom M L");
    EXPECT_FALSE(copies.data.mLoaded);
    EXPECT_EQ(copies.Errors(), "Too Many Tags");

    // Kerning pairs from 256 characters into 100 pages each: 6.7 MB of tables.
    std::u16string firsts;
    std::u16string pairs;
    std::u16string values;
    for (char16_t c = 0x100; c < 0x200; ++c)
    {
        firsts += u'\'';
        firsts += c;
        firsts += u"' ";
        for (int page = 0; page < 100; ++page)
        {
            pairs += u'\'';
            pairs += c;
            pairs += static_cast<char16_t>(page << 8 | 0x30);
            pairs += u"' ";
            values += u"1 ";
        }
    }
    FontLimitsLoaded kerning(Utf16LeFile(u"CreateLayer L; LayerSetCharWidths L (" + firsts + u") (" + Repeat16(u"1 ", 256) +
                               u"); LayerSetKerningPairs L (" + pairs + u") (" + values + u");"));
    EXPECT_FALSE(kerning.data.mLoaded);
    EXPECT_EQ(kerning.Errors(), "Too Many Kerning Pages");
    EXPECT_LE(kerning.data.mKerningBytes, FontData::kMaxKerningBytes);
}

class FontLimitsFiles : public TestFolders
{
};

TEST_F(FontLimitsFiles, HostileDescriptionGetsOneLogLine)
{
    WriteFile("assets/fonts/deep.txt", "CreateLayer L;\n" + Repeat("(", 28000));
    FontData data;
    EXPECT_TRUE(data.Load("fonts/deep.txt"));
    EXPECT_FALSE(data.mLoaded);
    const std::string log = ReadFile(UserFolder() + "/log.txt");
    EXPECT_EQ(log, "error in font file fonts/deep.txt: List Nested Too Deep\n");
}

} // namespace
