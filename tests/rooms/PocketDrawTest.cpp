// A pocket drawn as a game draws it: it grows about the point it opened from,
// over its shadow, with its frame and layer-3 objects on top, and shrinks
// back to it; at render scales 1 and 2, against reference images.
#include "RoomTestSupport.h"

#include "app/Renderer.h"
#include "rooms/Pocket.h"
#include "support/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class PocketDraw : public RoomTest
{
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(mRoot + "/assets/textures");
        fs::copy(SourceDir() + "/assets/textures/scene", mRoot + "/assets/textures/scene",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(SourceDir() + "/assets/textures/demo", mRoot + "/assets/textures/demo",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(SourceDir() + "/assets/textures/gui", mRoot + "/assets/textures/gui",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        mRooms.clear();
        mCanvas.Close();
        scalex = scaley = 1.0f;
        RoomTest::TearDown();
    }
    TestCanvas mCanvas;
};

// A sky strip as the room; the pocket ("box", 220 x 170 at (60, 15)) holds a
// badge and, on layer 3, a spark, under a frame; it opens from (30, 30).
const char* const kDrawRoom = R"(<room><Common name="hall"/><Objects>
    <object id="sky" name="scene/clouds" x="0" y="0" scalex="0.6" scaley="1.6"/>
    </Objects><pockets>
    <pocket name="box" x="60" y="15" w="220" h="170" frame="textures/scene/pocketframe" framex="60" framey="15"
            startx="30" starty="30">
      <object id="panel" name="gui/panel" x="70" y="40" scalex="1.0" scaley="1.0"/>
      <object id="badge" name="demo/badge" x="150" y="80" scalex="2" scaley="2"/>
      <object id="spark" name="scene/spark" x="240" y="30" scalex="2" scaley="2" drawz="3"/>
    </pocket></pockets></room>)";

TEST_F(PocketDraw, APocketGrowsAboutItsPointAndShrinksBackToIt)
{
    for (const int scale : {1, 2})
    {
        ASSERT_TRUE(mCanvas.Open(300 * scale, 200 * scale));
        SDL_RenderSetScale(mCanvas.renderer, float(scale), float(scale));
        scalex = scaley = float(scale);
        TRoom& room = LoadRoom(kDrawRoom, "draw" + std::to_string(scale) + ".xml");
        room.LoadTextures();
        room.Show();
        TPocket* box = room.FindPocketByName("box");
        room.ShowPocket(box, 0.0f, 0.0f);
        const std::string suffix = scale == 1 ? "" : "_x2";
        const char* const moments[] = {"0", "015", "030"};
        for (int step = 0; step < 3; ++step)
        {
            if (step > 0)
                for (int tick = 0; tick < 3; ++tick)
                    room.Update(0.05f);
            mCanvas.Clear(40, 40, 40);
            room.DrawLayer0();
            SDL_RenderFlush(mCanvas.renderer);
            EXPECT_TRUE(MatchesReference(mCanvas.surface, std::string("pocket_open_") + moments[step] + suffix, 8));
        }
        room.ClosePocket(false);
        for (int tick = 0; tick < 3; ++tick)
            room.Update(0.05f);
        mCanvas.Clear(40, 40, 40);
        room.DrawLayer0();
        SDL_RenderFlush(mCanvas.renderer);
        EXPECT_TRUE(MatchesReference(mCanvas.surface, "pocket_close_015" + suffix, 8));
        room.Hide();
        room.UnloadTextures();
        mRooms.clear();
        mCanvas.Close();
    }
}

} // namespace
