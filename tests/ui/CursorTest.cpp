// Cursors from "cursors.xml": drawn and system sets, frame rectangles and
// hotspots, animation, and switching by name and by set.
#include "graphics/GraphicsFixture.h"

#include "ui/GameCursor.h"
#include "ui/GameCursors.h"

namespace {

class CursorTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // 128x64 makes a 4-by-2 grid of 32x32 cells, each a different shade, so frame k sits at
        // column k % 4 and row k / 4.
        SDL_Surface* strip = MakePicture(128, 64, [](int x, int y) { return 0xFF000000u | (x / 32 + 4 * (y / 32)) * 30u; });
        SavePicture(strip, "assets/c/strip.png");
        SDL_FreeSurface(strip);
        SDL_Surface* solid = MakePicture(32, 32, [](int, int) { return 0xFFFF0000u; });
        SavePicture(solid, "assets/c/solid.png");
        SDL_FreeSurface(solid);
    }
    void TearDown() override
    {
        TGameCursors::Destroy();
        GraphicsTest::TearDown();
    }
    TGameCursors* LoadSet(const std::string& cursors)
    {
        // The cursor elements are wrapped in set and cursors, written to disk and loaded through
        // the singleton.
        WriteFile("assets/cursors.xml", "<set><cursors>" + cursors + "</cursors></set>");
        TGameCursors* set = TGameCursors::Instance();
        set->Load("cursors.xml");
        return set;
    }
    static std::string Current(const TGameCursors* set)
    {
        // Gives "name/system", "name/drawn", or "none" when no cursor is current.
        return set->GetCurrent() ? set->GetCurrent()->mName + (set->GetCurrent()->IsSystem() ? "/system" : "/drawn")
                                 : "none";
    }
};

