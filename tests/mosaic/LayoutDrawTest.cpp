// Drawing a puzzle layout on the software renderer: a small layout in the
// middle of a game and a Roman one against reference images, and the solved
// picture drawn into its own target.
#include "graphics/GraphicsFixture.h"

#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/MosaicLayoutRome.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"

#include <sstream>

namespace {

constexpr Uint32 kRed = 0xFFE07A5Fu;
constexpr Uint32 kBlue = 0xFF3D5A80u;

class LayoutDrawTest : public GraphicsTest
{
protected:
    // The size is set ahead of GraphicsTest::SetUp. DrawPopupFrame uses the same mWidth and
    // mHeight for its layer.
    void SetUp() override
    {
        mWidth = 240;
        mHeight = 200;
        GraphicsTest::SetUp();
        // Makes a 40 by 40 tile. Row 0 and column 0 get the border colour, a marked tile gets both
        // diagonals (x == y and x == 39 - y), and every other pixel gets the colour. For example,
        // (5, 5) on the marked tile is diagonal.
        auto solid = [this](const char* name, Uint32 colour, bool mark) {
            SDL_Surface* s = MakePicture(40, 40, [&](int x, int y) {
                if (x == 0 || y == 0)
                    return 0xFF8D99AEu; // the cell border
                if (mark && (x == y || x == 39 - y))
                    return 0xFF2B2D42u;
                return colour;
            });
            SavePicture(s, std::string("assets/tiles/") + name + ".png");
            SDL_FreeSurface(s);
        };
        solid("blank", 0xFFF4F1EAu, false);
        solid("red", kRed, false);
        solid("blue", kBlue, false);
        solid("empty", 0xFFD8D4CCu, false);
        solid("wrong", 0xFFF4F1EAu, true);
        // Entry 0 is unpainted, group 0 holds the two colours as mast 1 and 2, and group 9 holds
        // the -1 marked and -2 mistake covers.
        WriteFile("assets/tilesets/t.xml", R"(<tileset colors="2">
            <tile sprite="tiles/blank"/>
            <tile group="0" mast="1" sprite="tiles/red"/>
            <tile group="0" mast="2" sprite="tiles/blue"/>
            <tile group="9" type="-1" sprite="tiles/empty"/>
            <tile group="9" type="-2" sprite="tiles/wrong"/>
        </tileset>)");
        WriteFile("assets/tilesets/tilesets.xml", R"(<tilesets><tileset path="tilesets/t.xml" name="t"/></tilesets>)");
        // The real number, cross, highlight and chain textures are copied from the bundled assets,
        // so the reference images show them.
        for (const char* name : {"basenumbers", "basenumberslines", "numbercrossvert", "numbercrosshorz", "over",
                                 "highlight", "overnumbers", "chain", "romannumbers", "numbercrosshorzrome"})
            CopyAsset(std::string("textures/tilesets/") + name + ".png");
        for (const char* name : {"rowback", "colback", "rowbackline", "colbackline"})
            CopyAsset(std::string("textures/gui/gamescreen/") + name + ".png");
        LoadTilesets("tilesets/tilesets.xml");
        TUserInfo::Instance()->mSettings.mSetNumbersNow = 0;
    }
    void TearDown() override
    {
        FreeTilesets();
        GraphicsTest::TearDown();
    }
    // Row count is the number of lines and column count the length of the first line, so the list
    // must not be empty and all lines should be the same length. For example, {"110", "101",
    // "012"} gives rows 3 and cols 3.
    void Write(const std::string& name, const std::vector<std::string>& lines, int x, int y,
               const std::string& separator = "mosaicseparator=\"0\"")
    {
        std::ostringstream s;
        s << "<layout><info rows=\"" << lines.size() << "\" cols=\"" << lines[0].size() << "\" startx=\"" << x
          << "\" starty=\"" << y << "\" " << separator << "/>";
        for (const std::string& l : lines)
            s << "<line line=\"" << l << "\"/>";
        s << "</layout>";
        WriteFile("assets/layouts/" + name, s.str());
    }
    // Presses and releases at the cell's corner plus 20, the middle of a 40-pixel tile. Button 1
    // paints and button 2 marks, as the test comments show.
    void Click(MosaicLayout_t& layout, int row, int col, int button)
    {
        const MosaicItem_t* c = layout.Cell(row, col);
        const TObjectEvent e{c->mX + 20, c->mY + 20, button, nullptr};
        layout.OnMouseDown(e);
        layout.OnMouseUp(e);
    }
    void DrawFrame(MosaicLayout_t& layout)
    {
        // Drawing order is a white clear, then clues, then cells, then the present that fills
        // mSurface for the comparison.
        Clear(255, 255, 255);
        layout.DrawClues();
        layout.DrawCells();
        Present();
    }
};

TEST_F(LayoutDrawTest, SmallLayoutInTheMiddleOfAGame)
{
    MosaicLayout_t layout;
    Write("small.xml", {"110", "101", "012"}, 110, 70);
    ASSERT_TRUE(layout.Load("layouts/small.xml", nullptr, "t", nullptr, false));
    Click(layout, 0, 0, 1); // painted
    Click(layout, 0, 1, 1);
    Click(layout, 1, 1, 2); // an empty mark
    Click(layout, 2, 0, 1); // a mistake mark
    bool taken = false;
    // (170, 130) lies in cell (1, 1): columns 150 to 189 and rows 110 to 149, with 40-pixel cells
    // starting at (110, 70) and no separators.
    layout.OnMouseMove(TObjectEvent{110 + 60, 70 + 60, 0, nullptr}, taken); // cross on the middle cell
    DrawFrame(layout);
    // The last argument, 2, is the tolerance MatchesReference allows against the reference image.
    EXPECT_TRUE(MatchesReference(mSurface, "mosaic_layout_midgame", 2));
}

TEST_F(LayoutDrawTest, RomanLayout)
{
    MosaicLayoutRome_t layout;
    Write("rome.xml", {"1101", "1111", "0011"}, 80, 80);
    ASSERT_TRUE(layout.Load("layouts/rome.xml", nullptr, "t", nullptr, false));
    DrawFrame(layout);
    EXPECT_TRUE(MatchesReference(mSurface, "mosaic_layout_roman", 2));
}

TEST_F(LayoutDrawTest, SolvedPictureHasNoGapsAndRestoresTheTarget)
{
    // A 15 by 15 grid of colour 1 with colour 2 at the centre cell (7, 7).
    std::vector<std::string> lines(15, std::string(15, '1'));
    lines[7][7] = '2';
    MosaicLayout_t layout;
    // Groups of five with gaps on the screen, none in the picture.
    Write("big.xml", lines, 0, 0, "mosaicseparator=\"5\" mosaicseparatorsize=\"4\"");
    ASSERT_TRUE(layout.Load("layouts/big.xml", nullptr, "t", nullptr, false));
    ASSERT_EQ(layout.mSeparatorGroup, 5);
    // A non-unit scale is set so the test can see that RenderSolvedPicture puts back both the
    // scale and the default target.
    SDL_RenderSetScale(mRenderer, 1.5f, 1.25f);
    layout.RenderSolvedPicture();
    EXPECT_EQ(SDL_GetRenderTarget(mRenderer), nullptr);
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(mRenderer, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.5f);
    EXPECT_FLOAT_EQ(sy, 1.25f);
    SDL_RenderSetScale(mRenderer, 1.0f, 1.0f);
    TTexture* picture = layout.mSolvedPicture.GetTexture();
    ASSERT_NE(picture, nullptr);
    // 15 cells of 40 pixels give 600. The 4-pixel gaps of the screen grid are not in the picture.
    EXPECT_EQ(picture->GetWidth(), 600);
    EXPECT_EQ(picture->GetHeight(), 600);
    // Read the target back: the cells meet at 200 and 400 without a gap.
    SDL_SetRenderTarget(mRenderer, picture->GetSDLTexture());
    std::vector<Uint32> row(600);
    // y = 310 is pixel 30 of cell row 7 (280 to 319), clear of the border row. x = 300 is inside
    // the blue centre cell's columns, 280 to 319.
    SDL_Rect line{0, 310, 600, 1};
    // The pitch is 600 * 4 bytes, one row of 32-bit pixels. SDL_RenderReadPixels returns 0 on
    // success.
    ASSERT_EQ(SDL_RenderReadPixels(mRenderer, &line, SDL_PIXELFORMAT_ARGB8888, row.data(), 600 * 4), 0);
    SDL_SetRenderTarget(mRenderer, nullptr);
    // 199 and 201 sit either side of x = 200, the border column of the tile starting there, and
    // 399 and 401 likewise. All are red only if no gap splits the groups of five.
    for (int x : {199, 201, 203, 399, 401, 405, 599})
        EXPECT_EQ(row[x], kRed) << x;
    EXPECT_EQ(row[300], kBlue);
    // The cells show their solution afterwards; nothing counts as applied.
    EXPECT_EQ(layout.Cell(7, 7)->mValue, 2);
    // The solution is shown but not counted as the player's work, so nothing counts as completed.
    EXPECT_EQ(layout.GetCompletePercent(), 0);
}

TEST_F(LayoutDrawTest, TilesFallBackAndAnUnknownTilesetKeepsTheTiles)
{
    MosaicLayout_t layout;
    Write("two.xml", {"12", "21"}, 10, 10);
    ASSERT_TRUE(layout.Load("layouts/two.xml", nullptr, "t", nullptr, false));
    ASSERT_NE(layout.mTileset, nullptr);
    TTileset* tiles = layout.mTileset;
    Click(layout, 0, 0, 1);
    // Value 1 maps to tileset entry 1.
    EXPECT_EQ(layout.Cell(0, 0)->mTile, tiles->mTiles[1]);

    // A variant without its own group shows group 0's tiles.
    layout.SetTilesetIndex(3);
    EXPECT_EQ(layout.GetColorTile(2, 3), tiles->mTiles[2]);
    EXPECT_EQ(layout.Cell(0, 0)->mTile, tiles->mTiles[1]);
    // A value without an entry leaves the cell without a picture.
    layout.SetCellValue(layout.Cell(1, 1), MosaicBrush_t{7, 0}, false);
    EXPECT_EQ(layout.Cell(1, 1)->mTile, nullptr);
    EXPECT_EQ(layout.Cell(1, 1)->mTileImage.GetTexture(), nullptr);
    layout.Cell(1, 1)->Draw(1.0f);

    // An unknown tileset name keeps the tiles the layout had.
    ASSERT_TRUE(layout.Load("layouts/two.xml", nullptr, "nosuch", nullptr, false));
    EXPECT_EQ(layout.mTileset, tiles);
    EXPECT_EQ(layout.Cell(0, 1)->mTile, tiles->mTiles[0]);
    EXPECT_NE(layout.Cell(0, 1)->mTileImage.GetTexture(), nullptr);
    EXPECT_NE(ReadFile(User("log.txt")).find("no tileset \"nosuch\", the tiles stay as they were"),
              std::string::npos);
}

TEST_F(LayoutDrawTest, TheSameTileVariantChangesNothingAndAnotherShowsEveryVisibleCellAgain)
{
    MosaicLayout_t layout;
    Write("two.xml", {"12", "21"}, 10, 10);
    ASSERT_TRUE(layout.Load("layouts/two.xml", nullptr, "t", nullptr, false));
    TTileset* tiles = layout.mTileset;
    ASSERT_NE(tiles, nullptr);
    Click(layout, 0, 0, 1);
    ASSERT_EQ(layout.Cell(0, 0)->mTile, tiles->mTiles[1]);
    // A foreign tile on a shown and on a hidden cell shows which cells are
    // set again.
    TTileInfo* foreign = tiles->mTiles[2];
    layout.Cell(0, 0)->mTile = foreign;
    layout.Cell(1, 1)->mTile = foreign;
    layout.Cell(1, 1)->mVisible = false;
    // Passing the current variant sets no cell, so the foreign tile stays.
    layout.SetTilesetIndex(layout.mTileVariant);
    EXPECT_EQ(layout.Cell(0, 0)->mTile, foreign) << "the same variant sets nothing";
    // A different variant sets every visible cell again from its value, and skips hidden cells.
    layout.SetTilesetIndex(layout.mTileVariant + 1);
    EXPECT_EQ(layout.Cell(0, 0)->mTile, tiles->mTiles[1]);
    EXPECT_EQ(layout.Cell(1, 1)->mTile, foreign) << "hidden cells are left";
    layout.Cell(0, 0)->mTile = foreign;
    // mTileVariant now holds the new index, so passing it again changes nothing.
    layout.SetTilesetIndex(layout.mTileVariant);
    EXPECT_EQ(layout.Cell(0, 0)->mTile, foreign);
}

TEST_F(LayoutDrawTest, TheLayoutIsHitOverItsGridAndOverTheCluesBackgrounds)
{
    MosaicLayout_t layout;
    Write("two.xml", {"12", "21"}, 120, 100);
    ASSERT_TRUE(layout.Load("layouts/two.xml", nullptr, "t", nullptr, false));
    ASSERT_EQ(layout.mRowBacks.size(), 2u);
    ASSERT_EQ(layout.mColumnBacks.size(), 2u);
    // The row backs' width and the column backs' height set how far left and how far up the hit
    // area reaches beyond the grid.
    const int rowBackWidth = layout.mRowBacks[0].GetWidth();
    const int columnBackHeight = layout.mColumnBacks[0].GetHeight();
    ASSERT_GT(rowBackWidth, 1);
    ASSERT_GT(columnBackHeight, 1);
    struct Case
    {
        const char* what;
        int x, y;
        bool hit;
    };
    // The 2 by 2 grid of 40-pixel cells at (120, 100) covers up to (199, 179). The row backs reach
    // rowBackWidth pixels to its left and the column backs columnBackHeight pixels above it. The
    // corner (119, 99) lies in neither.
    const Case cases[] = {
        {"grid corner", 120, 100, true},
        {"grid's last pixel", 120 + 79, 100 + 79, true},
        {"beside the grid", 120 + 80, 100, false},
        {"row clues' background, near", 119, 101, true},
        {"row clues' background, far", 120 - rowBackWidth, 100 + 79, true},
        {"left of the row clues", 119 - rowBackWidth, 101, false},
        {"column clues' background, near", 121, 99, true},
        {"column clues' background, far", 120 + 79, 100 - columnBackHeight, true},
        {"above the column clues", 121, 99 - columnBackHeight, false},
        {"corner between the clues", 119, 99, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.HitTest(c.x, c.y), c.hit) << c.what;
}

// Draws the parent, then the secret: while its pop-up runs the secret is
// drawn into a layer that is placed at its position and scaled by its scale.
void DrawPopupFrame(SDL_Renderer* renderer, int width, int height, MosaicLayout_t& parent, MosaicLayout_t& secret)
{
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    parent.DrawCells();
    // With no pop-up running, the secret draws straight onto the screen.
    if (!secret.mPopupEffect)
    {
        secret.DrawCells();
        SDL_RenderPresent(renderer);
        return;
    }
    // A screen-sized target cleared to transparent with blending on, so only the secret's cells
    // cover the parent when the layer is copied.
    SDL_Texture* layer =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    ASSERT_NE(layer, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, layer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    secret.DrawCells();
    SDL_SetRenderTarget(renderer, nullptr);
    // The layer is placed at the secret's start and scaled. At 0.2, the 240 by 200 layer covers 48
    // by 40.
    const SDL_FRect to{secret.DrawObject::mStartX, secret.DrawObject::mStartY, float(width) * secret.mScaleX,
                       float(height) * secret.mScaleY};
    SDL_RenderCopyF(renderer, layer, nullptr, &to);
    SDL_DestroyTexture(layer);
    SDL_RenderPresent(renderer);
}

TEST_F(LayoutDrawTest, SecretPopsUpOutOfItsChainCell)
{
    // The parent's centre cell (1, 1) holds value 2, the chain cell painted below.
    Write("parent.xml", {"111", "121", "111"}, 20, 50);
    Write("secrets/s.xml", {"21", "12"}, 150, 30);
    TLevelInfoMosaic level;
    level.mTileset = "t";
    level.mSecrets = {"s.xml"};
    level.mSecretPoints = {TIntPoint{2, 2}};
    MosaicLayout_t parent;
    ASSERT_TRUE(parent.Load("layouts/parent.xml", &level, "t", nullptr, false));
    ASSERT_EQ(parent.mSecrets.size(), 1u);
    MosaicLayout_t& secret = *parent.mSecrets[0];
    parent.SetCurrentColor(MosaicBrush_t{2, 0});
    Click(parent, 1, 1, 1); // the chain cell opens
    Click(parent, 1, 1, 1); // and opens its secret
    ASSERT_EQ(parent.mActiveSecret, &secret);
    ASSERT_NE(secret.mPopupEffect, nullptr);
    // The pop-up starts at parent cell (1, 1), at 20 + 40 = 60 and 50 + 40 = 90, and ends at the
    // secret's own start (150, 30).
    EXPECT_NE(ReadFile(User("log.txt")).find("startx=60.000000 starty=90.000000  endx=150.000000 endy=30.000000"),
              std::string::npos)
        << ReadFile(User("log.txt"));
    EXPECT_FLOAT_EQ(secret.mScaleX, 0.2f);
    EXPECT_FLOAT_EQ(secret.DrawObject::mStartX, 60.0f);

    // Opening again replaces the running effect with a new one.
    parent.Update(0.1f);
    // Opening during a running pop-up restarts it, with elapsed time back to 0 and the scale back
    // to 0.2.
    secret.OpenSecret();
    ASSERT_NE(secret.mPopupEffect, nullptr);
    EXPECT_FLOAT_EQ(secret.mPopupEffect->mScaleYRun.mElapsed, 0.0f);
    EXPECT_FLOAT_EQ(secret.mScaleX, 0.2f);

    const char* frames[] = {"secret_popup_0", "secret_popup_1", "secret_popup_2", "secret_popup_3"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        if (i > 0)
            parent.Update(0.1f);
        if (i == 1)
        {
            // One 0.1 s update since the restart. The scale grows linearly from 0.2 to 1 over 0.3
            // s, so 0.2 + 0.8 × 0.1 / 0.3 ≈ 0.4667.
            EXPECT_NEAR(secret.mScaleX, 0.2f + 0.8f / 3.0f, 1e-4f);
            EXPECT_NEAR(secret.mScaleY, 0.2f + 0.8f / 3.0f, 1e-4f);
        }
        DrawPopupFrame(mRenderer, mWidth, mHeight, parent, secret);
        EXPECT_TRUE(MatchesReference(mSurface, frames[i], 2));
    }
    // Done at 0.3 s: full size at its own corner, the effect gone after the
    // update that reported it.
    EXPECT_EQ(secret.mPopupEffect, nullptr);
    EXPECT_FLOAT_EQ(secret.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(secret.DrawObject::mStartX, 150.0f);
    EXPECT_FLOAT_EQ(secret.DrawObject::mStartY, 30.0f);
    // Once the effect is gone, another update no longer moves the secret.
    parent.Update(0.1f);
    EXPECT_FLOAT_EQ(secret.DrawObject::mStartX, 150.0f);
}

} // namespace
