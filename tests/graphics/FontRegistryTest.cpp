/*
 * Tests a singleton font registry loaded from an XML list of font entries. Each entry maps an id
 * to a description file, and ids match case-sensitively. Load only records the entries; a font and
 * its glyph sheet are built on the first Find of its id, or for all remaining entries by MakeAll.
 * TTexture::LiveCount is used to count the sheets that are alive. Destroy frees every font, and
 * the next Instance call returns a new, empty registry.
 */
#include "graphics/FontRegistry.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FontRegistryTest : public FontRenderTest
{
protected:
    // Find is called after XmlFreeShared, so Load must keep whatever it needs from the tree before
    // it is freed.
    void LoadRegistry(const std::string& xml)
    {
        WriteFile("assets/fonts.xml", xml);
        TXmlElement* root = XmlLoadShared("fonts.xml");
        ASSERT_NE(root, nullptr);
        TFontRegistry::Instance()->Load(root);
        XmlFreeShared();
    }
};

TEST_F(FontRegistryTest, RepeatedIdReplacesAndDeletesTheOldFont)
{
    WriteSheet("assets/fonts/one.png", 4, 4, {});
    WriteSheet("assets/fonts/two.png", 4, 4, {});
    WriteFile("assets/fonts/one.txt", "CreateLayer L; LayerSetImage L one.png; LayerSetCharWidths L ('a') (1);");
    WriteFile("assets/fonts/two.txt", "CreateLayer L; LayerSetImage L two.png; LayerSetCharWidths L ('a') (2);");
    const int before = TTexture::LiveCount();
    // Title appears twice and the last entry has no id. The later Title entry wins, and the entry
    // without id is stored under "".
    LoadRegistry("<fonts><font id='Title' name='fonts/one.txt'/><font id='Title' name='fonts/two.txt'/>"
                 "<font name='fonts/one.txt'/></fonts>");
    TFontRegistry* registry = TFontRegistry::Instance();
    ASSERT_NE(registry->Find("Title"), nullptr);
    EXPECT_EQ(registry->Find("Title")->GetCharWidth(u'a'), 2);
    EXPECT_EQ(registry->Find("title"), nullptr) << "ids are case-sensitive";
    EXPECT_EQ(registry->Find("missing"), nullptr);
    ASSERT_NE(registry->Find(""), nullptr) << "a font without id is registered under the empty id";
    EXPECT_EQ(registry->Find("")->GetCharWidth(u'a'), 1);
    // Only two fonts exist: Title (from two.txt) and the one without id.
    EXPECT_EQ(registry->mFonts.size(), 2u);
    // The replaced font and its sheet are gone; one.png lives on in the font without id.
    EXPECT_EQ(TTexture::LiveCount(), before + 2);
    TFontRegistry::Destroy();
    EXPECT_EQ(TTexture::LiveCount(), before);
    // Instance after Destroy makes a new registry, and it holds no fonts.
    EXPECT_TRUE(TFontRegistry::Instance()->mFonts.empty()) << "a new, empty registry";
}

