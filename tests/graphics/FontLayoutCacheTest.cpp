/*
 * Checks that the lines an ImageFont keeps after drawing give exactly the render copies and layout
 * that a new font would. SetUp writes the block sheet and a description with Main, a tag-gated
 * Shadow and a Wide layer for point size 20 and up. It loads mFont, then installs
 * RecordKeptLineCopy as the render-copy observer. CopiesOf points gKeptLineCopies at a local
 * vector for one draw only. ExpectDrawnAsNew runs the same draw on mFont and on a clone and
 * compares their Describe text. TearDown unhooks the observer and clears the pointer before the
 * font is released.
 */
#include "graphics/ImageFont.h"
#include "platform/RenderCopyExFloat.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A font keeps the lines it has drawn. Every test here compares the kept
// font's copies with those of a clone, which starts with nothing kept, so a
// stale or mixed-up line shows as a different copy list.

namespace {

// Null except inside CopiesOf, so copies from draws outside it are dropped.
std::vector<TRenderCopyCall>* gKeptLineCopies = nullptr;

void RecordKeptLineCopy(const TRenderCopyCall& call)
{
    if (gKeptLineCopies)
        gKeptLineCopies->push_back(call);
}

// Writes every field of each copy on its own line, so a mismatch in the string comparison shows
// which copy and which field differ.
std::string Describe(const std::vector<TRenderCopyCall>& calls)
{
    std::ostringstream out;
    for (const TRenderCopyCall& c : calls)
        out << c.texture << " src " << c.srcX << "," << c.srcY << " " << c.srcW << "x" << c.srcH << " at " << c.dstX
            << "," << c.dstY << " scale " << c.scaleX << "," << c.scaleY << " angle " << c.angle << " pivot "
            << c.usePivot << " " << c.centreX << "," << c.centreY << " flip " << c.flip << " rgba " << int(c.r) << ","
            << int(c.g) << "," << int(c.b) << "," << int(c.a) << " blend " << int(c.blend) << "\n";
    return out.str();
}

// One draw call; eightBit routes it through DrawString8 instead of DrawString.
struct Draw
{
    std::u16string text;
    int32_t x;
    int32_t y;
    uint32_t colour;
    bool eightBit;
};

class FontLayoutCacheTest : public FontRenderTest
{
protected:
    void SetUp() override
    {
        mWidth = 96;
        mHeight = 48;
        FontRenderTest::SetUp();
        WriteSheet("assets/fonts/blocks.png", 30, 10,
                   {{0, 0, 10, 10, 0xFFFF0000}, {10, 0, 10, 10, 0xFF00FF00}, {20, 0, 10, 10, 0xFFFFFFFF}});
        // A main layer; a shadow under it only with the tag "shadow"; a wider
        // layer from point size 20 on; kerning and spacing so that pairs matter.
        WriteFile("assets/fonts/k.txt",
                  "CreateLayer Main; LayerSetImage Main 'blocks.png'; LayerSetAscent Main 10;"
                  "Define Chars ('A' 'B' 'W');"
                  "LayerSetImageMap Main Chars ((0 0 10 10) (10 0 10 10) (20 0 10 10));"
                  "LayerSetCharWidths Main Chars (10 9 8); LayerSetSpacing Main 1;"
                  "LayerSetKerningPairs Main ('AB' 'WA') (-3 2);"
                  "CreateLayerFrom Shadow Main; LayerRequireTags Shadow ('shadow'); LayerSetOffset Shadow (2 3);"
                  "LayerSetBaseOrder Shadow -1; LayerSetColorMult Shadow (0 0 0 0.5);"
                  "LayerSetImageMap Shadow Chars ((0 0 10 10) (10 0 10 10) (20 0 10 10));"
                  "LayerSetCharWidths Shadow Chars (10 9 8); LayerSetKerningPairs Shadow ('AB' 'WA') (-3 2);"
                  "CreateLayerFrom Wide Main; LayerPointRange Wide 20 -1; LayerSetColorAdd Wide (0 0.2 0 0);"
                  "LayerSetImageMap Wide Chars ((0 0 10 10) (10 0 10 10) (20 0 10 10));"
                  "LayerSetCharWidths Wide Chars (14 14 14);");
        mFont = std::make_unique<ImageFont>("fonts/k.txt");
        ASSERT_TRUE(mFont->mData->mLoaded) << WStrToStr(mFont->mData->mErrors);
        // Installed after loading; copies are only collected while CopiesOf has set
        // gKeptLineCopies.
        SetRenderCopyObserver(RecordKeptLineCopy);
    }
    void TearDown() override
    {
        // Unhooked and cleared before the font and base fixture are torn down, so no later copy
        // pushes into a vector that no longer exists.
        SetRenderCopyObserver(nullptr);
        gKeptLineCopies = nullptr;
        mFont.reset();
        FontRenderTest::TearDown();
    }

