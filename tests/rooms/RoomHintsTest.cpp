// Room hints. Nothing in this game asks a room for a hint: the asking is
// test input, the panel a fake one and the registry a test registry.
#include "PocketDoubles.h"

#include "platform/Random.h"
#include "rooms/EffectBackHint.h"
#include "rooms/InventoryPanel.h"
#include "rooms/Pocket.h"
#include "rooms/SpaceRegistry.h"
#include "scene/HintEffects.h"
#include "scene/ToolList.h"

#include <gtest/gtest.h>

namespace {

class RoomHintsByTestDoubles : public RoomTest
{
protected:
    // Resets the global inventory panel and the space registry so that one test's panel or rooms
    // do not carry over into the next.
    void TearDown() override
    {
        gInventoryPanel = nullptr;
        TSpaceRegistry::Clear();
        RoomTest::TearDown();
    }
    // Returns null when there is no marker at the index, or when the marker is not an EffectHint.
    static EffectHint* Marker(TRoom& room, int index)
    {
        return dynamic_cast<EffectHint*>(room.HintMarker(index));
    }
    // Counts the recorded "sound hint" calls, one for each hint shown.
    int HintSounds() const
    {
        int count = 0;
        for (const std::string& call : mSounds.mCalls)
            count += call == "sound hint" ? 1 : 0;
        return count;
    }
};

TEST_F(RoomHintsByTestDoubles, OneCandidateIsTheOneMarked)
{
    // Only "chest" gives a tool, so it is the single candidate, and "plain" can never be marked.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="plain" x="0" y="0" w="10" h="10"/>
        <object id="chest" x="100" y="40" w="20" h="10" hpx="3" hpy="-4" tools="coin"/></Objects></room>)");
    // The room's x offset is added into the marker's centre.
    room.mX = 7.0f;
    // Three seeds give the same marker, since a random pick among one candidate cannot differ.
    for (unsigned seed : {1u, 2u, 3u})
    {
        orv::SeedRand(seed);
        EXPECT_TRUE(room.ShowHint());
        EffectHint* marker = Marker(room, 0);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->mTarget, room.FindObject("chest"));
        // The centre is x 100 + half width 10 + hpx 3 + room x 7 = 120, and y 40 + half height 5 -
        // hpy 4 = 41. mHintPoint1 holds the same point.
        EXPECT_EQ(marker->mCentreX, 110 + 3 + 7);
        EXPECT_EQ(marker->mCentreY, 45 - 4);
        EXPECT_EQ(room.mHintPoint1, (std::array<int32_t, 2>{120, 41}));
        EXPECT_EQ(Marker(room, 1), nullptr);
        EXPECT_EQ(Marker(room, 2), nullptr) << "no panel, no inventory marker";
    }
    EXPECT_EQ(HintSounds(), 3);
    EXPECT_TRUE(room.mHintUsed);
    EXPECT_TRUE(room.LastHintFoundObject());
    // Three hints leave a single effect, because each replaces the one before.
    EXPECT_EQ(room.mHintEffects.size(), 1u) << "each hint replaces the last";
}

TEST_F(RoomHintsByTestDoubles, AGivenToolsTargetIsMarkedToo)
{
    // The chest gives "key", and the door inside the wall takes it.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="chest" x="0" y="0" w="10" h="10" tools="key"/>
        <object id="wall" x="50" y="0" w="40" h="40"><object id="door" x="60" y="10" w="10" h="10" tool="key"/></object>
        </Objects></room>)");
    // Registers a "key" tool with one part in the global tool list. With it present, the hint
    // marks the door that takes the key at index 1, beside the chest at index 0.
    auto key = std::make_unique<TTool>();
    key->mId = "key";
    key->AddPart("");
    TToolList::Global().mTools.push_back(std::move(key));
    orv::SeedRand(5);
    ASSERT_TRUE(room.ShowHint());
    ASSERT_NE(Marker(room, 0), nullptr);
    EXPECT_EQ(Marker(room, 0)->mTarget, room.FindObject("chest"));
    ASSERT_NE(Marker(room, 1), nullptr);
    EXPECT_EQ(Marker(room, 1)->mTarget, room.FindObject("door"));
}

