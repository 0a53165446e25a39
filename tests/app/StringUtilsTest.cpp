/*
 * Checks the string helpers against tables of cases: strict integer and float parsing from UTF-16,
 * splitting and trimming, file-name and path pieces, joining a relative path onto a base,
 * conversions between narrow, UTF-16 and UTF-8 text, and printf-style formatting. Each case
 * carries its expected result beside its input. The input is streamed into the failure message so
 * a failing row can be found.
 */
#include "app/StringUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StringUtils, WStrToIntIsStrict)
{
    struct Case
    {
        bool ok;
        int value;
        std::u16string text;
    };
    // A sign may be followed by a bare x for hex, so "-x1F" gives -31, and a lone "-" parses as 0.
    // A trailing letter or space, a plus sign, a bad hex digit or a dot fails the whole string.
    const Case cases[] = {
        {true, 123, u"123"},   {true, -12, u"-12"},  {true, 16, u"0x10"}, {true, 31, u"0X1f"},
        {true, -31, u"-x1F"},  {true, 0, u"-"},      {false, 0, u"1x"},   {false, 0, u"12 "},
        {false, 0, u""},       {false, 0, u"+5"},    {false, 0, u"0xG"},  {false, 0, u"1.5"},
    };
    for (const auto& c : cases)
    {
        // out starts at 77 so the test sees every call write it: each failing case expects 0
        // rather than the untouched 77.
        int out = 77;
        EXPECT_EQ(WStrToInt(c.text, out), c.ok) << WStrToStr(c.text);
        EXPECT_EQ(out, c.value) << WStrToStr(c.text);
    }
}

TEST(StringUtils, WStrToFloatIsStrict)
{
    struct Case
    {
        bool ok;
        float value;
        std::u16string text;
    };
    // Only digits and one dot are accepted, so "1." and even "." succeed. An exponent, a comma, a
    // second dot, an empty string or a leading space fails.
    const Case cases[] = {
        {true, 3.25f, u"3.25"}, {true, -0.5f, u"-0.5"}, {true, 1.0f, u"1."}, {true, 0.0f, u"."},
        {false, 0.0f, u"1e3"},  {false, 0.0f, u"1,5"},  {false, 0.0f, u"1.2.3"}, {false, 0.0f, u""},
        {false, 0.0f, u" 1"},
    };
    for (const auto& c : cases)
    {
        float out = 77.0f;
        EXPECT_EQ(WStrToFloat(c.text, out), c.ok) << WStrToStr(c.text);
        EXPECT_FLOAT_EQ(out, c.value) << WStrToStr(c.text);
    }
}

