// The mystery-land layout on the software renderer: covers and picture
// pieces, the order and clip of its drawing, the scene read from the layout
// file, generators and effectors; and the picture-revealing layout's covers.
#include "graphics/GraphicsFixture.h"

#include "app/Renderer.h"
#include "graphics/TrajectoryMover.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/MosaicLayoutShowImage.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "scene/CloudsObject.h"
#include "scene/Effector.h"
#include "scene/MorphingObject.h"
#include "scene/Object.h"

#include <sstream>

namespace {

// Opaque solid colours with alpha in the top byte, each distinct. A sampled pixel therefore tells
// which image was drawn last at that point.
constexpr Uint32 kBaseTile = 0xFF808080u;
constexpr Uint32 kCoverTile = 0xFF202020u;
constexpr Uint32 kMarkTile = 0xFF0000F0u;
constexpr Uint32 kWrongTile = 0xFFF00000u;
constexpr Uint32 kColour1Tile = 0xFFE0E000u;
constexpr Uint32 kBackColour = 0xFF00C000u;
constexpr Uint32 kStarColour = 0xFFFF00FFu;
constexpr Uint32 kWhite = 0xFFFFFFFFu;

// The picture's colour in the piece of cell (row, column).
Uint32 PieceColour(int row, int column)
{
    // Red grows with the column and green with the row. For example, (1, 2) gives red 2*80+40 =
    // 200 and green 1*100+50 = 150, so the result is 0xFFC89610. Both stay under 256 for the 2 x 3
    // grid.
    return 0xFF000000u | (static_cast<Uint32>(column * 80 + 40) << 16) | (static_cast<Uint32>(row * 100 + 50) << 8) |
           0x10u;
}

class MysteryLandTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs. At render scale 2 the design point (79, 59) maps to
        // pixel (159, 119), which still falls on this 200 x 140 canvas.
        mWidth = 200;
        mHeight = 140;
        GraphicsTest::SetUp();
        // Writes a one-colour PNG of the given size under assets and frees the surface once it is
        // saved.
        auto solid = [this](const char* name, Uint32 colour, int w, int h) {
            SDL_Surface* s = MakePicture(w, h, [&](int, int) { return colour; });
            SavePicture(s, std::string("assets/") + name + ".png");
            SDL_FreeSurface(s);
        };
        solid("tiles/base", kBaseTile, 20, 20);
        solid("tiles/cover", kCoverTile, 20, 20);
        solid("tiles/mark", kMarkTile, 20, 20);
        solid("tiles/wrong", kWrongTile, 20, 20);
        solid("tiles/c1", kColour1Tile, 20, 20);
        solid("pics/back", kBackColour, 10, 10);
        solid("pics/star", kStarColour, 10, 10);
        // Three by two pieces of 20 points; the right half of the first is clear.
        SDL_Surface* picture = MakePicture(60, 40, [](int x, int y) {
            if (y < 20 && x >= 10 && x < 20)
                return 0x00000000u;
            return PieceColour(y / 20, x / 20);
        });
        SavePicture(picture, "assets/pics/picture.png");
        SDL_FreeSurface(picture);
        // The tests compare covers against these tile indices. Index 1 and 2 are colours 1 and 2,
        // 3 is the last tile of group 0 and serves as the cover, and 4 and 5 carry groups -1 and
        // -2 for the mark and wrong-mark covers.
        WriteFile("assets/tilesets/m.xml", R"(<tileset colors="2">
            <tile sprite="tiles/base"/>
            <tile group="0" mast="1" sprite="tiles/c1"/>
            <tile group="0" mast="2" sprite="tiles/base"/>
            <tile group="0" sprite="tiles/cover"/>
            <tile group="-1" type="-1" sprite="tiles/mark"/>
            <tile group="-2" type="-2" sprite="tiles/wrong"/>
        </tileset>)");
        // Has only tile 0, so any group the layout asks for is missing from it.
        WriteFile("assets/tilesets/bare.xml", R"(<tileset><tile sprite="tiles/base"/></tileset>)");
        WriteFile("assets/tilesets/tilesets.xml", R"(<tilesets><tileset path="tilesets/m.xml" name="m"/>
            <tileset path="tilesets/bare.xml" name="bare"/></tilesets>)");
        // Copies into the test assets the textures under textures/tilesets that the layout loads.
        for (const char* name : {"basenumbers", "basenumberslines", "numbercrossvert", "numbercrosshorz", "over",
                                 "highlight", "overnumbers", "chain"})
            CopyAsset(std::string("textures/tilesets/") + name + ".png");
        LoadTilesets("tilesets/tilesets.xml");
        TUserInfo::Instance()->mSettings.mSetNumbersNow = 0;
    }
    void TearDown() override
    {
        // The clip test sets the global scale to 2. Resetting it here keeps later tests drawing at
        // scale 1.
        FreeTilesets();
        scalex = scaley = 1.0f;
        GraphicsTest::TearDown();
    }
    // A 2 x 3 picture of 20-point cells at (x, y) with the scene elements given.
    void Write(const std::string& name, const std::string& scene, int x = 20, int y = 20,
               const std::string& infoExtra = "")
    {
        std::ostringstream s;
        // With the defaults the grid spans x 20..80 and y 20..60. The lines "120" and "012" give
        // colour cells (0,0)=1, (0,1)=2, (1,1)=1 and (1,2)=2; cells (0,2) and (1,0) are empty.
        s << "<layout><info rows=\"2\" cols=\"3\" collwidth=\"20\" collheight=\"20\" startx=\"" << x
          << "\" starty=\"" << y << "\" " << infoExtra << "/>"
          << "<line line=\"120\"/><line line=\"012\"/>" << scene << "</layout>";
        WriteFile("assets/layouts/" + name, s.str());
    }
    static MysteryMosaicItem_t* At(MosaicLayout_t& layout, int row, int column)
    {
        // Null when the cell is not a mystery item.
        return dynamic_cast<MysteryMosaicItem_t*>(layout.Cell(row, column));
    }
    void Paint(MosaicLayout_t& layout, int row, int column, int colour, int button = 1)
    {
        // As the board does on a colour change: the grid shows that colour's view.
        layout.SetCurrentColor(MosaicBrush_t{colour, 0});
        // The click lands 5 points inside the cell's corner, well within the 20-point cell, and is
        // sent as a press followed by a release.
        layout.UpdateCompletedLines(true);
        const MosaicItem_t* c = layout.Cell(row, column);
        const TObjectEvent e{c->mX + 5, c->mY + 5, button, nullptr};
        layout.OnMouseDown(e);
        layout.OnMouseUp(e);
    }
    void DrawFrame(MosaicLayout_t& layout)
    {
        // Clears to white first, so any pixel the layout leaves undrawn reads as kWhite.
        Clear(255, 255, 255);
        layout.DrawCells();
        Present();
    }
    // The pixel at a design point (the canvas may be drawn at scale 2).
    Uint32 At(int x, int y, int scale = 1) const { return PixelAt(x * scale + scale / 2, y * scale + scale / 2); }
    std::string Log() const { return ReadFile(User("log.txt")); }

    // The picture is the last plain image among the objects, at z 1.
    static constexpr const char* kPicture = R"(<object filename="pics/picture" z="1"/>)";
};