TEST_F(RoomHintsByTestDoubles, NothingLeftToDo)
{
    struct Row
    {
        const char* what;
        std::string common;
        bool panel;
        bool answer;
        bool arrow;
    };
    // Each row is a room with no objects, so the hint can only fall back to the back arrow.
    const Row rows[] = {
        {"no back hint allowed", R"(canshowbackhint="0")", true, false, false},
        {"a point of its own", R"(back_hint_x="30" back_hint_y="700")", false, true, true},
        {"the panel's back button", "", true, true, true},
        // Without a point or a panel there is nowhere to point.
        {"no point and no panel", "", false, false, false},
    };
    for (const Row& row : rows)
    {
        TInventoryPanel panel;
        // The back button's centre is 1000 + 61 / 2 = 1030 across and 760 - 41 / 2 = 740 up, with
        // integer halves. These are the arrow's expected coordinates.
        panel.mBackLeft = 1000;
        panel.mBackWidth = 61;
        panel.mBackBase = 760;
        panel.mBackHeight = 41;
        gInventoryPanel = row.panel ? &panel : nullptr;
        mSounds.mCalls.clear();
        TRoom& room = LoadRoom(R"(<room><Common name="hall" )" + row.common + "/></room>");
        // Starting at true shows that a hint which finds no object resets the flag.
        room.mLastHintFoundObject = true;
        EXPECT_EQ(room.ShowHint(), row.answer) << row.what;
        // The hint counts as used even when ShowHint returns false.
        EXPECT_TRUE(room.mHintUsed) << row.what;
        EXPECT_FALSE(room.LastHintFoundObject()) << row.what;
        auto* arrow = dynamic_cast<TEffectBackHint*>(room.HintMarker(0));
        EXPECT_EQ(arrow != nullptr, row.arrow) << row.what;
        EXPECT_EQ(HintSounds(), row.arrow ? 1 : 0) << row.what;
        // Coordinates are checked only for the panel rows, since the own-point row has no panel.
        if (arrow && row.panel)
        {
            EXPECT_FLOAT_EQ(arrow->mX, 1030.0f);
            EXPECT_FLOAT_EQ(arrow->mY, 740.0f);
        }
    }
}

TEST_F(RoomHintsByTestDoubles, AnOpenPocketGivesTheOnlyCandidates)
{
    // "chest" stands in the room and "jar" in the pocket "box", and each gives a tool.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="chest" x="0" y="0" w="10" h="10" tools="coin"/></Objects>
        <pockets><pocket name="box"><object id="jar" x="200" y="200" w="10" h="10" tools="bead"/></pocket>
        <pocket name="empty"/></pockets></room>)");
    TPocket* box = room.FindPocketByName("box");
    room.ShowPocket(box, 0.0f, 0.0f);
    ASSERT_TRUE(room.ShowHint());
    EXPECT_TRUE(room.mHintUsed);
    // With the pocket open, the marker goes to the pocket's jar and none to the room's chest.
    ASSERT_NE(Marker(*box, 0), nullptr);
    EXPECT_EQ(Marker(*box, 0)->mTarget, box->FindObject("jar"));
    EXPECT_EQ(Marker(room, 0), nullptr);
    room.ClosePocket(true);
    room.Update(1.0f);
    // A pocket shows no back arrow unless its element asks.
    room.ShowPocket(room.FindPocketByName("empty"), 0.0f, 0.0f);
    // An empty open pocket gives no candidate and no arrow, so ShowHint returns false.
    EXPECT_FALSE(room.ShowHint());
    EXPECT_EQ(room.FindPocketByName("empty")->HintMarker(0), nullptr);
}

TEST_F(RoomHintsByTestDoubles, RoomsPointingAtEachOtherStillAnswer)
{
    // Each room's only object leads to the other room, forming a loop.
    TRoom& hall = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="stairs" x="0" y="0" w="10" h="10" room="cellar"/></Objects></room>)");
    TRoom& cellar = LoadRoom(R"(<room><Common name="cellar"/><Objects>
        <object id="ladder" x="0" y="0" w="10" h="10" room="hall"/></Objects></room>)", "cellar.xml");
    // The registry lets a room follow an object's room link to the room it names.
    TSpaceRegistry::Install();
    TSpaceRegistry::Add(&hall);
    TSpaceRegistry::Add(&cellar);
    // With no work in either room, the loop of links must still end and answer false.
    EXPECT_FALSE(hall.HasHintTargets());
    EXPECT_FALSE(cellar.HasHintTargets());
    EXPECT_FALSE(hall.HasWorkLeftForMap());
    // With something to do in the cellar the hall's stairs lead to it.
    cellar.FindObject("ladder")->mToolRecords.push_back(std::make_unique<TToolRecord>());
    EXPECT_TRUE(hall.HasHintTargets());
    orv::SeedRand(1);
    EXPECT_TRUE(hall.ShowHint());
    // The stairs are marked as a way to work, not as an object found, so the flag stays false.
    EXPECT_FALSE(hall.LastHintFoundObject()) << "the marked stairs lead to a room with work";
}

} // namespace
