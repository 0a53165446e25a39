// Room operations the game does not drive yet, on real room files: the tools
// that open pockets, the objects a pocket needs locked before it closes,
// moving a room with its pockets, the active zones, a closed mini-game; and
// hostile numbers from room files and saves.
#include "PocketDoubles.h"

#include "rooms/Pocket.h"
#include "rooms/SpaceRegistry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using RoomRules = RoomTest;

// The door opens "box"; in the box a chest takes "key" and a locked drawer
// takes "saw", and the chest holds a lock that takes "pin".
std::string ToolsToOpenRoom(const std::string& common)
{
    // The door opens "box", the window names a pocket that does not exist, and the wall opens
    // none. The extra Common attributes are spliced in from the argument.
    return R"(<room><Common name="hall" )" + common + R"(/><Objects>
        <object id="door" pocket="box"/><object id="window" pocket="nowhere"/><object id="wall"/>
        </Objects><pockets><pocket name="box">
          <object id="chest" tool="key"><object id="padlock" tool="pin"/></object>
          <object id="drawer" tool="saw" locked="1"/>
        </pocket></pockets></room>)";
}

TEST_F(RoomRules, ToolsToOpenAPocketAreCollectedWhileTheRoomAsks)
{
    TRoom& manual = LoadRoom(ToolsToOpenRoom(""), "manual.xml");
    EXPECT_FALSE(manual.mToolsToOpenPocketAuto);
    // Without settoolstoopenpocketauto the list stays empty even though the door opens a pocket.
    EXPECT_TRUE(manual.FindObject("door")->mToolsToOpenPocket.empty()) << "only when the room asks";

    TRoom& room = LoadRoom(ToolsToOpenRoom(R"(settoolstoopenpocketauto="1")"));
    ASSERT_TRUE(room.mToolsToOpenPocketAuto);
    TObject* door = room.FindObject("door");
    ASSERT_TRUE(room.FindObject("drawer")->IsLocked());
    // "key" comes from the chest and "pin" from its padlock. "saw" is missing because the drawer
    // is locked.
    EXPECT_EQ(door->mToolsToOpenPocket, (std::vector<std::string>{"key", "pin"})) << "at the end of loading";
    EXPECT_TRUE(room.FindObject("window")->mToolsToOpenPocket.empty()) << "no such pocket";
    EXPECT_TRUE(room.FindObject("wall")->mToolsToOpenPocket.empty());

    // Unlocking and locking gather them again.
    room.FindObject("drawer")->mLocked = false;
    // Once the drawer is unlocked, the next unlock event rebuilds the list and appends "saw".
    room.OnUnlockObjects({});
    EXPECT_EQ(door->mToolsToOpenPocket, (std::vector<std::string>{"key", "pin", "saw"}));
    room.FindObject("chest")->mLocked = true;
    // Locking the chest drops "key", while its child padlock still gives "pin".
    room.OnLockObjects({});
    EXPECT_EQ(door->mToolsToOpenPocket, (std::vector<std::string>{"pin", "saw"}))
        << "a locked object's own tools drop out; its children are asked for theirs";
}

TEST_F(RoomRules, APocketClosesOnceItsNamedObjectsAreLocked)
{
    // The pocket needs "latch", "nosuch" and "bolt" locked before it closes itself. "frame" is not
    // named.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><pockets>
        <pocket name="box" objneedlockedtoclose="latch,nosuch,bolt" closeafteralltoolstakenupdate="1">
          <object id="latch"/><object id="bolt"/><object id="frame"/>
        </pocket></pockets></room>)");
    TPocket* box = room.FindPocketByName("box");
    EXPECT_EQ(box->mObjNeedLockedToClose, (std::vector<std::string>{"latch", "nosuch", "bolt"}));
    // Before LoadTextures nothing is resolved, so an empty list reads as all tools taken.
    EXPECT_TRUE(box->mLockedToCloseObjects.empty()) << "resolved by the texture load";
    EXPECT_TRUE(box->AllToolsTaken());
    box->LoadTextures();
    // "nosuch" matches no object and is dropped, leaving latch and bolt.
    ASSERT_EQ(box->mLockedToCloseObjects.size(), 2u) << "names that find nothing are left out";
    EXPECT_FALSE(box->AllToolsTaken());
    // The room's answer is false while the pocket waits.
    EXPECT_FALSE(room.AllToolsTaken()) << "the room waits for its pockets";

    SceneMessageRecorder messages;
    box->Update(0.016f);
    EXPECT_TRUE(messages.Pending().empty());
    box->FindObject("latch")->mLocked = true;
    // With only the latch locked, updates post nothing.
    box->Update(0.016f);
    EXPECT_TRUE(messages.Pending().empty()) << "the bolt is still open";
    box->FindObject("bolt")->mLocked = true;
    EXPECT_TRUE(box->AllToolsTaken());
    box->Update(0.016f);
    box->Update(0.016f);
    // Two updates after the bolt locks still give one close message, so the close is posted only
    // once.
    EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"closepocket 500 '' 0"})) << "once";
}

