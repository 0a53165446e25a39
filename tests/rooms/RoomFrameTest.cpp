// A room's frame: each object updated once per tick, pointer routing with the
// lock and clip refusal, the cursor names, and drawing by layer with the
// clip rectangle at a render scale.
#include "RoomTestSupport.h"

#include "app/Renderer.h"
#include "scene/Object.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"
#include "support/SoftwareRenderer.h"

#include <gtest/gtest.h>

namespace {

using RoomFrame = RoomTest;

TObjectEvent Press(int x, int y)
{
    TObjectEvent event;
    event.x = x;
    event.y = y;
    event.button = 1;
    return event;
}

// A frame strip advances one frame per update; a room that let the space
// update its objects too would advance it two frames per tick.
TEST_F(RoomFrame, EachObjectIsUpdatedOncePerTick)
{
    // Both strips have a frame delay of 0.05, shorter than the 0.1 tick, yet each tick must move
    // them exactly one frame, so after tick 3 both indexes read 3. The nested spoke shows that a
    // child object is also updated once per tick, and not a second time through its parent.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="back"/>
        <object id="wheel" texrects="0.0.10.10" frames="8" texw="80" framedelay="0.05" animmode="loop">
          <object id="spoke" texrects="0.0.10.10" frames="8" texw="80" framedelay="0.05" animmode="loop"/>
        </object></Objects></room>)");
    TObject* wheel = room.FindObject("wheel");
    TObject* spoke = room.FindObject("spoke");
    ASSERT_TRUE(wheel && spoke);
    // Eight frames means the five ticks end at index 5, so the loop never wraps back to 0 inside
    // the checks.
    ASSERT_EQ(wheel->mFrames.size(), 8u);
    room.Show();
    for (int tick = 1; tick <= 5; ++tick)
    {
        room.Update(0.1f);
        EXPECT_EQ(wheel->mFrameIndex, tick) << "tick " << tick;
        EXPECT_EQ(spoke->mFrameIndex, tick) << "tick " << tick;
    }
    // The room keeps this flag off, so the space does not run its own pass over the objects on top
    // of the room's.
    EXPECT_FALSE(room.mUpdateObjects);
}

TEST_F(RoomFrame, PressesGoTopmostFirstAndSkipObjectsAtTheirLimit)
{
    // Both objects cover the same square and "over" comes second, so it is the topmost. Its
    // maxclicks of 1 lets it take a single press.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="under" x="0" y="0" w="100" h="100" checkonlybounds="1"/>
        <object id="over" x="0" y="0" w="100" h="100" checkonlybounds="1" maxclicks="1"/>
        </Objects></room>)");
    TObject* under = room.FindObject("under");
    TObject* over = room.FindObject("over");
    EXPECT_TRUE(room.OnMouseDown(Press(10, 10)));
    EXPECT_EQ(room.mPressedObject, over);
    // Stage 0 marks the first press taken; "under" stays at -1, meaning no press reached it.
    EXPECT_EQ(over->mClickStage, 0);
    EXPECT_EQ(under->mClickStage, -1);
    // "over" stands at its limit now: the press goes to the object below.
    EXPECT_TRUE(room.OnMouseDown(Press(10, 10)));
    EXPECT_EQ(room.mPressedObject, under);
    EXPECT_EQ(under->mClickStage, 0);
    // A press over nothing returns false and clears mPressedObject, so the pointer from the press
    // before is not kept.
    EXPECT_FALSE(room.OnMouseDown(Press(500, 500)));
    EXPECT_EQ(room.mPressedObject, nullptr);
}

// A held tool's own point is what the room tests; nothing sets it, so a
// room with a tool in hand looks at (0, 0) whatever the pointer.
TEST_F(RoomFrame, AHeldToolTestsAtItsUnsetPoint)
{
    // "corner" covers (0, 0)-(10, 10) and "far" covers (100, 100)-(110, 110), so the two lookups
    // at (105, 105) tell which point was tested.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="corner" x="0" y="0" w="10" h="10" checkonlybounds="1"/>
        <object id="far" x="100" y="100" w="10" h="10" checkonlybounds="1"/></Objects></room>)");
    // With no tool held, the lookup uses the coordinates it is given.
    EXPECT_EQ(room.GetObjectAt(105, 105), room.FindObject("far"));
    std::unique_ptr<TTool> tool = CreateTool("");
    TObjectEvent event = Press(105, 105);
    event.tool = tool.get();
    // A move whose event carries a tool leaves the room holding that tool.
    room.OnMouseMove(event);
    EXPECT_EQ(room.mHeldTool, tool.get());
    // The pointer at (105, 105) is ignored now, and the tool's point at (0, 0) finds "corner".
    EXPECT_EQ(room.GetObjectAt(105, 105), room.FindObject("corner"));
    room.Show(); // a show lets go of the tool
    // Showing the room clears mHeldTool, so the given point counts again.
    EXPECT_EQ(room.GetObjectAt(105, 105), room.FindObject("far"));
}

