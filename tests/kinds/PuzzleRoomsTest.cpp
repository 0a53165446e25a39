// The puzzle kinds' fixture rooms load through the rooms' own reader with
// their pictures, show, run and draw without a single error or missing-file
// line, and each one's puzzle is what its file says.
#include "support/kinds/KindsHarness.h"

#include "kinds/CaseLockObjects.h"
#include "kinds/ConjunctWeightObjects.h"
#include "kinds/PlacesObjects.h"
#include "kinds/RotatorObject.h"
#include "kinds/SpinnerObjects.h"
#include "kinds/TagObject.h"
#include "kinds/WeightObjects.h"

namespace {

using PuzzleRooms = KindsTest;

TEST_F(PuzzleRooms, EveryFixtureRoomLoadsShowsAndDrawsWithoutAnErrorLine)
{
    UseKindsData();
    // The pictures must be loadable, so that a "no picture" line below reports a missing picture
    // rather than a run with no textures at all.
    UseTextures(1366, 768);
    const char* const files[] = {"puzzles_spinners", "puzzles_lock",   "puzzles_rotator", "puzzles_places",
                                 "puzzles_tiles",    "puzzles_scales", "puzzles_coupled", "puzzles_scales_pocket"};
    for (const char* file : files)
    {
        // Each file's log is read from its own mark, so a line written by one room is never blamed
        // on the next.
        const size_t mark = LogMark();
        // Rooms stay in mRooms in the order of files; the checks after the loop pick them by that
        // index (0 spinners through 7 scales_pocket), so reordering files means reindexing them.
        auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
        room.Load(std::string("rooms/") + file + ".xml");
        ASSERT_FALSE(room.mObjects.empty()) << file;
        ShowRoom(room);
        Run(room, 0.5f);
        DrawRoom(room);
        const std::string log = LogSince(mark);
        // "rror" catches both "Error" and "error".
        EXPECT_EQ(log.find("rror"), std::string::npos) << file << "\n" << log;
        EXPECT_EQ(log.find("not found"), std::string::npos) << file << "\n" << log;
        EXPECT_EQ(log.find("no picture"), std::string::npos) << file << "\n" << log;
    }
    TRoom& spinners = *mRooms[0];
    auto* echo = dynamic_cast<TSpinnerEchoObject*>(spinners.FindObject("echo"));
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->mSpinner, spinners.FindObject("w3"));
    EXPECT_EQ(dynamic_cast<TCaseLockObject*>(mRooms[1]->FindObject("lock"))->mCombination,
              (std::vector<int32_t>{1, 2, 3}));
    EXPECT_NE(dynamic_cast<TRotatorObject*>(mRooms[2]->FindObject("rotor"))->mPicture.GetTexture(), nullptr);
    EXPECT_TRUE(dynamic_cast<TPlacesObject*>(mRooms[3]->FindObject("p3"))->mPlaced);
    EXPECT_TRUE(dynamic_cast<TTagObject*>(mRooms[4]->FindObject("tiles"))->IsPlayable());
    // In the scales tests a negative target is the tilt toward a heavier left plate.
    EXPECT_LT(dynamic_cast<TWeightSystemObject*>(mRooms[5]->FindObject("scales"))->mBeam.mTo, 0.0f);
    EXPECT_EQ(dynamic_cast<TConjunctWeightObject*>(mRooms[6]->FindObject("c2"))->GetIndex(), 2);
    // In the pocket file, weight w1 ends up held by w5 instead of standing alone.
    EXPECT_EQ(mRooms[7]->FindObject("w1")->mParentObject, mRooms[7]->FindObject("w5"));
}

} // namespace