TEST_F(RoomRules, MovingARoomMovesEachPocketByItsOwnPlace)
{
    // The table stands at (10, 20), and the lid at (100, 200) inside the pocket.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object id="table" x="10" y="20"/></Objects>
        <pockets><pocket name="box"><object id="lid" x="100" y="200"/></pocket></pockets></room>)");
    TPocket* box = room.FindPocketByName("box");
    // The pocket sits at (5, 7), so the lid reads (105, 207).
    box->SetPosition(5.0f, 7.0f);
    TObject* table = room.FindObject("table");
    TObject* lid = room.FindObject("lid");
    // The lid is drawn through its pocket's place: (105, 207) before any move.
    ASSERT_FLOAT_EQ(lid->GetX(), 105.0f);
    // The table moves by the room's (3, 4) to (13, 24). The lid moves by its pocket's (5, 7) to
    // (110, 214).
    room.MoveObjectsBy(3, 4);
    EXPECT_FLOAT_EQ(table->GetX(), 13.0f);
    EXPECT_FLOAT_EQ(table->GetY(), 24.0f);
    EXPECT_FLOAT_EQ(lid->GetX(), 110.0f) << "by the pocket's own x and y, not by the room's move";
    EXPECT_FLOAT_EQ(lid->GetY(), 214.0f);
    // A zero move leaves the table at 13, but the lid still steps by its pocket's 5, from 110 to
    // 115.
    room.MoveObjectsBy(0, 0);
    EXPECT_FLOAT_EQ(table->GetX(), 13.0f) << "no move for the room";
    EXPECT_FLOAT_EQ(lid->GetX(), 115.0f) << "the pockets still move";
    // The pocket's own zero move does not shift the lid, so the step by the pocket's place comes
    // only from the room's call.
    box->MoveObjectsBy(0, 0);
    EXPECT_FLOAT_EQ(lid->GetX(), 115.0f);
}

TEST_F(RoomRules, ActiveZonesShowWhereThePlayerCanDoSomething)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="door" pocket="box"/><object id="gate" room="yard" locked="1"/>
        <object id="stairs" roomxo="cellar"/><object id="arcade" minigame="pinball"/>
        <object id="socket" tool="plug" locked="1"/><object id="wall"/>
        </Objects><pockets><pocket name="box"><object id="lid" pocket="inner"/><object id="dust"/>
        <pocket name="inner"/></pocket></pockets></room>)");
    // The locked room link "gate" is not active, while the locked tool taker "socket" is. "lid"
    // inside a pocket counts, and plain objects do not.
    const std::vector<std::pair<const char*, bool>> expected = {
        {"door", true},  {"gate", false}, {"stairs", true}, {"arcade", true},
        {"socket", true}, {"wall", false}, {"lid", true}, {"dust", false},
    };
    // The global option is saved here and restored at the end, so later tests see its first value.
    const bool savedOption = gActiveZonesOption;
    for (const bool option : {false, true})
    {
        gActiveZonesOption = option;
        for (const bool on : {false, true})
        {
            room.SetShowActiveZones(on);
            for (const auto& [name, active] : expected)
                EXPECT_EQ(room.FindObject(name)->mShowBounds, active && on && option)
                    << name << " option " << option << " on " << on;
        }
    }
    gActiveZonesOption = savedOption;
}