    // Static, so it serves the kept font and clones alike; the global is reset before returning
    // because it points at the local vector.
    static std::vector<TRenderCopyCall> CopiesOf(ImageFont& font, const Draw& d)
    {
        std::vector<TRenderCopyCall> calls;
        gKeptLineCopies = &calls;
        if (d.eightBit)
            font.DrawString8(d.x, d.y, d.text, d.colour, nullptr, true);
        else
            font.DrawString(d.x, d.y, d.text, d.colour, nullptr, true);
        gKeptLineCopies = nullptr;
        return calls;
    }

    // The kept font's copies of the draw, and a clone's (nothing kept).
    void ExpectDrawnAsNew(const Draw& d, const std::string& what)
    {
        const std::vector<TRenderCopyCall> kept = CopiesOf(*mFont, d);
        std::unique_ptr<ImageFont> fresh(static_cast<ImageFont*>(mFont->Clone()));
        const std::vector<TRenderCopyCall> expected = CopiesOf(*fresh, d);
        EXPECT_EQ(Describe(kept), Describe(expected)) << what;
    }

    std::unique_ptr<ImageFont> mFont;
};

TEST_F(FontLayoutCacheTest, KeptLinesDrawAsNewAtAnyPlaceAndColour)
{
    // The draws cover the same text at the same place, then at new places and colours, including
    // alpha 0. They also cover a prefix, a reordering whose kerning differs, and the same code
    // units through the 16-bit and 8-bit paths, which must not share a kept line.
    const Draw draws[] = {
        {u"ABW", 4, 20, 0xFFFFFFFF, false},
        {u"ABW", 4, 20, 0xFFFFFFFF, false},
        {u"ABW", 31, 7, 0xFFFFFFFF, false},
        {u"ABW", -5, 44, 0x80C04020, false},
        {u"AB", 31, 7, 0x80C04020, false},
        {u"ABW", 31, 7, 0x00FFFFFF, false},
        {u"WAB", 0, 30, 0xFF102030, false},
        // The 8-bit draw takes the low byte: U+0141 is 'A' there, and nothing
        // in the 16-bit draw of the same text.
        {u"\u0141B", 10, 20, 0xFFFFFFFF, false},
        {u"\u0141B", 10, 20, 0xFFFFFFFF, true},
        {u"\u0141B", 10, 20, 0xFFFFFFFF, false},
        {u"", 10, 20, 0xFFFFFFFF, false},
        {u"ABW", 4, 20, 0xFFFFFFFF, false},
    };
    for (size_t i = 0; i < std::size(draws); ++i)
        ExpectDrawnAsNew(draws[i], "draw " + std::to_string(i));
    // Shadow is untagged here, so each glyph gives one copy: one for 'A' and one for 'B'.
    EXPECT_EQ(CopiesOf(*mFont, draws[8]).size(), 2u) << "the 8-bit line draws its 'A'";
    // Only 'B' is drawn.
    EXPECT_EQ(CopiesOf(*mFont, draws[9]).size(), 1u) << "the 16-bit line has no glyph for U+0141";
}

TEST_F(FontLayoutCacheTest, SizeScaleAndTagChangesReachKeptLines)
{
    // A change to the font, then the copy count expected for the three-letter line: one per glyph
    // for each active textured layer.
    struct Step
    {
        const char* what;
        void (*change)(ImageFont&);
        size_t copies;
    };
    // Main alone gives 3 copies; the tag adds Shadow's 3 and size 20 adds Wide's 3.
    // RemoveTag("Shadow") matches the tag added as "shadow". At scale 2 no layer has a texture, so
    // there are 0 copies, and going back restores 6, then 3. All steps run on the same font, so a
    // line kept before a change must not survive it.
    const Step steps[] = {
        {"plain", [](ImageFont&) {}, 3},
        {"shadow tag added", [](ImageFont& f) { f.AddTag("shadow"); }, 6},
        {"point size 20 adds the wide layer", [](ImageFont& f) { f.SetPointSize(20); }, 9},
        {"shadow tag removed", [](ImageFont& f) { f.RemoveTag("Shadow"); }, 6},
        {"a scale lays out without a texture", [](ImageFont& f) { f.SetScale(2.0f); }, 0},
        {"scale back", [](ImageFont& f) { f.SetScale(1.0f); }, 6},
        {"point size back", [](ImageFont& f) { f.SetPointSize(f.GetDefaultPointSize()); }, 3},
        {"layers rebuilt directly", [](ImageFont& f) { f.RebuildActiveLayers(); }, 3},
    };
    const Draw line{u"ABW", 6, 24, 0xFFE0E0E0, false};
    for (const Step& step : steps)
    {
        step.change(*mFont);
        EXPECT_EQ(CopiesOf(*mFont, line).size(), step.copies) << step.what;
        ExpectDrawnAsNew(line, step.what);
        std::vector<GlyphBox> kept;
        std::vector<GlyphBox> fresh;
        int32_t keptWidth = 0;
        int32_t freshWidth = 0;
        // Layout only: the kept line must also give the same boxes and width as a clone's fresh
        // layout.
        mFont->DrawStringEx(6, 24, line.text, line.colour, nullptr, &kept, &keptWidth, false);
        // A new clone for each step, so it has kept nothing.
        std::unique_ptr<ImageFont> clone(static_cast<ImageFont*>(mFont->Clone()));
        clone->DrawStringEx(6, 24, line.text, line.colour, nullptr, &fresh, &freshWidth, false);
        EXPECT_EQ(keptWidth, freshWidth) << step.what;
        ASSERT_EQ(kept.size(), fresh.size()) << step.what;
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(kept[i].x == fresh[i].x && kept[i].y == fresh[i].y && kept[i].width == fresh[i].width &&
                        kept[i].height == fresh[i].height)
                << step.what << " glyph " << i;
    }
}

TEST_F(FontLayoutCacheTest, MoreLinesThanTheFontKeepsEachDrawTheirOwnGlyphs)
{
    // Every line of five letters from A, B, W: far more than are kept, so
    // lines share sets and push each other out, twice over.
    std::vector<std::u16string> lines;
    const char16_t letters[] = {u'A', u'B', u'W'};
    // n runs over 3^5 = 243 values; its base-3 digits, lowest first, pick the letters, so each
    // five-letter line appears once.
    for (int n = 0; n < 243; ++n)
    {
        std::u16string text;
        for (int k = 0, v = n; k < 5; ++k, v /= 3)
            text.push_back(letters[v % 3]);
        lines.push_back(text);
    }
    // Shadow doubles the glyphs per line, so lines differ more in what they keep.
    mFont->AddTag("shadow");
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < lines.size(); ++i)
        {
            // Place and colour vary with i; i * 977 is at most 236434 for i < 243, below 2^24, so
            // alpha stays 0xFF.
            const Draw d{lines[i], int32_t(i % 7), 12 + int32_t(i % 5), 0xFF000000u | uint32_t(i * 977), false};
            ExpectDrawnAsNew(d, "round " + std::to_string(round) + " line " + std::to_string(i));
            // Stops at the first failing line instead of reporting hundreds.
            if (HasFailure())
                return;
        }
}

