// Tilesets: loading the list and the descriptions, selection by index and by
// name, unloading and reloading the tile textures.
#include "graphics/GraphicsFixture.h"

#include "graphics/FontRegistry.h"
#include "mosaic/Tileset.h"

namespace {

class TilesetTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        SDL_Surface* s = MakePicture(4, 4, [](int, int) { return 0xFF336699u; });
        SavePicture(s, "assets/tiles/red.png");
        SavePicture(s, "assets/tiles/blue.png");
        SavePicture(s, "assets/tiles/preview.png");
        SDL_FreeSurface(s);
        WriteFile("assets/tilesets/one.xml", R"(<tileset colors="2" numbers="nofont,body">
            <tile group="0" mast="1" sprite="tiles/red"/>
            <tile group="0" mast="2" sprite="tiles/blue"/>
            <tile type="-1" sprite=""/>
            <tile type="-2" sprite="tiles/missing"/>
            <numbershapes sprite="tiles/red"/>
        </tileset>)");
        WriteFile("assets/tilesets/tilesets.xml", R"(<tilesets>
            <tileset path="tilesets/one.xml" name="basic" preview="tiles/preview"/>
            <tileset path="tilesets/gone.xml" name="basic2"/>
            <tileset path="tilesets/one.xml" name="basic"/>
        </tilesets>)");
    }

    void TearDown() override
    {
        FreeTilesets();
        TFontRegistry::Destroy();
        GraphicsTest::TearDown();
    }
};

TEST_F(TilesetTest, LoadsTheListAndTheDescriptions)
{
    for (const char* file : {"fonts.xml", "fonts/body.txt", "fonts/body.png"})
        CopyAsset(file);
    TFontRegistry::Instance()->Load(XmlLoadShared("fonts.xml"));
    XmlFreeShared();
    LoadTilesets("tilesets/tilesets.xml");
    ASSERT_EQ(Tilesets().size(), 3u);
    const TTileset* basic = Tilesets()[0];
    EXPECT_EQ(basic->mName, "basic");
    EXPECT_EQ(basic->mColors, 2);
    ASSERT_EQ(basic->mTiles.size(), 4u);
    EXPECT_EQ(basic->mTiles[1]->mMast, 2);
    EXPECT_EQ(basic->mTiles[1]->mOverColor, -1);
    EXPECT_EQ(basic->mTiles[3]->mType, -2);
    EXPECT_EQ(basic->mNumberShapes.size(), 1u);
    // One number text per font id; an id nobody registered gives no font.
    // Loading reads no font: the first number text does.
    ASSERT_EQ(basic->mNumberFonts.size(), 2u);
    EXPECT_EQ(TFontRegistry::Instance()->mFonts.count("body"), 0u);
    TTileset* first = Tilesets()[0];
    ASSERT_NE(first->NumberText(1), nullptr);
    EXPECT_EQ(first->NumberText(0)->mFont, nullptr);
    EXPECT_EQ(first->NumberText(1)->mFont, TFontRegistry::Instance()->Find("body"));
    EXPECT_NE(first->NumberText(1)->mFont, nullptr);
    EXPECT_EQ(first->NumberText(2), nullptr);
    EXPECT_NE(basic->mPreview.GetTexture(), nullptr);
    EXPECT_FALSE(basic->mLoaded);
    // A missing description: the name stays, no tiles.
    EXPECT_EQ(Tilesets()[1]->mName, "basic2");
    EXPECT_TRUE(Tilesets()[1]->mTiles.empty());
}

TEST_F(TilesetTest, SelectLoadsTexturesOnceAndUnloadReleasesThem)
{
    LoadTilesets("tilesets/tilesets.xml");
    SelectTileset(0);
    TTileset* basic = GetCurrentTileset();
    ASSERT_EQ(basic, Tilesets()[0]);
    EXPECT_TRUE(basic->mLoaded);
    EXPECT_NE(basic->mTiles[0]->mImage.GetTexture(), nullptr);
    EXPECT_EQ(basic->mTiles[2]->mImage.GetTexture(), nullptr); // empty sprite
    EXPECT_EQ(basic->mTiles[3]->mImage.GetTexture(), nullptr); // missing picture
    EXPECT_EQ(basic->mTiles[3]->mImage.mImageName, "tiles/missing");

    // A loaded tileset loads nothing: a texture taken away stays away.
    basic->mTiles[0]->mImage.ReleaseTexture();
    SelectTileset(0);
    EXPECT_EQ(basic->mTiles[0]->mImage.GetTexture(), nullptr);

    UnloadCurrentTileset();
    EXPECT_FALSE(basic->mLoaded);
    EXPECT_EQ(basic->mTiles[1]->mImage.GetTexture(), nullptr);
    EXPECT_EQ(GetCurrentTilesetIndex(), 0);
    SelectTileset(0);
    EXPECT_TRUE(basic->mLoaded);
    EXPECT_NE(basic->mTiles[0]->mImage.GetTexture(), nullptr);
    EXPECT_NE(basic->mTiles[1]->mImage.GetTexture(), nullptr);
}

TEST_F(TilesetTest, SelectionByName)
{
    LoadTilesets("tilesets/tilesets.xml");
    SelectTileset(1);
    EXPECT_EQ(SelectTilesetByName("basic"), Tilesets()[0]); // the first of two
    EXPECT_EQ(GetCurrentTilesetIndex(), 0);
    EXPECT_TRUE(Tilesets()[0]->mLoaded);
    EXPECT_FALSE(Tilesets()[2]->mLoaded);
    EXPECT_EQ(SelectTilesetByName("Basic"), nullptr);
    EXPECT_EQ(GetCurrentTilesetIndex(), 0);
    SetCurrentTileset("basic2");
    EXPECT_EQ(GetCurrentTilesetIndex(), 1);
    // Selecting another does not unload the previous one.
    EXPECT_TRUE(Tilesets()[0]->mLoaded);
}

TEST_F(TilesetTest, AnIndexOutsideTheListLeavesNoCurrentTileset)
{
    // No list file at all: the list stays empty and tileset 0 is nothing.
    LoadTilesets("tilesets/none.xml");
    EXPECT_TRUE(Tilesets().empty());
    SelectTileset(0);
    EXPECT_EQ(GetCurrentTileset(), nullptr);
    UnloadCurrentTileset();

    LoadTilesets("tilesets/tilesets.xml");
    SelectTileset(0);
    SelectTileset(7);
    EXPECT_EQ(GetCurrentTileset(), nullptr);
    // Unloading with no current tileset touches none.
    UnloadCurrentTileset();
    EXPECT_TRUE(Tilesets()[0]->mLoaded);
    SelectTileset(-1);
    EXPECT_EQ(GetCurrentTileset(), nullptr);
}

} // namespace
