// Looks from "mosaicinfo" elements and the over-number colour table.
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/OverColorTable.h"

#include <gtest/gtest.h>

namespace {

// Parses text into the caller's document and returns its root element, which points into that
// document, so the document must outlive the element. A parse failure is only a non-fatal
// expectation, so the test goes on and the returned root may then be null.
const TXmlElement* Parse(tinyxml2::XMLDocument& doc, const char* text)
{
    EXPECT_EQ(doc.Parse(text), tinyxml2::XML_SUCCESS);
    return doc.RootElement();
}

class LooksTest : public ::testing::Test
{
protected:
    // Both the layout-info list and the colour table are shared across tests. Clearing and
    // destroying them here keeps one test's looks and colours out of the next test's counts and
    // lookups.
    void TearDown() override
    {
        LayoutInfos().clear();
        TOverColorTable::Destroy();
    }
    // Owns the parsed elements handed to the loaders, so it must live as long as the test.
    tinyxml2::XMLDocument mDoc;
};

TEST_F(LooksTest, DefaultsAndReadValues)
{
    // "small" sets some attributes and leaves the others to their defaults. "plain" sets only its
    // id, so every field checked on it below is a default.
    LoadLayoutInfos(Parse(mDoc, R"(<r>
        <mosaicinfo id="small" over="textures/x/over" collnumbersheight="abc" rownumberswidth="40"
                    drawnumberhints="true" hintx="3"/>
        <mosaicinfo id="plain"/>
    </r>)"));
    ASSERT_EQ(LayoutInfos().size(), 2u);
    const TMosaicLayoutInfo& small = FindLayoutInfo("small");
    EXPECT_EQ(small.mOver, "textures/x/over");
    EXPECT_EQ(small.mCollNumbersHeight, 0); // not a number reads as 0
    EXPECT_EQ(small.mRowNumbersWidth, 40);
    EXPECT_TRUE(small.mDrawNumberHints);
    EXPECT_EQ(small.mHintX, 3);
    // Only hintx is given, so hinty keeps its default of 22 while hintx reads 3.
    EXPECT_EQ(small.mHintY, 22);
    const TMosaicLayoutInfo& plain = FindLayoutInfo("plain");
    EXPECT_EQ(plain.mHintFont, "defaultnumbers");
    EXPECT_FALSE(plain.mDrawNumberHints);
    EXPECT_EQ(plain.mHintX, 10);
    EXPECT_EQ(plain.mCrossVert, "textures/tilesets/numbercrossvert");
    EXPECT_EQ(plain.mColBackLine, "textures/gui/gamescreen/colbackline");
}

TEST_F(LooksTest, LookupByName)
{
    LoadLayoutInfos(Parse(mDoc, R"(<r>
        <mosaicinfo id="a" hintx="1"/>
        <mosaicinfo id="b" hintx="2"/>
        <mosaicinfo id="b" hintx="3"/>
        <mosaicinfo hintx="4"/>
    </r>)"));
    // Both "b" looks are loaded, but lookup stops at the first match, so the one with hintx 3
    // can't be reached by name.
    EXPECT_EQ(FindLayoutInfo("b").mHintX, 2);     // the earlier of two
    EXPECT_EQ(FindLayoutInfo("").mHintX, 4);      // the look without "id"
    EXPECT_EQ(FindLayoutInfo("B").mHintX, 1);     // case-sensitive, else the first
    // An unknown id falls back to the first look in the list, "a" with hintx 1.
    EXPECT_EQ(FindLayoutInfo("none").mHintX, 1);

    // Reloading replaces the list.
    tinyxml2::XMLDocument other;
    // A separate document leaves mDoc's elements untouched. The reload drops the four earlier
    // looks instead of appending to them.
    LoadLayoutInfos(Parse(other, R"(<r><mosaicinfo id="b" hintx="9"/></r>)"));
    ASSERT_EQ(LayoutInfos().size(), 1u);
    // This only look has id "b", so the empty name matches nothing here and falls back to the
    // first look: hintx 9.
    EXPECT_EQ(FindLayoutInfo("").mHintX, 9);
}

TEST_F(LooksTest, NoLooksGivesABuiltInDefaultLook)
{
    // An empty root leaves the list empty, but FindLayoutInfo still returns a reference, to a look
    // filled with built-in defaults.
    LoadLayoutInfos(Parse(mDoc, "<r/>"));
    EXPECT_TRUE(LayoutInfos().empty());
    const TMosaicLayoutInfo& look = FindLayoutInfo("anything");
    EXPECT_EQ(look.mId, "");
    EXPECT_EQ(look.mHintFont, "defaultnumbers");
    EXPECT_EQ(look.mOver, "textures/tilesets/over");
}

TEST_F(LooksTest, ColourTable)
{
    // The table is created on demand; the Destroy in TearDown gives each test a fresh one.
    TOverColorTable* table = TOverColorTable::Instance();
    // Base colours come in two forms, six hex digits and four dotted components from 0 to 255. The
    // second one's green of 255 reads as 1.0.
    table->Load(Parse(mDoc, R"(<r>
        <baseovercolor color="FF0000"/>
        <baseovercolor color="0.255.0.255"/>
        <overcolor id="tile1" color="0000FF"/>
        <overcolor id="tile1" color="00FF00"/>
        <overcolor id="tile2"/>
    </r>)"));
    ASSERT_EQ(table->mBaseColors.size(), 2u);
    EXPECT_FLOAT_EQ(table->mBaseColors[1].g, 1.0f);
    TXmlColor c = table->GetColorById("tile1"); // the last one wins
    EXPECT_FLOAT_EQ(c.r, 0.0f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    c = table->GetColorById("tile2"); // no "color": all 0
    EXPECT_FLOAT_EQ(c.a, 0.0f);
    // "unknown" has no entry, so it answers base colour 0, FF0000: red 1, green 0.
    c = table->GetColorById("unknown"); // base colour 0
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
}

TEST_F(LooksTest, ColourTableWithoutBaseColoursAnswersOpaqueBlack)
{
    TOverColorTable* table = TOverColorTable::Instance();
    // Only an overcolor is loaded, so the base list is empty and an unknown id cannot fall back to
    // base colour 0.
    table->Load(Parse(mDoc, R"(<r><overcolor id="t" color="FFFFFF"/></r>)"));
    const TXmlColor c = table->GetColorById("other");
    EXPECT_FLOAT_EQ(c.r, 0.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

} // namespace
