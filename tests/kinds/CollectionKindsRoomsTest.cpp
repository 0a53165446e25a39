// The test rooms of the collection, group, counter, map-marker, fading and
// texture-window kinds (tests/kinds/data, also what the sandbox shows):
// each reads, shows with its pictures, runs, takes presses and draws
// without a single log line.
#include "support/kinds/CollectionDoubles.h"
#include "support/kinds/KindsHarness.h"

#include "app/BaseUserInfo.h"
#include "graphics/StaticImage.h"
#include "kinds/FadingObjects.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using CollectionKindsRooms = KindsTest;

TEST_F(CollectionKindsRooms, EveryTestRoomLoadsRunsAndDrawsWithoutALogLine)
{
    UseKindsData();
    UseTextures(1366, 768);
    const char* const rooms[] = {"collections", "pointergroups", "counters", "mapmarkers", "fading",
                                 "texturewindows"};
    for (const char* name : rooms)
    {
        SCOPED_TRACE(name);
        TestCollectionRegistry collections;
        ASSERT_TRUE(collections.Load("kindcollections.xml"));
        TestSpaceRegistry spaces;
        const size_t mark = LogMark();
        auto& room = mRooms.emplace_back(std::make_unique<TRoom>());
        room->Load(std::string("rooms/") + name + ".xml");
        spaces.AddRoom(room.get());
        ShowRoom(*room);
        ASSERT_FALSE(room->mObjects.empty());
        Run(*room, 1.5f);
        for (TObject* object : room->mObjects)
        {
            object->Activate(0, 0, 0);
            Press(*room, object->GetCenterX(), object->GetCenterY());
            Move(*room, object->GetCenterX() + 1, object->GetCenterY());
        }
        Run(*room, 3.0f);
        DrawRoom(*room);
        EXPECT_EQ(LogSince(mark), "");
        mRooms.clear();
    }
}

