// The places puzzles end to end: a place hands its picture out as a tool and
// is remembered by it, the tool applied to another place swaps the two and
// the given picture flies back, the landing checks and the handle completes;
// indexed places swap indexes; lock-after-set, activation, alignment, saved
// bytes, and what happens without a handle or without an item.
#include "support/kinds/KindsHarness.h"

#include "scene/ToolList.h"
#include "kinds/PlacesObjects.h"

#include <cmath>

namespace {

// Joins every recorded listener call into one text and counts the substring, so a count of "won"
// is how many times the handle's completion event fired.
int PlacesCalls(const std::vector<std::string>& lines, const std::string& part)
{
    return int(CountOccurrences(JoinLines(lines), part));
}

// A tool of the global list with one inventory picture, as a room's tools are.
TTool* GlobalTool(const std::string& id)
{
    // The global list takes ownership and the raw pointer is returned, so the tool stays valid for
    // as long as the list keeps it. One picture name and one empty picture are pushed so that
    // index 0 exists when a place later writes its own picture into both.
    auto tool = std::make_unique<TTool>();
    tool->mId = id;
    tool->mInventoryImageNames.push_back("textures/puzzles/item0");
    tool->mInventoryImages.emplace_back();
    TTool* raw = tool.get();
    TToolList::Global().mTools.push_back(std::move(tool));
    return raw;
}

// Builds a 32 x 32 picture place at (x, 0) whose shown picture is "puzzles/<picture>" and whose
// right picture is "textures/puzzles/<needed>". "tools" ties it to the tool that
// GlobalTool("held") makes. For example, Place("a", 0, "place_a", "place_b") shows place_a but
// needs place_b, so it is wrong until a swap. extra is pasted into the tag as it stands.
std::string Place(const std::string& id, int x, const std::string& picture, const std::string& needed,
                  const std::string& extra = "")
{
    return "<object type=\"places_object\" id=\"" + id + "\" x=\"" + std::to_string(x) +
           "\" y=\"0\" w=\"32\" h=\"32\" checkonlybounds=\"1\" hideaftertaketool=\"0\" name=\"puzzles/" + picture +
           "\" needed_image=\"textures/puzzles/" + needed + "\" soundtake=\"take\" tools=\"held,false\" " +
           "image=\"textures/puzzles/placed\" " + extra + "/>";
}

// The bool only forces the rows to be registered during static initialisation. The first row gives
// index 5 to a place with a single item, so no item is shown and giving a record fails. The second
// row has no handle around the place, so mHandle stays null.
const bool kPlacesRows = AddDegenerateRows({
    {"an indexed place whose index names no item",
     R"(<object type="placesitems_handle_object" id="h"><object type="placesitems_object" id="p" index="5" tools="held,false" w="10" h="10"><object id="i0" name="x"/></object></object>)",
     "",
     [](KindsTest&, TRoom& room) {
         // Each row checks its own object after loading.
         auto* place = dynamic_cast<TPlacesItemsObject*>(room.FindObject("p"));
         ASSERT_NE(place, nullptr);
         EXPECT_FALSE(place->mChildren[0]->mVisible);
         EXPECT_FALSE(place->GiveToolRecord(0, place->mToolRecords));
         EXPECT_FALSE(place->mTaken);
     }},
    {"a picture place outside any handle", R"(<object type="places_object" id="lone" w="10" h="10"/>)", "",
     [](KindsTest&, TRoom& room) {
         auto* place = dynamic_cast<TPlacesObject*>(room.FindObject("lone"));
         ASSERT_NE(place, nullptr);
         EXPECT_EQ(place->mHandle, nullptr);
     }},
});

class PlacesKinds : public KindsTest
{
protected:
    // Place a (x 0-31) and place b (x 100-131) each need the other's picture, while c at x 200
    // already shows what it needs. moving_time is seconds per pixel of flight. "won" is the
    // completion event that PlacesCalls counts.
    TRoom& PictureRoom(const std::string& extraA = "")
    {
        TRoom& room = LoadRoom("<object type=\"places_handle_object\" id=\"h\" moving_time=\"0.01\" aae=\"won\">" +
                               Place("a", 0, "place_a", "place_b", extraA) + Place("b", 100, "place_b", "place_a") +
                               Place("c", 200, "place_c", "place_c") + "</object>");
        return room;
    }
};

TEST_F(PlacesKinds, APictureGivenAndAppliedSwapsFliesBackAndCompletesAtTheLanding)
{
    UseKindsData();
    UseTextures(256, 64);
    // The tool must exist before the room is loaded.
    TTool* tool = GlobalTool("held");
    TRoom& room = PictureRoom();
    auto* handle = FindAs<TPlacesHandleObject>(room, "h");
    auto* a = FindAs<TPlacesObject>(room, "a");
    auto* b = FindAs<TPlacesObject>(room, "b");
    auto* c = FindAs<TPlacesObject>(room, "c");
    ASSERT_TRUE(handle && a && b && c);
    handle->SetListener(&mListener);
    ShowRoom(room);
    EXPECT_EQ(a->mHandle, handle);
    // Only c is right at the show.
    EXPECT_TRUE(c->mPlaced);
    EXPECT_EQ(PlacesCalls(mListener.mCalls, "won"), 0);

    mSounds.Clear();
    // The tool records a as its source and takes a's picture in both its name list and its picture
    // list.
    ASSERT_TRUE(a->GiveToolRecord(0, a->mToolRecords));
    EXPECT_TRUE(a->mTaken);
    EXPECT_EQ(tool->GetSourceObject(), a);
    EXPECT_EQ(tool->mInventoryImageNames[0], "textures/puzzles/place_a");
    EXPECT_EQ(tool->mInventoryImages[0].mImageName, "textures/puzzles/place_a");
    EXPECT_EQ(mSounds.Played("take"), 1) << JoinLines(mSounds.mCalls);

    // The press at (110, 10) falls inside b, so the tool carrying a's picture swaps the two
    // pictures.
    EXPECT_TRUE(Press(room, 110, 10, tool));
    EXPECT_EQ(b->mImageName, "textures/puzzles/place_a");
    EXPECT_EQ(a->mImageName, "textures/puzzles/place_b");
    EXPECT_FALSE(a->mTaken);
    // a's new picture leaves b's place for a's: 100 pixels at 0.01 s each.
    ASSERT_TRUE(a->IsFlying());
    // Worked number: a's new picture travels 100 pixels from b's place to a's, and 100 x 0.01 s
    // gives 1.0 s.
    EXPECT_FLOAT_EQ(a->mFlight.mDuration, 1.0f);
    EXPECT_FLOAT_EQ(a->mImage->GetX(), 100.0f);
    // Half of the flight gives about half of the distance: x near 50.
    Step(room, 1, 0.5f);
    EXPECT_NEAR(a->mImage->GetX(), 50.0f, 0.5f);
    EXPECT_EQ(PlacesCalls(mListener.mCalls, "won"), 0);
    UseTextures(256, 64);
    // 0.5 + 0.6 = 1.1 s passes the 1.0 s duration, so the flight ends at a's own x 0. The landing
    // check then finds a, b and c all right and fires "won" once.
    Step(room, 1, 0.6f);
    EXPECT_FALSE(a->IsFlying());
    EXPECT_FLOAT_EQ(a->mImage->GetX(), 0.0f);
    EXPECT_TRUE(a->mPlaced);
    EXPECT_TRUE(b->mPlaced);
    EXPECT_EQ(PlacesCalls(mListener.mCalls, "won"), 1) << JoinLines(mListener.mCalls);
    // The handle never locks itself: every later passing check completes again.
    handle->CheckAndComplete();
    EXPECT_EQ(PlacesCalls(mListener.mCalls, "won"), 2);
    // After Lock, a passing check no longer completes, so the count stays at 2.
    handle->Lock();
    handle->CheckAndComplete();
    EXPECT_EQ(PlacesCalls(mListener.mCalls, "won"), 2);
}

TEST_F(PlacesKinds, APlaceInFlightIsDrawnOverTheOthers)
{
    UseKindsData();
    UseTextures(256, 48);
    TTool* tool = GlobalTool("held");
    TRoom& room = PictureRoom();
    ShowRoom(room);
    auto* a = FindAs<TPlacesObject>(room, "a");
    ASSERT_NE(a, nullptr);
    a->GiveToolRecord(0, a->mToolRecords);
    Press(room, 110, 10, tool);
    // Half way through the 1 s flight the picture is near x 50, between place a (0-31) and place b
    // (100-131). Pixel (60, 16) is therefore covered only by the flying picture.
    Step(room, 1, 0.5f);
    DrawRoom(room);
    SaveShot("places_flight");
    // b's picture (the "2" tile) is half way, over nothing else.
    EXPECT_EQ(PixelAt(60, 16) >> 24, 0xFFu);
    EXPECT_NE(PixelAt(60, 16), 0xFF000000u);
}

TEST_F(PlacesKinds, ALaterGiveReplacesTheSourceAndADeletedPlaceLeavesNone)
{
    TTool* tool = GlobalTool("held");
    auto* first = MakeAs<TPlacesObject>(Place("first", 0, "place_a", "place_a"));
    auto* second = MakeAs<TPlacesObject>(Place("second", 0, "place_b", "place_b"));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->GiveToolRecord(0, first->mToolRecords));
    EXPECT_EQ(tool->GetSourceObject(), first);
    ASSERT_TRUE(second->GiveToolRecord(0, second->mToolRecords));
    EXPECT_EQ(tool->GetSourceObject(), second);
    // Destroys second, the last object made. The tool's source must fall back to null when its
    // source goes away.
    mObjects.pop_back();
    EXPECT_EQ(tool->GetSourceObject(), nullptr);
    // A press with that tool swaps nothing: first keeps its picture and
    // sends none on a flight.
    first->OnMouseDown(At(5, 5, tool));
    EXPECT_EQ(first->mImageName, "textures/puzzles/place_a");
    EXPECT_FALSE(first->IsFlying());
    // The same press with a living source does swap: the press above went
    // the exchange's way and found no source.
    auto* third = MakeAs<TPlacesObject>(Place("third", 0, "place_c", "place_c"));
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(third->GiveToolRecord(0, third->mToolRecords));
    first->OnMouseDown(At(5, 5, tool));
    EXPECT_EQ(first->mImageName, "textures/puzzles/place_c");
    EXPECT_EQ(third->mImageName, "textures/puzzles/place_a");
    // The swap sends first's old picture to third, and third's picture takes the flight back.
    EXPECT_TRUE(third->IsFlying());
}