TEST_F(RoomFrame, ALockedRoomAndAPressOutsideTheClipAreRefused)
{
    // The clip reads as x 0, y 0, width 50, height 50, while "wide" reaches to 200.
    TRoom& room = LoadRoom(R"(<room><Common name="hall" cliprect="0.0.50.50"/><Objects>
        <object id="wide" x="0" y="0" w="200" h="200" checkonlybounds="1"/></Objects></room>)");
    TObject* wide = room.FindObject("wide");
    // (60, 10) is right of the clip, and (10, 50) sits on its bottom edge. Both are refused, so a
    // point at x or y equal to 50 is outside the clip.
    EXPECT_FALSE(room.OnMouseDown(Press(60, 10)));
    EXPECT_FALSE(room.OnMouseDown(Press(10, 50)));
    EXPECT_EQ(wide->mClickStage, -1);
    // While input is locked, every pointer handler and the cursor query return false, and no
    // object's click stage moves.
    room.LockInput();
    EXPECT_FALSE(room.OnMouseDown(Press(10, 10)));
    EXPECT_FALSE(room.OnMouseUp(Press(10, 10)));
    EXPECT_FALSE(room.OnMouseMove(Press(10, 10)));
    std::string cursor = "x";
    EXPECT_FALSE(room.GetCursorName(10, 10, cursor));
    EXPECT_EQ(wide->mClickStage, -1);
    room.UnlockInput();
    // Unlocking restores normal routing: the same press now reaches "wide".
    EXPECT_TRUE(room.OnMouseDown(Press(10, 10)));
    EXPECT_EQ(wide->mClickStage, 0);
}

// Records the names of the objects the pointer enters, in the order the room reports them.
class Entries : public TObjectListener
{
public:
    void OnObjectMouseEnter(TObject* object, const TObjectEvent&) override { mEntered.push_back(object->mName); }
    std::vector<std::string> mEntered;
};

TEST_F(RoomFrame, MovesReachEveryObjectAndTheTopmostHovers)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="a" x="0" y="0" w="100" h="100" checkonlybounds="1"/>
        <object id="b" x="0" y="0" w="100" h="100" checkonlybounds="1"/></Objects></room>)");
    Entries entries;
    room.SetObjectsListener(&entries);
    EXPECT_TRUE(room.OnMouseMove(Press(10, 10)));
    // Both overlapping objects are entered, "b" first: a move reaches every object under the
    // pointer, topmost first, not only the topmost.
    EXPECT_EQ(entries.mEntered, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(room.GetTopActiveObject(), room.FindObject("b"));
    // A move over nothing returns false and leaves no top active object.
    EXPECT_FALSE(room.OnMouseMove(Press(500, 500)));
    EXPECT_EQ(room.GetTopActiveObject(), nullptr);
}

TEST_F(RoomFrame, CursorNames)
{
    // Ten-wide objects are laid in a row along x on top of a 1000-wide background, and each case
    // probes the middle of one of them at y 5.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="back" x="0" y="0" w="1000" h="100" checkonlybounds="1"/>
        <object id="own" x="0" y="0" w="10" h="10" checkonlybounds="1" c="hand" pocket="p"/>
        <object id="giver" x="10" y="0" w="10" h="10" checkonlybounds="1" tools="lamp"/>
        <object id="taker" x="20" y="0" w="10" h="10" checkonlybounds="1" tool="key"/>
        <object id="door" x="30" y="0" w="10" h="10" checkonlybounds="1" pocket="p"/>
        <object id="game" x="40" y="0" w="10" h="10" checkonlybounds="1" minigame="g"/>
        <object id="hunt" x="50" y="0" w="10" h="10" checkonlybounds="1" roomxo="r"/>
        <object id="talk" x="60" y="0" w="10" h="10" checkonlybounds="1" dialog="d"/>
        <object id="walk" x="70" y="0" w="10" h="10" checkonlybounds="1" room="r"/>
        <object id="shut" x="80" y="0" w="10" h="10" checkonlybounds="1" locked="1" c="hand"/>
        <object id="gone" x="90" y="0" w="10" h="10" checkonlybounds="1" v="0" c="hand"/>
        <object id="done" x="100" y="0" w="10" h="10" checkonlybounds="1" tool="key" pocket="p"/>
        </Objects></room>)");
    // This puts "done" one below its tool limit. Case 105 then expects "glass", the pocket's
    // cursor, and not "tool", which "taker" gives for the same tool.
    room.FindObject("done")->mToolStage = room.FindObject("done")->mMaxToolClicks - 1;
    struct Case
    {
        int x;
        bool answer;
        const char* name;
    };
    // An own cursor ("hand") beats the pocket, given tools give "active", a taken tool gives
    // "tool", and pockets, mini-games, roomxo and dialogs all give "glass". A room link and the
    // bare background give "". At 1500, past the background, the call returns false.
    const Case cases[] = {
        {5, true, "hand"},   {15, true, "active"}, {25, true, "tool"}, {35, true, "glass"},
        {45, true, "glass"}, {55, true, "glass"},  {65, true, "glass"}, {75, true, ""},
        // Locked and invisible objects are passed over: the background answers.
        {85, true, ""},      {95, true, ""},       {105, true, "glass"}, {500, true, ""},
        {1500, false, ""},
    };
    for (const Case& c : cases)
    {
        // The name starts as "unset" so that every case, the false one at 1500 too, shows the call
        // wrote an empty or matching name.
        std::string name = "unset";
        EXPECT_EQ(room.GetCursorName(c.x, 5, name), c.answer) << c.x;
        EXPECT_EQ(name, c.name) << c.x;
    }
}

