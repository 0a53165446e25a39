// The sliding-tile puzzle: the deal over many seeds, which neighbour a tile
// takes, a blocked press, a tile that is still sliding, the win once at the
// landing, tile 13's hiding and showing, the nested saved buffers, and
// descriptions that are not a whole board.
#include "support/kinds/KindsHarness.h"

#include "app/BufferBin.h"
#include "platform/Random.h"
#include "kinds/TagObject.h"

namespace {

// Cell size; cell k has its centre at 24 + 48 x column and 24 + 48 x row.
constexpr int kTagCell = 48;

// Sixteen cells of 48 points, the tiles 1 to 15 and one gap, in order.
std::string TagBoard(const std::string& extra = "", int positions = 16, int duplicateValue = -1)
{
    // Builds the board XML with positions pos elements and sixteen images of val 0 to 15; val 0
    // gets an empty filename, the gap.
    std::string text = "<object type=\"tag_object\" id=\"tag\" x=\"0\" y=\"0\" w=\"192\" h=\"192\" move_sound=\"slide\" checkonlybounds=\"1\" "
                       "aae=\"won\" " +
                       extra + ">";
    for (int k = 0; k < positions; ++k)
        text += "<pos x=\"" + std::to_string(24 + (k % 4) * kTagCell) + "\" y=\"" +
                std::to_string(24 + (k / 4) * kTagCell) + "\"/>";
    for (int v = 0; v < 16; ++v)
    {
        // A duplicateValue replaces the second image's val 1, so with 7 the value 7 appears twice
        // and 1 not at all.
        const int value = v == 1 && duplicateValue >= 0 ? duplicateValue : v;
        char name[32];
        std::snprintf(name, sizeof name, "textures/puzzles/tile%02d", value);
        text += "<image filename=\"" + std::string(value == 0 ? "" : name) + "\" val=\"" + std::to_string(value) +
                "\"/>";
    }
    return text + "</object>";
}

int TagCalls(const std::vector<std::string>& lines, const std::string& part)
{
    return int(CountOccurrences(JoinLines(lines), part));
}

// Only the first occurrence is replaced; text without from comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// An inert puzzle is not playable and holds no tile in any cell.
void ExpectInertTag(KindsTest&, TRoom& room)
{
    auto* tag = dynamic_cast<TTagObject*>(room.FindObject("tag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(tag->IsPlayable());
    for (const TTagCell& cell : tag->mCells)
        EXPECT_TRUE(cell.mTile == nullptr);
}

// Each description that is not a whole board must be reported and leave the puzzle inert.
const bool kTagRows = AddDegenerateRows({
    {"a tile puzzle whose gap has a picture",
     Replaced(TagBoard(), "filename=\"\" val=\"0\"", "filename=\"textures/puzzles/tile01\" val=\"0\""),
     "tag_object \"tag\": the gap (val 0) has a picture; the puzzle stays inert", ExpectInertTag},
    {"a tile puzzle with a tile without a picture",
     Replaced(TagBoard(), "filename=\"textures/puzzles/tile05\" val=\"5\"", "filename=\"\" val=\"5\""),
     "tag_object \"tag\": a tile (val other than 0) has no picture; the puzzle stays inert", ExpectInertTag},
    {"a tile puzzle with fifteen cells", TagBoard("", 15),
     "tag_object \"tag\": needs 16 pos and 16 image elements with val 0 to 15 once each (has 15 and 16); the "
     "puzzle stays inert",
     [](KindsTest&, TRoom& room) {
         auto* tag = dynamic_cast<TTagObject*>(room.FindObject("tag"));
         ASSERT_NE(tag, nullptr);
         EXPECT_FALSE(tag->IsPlayable());
         for (const TTagCell& cell : tag->mCells)
             EXPECT_EQ(cell.mTile, nullptr);
     }},
    {"a tile puzzle with a value twice", TagBoard("", 16, 7),
     "tag_object \"tag\": needs 16 pos and 16 image elements with val 0 to 15 once each (has 16 and 16); the "
     "puzzle stays inert",
     [](KindsTest&, TRoom& room) {
         auto* tag = dynamic_cast<TTagObject*>(room.FindObject("tag"));
         ASSERT_NE(tag, nullptr);
         EXPECT_FALSE(tag->IsPlayable());
     }},
});

class TagKinds : public KindsTest
{
protected:
    // Lays the numbers out cell by cell (0 is a gap) with their pictures.
    void Arrange(TTagObject& tag, const std::array<int, 16>& numbers)
    {
        // Sets every cell's number directly, drops its old tile and, unless the number is 0, makes
        // a new picture at the cell's place; LoadTextures afterwards gives the new pictures their
        // textures.
        for (int k = 0; k < 16; ++k)
        {
            TTagCell& cell = tag.mCells[size_t(k)];
            cell.mNumber = numbers[size_t(k)];
            cell.mTile.reset();
            if (cell.mNumber == 0)
                continue;
            char name[32];
            std::snprintf(name, sizeof name, "textures/puzzles/tile%02d", cell.mNumber);
            cell.mTile = std::make_unique<StaticImage>();
            cell.mTile->mImageName = name;
            cell.mTile->SetPosition(float(cell.mX), float(cell.mY), 1);
        }
        tag.LoadTextures();
    }
    // The same centres as the pos elements in TagBoard.
    static int CenterX(int k) { return 24 + (k % 4) * kTagCell; }
    static int CenterY(int k) { return 24 + (k / 4) * kTagCell; }
};

TEST_F(TagKinds, EveryDealHasThirteenFourthTheGapLastAndAnEvenPermutation)
{
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        orv::SeedRand(seed);
        auto* tag = MakeAs<TTagObject>(TagBoard());
        ASSERT_NE(tag, nullptr);
        ASSERT_TRUE(tag->IsPlayable());
        // Every deal puts 13 in cell 3 with its picture hidden and leaves the gap in cell 15.
        EXPECT_EQ(tag->mCells[3].mNumber, 13) << seed;
        EXPECT_EQ(tag->mCells[15].mNumber, 0) << seed;
        EXPECT_EQ(tag->mCells[15].mTile, nullptr);
        EXPECT_FALSE(tag->mCells[3].mTile->IsVisible());
        EXPECT_EQ(tag->mCells[15].mOrdinal, 0);
        // The tiles' permutation, counted here by its cycles.
        std::array<int, 15> perm{};
        // The fifteen tiles as zero-based numbers; a cycle of length L takes L - 1 transpositions,
        // so swapping just tiles 1 and 2 gives one cycle of 2 and an odd count.
        for (int k = 0; k < 15; ++k)
            perm[size_t(k)] = tag->mCells[size_t(k)].mNumber - 1;
        std::array<bool, 15> seen{};
        int transpositions = 0;
        for (int k = 0; k < 15; ++k)
        {
            if (seen[size_t(k)])
                continue;
            int length = 0;
            for (int j = k; !seen[size_t(j)]; j = perm[size_t(j)])
            {
                seen[size_t(j)] = true;
                ++length;
            }
            transpositions += length - 1;
        }
        // With the gap in the last cell, only an even permutation can be solved.
        EXPECT_EQ(transpositions % 2, 0) << seed;
        // Objects are dropped so each seed starts from a fresh board.
        mObjects.clear();
    }
}

TEST_F(TagKinds, ATileGoesUpBeforeLeftAndABlockedTileSaysWrongButStillClicks)
{
    UseKindsData();
    UseTextures(192, 192);
    auto* tag = MakeAs<TTagObject>(TagBoard());
    ASSERT_NE(tag, nullptr);
    // Tile 6 in cell 5 has gaps above (cell 1) and to the left (cell 4); it goes up, so cell 1
    // takes 6 and cell 4 stays a gap.
    Arrange(*tag, {1, 0, 3, 4, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2});
    EXPECT_TRUE(Press(*tag, CenterX(5), CenterY(5)));
    EXPECT_EQ(tag->mCells[1].mNumber, 6);
    EXPECT_EQ(tag->mCells[4].mNumber, 0);
    EXPECT_EQ(tag->mCells[5].mNumber, 0);
    // Lets the slide finish before the next press.
    Run(*tag, 0.1f);

    mSpace.mCalls.clear();
    mListener.mCalls.clear();
    // Tile 2 in cell 15 has 12 above and 15 to its left, no gap: the space plays wrong, the tile
    // stays, and the listener still hears the click.
    EXPECT_TRUE(Press(*tag, CenterX(15), CenterY(15)));
    EXPECT_EQ(TagCalls(mSpace.mCalls, "play wrong"), 1) << JoinLines(mSpace.mCalls);
    EXPECT_EQ(tag->mCells[15].mNumber, 2);
    EXPECT_EQ(TagCalls(mListener.mCalls, "clicked tag"), 1) << JoinLines(mListener.mCalls);
}

TEST_F(TagKinds, ASlidingTileCannotMoveAgainButAnotherMayFollowIntoItsCell)
{
    UseKindsData();
    UseTextures(192, 192);
    auto* tag = MakeAs<TTagObject>(TagBoard());
    ASSERT_NE(tag, nullptr);
    Arrange(*tag, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15});
    // Tile 14 starts from cell 13 into the gap in cell 14.
    EXPECT_TRUE(tag->Slide(13, 14));
    // The tile is on its way into 14: back into 13 is refused.
    EXPECT_FALSE(tag->Slide(14, 13));
    EXPECT_EQ(tag->mCells[14].mNumber, 14);
    // 9 may follow into the cell that 14 left.
    EXPECT_TRUE(tag->Slide(9, 13));
    EXPECT_EQ(tag->mCells[13].mNumber, 10);
}

TEST_F(TagKinds, TheWinSoundsAndCompletesOnceWhenTheLastTileLands)
{
    UseKindsData();
    UseTextures(192, 192);
    auto* tag = MakeAs<TTagObject>(TagBoard());
    ASSERT_NE(tag, nullptr);
    // Only tile 15 is out of place, with the gap to its left.
    Arrange(*tag, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15});
    mSpace.mCalls.clear();
    EXPECT_TRUE(Press(*tag, CenterX(15), CenterY(15)));
    // The number moves at once, but the win waits for the tile to land, between 0.05 and 0.1
    // seconds later.
    EXPECT_EQ(tag->mCells[14].mNumber, 15);
    EXPECT_EQ(TagCalls(mSpace.mCalls, "play onwin"), 0);
    EXPECT_EQ(TagCalls(mListener.mCalls, "won"), 0);
    Step(*tag, 1, 0.05f);
    EXPECT_EQ(TagCalls(mSpace.mCalls, "play onwin"), 0);
    Step(*tag, 1, 0.05f);
    EXPECT_EQ(TagCalls(mSpace.mCalls, "play onwin"), 1) << JoinLines(mSpace.mCalls);
    EXPECT_EQ(TagCalls(mListener.mCalls, "won"), 1);
    Run(*tag, 0.5f);
    EXPECT_EQ(TagCalls(mSpace.mCalls, "play onwin"), 1);
    // Winning does not lock the puzzle.
    EXPECT_FALSE(tag->mLocked);
    DrawAlone(*tag);
    SaveShot("tiles");
}