TEST_F(PlacesKinds, AClickWithoutAToolTakesThePictureAsTheTool)
{
    TTool* tool = GlobalTool("held");
    TRoom& room = PictureRoom();
    ShowRoom(room);
    auto* a = FindAs<TPlacesObject>(room, "a");
    auto* b = FindAs<TPlacesObject>(room, "b");
    ASSERT_TRUE(a && b);
    mSounds.Clear();
    // (10, 10) lies inside a. A press without a tool takes a's record, just as GiveToolRecord
    // does.
    EXPECT_TRUE(Press(room, 10, 10));
    EXPECT_TRUE(a->mTaken);
    EXPECT_FALSE(b->mTaken);
    EXPECT_EQ(tool->GetSourceObject(), a);
    EXPECT_EQ(tool->mInventoryImageNames[0], "textures/puzzles/place_a");
    EXPECT_EQ(mSounds.Played("take"), 1) << JoinLines(mSounds.mCalls);
    // Its one record is used: a second click hands nothing more out.
    EXPECT_TRUE(a->mToolRecords[0]->mUsed);
    mSounds.Clear();
    Press(room, 10, 10);
    EXPECT_EQ(mSounds.Played("take"), 0) << JoinLines(mSounds.mCalls);
    // Applied to b, the taken picture swaps as one given by the code.
    EXPECT_TRUE(Press(room, 110, 10, tool));
    EXPECT_EQ(b->mImageName, "textures/puzzles/place_a");
    EXPECT_EQ(a->mImageName, "textures/puzzles/place_b");
    EXPECT_FALSE(a->mTaken);
}