// Paints its rectangle in its own colour.
class Patch : public TObject
{
public:
    // Sets the position and size fields directly, with no room file.
    Patch(float x, float y, float w, float h, Uint8 r, Uint8 g, Uint8 b) : mR(r), mG(g), mB(b)
    {
        mStartX = x;
        mStartY = y;
        mW = w;
        mH = h;
    }
    void Draw(float) override
    {
        // Draws at mStartX and mStartY and ignores its float argument.
        SDL_SetRenderDrawColor(gRenderer->mRenderer, mR, mG, mB, 255);
        const SDL_FRect rect{mStartX, mStartY, mW, mH};
        SDL_RenderFillRectF(gRenderer->mRenderer, &rect);
    }
    Uint8 mR;
    Uint8 mG;
    Uint8 mB;
};

TEST_F(RoomFrame, DrawsByLayerAndClipsInDesignPointsAtScaleTwo)
{
    // The canvas is 64 by 64 pixels and starts black.
    TestCanvas canvas;
    ASSERT_TRUE(canvas.Open(64, 64));
    canvas.Clear(0, 0, 0);
    {
        TRoom room;
        // The clip is in design points: x 4, y 4, width 8, height 8.
        room.mClipRect = {4, 4, 8, 8};
        room.mObjects.push_back(new Patch(0, 0, 32, 32, 255, 0, 0));
        auto* upper = new Patch(0, 0, 32, 32, 0, 0, 255);
        // Layer 1 keeps the blue patch out of DrawLayer0.
        upper->mDrawLayer = 1;
        room.mObjects.push_back(upper);
        // At scale 2 both 32-point patches cover the whole 64-pixel canvas, and the clip becomes
        // pixels 8 through 23 on each axis.
        SDL_RenderSetScale(canvas.renderer, 2.0f, 2.0f);
        room.DrawLayer0();
        SDL_RenderFlush(canvas.renderer);
        // Design (4, 4)-(12, 12) is pixels (8, 8)-(24, 24) at scale 2.
        EXPECT_EQ(canvas.PixelAt(8, 8), 0xFFFF0000u);
        // Pixel 23 is the last inside, since 8 + 16 - 1 = 23. Pixels 7 and 24 lie just outside,
        // and (40, 40) is covered by red but clipped away.
        EXPECT_EQ(canvas.PixelAt(23, 23), 0xFFFF0000u);
        EXPECT_EQ(canvas.PixelAt(7, 7), 0xFF000000u);
        EXPECT_EQ(canvas.PixelAt(24, 24), 0xFF000000u);
        EXPECT_EQ(canvas.PixelAt(40, 40), 0xFF000000u);
        // The clip is gone afterwards, and layer 1 was not drawn by layer 0.
        SDL_Rect clip{1, 1, 1, 1};
        SDL_RenderGetClipRect(canvas.renderer, &clip);
        EXPECT_EQ(clip.w, 0);
        // A zero-sized clip rectangle means no clip, so layer 1 covers the whole canvas and (40,
        // 40) turns blue.
        room.mClipRect = {0, 0, 0, 0};
        room.DrawLayer1();
        SDL_RenderFlush(canvas.renderer);
        EXPECT_EQ(canvas.PixelAt(40, 40), 0xFF0000FFu);
    }
    canvas.Close();
}

} // namespace