TEST(StringUtils, SplitStringTrimsAndDropsEmptyPieces)
{
    // The stale entry shows that SplitString clears out before filling it. The return value is the
    // number of pieces kept, so " a , ,b," counts only "a" and "b".
    std::vector<std::string> out{"stale"};
    EXPECT_EQ(SplitString(" a , ,b,", ',', out), 2);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitString("", ',', out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(SplitString(nullptr, ',', out), 0);
    EXPECT_EQ(SplitString("a", ',', out), 1);
    EXPECT_EQ(out, (std::vector<std::string>{"a"}));
    // Only blanks are trimmed; a tab belongs to the piece.
    EXPECT_EQ(SplitString("\tx ", ',', out), 1);
    EXPECT_EQ(out[0], "\tx");
}

TEST(StringUtils, TrimSpacesWorksInPlace)
{
    char text[] = "  ab c  ";
    // The result points into text itself, after the leading blanks, with the trailing blanks cut
    // off.
    EXPECT_STREQ(TrimSpaces(text), "ab c");
    EXPECT_EQ(TrimSpaces(nullptr), nullptr);
}

TEST(StringUtils, PathPieces)
{
    // The stem drops the directory and only the last extension, and a dot in a directory name is
    // not taken for one.
    EXPECT_EQ(ExtractFileStem("ui/main.menu.xml"), "main.menu");
    EXPECT_EQ(ExtractFileStem("a.b/c"), "c");
    EXPECT_EQ(ExtractFileStem("file"), "file");
    EXPECT_EQ(ExtractFileStem("pic.png"), "pic");
    // True keeps the trailing separator and false drops it. Either separator counts, and a bare
    // file name has an empty directory.
    EXPECT_EQ(ExtractFileDir("file.png", true), "");
    EXPECT_EQ(ExtractFileDir("ui\\x.xml", true), "ui\\");
    EXPECT_EQ(ExtractFileDir("a/b\\c/d.png", false), "a/b\\c");
}

TEST(StringUtils, MakeFullPath)
{
    struct Case
    {
        std::string expected;
        std::string relative;
        std::string base;
    };
    // The base gets a separator if it lacks one, and backslashes come out as forward slashes. A
    // relative path with a drive or a leading slash is returned as it is. A leading "./" is
    // dropped, and each leading ".." removes one base directory. Once the base is used up, as with
    // "../", the ".." pieces pile up instead. A ".." after the first plain name, as in
    // "img/../b.png", is kept literally.
    const Case cases[] = {
        {"fonts/img/a.png", "../img/a.png", "fonts/big/"},
        {"fonts/a.png", "a.png", "fonts"},
        {"C:/data/x/y.png", "x/y.png", "C:\\data"},
        {"D:/z.png", "D:/z.png", "fonts"},
        {"x/y/z.png", "x\\y/z.png", ""},
        {"ui/img/a.png", "..\\img\\a.png", "ui\\sub\\"},
        {"fonts/big/c.png", "./c.png", "fonts/big"},
        {"img/a.png", "../../img/a.png", "fonts/big/"},
        {"/abs.png", "/abs.png", "fonts"},
        {"fonts/img/../b.png", "img/../b.png", "fonts"},
        {"../../a.png", "../a.png", "../"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFullPath(c.relative, c.base), c.expected) << c.relative << " on " << c.base;
}

TEST(StringUtils, ConversionsKeepNonAsciiText)
{
    // StringToWide widens byte by byte, so 0xE9 becomes U+00E9, while StrToWStr below decodes
    // UTF-8 and turns that same lone byte into U+FFFD.
    EXPECT_EQ(StringToWide("\xE9"), std::u16string(1, char16_t(0xE9)));
    // Narrow text is UTF-8: a name typed in Cyrillic or with accents shows as typed.
    EXPECT_EQ(StrToWStr("caf\xC3\xA9"), u"caf\u00e9");
    EXPECT_EQ(StrToWStr("\xD0\x90\xD1\x8F"), u"\u0410\u044f");
    EXPECT_EQ(StrToWStr("a\xE9"), u"a\ufffd") << "a stray Latin-1 byte is no letter";
    EXPECT_EQ(WStrToStr(StrToWStr("\xD0\x98\xD1\x80\xD0\xB0 7")), "\xD0\x98\xD1\x80\xD0\xB0 7");
    // UTF-8 whatever the C locale: never the empty string.
    EXPECT_EQ(WStrToStr(u"Gr\u00fc\u00dfe"), "Gr\xC3\xBC\xC3\x9F" "e");
    // Conversion stops at the first NUL, so the "cd" after it is lost.
    EXPECT_EQ(WideToUtf8(std::u16string(u"ab\0cd", 5)), "ab");
    // Upper- and lower-casing touch ASCII letters only, so é and É keep their case.
    EXPECT_EQ(WStrToUpper(u"abc\u00e9"), u"ABC\u00e9");
    EXPECT_EQ(ToLowerCopy("GameName\xC9"), "gamename\xC9");
    // The comparison stops at the embedded NUL, so "ab\0x" equals "ab".
    EXPECT_TRUE(StrEquals(std::string("ab\0x", 4), "ab"));
}

TEST(StringUtils, FormatStringGrowsPastTheFirstBuffer)
{
    EXPECT_EQ(FormatString("%d-%s", 7, "x"), "7-x");
    // 5000 characters cannot fit the first buffer, so this call goes through the second formatting
    // attempt.
    const std::string longText(5000, 'q');
    // The second attempt needs its own copy of the arguments.
    EXPECT_EQ(FormatString("<%s|%d>", longText.c_str(), 42), "<" + longText + "|42>");
}

} // namespace