TEST_F(PlacesKinds, APlaceWithoutAHandleFliesAtAThousandthOfASecondPerPixel)
{
    UseKindsData();
    UseTextures(256, 64);
    // Both places are made loose, so neither has a handle to supply moving_time.
    auto* here = MakeAs<TPlacesObject>(Place("here", 0, "place_a", "place_b"));
    auto* there = MakeAs<TPlacesObject>(Place("there", 200, "place_b", "place_a"));
    ASSERT_TRUE(here && there);
    here->SyncImage();
    there->SyncImage();
    there->Exchange(*here);
    ASSERT_TRUE(here->IsFlying());
    // Worked number: the places are 200 pixels apart and 200 x 0.001 s gives 0.2 s.
    EXPECT_NEAR(here->mFlight.mDuration, 0.2f, 1e-5);
}

TEST_F(PlacesKinds, LockAfterSetLocksTheRightPlaceAndRefusesUnlock)
{
    // The second handle kind with lock_after_set. a already shows the picture it needs, so it is
    // right as soon as the room is shown.
    TRoom& room = LoadRoom("<object type=\"places_handle_object2\" id=\"h\">" +
                           Place("a", 0, "place_a", "place_a", "lock_after_set=\"1\"") + "</object>");
    auto* a = FindAs<TPlacesObject>(room, "a");
    ASSERT_NE(a, nullptr);
    ShowRoom(room);
    EXPECT_TRUE(a->mPlaced);
    EXPECT_TRUE(a->mLocked);
    EXPECT_TRUE(a->mOverlay.IsVisible());
    // Unlock is refused once a lock-after-set place is placed, and a press on it is not taken.
    a->Unlock();
    EXPECT_TRUE(a->mLocked);
    EXPECT_FALSE(a->OnMouseDown(At(5, 5)));
}