TEST_F(RoomRules, ClosingAMiniGame)
{
    SceneMessageRecorder messages;
    // "ball" and "tilt" are the lists named by aobjshow and robjshow for the room's first show.
    TRoom& room = LoadRoom(R"(<room><Common name="pinball" aobjshow="ball" robjshow="tilt"/></room>)");
    PocketHostRecorder host;
    room.SetHost(&host);
    // Closing a room that was never shown posts the close message, records the room's name under
    // "GSD", and sends the host the close call, then the robj list, then the aobj list.
    room.CloseMiniGame();
    EXPECT_TRUE(room.mMiniGameClosed);
    EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"closeminigame 150 '' 0"}));
    EXPECT_EQ(PairsOf("GSD"), (std::vector<std::string>{"pinball"}));
    EXPECT_EQ(host.mCalls, (std::vector<std::string>{"minigameclosed pinball", "robj tilt", "aobj ball"}))
        << "never shown: the first-show lists go with it";

    room.Show();
    host.mCalls.clear();
    // After a show only the host's close call is made.
    room.CloseMiniGame();
    EXPECT_EQ(CallVerbs(host.mCalls), (std::vector<std::string>{"minigameclosed"})) << "shown: only the host call";
    // Clear(false) resets the closed flag.
    room.Clear(false);
    EXPECT_FALSE(room.mMiniGameClosed);
}

TEST_F(RoomRules, AFlagWithANegativeNumberIsPostedAtOnce)
{
    SceneMessageRecorder messages;
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object id="a"/></Objects></room>)");
    TFlagRecord flag;
    flag.mName = "gate";
    // A negative value is read as no delay.
    flag.mValue = -5;
    room.OnSetFlag(flag, room.FindObject("a"));
    // Two calls post two messages at once and queue none.
    room.OnSetFlag(flag, room.FindObject("a"));
    EXPECT_TRUE(messages.Pending().empty()) << "no delay to wait for";
    EXPECT_EQ(messages.mNow, (std::vector<std::string>{"gate 0 '' 0", "gate 0 '' 0"}));
    // The show lists read the same number the same way.
    messages.mNow.clear();
    // The stage list applies the same negative flag at once too.
    ApplySpaceStageFlags(0, TFlagStages{{flag}});
    EXPECT_EQ(messages.mNow, (std::vector<std::string>{"gate 0 '' 0"}));
}

TEST_F(RoomRules, ADestroyedSpaceLeavesTheRegistry)
{
    auto room = std::make_unique<TRoom>();
    room->mName = "attic";
    // The room is both registered and current before it is destroyed.
    TSpaceRegistry::Add(room.get());
    TSpaceRegistry::SetCurrent(room.get());
    ASSERT_EQ(TSpaceRegistry::Find("attic"), room.get());
    // Destroying the room is enough to remove it from lookup and to clear the current space.
    room.reset();
    EXPECT_EQ(TSpaceRegistry::Find("attic"), nullptr);
    EXPECT_EQ(TSpaceRegistry::Current(), nullptr);
    TSpaceRegistry::Clear();
}

// Numbers near the ends of int from a room file or a save.
TEST_F(RoomRules, NumbersAtTheEndsOfIntHold)
{
    // The clip starts at x 2147483000 with width 1000, so its right end lies past INT32_MAX
    // (2147483647). The lid's x and tcx sit at the same height in int.
    TRoom& room = LoadRoom(R"(<room><Common name="hall" cliprect="2147483000.0.1000.100"/>
        <pockets><pocket name="box"><object id="lid" x="2147483000" y="0" w="10" h="10" tcx="2147483000"/>
        </pocket></pockets></room>)");
    room.Show();
    // Inside the clip, far to the right: the press is the room's.
    room.mHintText = "before";
    // 2147483600 lies inside the clip, and a press the room takes clears mHintText.
    room.OnMouseDown(PointerAt(2147483600, 50));
    EXPECT_EQ(room.mHintText, "") << "the press was taken in";
    room.mHintText = "before";
    // 2147482000 is left of the clip start, so the hint text stays.
    room.OnMouseDown(PointerAt(2147482000, 50));
    EXPECT_EQ(room.mHintText, "before") << "left of the clip";

    TPocket* box = room.FindPocketByName("box");
    // The fitted edge lands at INT32_MAX rather than wrapping.
    EXPECT_EQ(box->mRectX, INT32_MAX) << "the box's edge is held at the end of int";
    // With the rectangle set by hand, 2147483600 lies inside and 2147482999, one left of the edge,
    // lies outside.
    box->mRectX = 2147483000;
    box->mRectW = 1000;
    EXPECT_TRUE(box->ContainsPoint(2147483600, 5));
    EXPECT_FALSE(box->ContainsPoint(2147482999, 5));

    // A count at the top does not wrap around on the next show.
    room.mShowCount = INT32_MAX;
    room.Show();
    EXPECT_EQ(room.mShowCount, INT32_MAX) << "a saved count at the top stays there";
}

