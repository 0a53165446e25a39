/*
 * Tests the XML attribute readers and loaders. Int and float attributes accept + and - sums and
 * are limited to a range. Booleans, strings, colours, lists, points and quads each have their own
 * rules for absent, empty and malformed values. Child lookup and element text are covered, as is
 * loading through the file layer, with the log lines written for missing and malformed files. The
 * XmlAttributes fixture keeps one document and parses each case into it before the reader under
 * test looks at its first element.
 */
#include "app/Xml.h"

#include "support/TestFolders.h"

#include <cmath>

namespace {

// Parses one element from text, for the attribute tables.
class XmlAttributes : public ::testing::Test
{
protected:
    // Returns the first element of mDoc after parsing text into it; each table row parses and
    // reads before the next row parses.
    const TXmlElement* Parse(const char* text)
    {
        mDoc.Parse(text);
        return mDoc.FirstChildElement();
    }
    TXmlDocument mDoc;
};

TEST_F(XmlAttributes, IntegersWithSumsDefaultsAndAlternatives)
{
    // def comes back when v is absent or empty. alt names a second attribute read in that case, as
    // the rows with w show: v="" or no v gives w's 8, while a non-empty v="1" wins over it.
    struct Case
    {
        int expected;
        const char* xml;
        int def;
        const char* alt;
    };
    // A leading number is read and the rest ignored, so 12px gives 12. Text with no number gives 0
    // rather than def, because a present attribute does not fall back. Each term is limited as
    // well as the sum: 99999999999 becomes 2147483647 first, and 2147483647-1 gives 2147483646. A
    // sign after + makes a negative term, so 2147483647+-2147483648 is -1.
    const Case cases[] = {
        {7, R"(<e v="10-3"/>)", 0, ""},
        {7, R"(<e v="3+4"/>)", 0, ""},
        {-5, R"(<e v="-5"/>)", 0, ""},
        {-8, R"(<e v="-5-3"/>)", 0, ""},
        {4, R"(<e v="1+2+3"/>)", 0, ""},
        {12, R"(<e v="12px"/>)", 0, ""},
        {0, R"(<e v="abc"/>)", 9, ""},
        {9, R"(<e/>)", 9, ""},
        {9, R"(<e v=""/>)", 9, ""},
        {8, R"(<e v="" w="8"/>)", 9, "w"},
        {8, R"(<e w="8"/>)", 9, "w"},
        {1, R"(<e v="1" w="8"/>)", 9, "w"},
        // Sums and differences past the int range stop at its edges.
        {2147483647, R"(<e v="2147483647+1"/>)", 0, ""},
        {-2147483647 - 1, R"(<e v="-2147483647-2"/>)", 0, ""},
        {-2147483647 - 1, R"(<e v="-2147483648-2147483647"/>)", 0, ""},
        {-2147483647 - 1, R"(<e v="-2147483648+-2147483648"/>)", 0, ""},
        {-1, R"(<e v="2147483647+-2147483648"/>)", 0, ""},
        // So do numbers that are too long for it.
        {2147483647, R"(<e v="99999999999999999999"/>)", 0, ""},
        {-2147483647 - 1, R"(<e v="-99999999999"/>)", 0, ""},
        {2147483646, R"(<e v="99999999999-1"/>)", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlGetInt(Parse(c.xml), "v", c.def, c.alt), c.expected) << c.xml;
    // A null element reads as absent and gives the default; the alternative argument can be left
    // out.
    EXPECT_EQ(XmlGetInt(nullptr, "v", 3), 3);
}

TEST_F(XmlAttributes, FloatsAndBooleans)
{
    // Float attributes take the same + and - sums as ints: 1.5+0.25 is 1.75 and -3+4 is 1.
    EXPECT_FLOAT_EQ(XmlGetFloat(Parse(R"(<e v="1.5+0.25"/>)"), "v", 0), 1.75f);
    EXPECT_FLOAT_EQ(XmlGetFloat(Parse(R"(<e v="-3+4"/>)"), "v", 0), 1.0f);
    EXPECT_FLOAT_EQ(XmlGetFloat(Parse(R"(<e/>)"), "v", 2.5f), 2.5f);
    struct Case
    {
        bool expected;
        const char* xml;
        bool def;
    };
    // Only 1 and lower-case true read as true. TRUE, yes and 0 are false even with a default of
    // true, while an absent attribute keeps its default.
    const Case cases[] = {
        {true, R"(<e v="1"/>)", false},    {true, R"(<e v="true"/>)", false}, {false, R"(<e v="TRUE"/>)", true},
        {false, R"(<e v="yes"/>)", true},  {false, R"(<e v="0"/>)", true},    {true, R"(<e/>)", true},
        {false, R"(<e v=""/>)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlGetBool(Parse(c.xml), "v", c.def), c.expected) << c.xml;
    // An empty visible falls through to the alternative v, whose 1 makes the result true.
    EXPECT_TRUE(XmlGetBool(Parse(R"(<e visible="" v="1"/>)"), "visible", false, "v"));
}

// Floats become positions and sizes that are turned into ints later; a value
// past any screen would make that conversion undefined.
class XmlFloatLimits : public TestFolders
{
protected:
    // Reads v with a default of 7, which no row expects, so every row shows a value taken from the
    // text rather than the default.
    float Read(const char* xml)
    {
        mDoc.Parse(xml);
        return XmlGetFloat(mDoc.FirstChildElement(), "v", 7.0f);
    }
    TXmlDocument mDoc;
};

TEST_F(XmlFloatLimits, HugeAndNonNumbersStopAtALimitWithALogLine)
{
    struct Case
    {
        const char* xml;
        float expected;
    };
    // Magnitudes past 1e9, infinities and sums that overflow become plus or minus 1e9. nan, also
    // when made by inf-inf, becomes 0. 999999999 is under the limit and is kept.
    const Case cases[] = {
        {R"(<e v="444444444444444444444444444444444444444444444444444"/>)", 1.0e9f},
        {R"(<e v="-1e40"/>)", -1.0e9f},
        {R"(<e v="inf"/>)", 1.0e9f},
        {R"(<e v="1e300+1e300"/>)", 1.0e9f},
        {R"(<e v="nan"/>)", 0.0f},
        {R"(<e v="inf-inf"/>)", 0.0f},
        {R"(<e v="999999999"/>)", 999999999.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Read(c.xml), c.expected) << c.xml;
    // List elements are limited one by one in the same way: 1e99 becomes 1e9 and nan becomes 0,
    // while 1.5 passes.
    std::vector<float> list;
    mDoc.Parse(R"(<e l="1.5;1e99;nan"/>)");
    XmlGetFloatList(mDoc.FirstChildElement(), "l", list);
    EXPECT_EQ(list, (std::vector<float>{1.5f, 1.0e9f, 0.0f}));
    // The log is log.txt in the user folder; each replaced value writes a line naming the text and
    // what it became.
    const std::string log = ReadFile(User("log.txt"));
    EXPECT_NE(log.find("xml: number \"-1e40\" is out of range, using -1e+09\n"), std::string::npos) << log;
    EXPECT_NE(log.find("xml: number \"nan\" is not a number, using 0\n"), std::string::npos) << log;
}

TEST_F(XmlAttributes, EmptyStringIsNotAbsent)
{
    const TXmlElement* e = Parse(R"(<e v=""/>)");
    EXPECT_EQ(XmlGetString(e, "v", "def"), "");
    EXPECT_EQ(XmlGetString(e, "missing", "def"), "def");
    // An empty value counts as present for strings but not for ints, which take the default 5 as
    // for a missing attribute.
    EXPECT_EQ(XmlGetInt(e, "v", 5), 5);
}

TEST_F(XmlAttributes, IntOrFraction)
{
    // 0.25 of 1366 is 341.5, which comes out as 342; a whole number such as 100 is taken as it
    // stands.
    EXPECT_EQ(XmlGetIntOrFraction(Parse(R"(<e v="0.25"/>)"), "v", 1366, 0), 342);
    EXPECT_EQ(XmlGetIntOrFraction(Parse(R"(<e v="100"/>)"), "v", 1366, 0), 100);
    EXPECT_EQ(XmlGetIntOrFraction(Parse(R"(<e v="2.5"/>)"), "v", 768, 0), 384);
    // An absent attribute gives the default 11 untouched, and a whole-number sum past the int
    // range is limited as XmlGetInt does.
    EXPECT_EQ(XmlGetIntOrFraction(Parse(R"(<e/>)"), "v", 768, 11), 11);
    EXPECT_EQ(XmlGetIntOrFraction(Parse(R"(<e v="2147483647+1"/>)"), "v", 768, 0), 2147483647);
}

TEST_F(XmlAttributes, Colours)
{
    struct Case
    {
        TXmlColor expected;
        const char* xml;
    };
    const TXmlColor def{0.5f, 0.5f, 0.5f, 0.5f};
    const Case cases[] = {
        {{1, 0, 0, 1}, R"(<e c="FF0000"/>)"},
        {{1, 0, 0, 128 / 255.0f}, R"(<e c="80FF0000"/>)"},
        {{1, 0, 0, 0}, R"(<e c="255.0.0.0"/>)"},
        {{0, 128 / 255.0f, 1, 1}, R"(<e c="0.128.255.255"/>)"},
        {def, R"(<e/>)"},
        {def, R"(<e c=""/>)"},
    };
    for (const auto& c : cases)
    {
        TXmlColor out;
        XmlGetColor(out, Parse(c.xml), "c", def);
        EXPECT_FLOAT_EQ(out.r, c.expected.r) << c.xml;
        EXPECT_FLOAT_EQ(out.g, c.expected.g) << c.xml;
        EXPECT_FLOAT_EQ(out.b, c.expected.b) << c.xml;
        EXPECT_FLOAT_EQ(out.a, c.expected.a) << c.xml;
    }
}

TEST_F(XmlAttributes, ListsAndPoints)
{
    // Points are split by ; and their numbers by , with spaces allowed after separators. A piece
    // without two numbers, such as 5 or x, is dropped, and a trailing ; adds nothing.
    const TXmlElement* e = Parse(R"(<e p="1,2; 3,4;5" f="1.5,2;x" l="0.5; 2 ;" s="a| b||c" q="1.2.3.4" r="1.2"/>)");
    std::vector<TIntPoint> points;
    XmlGetIntPoints(e, "p", points);
    ASSERT_EQ(points.size(), 2u) << "a point without two numbers is skipped";
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[0].y, 2);
    EXPECT_EQ(points[1].x, 3);
    EXPECT_EQ(points[1].y, 4);
    std::vector<TFloatPoint> fpoints;
    XmlGetFloatPoints(e, "f", fpoints);
    ASSERT_EQ(fpoints.size(), 1u);
    EXPECT_FLOAT_EQ(fpoints[0].x, 1.5f);
    std::vector<float> floats;
    XmlGetFloatList(e, "l", floats);
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f}));
    std::vector<std::string> strings;
    // The count returned is 3 for the four pieces a, b, an empty one and c.
    EXPECT_EQ(XmlGetStringList(e, "s", '|', strings), 3);
    int quad[4] = {};
    // A quad needs four numbers split by the given separator; two numbers or a missing attribute
    // return false.
    EXPECT_TRUE(XmlGetIntQuad(quad, ".", e, "q"));
    EXPECT_EQ(quad[3], 4);
    EXPECT_FALSE(XmlGetIntQuad(quad, ".", e, "r"));
    EXPECT_FALSE(XmlGetIntQuad(quad, ".", e, "missing"));

    std::vector<TIntPoint> far;
    // Each coordinate is a sum limited to the int range as in XmlGetInt: the x overflows to
    // 2147483647 and the y to the lowest int.
    XmlGetIntPoints(Parse(R"(<e p="2147483647+1,-2147483647-2"/>)"), "p", far);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].x, 2147483647);
    EXPECT_EQ(far[0].y, -2147483647 - 1);
}