TEST_F(PlacesKinds, AnActivatedPlaceIsRightWhateverItShows)
{
    // a shows place_a but needs place_b, so it is wrong until it is activated.
    TRoom& room = LoadRoom("<object type=\"places_handle_object\" id=\"h\" aae=\"won\">" +
                           Place("a", 0, "place_a", "place_b") + "</object>");
    auto* handle = FindAs<TPlacesHandleObject>(room, "h");
    auto* a = FindAs<TPlacesObject>(room, "a");
    ASSERT_TRUE(handle && a);
    handle->SetListener(&mListener);
    ShowRoom(room);
    EXPECT_FALSE(a->mPlaced);
    // Activation marks the place right whatever it shows. mActive stays false, so activation is a
    // separate state from mActive.
    a->Activate(0, 0, 0);
    EXPECT_FALSE(a->mActive);
    // The completion check is what sets mPlaced and fires "won".
    handle->CheckAndComplete();
    EXPECT_TRUE(a->mPlaced);
    EXPECT_EQ(PlacesCalls(mListener.mCalls, "won"), 1);
}

std::string IndexedPlace(const std::string& id, int x, int index, int correct, const std::string& extra = "")
{
    std::string items;
    for (int i = 0; i < 3; ++i)
        items += "<object id=\"" + id + "i" + std::to_string(i) + "\" x=\"" + std::to_string(x) +
                 "\" y=\"0\" w=\"24\" h=\"24\" name=\"puzzles/item" + std::to_string(i) + "\"/>";
    return "<object type=\"placesitems_object\" id=\"" + id + "\" index=\"" + std::to_string(index) +
           "\" correctindex=\"" + std::to_string(correct) + "\" tools=\"held,false\" " + extra + ">" + items +
           "</object>";
}