TEST_F(MysteryLandTest, RightColourUncoversItsPieceAndMarksShowTheirGroupsTile)
{
    Write("a.xml", kPicture);
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    // The mystery layout has no separators, so cells sit 20 points apart.
    EXPECT_EQ(layout.mSeparatorSize, 0);
    TTileset* tiles = Tilesets()[0];
    ASSERT_NE(layout.mPicture, nullptr);
    // Colour cells draw from the shared picture; the others have none.
    EXPECT_EQ(At(layout, 0, 0)->mPicture, layout.mPicture);
    EXPECT_EQ(At(layout, 0, 2)->mPicture, nullptr);
    EXPECT_EQ(At(layout, 0, 0)->mCover, &tiles->mTiles[3]->mImage); // the last of group 0

    Paint(layout, 0, 0, 1); // right; row 0 is now done for colour 1
    EXPECT_EQ(At(layout, 0, 0)->mCover, nullptr);
    // Completing colour 1 marks the empty cell (0, 2) with -1, and its cover becomes tile 4 of
    // group -1.
    EXPECT_EQ(At(layout, 0, 2)->mValue, -1);
    EXPECT_EQ(At(layout, 0, 2)->mCover, &tiles->mTiles[4]->mImage);
    // A -2 value takes its cover from group -2, which is tile 5.
    layout.SetCellValue(layout.Cell(1, 0), MosaicBrush_t{-2, 0}, false);
    EXPECT_EQ(At(layout, 1, 0)->mCover, &tiles->mTiles[5]->mImage);

    DrawFrame(layout);
    // Design (25, 25) is point (5, 5) of cell (0, 0), on the opaque half of its piece.
    EXPECT_EQ(At(25, 25), PieceColour(0, 0)); // its piece shows
    EXPECT_EQ(At(45, 45), kCoverTile);        // still covered
    // (65, 25) is cell (0, 2), marked when colour 1 was completed.
    EXPECT_EQ(At(65, 25), kMarkTile);
    EXPECT_EQ(At(25, 45), kWrongTile);

    // A tileset without the groups of -1 and -2 covers with tile 0.
    MosaicLayoutMysteryLand_t bare;
    ASSERT_TRUE(bare.Load("layouts/a.xml", nullptr, "bare", nullptr, false));
    bare.SetCellValue(bare.Cell(1, 0), MosaicBrush_t{-2, 0}, false);
    bare.SetCellValue(bare.Cell(0, 2), MosaicBrush_t{-1, 0}, true);
    TTileset* bareTiles = Tilesets()[1];
    // Both the -2 and the -1 cover fall back to tile 0 of the bare tileset.
    EXPECT_EQ(At(bare, 1, 0)->mCover, &bareTiles->mTiles[0]->mImage);
    EXPECT_EQ(At(bare, 0, 2)->mCover, &bareTiles->mTiles[0]->mImage);
}

