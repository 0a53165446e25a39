// The rooms' space registry as the scene's lookup, the map query over rooms
// that list each other, and the effect a show takes out.
#include "RoomTestSupport.h"

#include "rooms/SpaceRegistry.h"
#include "scene/Object.h"
#include "scene/RoomServices.h"

#include <gtest/gtest.h>

namespace {

class SpaceRegistry : public RoomTest
{
protected:
    // Clears the registry before the base teardown, so the next test starts with nothing installed
    // and no current room.
    void TearDown() override
    {
        TSpaceRegistry::Clear();
        RoomTest::TearDown();
    }
};

TEST_F(SpaceRegistry, ObjectsFindARoomTargetOnlyWhileInstalled)
{
    TRoom& hall = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="stairs" minigame="cellar" room="cellar"/></Objects></room>)");
    TRoom& cellar = LoadRoom(R"(<room><Common name="cellar"/><Objects>
        <object id="crate" tools="lamp" x="0" y="0" w="5" h="5"/></Objects></room>)", "cellar.xml");
    TObject* stairs = hall.FindObject("stairs");
    ASSERT_NE(stairs, nullptr);
    EXPECT_EQ(TGameSpaceRegistry::Find("cellar"), nullptr);

    TSpaceRegistry::Install();
    TSpaceRegistry::Add(&hall);
    TSpaceRegistry::Add(&cellar);
    TSpaceRegistry::SetCurrent(&hall);
    // Find returns the room registered under the name, returns the current room for an empty name,
    // and returns null for an unknown name.
    EXPECT_EQ(TGameSpaceRegistry::Find("cellar"), static_cast<TObjectSpace*>(&cellar));
    EXPECT_EQ(TGameSpaceRegistry::Find(""), static_cast<TObjectSpace*>(&hall));
    EXPECT_EQ(TGameSpaceRegistry::Current(), static_cast<TObjectSpace*>(&hall));
    EXPECT_EQ(TGameSpaceRegistry::Find("attic"), nullptr);
    // The object's minigame target resolves through the registry, so it is found only while the
    // registry is installed and holds the room.
    EXPECT_EQ(stairs->GetMinigameRoomTarget(), static_cast<TObjectSpace*>(&cellar));
    EXPECT_TRUE(stairs->RoomTargetWantsHint(false));
    EXPECT_TRUE(stairs->IsHintable());

    TSpaceRegistry::Clear();
    EXPECT_EQ(TGameSpaceRegistry::Find("cellar"), nullptr);
    EXPECT_EQ(TGameSpaceRegistry::Current(), nullptr);
    EXPECT_EQ(stairs->GetMinigameRoomTarget(), nullptr);
    // After Clear there is no target, so the hint check is false even when asked with true.
    EXPECT_FALSE(stairs->RoomTargetWantsHint(true));
}

TEST_F(SpaceRegistry, TheMapQueryAsksEachRoomOnce)
{
    TRoom& east = LoadRoom(R"(<room><Common name="east" connectedroomsformap="west"/></room>)", "east.xml");
    TRoom& west = LoadRoom(R"(<room><Common name="west" connectedroomsformap="east,nowhere"/></room>)", "west.xml");
    TSpaceRegistry::Install();
    TSpaceRegistry::Add(&east);
    TSpaceRegistry::Add(&west);
    // The two rooms list each other: the query ends, and finds no work.
    EXPECT_FALSE(east.HasWorkLeftForMap());
    EXPECT_FALSE(west.HasWorkLeftForMap());
    // A hintable object without a room target is work left, also when
    // reached through the other room.
    TRoom& north = LoadRoom(R"(<room><Common name="north" connectedroomsformap="east"/><Objects>
        <object id="chest" tools="key"/></Objects></room>)", "north.xml");
    TSpaceRegistry::Add(&north);
    // Links west to north after load. East then reaches north only through west, and "nowhere" is
    // a name no room is registered under.
    west.mConnectedRooms.push_back("north");
    EXPECT_TRUE(north.HasWorkLeftForMap());
    EXPECT_TRUE(east.HasWorkLeftForMap());
}

class CountedEffect : public DrawObject
{
public:
    // Counts its own deletion through a reference to the test's counter, which outlives it.
    explicit CountedEffect(int& deleted) : mDeleted(deleted) { mName = "909090"; }
    ~CountedEffect() override { ++mDeleted; }
    int& mDeleted;
};

TEST_F(SpaceRegistry, TheEffectAShowTakesOutIsFreed)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/></room>)");
    int deleted = 0;
    // mEffects receives a raw pointer. One show must destroy it exactly once and leave it
    // unfindable by key name.
    room.mEffects.Add(0.0f, new CountedEffect(deleted));
    room.Show();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(room.mEffects.FindByKeyName(), nullptr);
}

} // namespace