TEST(XmlElements, ChildrenAndText)
{
    TXmlDocument doc;
    doc.Parse("<r><a>one</a><b/><a><x/></a></r>");
    std::vector<TXmlElement*> children;
    XmlGetChildren(doc.FirstChildElement(), "a", children);
    ASSERT_EQ(children.size(), 2u);
    // Text comes only from an element's own text. The second a holds only an element and gives an
    // empty string, as a null element does.
    EXPECT_EQ(XmlGetElementText(children[0]), "one");
    EXPECT_EQ(XmlGetElementText(children[1]), "");
    EXPECT_EQ(XmlGetElementText(nullptr), "");
    // With a null parent the vector is left as it was, not cleared.
    XmlGetChildren(nullptr, "a", children);
    EXPECT_EQ(children.size(), 2u);
}

class XmlFiles : public TestFolders
{
protected:
    std::string Log() const { return ReadFile(UserFolder() + "/log.txt"); }
};

TEST_F(XmlFiles, LoadsThroughTheFileLayer)
{
    // Files are written under assets/ and loaded by a path relative to it.
    WriteFile("assets/ui/a.xml", "<?xml version=\"1.0\"?>\n<root x=\"3\"/>");
    TXmlElement* root = XmlLoadShared("ui/a.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(XmlGetInt(root, "x", 0), 3);
    // Freeing the shared document resets gSharedDocument to null.
    XmlFreeShared();
    EXPECT_EQ(gSharedDocument, nullptr);
}

TEST_F(XmlFiles, MissingFileWritesTheTwoLines)
{
    EXPECT_EQ(XmlLoadShared("nothing.xml"), nullptr);
    EXPECT_EQ(gSharedDocument, nullptr);
    EXPECT_EQ(Log(), "File not found nothing.xml error=XML_ERROR_FILE_NOT_FOUND line = 0\n"
                     "File not found nothing.xml \n");
}

TEST_F(XmlFiles, MalformedFileWritesTheTwoLinesWithItsLine)
{
    WriteFile("assets/bad.xml", "<root>\n\n<a b=></a></root>\n");
    TXmlDocument* slot = nullptr;
    EXPECT_EQ(XmlLoadDocument("bad.xml", slot), nullptr);
    EXPECT_EQ(slot, nullptr);
    const std::string log = Log();
    EXPECT_EQ(log.rfind("File not found bad.xml error=XML_ERROR_PARSING_ATTRIBUTE line = 3\n", 0), 0u) << log;
    EXPECT_NE(log.find("\nFile not found bad.xml \n"), std::string::npos) << log;
}

} // namespace