TEST_F(MysteryLandTest, DrawsBackgroundThenPiecesThenLayerZeroThenCovers)
{
    // The picture is the last plain image of the objects.
    Write("a.xml", R"(<object filename="pics/back" z="-1"/>
                      <object filename="pics/star" x="20" y="20"/>
                      <object filename="pics/star" x="40" y="40"/>
                      <object filename="pics/star" x="20" y="30" z="5"/>)" +
                       std::string(kPicture));
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    // Only the z -1 object goes to the background; the three stars and the picture are objects.
    ASSERT_EQ(layout.mBackground.size(), 1u);
    ASSERT_EQ(layout.mObjects.size(), 4u);
    // The background is stretched over the grid.
    const DrawObject& back = *layout.mBackground[0].drawable;
    // A 10 x 10 image scaled 6 by 4 covers the 60 x 40 grid from its corner at (20, 20).
    EXPECT_FLOAT_EQ(back.GetX(), 20.0f);
    EXPECT_FLOAT_EQ(back.GetScaleX(), 6.0f);
    EXPECT_FLOAT_EQ(back.GetScaleY(), 4.0f);
    Paint(layout, 0, 0, 1);
    DrawFrame(layout);
    // The star at (20, 20) covers 20..30 and the z-5 star at (20, 30) would cover (25, 35). (35,
    // 35) falls in the clear strip of piece (0, 0), and the star at (40, 40) lies under cell (1,
    // 1)'s cover.
    struct
    {
        int x, y;
        Uint32 colour;
        const char* what;
    } cases[] = {
        {25, 25, kStarColour, "a layer-0 object over a painted piece"},
        {25, 35, PieceColour(0, 0), "a z-5 object is not drawn"},
        {35, 35, kBackColour, "the background through a clear piece"},
        {45, 45, kCoverTile, "a cover over a layer-0 object"},
        {10, 10, kWhite, "nothing outside the layout"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.colour) << c.what;
}