TEST_F(TagKinds, ActivationHidesTwelvesCellAndUnlockShowsThirteenAtEveryShow)
{
    // A locked board: Activate hides cell 12's tile and leaves it inactive, so presses are
    // refused.
    auto* tag = MakeAs<TTagObject>(TagBoard("locked=\"1\""));
    ASSERT_NE(tag, nullptr);
    tag->Activate(0, 0, 0);
    EXPECT_FALSE(tag->mCells[12].mTile->IsVisible());
    EXPECT_FALSE(tag->mActive);
    EXPECT_FALSE(tag->OnMouseDown(At(CenterX(0), CenterY(0))));
    tag->Unlock();
    EXPECT_FALSE(tag->mLocked);
    EXPECT_TRUE(tag->mCells[3].mTile->IsVisible());
    // After one Activate and the Unlock the count is 2.
    EXPECT_EQ(tag->mActivationCount, 2);
    tag->mCells[3].mTile->SetVisible(false);
    tag->OnShow();
    // Each show makes the cell 3 tile visible again, even after it was hidden by hand.
    EXPECT_TRUE(tag->mCells[3].mTile->IsVisible());
}

TEST_F(TagKinds, TheSavedStateIsSixteenNestedBuffersWithTheirChecksums)
{
    auto* tag = MakeAs<TTagObject>(TagBoard());
    ASSERT_NE(tag, nullptr);
    tag->Unlock();
    // The kind's bytes open with a 32-bit 1 and a byte 1, then, for each cell in order, the length
    // of its sub-buffer, its bytes and their CRC-32.
    std::vector<uint8_t> expected;
    PutInt32(expected, 1);
    expected.push_back(1);
    for (const TTagCell& cell : tag->mCells)
    {
        TBufferBin sub;
        sub.WriteInt32(cell.mNumber);
        std::vector<uint8_t> bytes;
        // A cell holds its number; a tile adds its name length as two little-endian bytes (the
        // high byte written as 0), the name and the cell's x and y.
        PutInt32(bytes, cell.mNumber);
        if (cell.mNumber != 0)
        {
            const std::string& name = cell.mTile->mImageName;
            bytes.push_back(uint8_t(name.size()));
            bytes.push_back(0);
            bytes.insert(bytes.end(), name.begin(), name.end());
            PutInt32(bytes, cell.mX);
            PutInt32(bytes, cell.mY);
        }
        TBaseBuffer check;
        check.mData = bytes;
        // The check buffer is set up so Crc32 covers exactly these bytes.
        check.mHighWater = check.mWritePos = int32_t(bytes.size());
        PutInt32(expected, int32_t(bytes.size()));
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        PutInt32(expected, int32_t(check.Crc32(0)));
    }
    ASSERT_EQ(KindBytes(*tag), expected);

    // Another seed deals the copy differently, so matching numbers come from the load.
    orv::SeedRand(77);
    auto* copy = MakeAs<TTagObject>(TagBoard());
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*tag)));
    for (size_t k = 0; k < 16; ++k)
    {
        EXPECT_EQ(copy->mCells[k].mNumber, tag->mCells[k].mNumber);
        EXPECT_EQ(copy->mCells[k].mTile == nullptr, tag->mCells[k].mTile == nullptr);
    }
    EXPECT_TRUE(copy->mTile13Shown);
}