// A pocket fitted around objects far apart spans more than int holds: its
// size stops at the end of int. The first object has no size, so that no
// part of the rectangle comes from the reading.
TEST_F(RoomRules, APocketFittedAroundObjectsFarApartHoldsItsSize)
{
    struct Row
    {
        const char* name;
        const char* objects;
        int32_t x, y, w, h;
    };
    // The file's numbers stop at a billion: a billion wide at a billion.
    const Row rows[] = {
        {"far apart across",
         R"(<object id="a" x="-1000000000" y="5" w="1000" h="1000"/>
            <object id="b" x="1000000000" y="5" w="1000000000" h="1000"/>)",
         -1000000000, 5, INT32_MAX, 1000},
        {"far apart down",
         R"(<object id="a" x="5" y="-1000000000" w="1000" h="1000"/>
            <object id="b" x="5" y="1000000000" w="1000" h="1000000000"/>)",
         5, -1000000000, 1000, INT32_MAX},
        {"both ways",
         R"(<object id="a" x="-1000000000" y="-1000000000" w="1000" h="1000"/>
            <object id="b" x="1000000000" y="1000000000" w="1000000000" h="1000000000"/>)",
         -1000000000, -1000000000, INT32_MAX, INT32_MAX},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The anchor at (0, 0) with no size comes first, so the fitted rectangle is set by the
        // objects alone.
        TRoom& room = LoadRoom(std::string(R"(<room><Common name="hall"/><pockets><pocket name="box">
            <object id="anchor" x="0" y="0" w="0" h="0"/>)") + row.objects + "</pocket></pockets></room>");
        room.Show();
        TPocket* box = room.FindPocketByName("box");
        ASSERT_TRUE(box);
        // Showing the pocket fits its rectangle around its objects.
        room.ShowPocket(box, 0.0f, 0.0f);
        EXPECT_EQ(box->mRectX, row.x);
        EXPECT_EQ(box->mRectY, row.y);
        EXPECT_EQ(box->mRectW, row.w);
        EXPECT_EQ(box->mRectH, row.h);
    }
}

// A saved show count anywhere in int: the next hide applies the stage of the
// visit before, and none below the first.
TEST_F(RoomRules, AHideAfterASavedShowCountAppliesItsStage)
{
    struct Row
    {
        int32_t count;
        std::vector<std::string> locked;
    };
    // With "h0;h1", a count of 1 applies h0 and 2 applies h1. Zero and negative counts apply none,
    // and INT32_MAX is past both stages.
    const Row rows[] = {
        {INT32_MIN, {}},
        {INT32_MIN + 1, {}},
        {-1, {}},
        {0, {}},
        {1, {"lock //h0"}},
        {2, {"lock //h1"}},
        {INT32_MAX, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.count);
        TRoom& room = LoadRoom(R"(<room><Common name="hall" lockshide="h0;h1"/></room>)");
        SpaceHostRecorder host;
        room.SetHost(&host);
        room.mShowCount = row.count;
        room.Hide();
        std::vector<std::string> locked;
        // Keeps only the host calls that begin with "lock ".
        for (const std::string& call : host.mCalls)
            if (call.rfind("lock ", 0) == 0)
                locked.push_back(call);
        EXPECT_EQ(locked, row.locked);
    }
}

} // namespace