TEST_F(MysteryLandTest, ClipsToTheLayoutInDesignPointsAtRenderScaleTwo)
{
    // A star stretched far beyond the grid (20, 20, 60, 40).
    Write("a.xml", std::string(kPicture) + R"(<object filename="pics/star" x="0" y="0" scx="10" scy="10"/>)");
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    Paint(layout, 0, 0, 1);
    // Both the global scale and the renderer are set to 2. The clip is given in design points, so
    // the grid becomes pixels 40..160 by 40..120.
    scalex = scaley = 2.0f;
    SDL_RenderSetScale(mRenderer, 2.0f, 2.0f);
    Clear(255, 255, 255);
    layout.DrawCells();
    Present();
    // The drawing pass leaves clipping off once it finishes.
    EXPECT_FALSE(SDL_RenderIsClipEnabled(mRenderer));
    EXPECT_EQ(At(21, 21, 2), kStarColour);
    EXPECT_EQ(At(79, 59, 2), kMarkTile); // a cover over the star
    // These four points lie one point past the grid's left, top, right and bottom edges. The
    // stretched star reaches them, but the clip keeps it out.
    EXPECT_EQ(At(19, 30, 2), kWhite);
    EXPECT_EQ(At(50, 19, 2), kWhite);
    EXPECT_EQ(At(80, 30, 2), kWhite);
    EXPECT_EQ(At(50, 60, 2), kWhite);
}

TEST_F(MysteryLandTest, GeneratorRestartsOnlyDrawablesOfItsId)
{
    // Two strips of four frames on paths of their own; ids 5 and none.
    const char* strip = R"(filename="pics/star" frames="4" speed="0.1" cadrw="10" cadrh="10" tw="40" th="10")";
    Write("a.xml", std::string(kPicture) + "<object type=\"animation\" id=\"5\" " + strip + "/>" +
                       "<object type=\"animation\" " + strip + "/>" +
                       R"(<gener id="5" time="1"/><gener type="other"/><effector type="kind"/>
                          <object type="nosuch" filename="pics/star"/>)");
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    ASSERT_EQ(layout.mObjects.size(), 3u); // the unknown type made nothing
    // The generator of type "other" and the effector of type "kind" are not loaded; only the
    // generator with id 5 remains.
    ASSERT_EQ(layout.mGenerators.size(), 1u);
    EXPECT_TRUE(layout.mEffectors.empty());
    // A loaded generator stays stopped until ResetPlayState starts it.
    EXPECT_FALSE(layout.mGenerators[0]->IsRunning());
    layout.ResetPlayState();
    EXPECT_TRUE(layout.mGenerators[0]->IsRunning());

    auto frame = [&](size_t i) {
        return static_cast<TrajectoryMoverCadrImage2*>(layout.mObjects[i].drawable.get())->mStripImage.mFrame;
    };
    // Each 0.11 step passes one 0.1 frame time, so two steps take both strips from frame 0 to
    // frame 2.
    for (int i = 0; i < 2; ++i)
        layout.Update(0.11f);
    ASSERT_EQ(frame(1), 2);
    ASSERT_EQ(frame(2), 2);
    // Generator 5 restarts only the strip with id 5, at index 1, while the strip without an id
    // stays on frame 2.
    layout.OnEventGenerated(*layout.mGenerators[0]);
    EXPECT_EQ(frame(1), 0);
    EXPECT_EQ(frame(2), 2);
    TEventGenerator plain; // id 0 restarts the drawables without an id
    layout.OnEventGenerated(plain);
    EXPECT_EQ(frame(2), 0);
}