TEST_F(CursorTest, AnimatedStripFramesRunInRowsAndWrap)
{
    TGameCursors* set = LoadSet("<cursor name=\"default\" filename=\"c/strip.png\" rect=\"0,0,32,32\" frames=\"8\" "
                                "speed=\"0.1\" hotspot=\"4,6\"/>");
    TGameCursor* cursor = set->GetCurrent();
    ASSERT_NE(cursor, nullptr);
    // Frame 5 is column 1, row 1, at (32,32); frame 3 is column 3, row 0, at (96,0).
    EXPECT_EQ(cursor->GetFrameRect(5), (TIntRectF{32, 32, 32, 32}));
    EXPECT_EQ(cursor->GetFrameRect(3), (TIntRectF{96, 0, 32, 32}));
    EXPECT_EQ(cursor->mHotspotX, 4);
    EXPECT_EQ(cursor->mHotspotY, 6);
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i)
    {
        // With speed 0.1, each 0.1-second step advances one frame, and eight steps wrap back to 0.
        set->Update(0.1f);
        frames.push_back(cursor->mFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    // The source rectangle follows the frame: 0 after the wrap, then 32 after one more step.
    EXPECT_FLOAT_EQ(cursor->mImage.mParams.mSrcX, 0.0f);
    set->Update(0.1f);
    EXPECT_FLOAT_EQ(cursor->mImage.mParams.mSrcX, 32.0f);
    // Outside the window nothing animates.
    set->mPointerInside = false;
    set->Update(0.1f);
    EXPECT_EQ(cursor->mFrame, 1);
}

TEST_F(CursorTest, StripWithoutAUsableFrameWidthIsOneStillFrameAndAMissingHotspotIsTheCorner)
{
    TGameCursors* set = LoadSet("<cursor name=\"default\" filename=\"c/strip.png\" rect=\"0,0,0,32\" frames=\"8\"/>"
                                "<cursor name=\"wide\" filename=\"c/strip.png\" rect=\"0,0,500,32\" frames=\"4\" "
                                "hotspot=\"bad\"/>"
                                "<cursor name=\"part\" filename=\"c/strip.png\" rect=\"8,4,16,16\"/>");
    // A width of 0 makes one still frame covering the whole 128x64 picture. A 500-wide rect is
    // wider than the picture and leaves one frame, and an unreadable hotspot becomes (0,0).
    // Without frames, "part" keeps its rect as given.
    TGameCursor* still = set->FindCursor("default");
    TGameCursor* wide = set->FindCursor("wide");
    for (int i = 0; i < 5; ++i)
        still->Update(0.0f);
    EXPECT_EQ(still->mFrame, 0);
    EXPECT_EQ(still->GetFrameRect(3), (TIntRectF{0, 0, 128, 64}));
    EXPECT_EQ(wide->FrameCount(), 1);
    EXPECT_EQ(wide->mHotspotX, 0);
    EXPECT_EQ(wide->mHotspotY, 0);
    EXPECT_EQ(set->FindCursor("part")->GetFrameRect(0), (TIntRectF{8, 4, 16, 16}));
}

TEST_F(CursorTest, DrawnCursorPutsItsHotspotOnThePointer)
{
    TGameCursors* set = LoadSet("<cursor name=\"default\" filename=\"c/solid.png\" rect=\"0,0,32,32\" hotspot=\"5,3\"/>");
    Clear(0, 0, 0);
    set->mPointerX = 20;
    set->mPointerY = 30;
    set->Draw();
    Present();
    // With hotspot (5,3) and pointer (20,30), the picture's corner is at (15,27), and 32x32 covers
    // up to (46,58).
    EXPECT_EQ(PixelAt(15, 27), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(14, 27), 0xFF000000u);
    EXPECT_EQ(PixelAt(15, 26), 0xFF000000u);
    EXPECT_EQ(PixelAt(46, 58), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(47, 58), 0xFF000000u);
    // A pointer outside the window draws nothing.
    Clear(0, 0, 0);
    set->mPointerInside = false;
    set->Draw();
    Present();
    EXPECT_EQ(PixelAt(15, 27), 0xFF000000u);
}

// A hot spot at the ends of int puts the picture far off the window on the
// side the numbers say, instead of wrapping round to the other side.
TEST_F(CursorTest, HotSpotsAtTheEndsOfIntAreSummedWide)
{
    TGameCursors* set =
        LoadSet("<cursor name=\"default\" filename=\"c/solid.png\" rect=\"0,0,32,32\" hotspot=\"-2147483648,2147483647\"/>");
    ASSERT_NE(set->GetCurrent(), nullptr);
    Clear(0, 0, 0);
    set->mPointerX = 20;
    set->mPointerY = 30;
    set->Draw();
    Present();
    EXPECT_EQ(PixelAt(20, 30), 0xFF000000u);
    // 20 - (-2147483648) lies above 2e9 and 30 - 2147483647 lies below -2e9, so both sums are
    // taken without wrapping.
    EXPECT_GT(set->GetCurrent()->mImage.GetX(), 2.0e9f);
    EXPECT_LT(set->GetCurrent()->mImage.GetY(), -2.0e9f);
}

TEST_F(CursorTest, SetsAreChosenByModeAndSwitchingKeepsTheName)
{
    // The entries without system form the drawn set (default, hand, drag); "1" and "true" both
    // mark the system set (default, hand).
    TGameCursors* set = LoadSet("<cursor name=\"default\" filename=\"c/solid.png\"/>"
                                "<cursor name=\"hand\" filename=\"c/solid.png\"/>"
                                "<cursor name=\"drag\" filename=\"c/solid.png\"/>"
                                "<cursor name=\"default\" filename=\"c/solid.png\" system=\"1\"/>"
                                "<cursor name=\"hand\" filename=\"c/solid.png\" system=\"true\"/>");
    EXPECT_EQ(Current(set), "default/drawn");
    set->SelectCursor("hand");
    EXPECT_EQ(Current(set), "hand/drawn");
    set->SetCustomCursor(false);
    EXPECT_EQ(Current(set), "hand/system");
    EXPECT_TRUE(set->FindCursor("hand")->IsSystem());
    // FindCursor looks only in the current set, and the system set has no "drag".
    EXPECT_EQ(set->FindCursor("drag"), nullptr);
    set->SetCustomCursor(true);
    EXPECT_EQ(Current(set), "hand/drawn");
    // A name the new set lacks keeps the current cursor.
    set->SelectCursor("drag");
    set->SetCustomCursor(false);
    EXPECT_EQ(Current(set), "drag/drawn");
    set->SelectCursor("missing");
    EXPECT_EQ(Current(set), "drag/drawn");
    set->SetDefaultCursor();
    EXPECT_EQ(Current(set), "default/system");
}

TEST_F(CursorTest, SelectingTheCurrentCursorDoesNotRestartIt)
{
    TGameCursors* set = LoadSet("<cursor name=\"default\" filename=\"c/strip.png\" rect=\"0,0,32,32\" frames=\"8\"/>"
                                "<cursor name=\"active\" filename=\"c/strip.png\" rect=\"0,0,32,32\" frames=\"8\"/>");
    set->SelectCursor("active");
    // No speed is given, yet each update moves one frame even at zero time, so two calls reach
    // frame 2.
    set->Update(0.0f);
    set->Update(0.0f);
    EXPECT_EQ(set->GetCurrent()->mFrame, 2);
    // Selecting the cursor that is already current keeps frame 2; selecting it after a switch
    // restarts it at 0.
    set->SelectCursor("active");
    EXPECT_EQ(set->GetCurrent()->mFrame, 2);
    set->SetDefaultCursor();
    set->SelectCursor("active");
    EXPECT_EQ(set->GetCurrent()->mFrame, 0);
}

TEST_F(CursorTest, BrokenOrEmptyFilesLeaveTheSetAsItWas)
{
    TGameCursors* set = LoadSet("<cursor name=\"default\" filename=\"c/solid.png\"/>");
    ASSERT_EQ(set->mCursors.size(), 1u);
    // Broken markup is refused. An empty set parses, yet it keeps the loaded cursors, as does a
    // missing file.
    EXPECT_FALSE(set->LoadBytes("<set><cursors>", 14));
    EXPECT_TRUE(set->LoadBytes("<set/>", 6));
    set->Load("missing.xml");
    EXPECT_EQ(set->mCursors.size(), 1u);
    EXPECT_EQ(Current(set), "default/drawn");
}

} // namespace
