/*
 * Checks the text and number helpers: UTF-16 and UTF-8 must convert into each other exactly, and
 * malformed input in either direction must become U+FFFD replacement characters. The ASCII case
 * mappers must change only the letters A to Z and a to z. The seeded generator must reproduce the
 * classic fifteen-bit rand sequence and stay within 0..kRandMax.
 */
#include "platform/Ascii.h"
#include "platform/Random.h"
#include "platform/Utf.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case
{
    std::u16string wide;
    std::string utf8;
};

TEST(Utf, RoundTripsEveryPlane)
{
    const Utf8Case cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00e9t\u00e9", "\xC3\xA9t\xC3\xA9"},
        {u"\u20ac", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},          // a surrogate pair
        {u"a\U00010000z", "a\xF0\x90\x80\x80z"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(orv::Utf16ToUtf8(c.wide), c.utf8);
        EXPECT_EQ(orv::Utf8ToUtf16(c.utf8), c.wide);
    }
}

TEST(Utf, InvalidInputBecomesReplacementCharacters)
{
    const Utf8Case cases[] = {
        {u"\uFFFD", "\xFF"},                     // never a lead byte
        {u"a\uFFFDb", "a\x80" "b"},              // stray continuation byte
        {u"\uFFFD", "\xC3"},                     // cut short at the end
        {u"\uFFFDA", "\xC3" "A"},                // continuation missing
        {u"\uFFFD\uFFFD", "\xC0\xAF"},           // overlong '/'
        {u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80"}, // an encoded surrogate
    };
    // An overlong or surrogate sequence gives one U+FFFD per byte, while a sequence cut short
    // gives one for the whole cut.
    for (const auto& c : cases)
        EXPECT_EQ(orv::Utf8ToUtf16(c.utf8), c.wide) << "input of " << c.utf8.size() << " bytes";
    // Unpaired surrogates in UTF-16 text.
    EXPECT_EQ(orv::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // U+FFFD in UTF-8 is EF BF BD; a lone low surrogate is replaced the same way, and the x after
    // it is kept.
    EXPECT_EQ(orv::Utf16ToUtf8(std::u16string{char16_t(0xDC00), u'x'}), "\xEF\xBF\xBDx");
}

TEST(Ascii, OnlyAsciiLettersChangeAndAnyValueIsSafe)
{
    EXPECT_EQ(orv::AsciiToLower('Q'), 'q');
    EXPECT_EQ(orv::AsciiToUpper('q'), 'Q');
    EXPECT_EQ(orv::AsciiToLower('['), '[');
    EXPECT_EQ(orv::AsciiToLower(static_cast<char>(0xC9)), static_cast<char>(0xC9));
    EXPECT_EQ(orv::AsciiToUpper(char16_t(0xE9)), char16_t(0xE9));
    // -200 fits neither unsigned char nor EOF, the only values std::tolower accepts, yet it comes
    // back unchanged.
    EXPECT_EQ(orv::AsciiToUpper(-200), -200);
}

TEST(Random, FollowsTheClassicFifteenBitSequence)
{
    orv::SeedRand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected)
        EXPECT_EQ(orv::Rand(), value);
    // Reseeding with 1 restarts the sequence from its first value.
    orv::SeedRand(1);
    EXPECT_EQ(orv::Rand(), 41);
    for (int i = 0; i < 1000; ++i)
    {
        const int r = orv::Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, orv::kRandMax);
    }
}

} // namespace
