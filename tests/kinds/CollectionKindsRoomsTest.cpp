// The test rooms of the collection, group, counter, map-marker, fading and
// texture-window kinds (tests/kinds/data, also what the sandbox shows):
// each reads, shows with its pictures, runs, takes presses and draws
// without a single log line.
#include "support/kinds/CollectionDoubles.h"
#include "support/kinds/KindsHarness.h"

#include "app/BaseUserInfo.h"
#include "kinds/FadingObjects.h"

#include <algorithm>
#include <filesystem>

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

} // namespace
