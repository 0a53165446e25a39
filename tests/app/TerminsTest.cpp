/*
 * Checks TTermins, the singleton table of display texts keyed by name and loaded from a
 * spreadsheet-style XML workbook. The fixture writes the workbook under the assets folder, and
 * Load takes the name relative to it. GetText and GetWText give the narrow UTF-8 and the UTF-16
 * text, with the key itself as the fallback. The two Language tests cover deriving a language code
 * from a locale string.
 */
#include "app/Termins.h"

#include "support/TestFolders.h"

namespace {

class TerminsTest : public TestFolders
{
protected:
    // Wraps the rows in the Workbook, Worksheet and Table elements that Load requires, and writes
    // them as assets/termins.xml.
    void WriteTable(const std::string& rows)
    {
        WriteFile("assets/termins.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                  "<Worksheet><Table>" + rows + "</Table></Worksheet></Workbook>");
    }
    static std::string Row(const std::string& key, const std::string& text)
    {
        return "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
    }
};

TEST_F(TerminsTest, LooksUpWithoutRegardToCase)
{
    // Each row covers one rule: case-blind keys, '#' read as a line break, the later of two keys
    // differing only in case winning, text nested in a Font element, a row lacking its text cell,
    // and multibyte UTF-8.
    WriteTable(Row("GameName", "Orvalle") + Row("Two", "first#second") + Row("dup", "old") + Row("DUP", "new") +
               Row("Accents", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC") +
               "<Row><Cell><Data>Styled</Data></Cell><Cell><ss:Data><Font>bold text</Font></ss:Data></Cell></Row>"
               "<Row><Cell><Data>Lonely</Data></Cell></Row>");
    TTermins* t = TTermins::Instance();
    ASSERT_TRUE(t->Load("termins.xml"));
    EXPECT_EQ(t->GetText("GameName"), "Orvalle");
    EXPECT_EQ(t->GetText("gamename"), "Orvalle");
    EXPECT_EQ(t->GetText("GAMENAME"), "Orvalle");
    EXPECT_EQ(t->GetText("Two"), "first\nsecond");
    EXPECT_EQ(t->GetText("dup"), "new") << "a later row wins";
    EXPECT_EQ(t->GetText("Styled"), "bold text");
    EXPECT_EQ(t->GetText("Lonely"), "Lonely") << "a row without a text cell is skipped";
    // Non-ASCII text survives in both forms.
    EXPECT_EQ(t->GetText("accents"), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(t->GetWText("accents"), u"\u00e9t\u00e9 \u20ac");
}

TEST_F(TerminsTest, MissingKeyGivesTheKey)
{
    WriteTable(Row("GameName", "Orvalle"));
    TTermins* t = TTermins::Instance();
    ASSERT_TRUE(t->Load("termins.xml"));
    EXPECT_EQ(t->GetText("Hello"), "Hello");
    EXPECT_EQ(t->GetWText("Hello"), u"Hello");
    // An empty key falls back to itself too, giving an empty text.
    EXPECT_EQ(t->GetWText(""), u"");
}

TEST_F(TerminsTest, WithoutTheFileEveryTextIsItsKey)
{
    TTermins* t = TTermins::Instance();
    // The load fails because the fixture wrote no file, and the test expects no earlier text to
    // answer for GameName.
    EXPECT_FALSE(t->Load("termins.xml"));
    EXPECT_EQ(t->GetText("GameName"), "GameName");
}

TEST_F(TerminsTest, NeedsAWorksheetWithATable)
{
    // A worksheet without a Table fails, while an empty Table loads with no entries.
    WriteFile("assets/termins.xml", "<Workbook><Worksheet/></Workbook>");
    EXPECT_FALSE(TTermins::Instance()->Load("termins.xml"));
    WriteFile("assets/termins.xml", "<Workbook><Worksheet><Table/></Worksheet></Workbook>");
    EXPECT_TRUE(TTermins::Instance()->Load("termins.xml"));
}

TEST(Language, CodeIsTheLocaleCutAtTheUnderscoreThenThreeCharacters)
{
    // The code is cut at the first underscore and then limited to three characters, so "deutsch"
    // gives "deu", and a leading underscore gives the empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP", "ja"}, {"pt_BR.UTF-8", "pt"}, {"fil_PH", "fil"}, {"deutsch", "deu"},
        {"en", "en"},    {"_US", ""},           {"", ""},          {"abcd_EF", "abc"},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(LanguageCodeOf(locale), code) << locale;
}

TEST(Language, NothingSetsALocale)
{
    // With no locale set, the code is empty and IsJapanese is false.
    EXPECT_EQ(GetLanguageCode(), "");
    EXPECT_FALSE(IsJapanese());
}

} // namespace