// Start-up only lists the fonts: a description and its sheet are read on the
// first lookup of the font's id, once, and the font is then the same one.
TEST_F(FontRegistryTest, AFontIsReadOnItsFirstLookupOnly)
{
    WriteSheet("assets/fonts/one.png", 4, 4, {});
    WriteSheet("assets/fonts/two.png", 4, 4, {});
    WriteFile("assets/fonts/one.txt", "CreateLayer L; LayerSetImage L one.png; LayerSetCharWidths L ('a') (1);");
    WriteFile("assets/fonts/two.txt", "CreateLayer L; LayerSetImage L two.png; LayerSetCharWidths L ('a') (2);");
    const int before = TTexture::LiveCount();
    LoadRegistry("<fonts><font id='one' name='fonts/one.txt'/><font id='two' name='fonts/two.txt'/></fonts>");
    TFontRegistry* registry = TFontRegistry::Instance();
    // mFonts holds only fonts already built, so it is empty until the first lookup.
    EXPECT_EQ(TTexture::LiveCount(), before) << "a sheet read before any lookup";
    EXPECT_TRUE(registry->mFonts.empty());

    ImageFont* two = registry->Find("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetCharWidth(u'a'), 2);
    EXPECT_EQ(TTexture::LiveCount(), before + 1) << "only the font looked up is read";
    // Rewritten on disk after the first lookup: the font is not read again.
    WriteFile("assets/fonts/two.txt", "CreateLayer L; LayerSetImage L two.png; LayerSetCharWidths L ('a') (5);");
    // The same pointer comes back, and the width stays 2 although the file now says 5.
    EXPECT_EQ(registry->Find("two"), two);
    EXPECT_EQ(two->GetCharWidth(u'a'), 2);

    // MakeAll builds only the entries not yet built, so the earlier font two is kept as it is.
    registry->MakeAll();
    EXPECT_EQ(registry->mFonts.size(), 2u);
    EXPECT_EQ(TTexture::LiveCount(), before + 2);
    ASSERT_NE(registry->Find("one"), nullptr);
    EXPECT_EQ(registry->Find("one")->GetCharWidth(u'a'), 1);
    EXPECT_EQ(registry->Find("two"), two);
}

TEST_F(FontRegistryTest, MissingDescriptionLeavesAnEmptyFont)
{
    LoadRegistry("<fonts><font id='gone' name='fonts/gone.txt'/></fonts>");
    ImageFont* font = TFontRegistry::Instance()->Find("gone");
    ASSERT_NE(font, nullptr);
    // The font object exists but has no layers, so its widths and spacing are 0.
    EXPECT_EQ(font->GetStringWidth(u"Hello"), 0);
    EXPECT_EQ(font->GetLineSpacing(), 0);
    font->DrawString(0, 20, u"Hello", 0xFFFFFFFF, nullptr, true);
    // The white text left the pixel opaque black, so nothing was drawn.
    EXPECT_EQ(PixelAt(2, 10), 0xFF000000u);
    const std::string log = FontFolders::ReadFile(mFolders.UserFolder() + "/log.txt");
    EXPECT_NE(log.find("error load font file fonts/gone.txt\n"), std::string::npos) << log;
}

TEST_F(FontRegistryTest, NoFontsFileLeavesTheRegistryEmpty)
{
    // No fonts.xml was written, and whatever XmlLoadShared returns goes to Load unchecked.
    TFontRegistry::Instance()->Load(XmlLoadShared("fonts.xml"));
    XmlFreeShared();
    EXPECT_TRUE(TFontRegistry::Instance()->mFonts.empty());
    EXPECT_EQ(TFontRegistry::Instance()->Find("default"), nullptr);
}

// The bundled fonts as the game loads them: every description runs to its
// end (so every sheet it names exists) and covers the characters it promises.
TEST_F(FontRegistryTest, BundledFontsLoadAndCoverLatinText)
{
    namespace fs = std::filesystem;
    fs::copy(SourceDir() + "/assets", "assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    TXmlElement* root = XmlLoadShared("fonts.xml");
    ASSERT_NE(root, nullptr);
    TFontRegistry::Instance()->Load(root);
    XmlFreeShared();
    for (const char* id : {"default", "body", "title"})
    {
        ImageFont* font = TFontRegistry::Instance()->Find(id);
        ASSERT_NE(font, nullptr) << id;
        // On failure the font's collected error text is printed beside the id.
        ASSERT_TRUE(font->mData->mLoaded) << id << ": " << WStrToStr(font->mData->mErrors);
        EXPECT_EQ(font->mActiveLayers.size(), 2u) << id;
        EXPECT_GT(font->GetAscent(), 0) << id;
        EXPECT_GT(font->GetDescent(), 0) << id;
        EXPECT_GT(font->GetLineSpacing(), font->GetHeight()) << id;
        // The shadow is a copy of the main layer drawn underneath it.
        const FontLayer& main = *font->mData->mLayers[0];
        const FontLayer& shadow = *font->mData->mLayers[1];
        // A lower base order puts the shadow underneath, and it shares the main layer's sheet.
        EXPECT_LT(shadow.mBaseOrder, main.mBaseOrder) << id;
        EXPECT_EQ(shadow.mImage.Get(), main.mImage.Get()) << id;
        // 0x21 to 0x7E are the printable ASCII characters without the space.
        for (char16_t c = 0x21; c < 0x7F; ++c)
            EXPECT_GT(font->GetCharWidth(c), 0) << id << " " << int(c);
        for (const char16_t c : std::u16string_view(u"\u00c0\u00c9\u00d1\u00d6\u00dc\u00df\u00e0\u00e7\u00e9\u00ee\u00f1\u00f6\u00fc\u00ff"))
            EXPECT_GT(font->GetCharWidth(c), 0) << id << " " << int(c);
        // "AV" must be narrower than its two widths added, which shows kerning takes effect.
        EXPECT_LT(font->GetStringWidth(u"AV"), font->GetCharWidth(u'A') + font->GetCharWidth(u'V')) << id;
    }
    ImageFont* body = TFontRegistry::Instance()->Find("body");
    // Only the body font must also cover these Central European letters.
    for (const char16_t c : std::u16string_view(u"\u0104\u0107\u0141\u0151\u015a\u0161\u017c"))
        EXPECT_GT(body->GetCharWidth(c), 0) << int(c);
}

} // namespace