TEST_F(MysteryLandTest, UsualObjectsMoveByThisFilesCorner)
{
    // Copies the over texture to pics/obj for the two named objects to use as their image.
    CopyAsset("textures/tilesets/over.png", "pics/obj.png");
    const std::string scene = std::string(kPicture) + R"(<object type="usual" name="pics/obj" x="5" y="7"/>
        <object type="hidden" name="pics/obj" x="1" y="2" animtype="1" time="1"/>)";
    Write("a.xml", scene, 100, 30);
    Write("b.xml", scene, 40, 60);
    MosaicLayoutMysteryLand_t layout;
    // The first load has no grid yet; the second must not use the first's.
    for (const auto& [file, x, y] : {std::tuple{"layouts/a.xml", 100, 30}, std::tuple{"layouts/b.xml", 40, 60}})
    {
        ASSERT_TRUE(layout.Load(file, nullptr, "m", nullptr, false));
        ASSERT_EQ(layout.mObjects.size(), 3u);
        const TObject* usual = layout.mObjects[1].object;
        const TObject* hidden = layout.mObjects[2].object;
        ASSERT_NE(usual, nullptr);
        ASSERT_NE(hidden, nullptr);
        // For example, b.xml's corner (40, 60) plus the usual object's (5, 7) gives (45, 67).
        EXPECT_EQ(usual->GetX(), x + 5) << file;
        EXPECT_EQ(usual->GetY(), y + 7) << file;
        EXPECT_EQ(hidden->GetX(), x + 1) << file;
        EXPECT_EQ(hidden->GetY(), y + 2) << file;
        EXPECT_TRUE(hidden->IsActive()) << "a hidden object starts its animation";
    }
}

TEST_F(MysteryLandTest, LaterCloudAndWaterWinAndBothFitTheGrid)
{
    // The copied image is 100 x 100.
    CopyAsset("textures/scenes/mystery/back.png", "textures/pics/water.png"); // 100 x 100, scaled down below

    Write("a.xml", std::string(kPicture) + R"(<object type="cloud" rect="1,2,3,4" imgclouds="first" speed="5"/>
        <object type="cloud" rect="5,6,7,8" imgclouds="second" speed="9"/>
        <object type="cloudobj" rect="0,0,10,10" z="-1"/>
        <object type="particle" particle="particles/none.ini" x="3" y="4" active="1"/>
        <object type="hiddenwater" name="first" x="9" y="9"/><object type="hiddenwater" name="pics/water" x="9"/>)",
          30, 40);
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    ASSERT_NE(layout.mClouds, nullptr);
    // The second cloud replaces the first: its name gains the "textures/" prefix and its speed is
    // 9.
    EXPECT_EQ(layout.mClouds->mLayerNames[0], "textures/second");
    EXPECT_FLOAT_EQ(layout.mClouds->mRunSpeeds[0], 9.0f);
    const TCloudsRect& r = layout.mClouds->mRunRect;
    // The run rect ignores the given rect and takes the grid instead: corner (30, 40) and size
    // 3*20 by 2*20.
    EXPECT_EQ(r.x, 30);
    EXPECT_EQ(r.y, 40);
    EXPECT_EQ(r.w, 60);
    EXPECT_EQ(r.h, 40);
    // The water is the later one, stretched over the grid and running.
    ASSERT_NE(layout.mWater, nullptr);
    // The second water object, named "pics/water", wins and gets the "textures/" prefix.
    EXPECT_EQ(layout.mWater->mImageName, "textures/pics/water");
    EXPECT_FLOAT_EQ(layout.mWater->GetX(), 30.0f);
    EXPECT_FLOAT_EQ(layout.mWater->GetY(), 40.0f);
    // A 100 x 100 image scaled 0.6 by 0.4 covers the 60 x 40 grid.
    EXPECT_FLOAT_EQ(layout.mWater->GetScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(layout.mWater->GetScaleY(), 0.4f);
    EXPECT_TRUE(layout.mWater->IsActive());
    ASSERT_EQ(layout.mBackground.size(), 1u); // the "cloudobj" goes by its z
    EXPECT_EQ(layout.mBackground[0].kind, TMysteryDrawable::kClouds);
    // Only the picture and the particle object are objects; the cloud and water elements are held
    // apart from them.
    ASSERT_EQ(layout.mObjects.size(), 2u);
    EXPECT_EQ(layout.mObjects[1].kind, TMysteryDrawable::kParticles);
    EXPECT_EQ(layout.mObjects[1].object->GetX(), 3); // not moved by the corner
    // A clouds object clears the clip after its own drawing; the pass sets it again.
    Clear(255, 255, 255);
    layout.DrawCells();
    EXPECT_FALSE(SDL_RenderIsClipEnabled(mRenderer));
}