TEST_F(FontLayoutCacheTest, LayingOutAKeptLineFillsTheSharedRecordsAtItsNewPlace)
{
    mFont->AddTag("shadow");
    // Draws "AB" once so the line is kept, then lays it out elsewhere in another colour.
    mFont->DrawString(0, 10, u"AB", 0xFFFFFFFF, nullptr, true);
    std::vector<GlyphBox> glyphs;
    int32_t width = 0;
    mFont->DrawStringEx(5, 20, u"AB", 0xFF804020, nullptr, &glyphs, &width, false);
    // Main 'A' at the pen start, then its shadow; main 'B' after the advance
    // of 10, spacing 1 and kerning -3, then its shadow.
    struct Box
    {
        int32_t x, y;
    };
    // Main y is 20 minus ascent 10; each shadow box is its main box moved by (2, 3).
    const Box boxes[] = {{5, 10}, {7, 13}, {13, 10}, {15, 13}};
    ASSERT_EQ(glyphs.size(), std::size(boxes));
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        EXPECT_EQ(glyphs[i].x, boxes[i].x) << i;
        EXPECT_EQ(glyphs[i].y, boxes[i].y) << i;
    }
    // 'A' advance 10, spacing 1, kerning -3, then 'B' advance 9 gives 17.
    EXPECT_EQ(width, 17);
    // In draw order: both shadows (order -1) before both main glyphs.
    std::vector<std::pair<int32_t, uint32_t>> drawn;
    // Walks each head's list in turn; the layout-only call above filled these records, so their
    // order is the draw order.
    for (GlyphRecord* head : gOrderHeads)
        for (const GlyphRecord* r = head; r; r = r->next)
            drawn.emplace_back(r->x, r->colour);
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {7, 0x7F000000}, {15, 0x7F000000}, {5, 0xFF804020}, {13, 0xFF804020}};
    EXPECT_EQ(drawn, expected);
}

} // namespace