TEST_F(CollectionKindsRooms, TheCollectionRoomsNotesAreDimUntilFoundAndItsItemsCollect)
{
    UseKindsData();
    UseTextures(1366, 768);
    TestCollectionRegistry collections;
    ASSERT_TRUE(collections.Load("kindcollections.xml"));
    TRoom& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("rooms/collections.xml");
    ShowRoom(room);
    EXPECT_FLOAT_EQ(Find(room, "shells")->mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(Find(room, "conch")->mAlpha, 0.3f);
    EXPECT_FLOAT_EQ(Find(room, "pearl")->mAlpha, 0.3f);
    EXPECT_FLOAT_EQ(Find(room, "blackpearl")->mAlpha, 1.0f);
    TObject* shell = Find(room, "shell");
    EXPECT_TRUE(Press(room, shell->GetCenterX(), shell->GetCenterY()));
    EXPECT_FALSE(shell->mVisible);
    EXPECT_EQ(CurrentUserInfo()->mCounter, 50);
    EXPECT_EQ(mSounds.Played("collection_item_catch"), 1);
}

// The menu's backdrop room as it ships, with the kinds: the lantern's glow
// flickers within its bands, and nothing is logged.
TEST_F(CollectionKindsRooms, TheMenuRoomsGlowFlickersWithoutALogLine)
{
    namespace fs = std::filesystem;
    fs::copy(SourceDir() + "/assets", mRoot + "/assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    UseTextures(683, 384);
    const size_t mark = LogMark();
    TRoom& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("mainmenu.xml");
    ShowRoom(room);
    auto* glow = FindAs<TLightObject>(room, "lanternglow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->mDrawLayer, 0);
    float low = 1.0f, high = 0.0f;
    int changes = 0;
    float last = glow->mAlpha;
    for (int tick = 0; tick < 600; ++tick)
    {
        Step(room, 1);
        low = std::min(low, glow->mAlpha);
        high = std::max(high, glow->mAlpha);
        changes += glow->mAlpha != last ? 1 : 0;
        last = glow->mAlpha;
    }
    // From its first alpha of 1 it sinks into 0.25..0.55, then swings
    // between that band and 0.6..0.9.
    EXPECT_GE(low, 0.25f - 1e-4f);
    EXPECT_LE(low, 0.55f);
    EXPECT_GE(high, 0.6f);
    EXPECT_GT(changes, 500);
    DrawRoom(room);
    EXPECT_EQ(LogSince(mark), "");
}


// The collection room's record saved before its first show, byte for byte as
// such records have always been written: the show count 0 and every note's
// alpha undimmed, 1000, though "conch" and "pearl" are not found.
std::vector<uint8_t> UnshownCollectionsRecord()
{
    std::vector<uint8_t> bytes = {0x0B, 0x00, 'c', 'o', 'l', 'l', 'e', 'c', 't', 'i', 'o', 'n', 's'};
    // Saved flag, hint used, no saved text, time 0; the two tweens at rest.
    bytes.insert(bytes.end(), 8, 0x00);
    for (int tween = 0; tween < 2; ++tween)
    {
        bytes.insert(bytes.end(), 20, 0x00);
        bytes.insert(bytes.end(), {0x01, 0x00, 0x00, 0x01});
    }
    // The six objects, items and notes alike (length 21, visible, alpha
    // E8 03 00 00, the other fields at rest, the checksum), then no hint.
    const std::vector<uint8_t> object = {0x15, 0x00, 0x00, 0x00, 0x01, 0xE8, 0x03, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0xBF, 0x7B, 0xF2, 0x3C};
    auto objects = [&] {
        for (int i = 0; i < 6; ++i)
            bytes.insert(bytes.end(), object.begin(), object.end());
        bytes.insert(bytes.end(), {0x00, 0x00});
    };
    objects();
    // Not on the map, not entered, shown 0 times, list 0; the objects again.
    bytes.insert(bytes.end(), {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    objects();
    return bytes;
}

TEST_F(CollectionKindsRooms, TheCollectionRoomSavedBeforeItsFirstShowWritesItsNotesUndimmed)
{
    UseKindsData();
    TestCollectionRegistry collections;
    ASSERT_TRUE(collections.Load("kindcollections.xml"));
    TRoom& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("rooms/collections.xml");
    EXPECT_EQ(SaveRoomBytes(room), UnshownCollectionsRecord());
    // Its pictures loaded, still never shown: the same bytes.
    UseTextures(1366, 768);
    room.LoadTextures();
    EXPECT_FLOAT_EQ(Find(room, "conch")->mAlpha, 0.3f);
    EXPECT_EQ(SaveRoomBytes(room), UnshownCollectionsRecord());
}

// Such a record loads undimmed notes, which the first show dims once: the
// notes of items not found stand at 0.3, the others at 1. Read before the
// pictures are loaded, as a room loads, or after them.
TEST_F(CollectionKindsRooms, ARecordSavedBeforeTheFirstShowDimsItsNotesWhenShown)
{
    UseKindsData();
    UseTextures(1366, 768);
    TestCollectionRegistry collections;
    ASSERT_TRUE(collections.Load("kindcollections.xml"));
    auto expectShown = [&](TRoom& room) {
        EXPECT_FLOAT_EQ(Find(room, "shells")->mAlpha, 1.0f);
        EXPECT_FLOAT_EQ(Find(room, "conch")->mAlpha, 0.3f);
        EXPECT_FLOAT_EQ(Find(room, "pearl")->mAlpha, 0.3f);
        EXPECT_FLOAT_EQ(Find(room, "blackpearl")->mAlpha, 1.0f);
        ASSERT_NE(Find(room, "conch")->mImage, nullptr);
        EXPECT_FLOAT_EQ(Find(room, "conch")->mImage->mAlpha, 0.3f);
    };
    for (const bool picturesFirst : {false, true})
    {
        SCOPED_TRACE(picturesFirst ? "pictures first" : "record first");
        TRoom& room = *mRooms.emplace_back(std::make_unique<TRoom>());
        room.Load("rooms/collections.xml");
        if (picturesFirst)
            room.LoadTextures();
        ASSERT_TRUE(LoadRoomBytes(room, UnshownCollectionsRecord()));
        ShowRoom(room);
        expectShown(room);
        // Shown, saved and loaded again: dimmed once, not twice.
        const std::vector<uint8_t> saved = SaveRoomBytes(room);
        TRoom& again = *mRooms.emplace_back(std::make_unique<TRoom>());
        again.Load("rooms/collections.xml");
        ASSERT_TRUE(LoadRoomBytes(again, saved));
        EXPECT_EQ(SaveRoomBytes(again), saved);
        ShowRoom(again);
        expectShown(again);
    }
}

} // namespace