TEST_F(PlacesKinds, IndexedPlacesSwapIndexesAndBothArePlacedAtOnce)
{
    TTool* tool = GlobalTool("held");
    TRoom& room = LoadRoom("<object type=\"placesitems_handle_object\" id=\"h\" aae=\"won\">" +
                           IndexedPlace("p", 0, 1, 0) + IndexedPlace("q", 100, 0, 1) + "</object>");
    auto* handle = FindAs<TPlacesItemsHandleObject>(room, "h");
    auto* p = FindAs<TPlacesItemsObject>(room, "p");
    auto* q = FindAs<TPlacesItemsObject>(room, "q");
    ASSERT_TRUE(handle && p && q);
    handle->SetListener(&mListener);
    ShowRoom(room);
    EXPECT_TRUE(p->mCheckOnlyBounds);
    EXPECT_TRUE(p->mChildren[1]->mVisible);
    EXPECT_FALSE(p->mChildren[0]->mVisible);
    // A place takes its start position and its size from its items, which are 24 wide.
    EXPECT_FLOAT_EQ(q->mStartX, 100.0f);
    EXPECT_FLOAT_EQ(q->mW, 24.0f);
    ASSERT_TRUE(p->GiveToolRecord(0, p->mToolRecords));
    // The tool carries the picture of p's shown item.
    EXPECT_EQ(tool->mInventoryImageNames[0], "textures/puzzles/item1");
    EXPECT_TRUE(Press(room, 110, 10, tool));
    EXPECT_EQ(p->mIndex, 0);
    EXPECT_EQ(q->mIndex, 1);
    EXPECT_TRUE(p->mPlaced);
    EXPECT_TRUE(q->mPlaced);
    EXPECT_EQ(PlacesCalls(mListener.mCalls, "won"), 1) << JoinLines(mListener.mCalls);
    // The same place as the source exchanges nothing.
    q->GiveToolRecord(0, q->mToolRecords);
    Press(room, 110, 10, tool);
    EXPECT_EQ(q->mIndex, 1);
}

TEST_F(PlacesKinds, AlignToCenterReanchorsThePlacesOnceAfterTheFirstShow)
{
    // An item at x 40 that is 24 wide gives a centre of 40 + 24 / 2 = 52.
    TRoom& room = LoadRoom("<object type=\"placesitems_handle_object2\" id=\"h\" align_to_center=\"1\">" +
                           IndexedPlace("p", 40, 0, 0) + "</object>");
    auto* p = FindAs<TPlacesItemsObject>(room, "p");
    ASSERT_NE(p, nullptr);
    ShowRoom(room);
    EXPECT_EQ(p->mDrawType, 1);
    EXPECT_FLOAT_EQ(p->mStartX, 52.0f);
    // Only the anchor moves to the centre; the drawn x stays 40.
    EXPECT_FLOAT_EQ(p->GetX(), 40.0f);
    room.Hide();
    room.Show();
    // A second show does not add another half width, which would give 64.
    EXPECT_FLOAT_EQ(p->mStartX, 52.0f);
}

TEST_F(PlacesKinds, TheSavedBytesOfBothPlaceKinds)
{
    auto* a = MakeAs<TPlacesObject>(Place("a", 0, "place_a", "place_a", "lock_after_set=\"1\""));
    ASSERT_NE(a, nullptr);
    a->Activate(0, 0, 0);
    a->mTaken = true;
    // The first two bytes are the picture name's length. "textures/puzzles/place_a" has 24
    // characters, written low byte first as 24, 0, and the name's characters follow.
    std::vector<uint8_t> expected{24, 0};
    const std::string name = "textures/puzzles/place_a";
    expected.insert(expected.end(), name.begin(), name.end());
    expected.insert(expected.end(), {1, 0, 1, 1});
    EXPECT_EQ(KindBytes(*a), expected);
    // a is marked placed before saving, so the copy must come back placed, and locked through
    // lock_after_set.
    a->Place();
    // The copy starts with a different picture, which shows that the name is read from the saved
    // bytes.
    auto* copy = MakeAs<TPlacesObject>(Place("a", 0, "place_c", "place_a", "lock_after_set=\"1\""));
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*a)));
    EXPECT_EQ(copy->mImageName, name);
    EXPECT_TRUE(copy->mActivated && copy->mPlaced && copy->mLocked && copy->mVisible);
    // The taken flag is not restored from the bytes.
    EXPECT_FALSE(copy->mTaken);

    TRoom& room = LoadRoom("<object type=\"placesitems_handle_object\" id=\"h\">" + IndexedPlace("p", 0, 2, 0) +
                           "</object>");
    auto* p = FindAs<TPlacesItemsObject>(room, "p");
    ASSERT_NE(p, nullptr);
    // An indexed place saves one byte followed by its index, 2, as a 32-bit integer.
    std::vector<uint8_t> items{0};
    PutInt32(items, 2);
    EXPECT_EQ(KindBytes(*p), items);
}

} // namespace