// Slides are not saved: a tile saved on its way comes back resting in the cell
// it was sliding into, from this save and from records that hold the point
// between the two cells.
TEST_F(TagKinds, ATileSavedMidSlideComesBackInItsCell)
{
    struct Row
    {
        const char* name;
        bool sliding;
    };
    // One row saves while the slide runs; the other resets the mover so only the tile's in-between
    // place is on record.
    const Row rows[] = {{"saved while it slides", true}, {"a record holding the point between", false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* tag = MakeAs<TTagObject>(TagBoard());
        ASSERT_NE(tag, nullptr);
        Arrange(*tag, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15});
        ASSERT_TRUE(tag->Slide(15, 14));
        // 0.04 seconds leaves the tile clearly between the two centres.
        Step(*tag, 1, 0.04f);
        StaticImage& tile = *tag->mCells[14].mTile;
        ASSERT_GT(tile.mX, float(CenterX(14)) + 1.0f);
        ASSERT_LT(tile.mX, float(CenterX(15)) - 1.0f);
        if (!row.sliding)
            tag->mCells[14].mSlide = TLineMover();
        const std::vector<uint8_t> bytes = SaveBytes(*tag);

        orv::SeedRand(5);
        auto* copy = MakeAs<TTagObject>(TagBoard());
        ASSERT_TRUE(LoadBytes(*copy, bytes));
        ASSERT_EQ(copy->mCells[14].mNumber, 15);
        ASSERT_NE(copy->mCells[14].mTile, nullptr);
        // For two updates the loaded tile stays at cell 14's centre instead of resuming a slide.
        for (int update = 0; update < 2; ++update)
        {
            EXPECT_FLOAT_EQ(copy->mCells[14].mTile->mX, float(CenterX(14))) << update;
            EXPECT_FLOAT_EQ(copy->mCells[14].mTile->mY, float(CenterY(14))) << update;
            Step(*copy, 1, 0.05f);
        }
        EXPECT_TRUE(copy->IsSolved());
        // Saved again, it is saved resting.
        auto* again = MakeAs<TTagObject>(TagBoard());
        ASSERT_TRUE(LoadBytes(*again, SaveBytes(*copy)));
        EXPECT_FLOAT_EQ(again->mCells[14].mTile->mX, float(CenterX(14)));
    }
}

TEST_F(TagKinds, ASavedActivationCountAtTheTopStaysThere)
{
    auto* tag = MakeAs<TTagObject>(TagBoard());
    ASSERT_NE(tag, nullptr);
    std::vector<uint8_t> bytes = SaveBytes(*tag);
    const std::vector<uint8_t> kind = KindBytes(*tag);
    // The kind's bytes end the save, and their first four are the activation count; it is set to
    // INT32_MAX, little-endian.
    const size_t at = bytes.size() - kind.size();
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(uint32_t(INT32_MAX) >> (8 * i));
    ASSERT_TRUE(LoadBytes(*tag, bytes));
    ASSERT_EQ(tag->mActivationCount, INT32_MAX);
    // Further activation and unlocking keep the count at INT32_MAX instead of overflowing.
    tag->Activate(0, 0, 0);
    tag->Unlock();
    EXPECT_EQ(tag->mActivationCount, INT32_MAX);
}

} // namespace
