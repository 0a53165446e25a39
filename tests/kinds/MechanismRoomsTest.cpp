// The mechanism kinds' fixture rooms (tests/kinds/data/rooms, drawn by
// tools/make_pictures.py): each loads, shows, runs and draws without a log
// line, and every picture it names is there.
#include "support/kinds/KindsHarness.h"

#include "graphics/Trajectory.h"
#include "rooms/Room.h"
#include "kinds/ClockArrowObject.h"

#include <filesystem>

namespace {

class MechanismRoomsTest : public KindsTest
{
protected:
    void TearDown() override
    {
        TTrajectoryLibrary::Global().Clear();
        KindsTest::TearDown();
    }
};

TEST_F(MechanismRoomsTest, EveryFixtureRoomLoadsRunsAndDrawsWithoutALogLine)
{
    UseKindsData();
    CopyAsset("trajectories.dat");
    ASSERT_TRUE(TTrajectoryLibrary::Global().Load("trajectories.dat"));
    UseTextures(512, 384);
    for (const char* name : {"mech_clock", "mech_balance", "mech_movers", "mech_gunball", "mech_changers",
                             "mech_buttons", "mech_multytool"})
    {
        SCOPED_TRACE(name);
        const size_t mark = LogMark();
        auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
        room.Load(std::string("rooms/") + name + ".xml");
        ASSERT_FALSE(room.mObjects.empty());
        ShowRoom(room);
        Step(room, 90);
        DrawRoom(room);
        EXPECT_EQ(LogSince(mark), "");
        // Every picture drawn: something other than the background shows.
        bool drawn = false;
        for (int y = 0; y < 384 && !drawn; y += 4)
            for (int x = 0; x < 512 && !drawn; x += 4)
                drawn = PixelAt(x, y) != 0xFF000000u;
        EXPECT_TRUE(drawn);
    }
}

} // namespace

namespace {

TEST_F(MechanismRoomsTest, TheFixtureClocksHourHandFollowsThePointerThroughTheRoom)
{
    UseKindsData();
    UseTextures(512, 384);
    auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("rooms/mech_clock.xml");
    ShowRoom(room);
    auto* hour = FindAs<TClockArrowObject>(room, "hour");
    ASSERT_NE(hour, nullptr);
    Move(room, 240, 206);
    // The hand's bar runs 6 points below its anchor row.
    Press(room, 240, 206);
    Release(room, 240, 206);
    EXPECT_TRUE(hour->IsDragging());
    Move(room, 200, 280);
    EXPECT_GT(hour->mAngle, 0.5f);
}

} // namespace