TEST_F(MysteryLandTest, FirstImageSequenceAnimatesThePictureOverTheGridAndIsNotDrawnTwice)
{
    // A sequence of two 10 x 10 frames as the first object; another one later stays an object.
    const char* sequence = R"(<object type="cadr2" time="0.5"><item name="pics/back"/><item name="pics/star"/></object>)";
    // Two identical sequences, then the picture, on a grid with its corner at (40, 30).
    Write("a.xml", std::string(sequence) + sequence + kPicture, 40, 30);
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    ASSERT_EQ(layout.mObjects.size(), 3u);
    // Only the first sequence becomes the picture animation. Its 10 x 10 frames scaled 6 by 4
    // cover the 60 x 40 grid.
    ASSERT_EQ(layout.mPictureAnimation, layout.mObjects[0].drawable.get());
    EXPECT_FLOAT_EQ(layout.mPictureAnimation->GetScaleX(), 6.0f);
    EXPECT_FLOAT_EQ(layout.mPictureAnimation->GetScaleY(), 4.0f);
    EXPECT_FLOAT_EQ(layout.mPictureAnimation->GetX(), 40.0f);
    EXPECT_FLOAT_EQ(layout.mObjects[1].drawable->GetScaleX(), 1.0f);
    // Drawn once under the pieces: a cover hides it, a painted clear piece shows it.
    Paint(layout, 0, 0, 1);
    DrawFrame(layout);
    // (55, 35) is point (15, 5) of cell (0, 0), in its clear strip, so the animation's first
    // frame, back, shows through. (65, 55) lies in cell (1, 1), which is still covered.
    EXPECT_EQ(At(55, 35), kBackColour);
    EXPECT_EQ(At(45, 35), PieceColour(0, 0)); // not drawn again over the pieces
    EXPECT_EQ(At(65, 55), kCoverTile);
}

TEST_F(MysteryLandTest, OneEffectorNamedBySeveralObjectsIsLoggedAndMovesOnlyTheLast)
{
    Write("a.xml", std::string(kPicture) + R"(<object type="usual" name="a" effector="swing"/>
        <object type="usual" name="b" effector="swing"/><object type="usual" name="c" effector="other"/>
        <effector name="swing"/><effector name="alone"/><effector/>)");
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    // All three effector elements are kept, the unnamed one included.
    ASSERT_EQ(layout.mEffectors.size(), 3u);
    TEffector* swing = layout.mEffectors[0].get();
    // Object "a" loses "swing" to "b", the last object that names it.
    EXPECT_EQ(layout.mObjects[1].object->mEffector, nullptr);
    EXPECT_EQ(layout.mObjects[2].object->mEffector, swing);
    EXPECT_EQ(swing->mTarget, layout.mObjects[2].object);
    EXPECT_EQ(layout.mObjects[3].object->mEffector, nullptr); // "other" names no effector
    EXPECT_EQ(layout.mEffectors[1]->mTarget, nullptr);
    EXPECT_EQ(layout.mEffectors[2]->mTarget, nullptr); // an unnamed one binds nothing
    // The log must contain this exact message.
    EXPECT_NE(Log().find("effector \"swing\" is named by 2 objects, only the last one moves"), std::string::npos)
        << Log();
}

TEST_F(MysteryLandTest, KeyedEffectorDrivesItsObjectThroughTheLayoutsUpdate)
{
    Write("a.xml", std::string(kPicture) + R"(<object type="usual" name="a" effector="fade"/>
        <effector name="fade"><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/></effector>)");
    MosaicLayoutMysteryLand_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    TObject* object = layout.mObjects[1].object;
    ASSERT_EQ(object->mEffector, layout.mEffectors[0].get());
    for (int i = 0; i < 5; ++i)
        layout.Update(0.1f);
    EXPECT_NEAR(object->mAlpha, 0.5f, 0.11f);
}

TEST_F(MysteryLandTest, LoadsTwiceAndDrawsTheSolvedPictureFromEveryPiece)
{
    // Separators on the screen; none in the solved picture.
    Write("a.xml", kPicture, 20, 20, R"(mosaicseparator="1" mosaicseparatorsize="3")");
    auto layout = std::make_unique<MosaicLayoutMysteryLand_t>();
    ASSERT_TRUE(layout->Load("layouts/a.xml", nullptr, "m", nullptr, false));
    // A second load into the same layout must succeed and rebuild its cells.
    ASSERT_TRUE(layout->Load("layouts/a.xml", nullptr, "m", nullptr, false));
    EXPECT_EQ(At(*layout, 1, 2)->mX, 20 + 2 * 23);
    // The solved picture has no separators: each piece sits at its 20-point place from (0, 0).
    layout->RenderSolvedPicture();
    ASSERT_NE(layout->mSolvedPicture.GetTexture(), nullptr);
    Clear(255, 255, 255);
    layout->mSolvedPicture.SetPosition(0, 0);
    layout->mSolvedPicture.Draw(1.0f);
    Present();
    // These are the four colour cells from the grid's lines; (45, 5) falls in the empty cell (0,
    // 2).
    const int pieces[][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 2}};
    for (const auto& p : pieces)
        EXPECT_EQ(At(p[1] * 20 + 5, p[0] * 20 + 5), PieceColour(p[0], p[1])) << p[0] << "," << p[1];
    EXPECT_EQ(At(45, 5), kWhite) << "an empty cell has no piece";
    layout.reset(); // the shared picture is deleted once, by the scene
}

TEST_F(MysteryLandTest, RevealingLayoutKeepsColourCoversUntilSolvedThenFadesThem)
{
    Write("a.xml", kPicture);
    MosaicLayoutShowImage_t layout;
    ASSERT_TRUE(layout.Load("layouts/a.xml", nullptr, "m", nullptr, false));
    // The revealing layout has no separators either.
    EXPECT_EQ(layout.mSeparatorSize, 0);
    Paint(layout, 0, 0, 1);
    ASSERT_EQ(layout.Cell(0, 0)->mValue, 1);
    DrawFrame(layout);
    EXPECT_EQ(At(25, 25), kColour1Tile); // painted, still covered by its colour
    // Paints the remaining colour cells with their right colours, which makes the picture solved.
    for (auto [r, c, v] : {std::tuple{0, 1, 2}, {1, 1, 1}, {1, 2, 2}})
        Paint(layout, r, c, v);
    ASSERT_TRUE(layout.CheckSolved());
    // One second into the fade, the pixel is a blend: neither the cover's colour nor the piece's.
    layout.Update(1.0f);
    DrawFrame(layout);
    const Uint32 half = At(25, 25);
    EXPECT_NE(half, kColour1Tile);
    EXPECT_NE(half, PieceColour(0, 0));
    // After another second the fade is done, and the pieces show without their colour covers.
    layout.Update(1.0f);
    DrawFrame(layout);
    EXPECT_EQ(At(25, 25), PieceColour(0, 0));
    EXPECT_EQ(At(45, 45), PieceColour(1, 1));
}

} // namespace
