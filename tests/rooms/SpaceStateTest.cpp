// The saved record of a game space: golden bytes, time in thousandths,
// identical bytes when saved twice, a round trip, and short or damaged records.
#include "RoomTestSupport.h"

#include "app/BufferBin.h"
#include "rooms/Pocket.h"
#include "scene/Effector.h"
#include "scene/Object.h"

#include <gtest/gtest.h>

namespace {

using SpaceState = RoomTest;

std::vector<uint8_t> Tween()
{
    // Five zero thousandths; finished, not running, not paused, finish-if-equal.
    std::vector<uint8_t> bytes(20, 0);
    bytes.insert(bytes.end(), {1, 0, 0, 1});
    return bytes;
}

std::vector<uint8_t> Saved(TGameSpace& space)
{
    TBufferBin buffer;
    space.SaveState(buffer);
    return buffer.mData;
}

TEST_F(SpaceState, GoldenBytesOfAnEmptySpace)
{
    TGameSpace space;
    space.mName = "ab";
    std::vector<uint8_t> expected = {2, 0, 'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> tween = Tween();
    expected.insert(expected.end(), tween.begin(), tween.end());
    expected.insert(expected.end(), tween.begin(), tween.end());
    EXPECT_EQ(Saved(space), expected);
}

TEST_F(SpaceState, TimeIsSavedInThousandths)
{
    struct Case
    {
        float seconds;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {2.5f, {0xC4, 0x09, 0x00, 0x00}},
        {0.0005f, {0, 0, 0, 0}},
        {-1.0f, {0x18, 0xFC, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
    {
        TGameSpace space;
        space.mTime = c.seconds;
        const std::vector<uint8_t> bytes = Saved(space);
        ASSERT_GE(bytes.size(), 10u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 6, bytes.begin() + 10), c.bytes) << c.seconds;
    }
}

const char* const kStateRoom = R"(<room><Common name="hall" hint_on_show="tip"/><Objects>
    <object id="a" x="10" y="20" effector="sway"/><object id="b" x="30" y="40"><object id="c"/></object>
    </Objects><effector name="sway" loop="-1"><key id="x" time="0" value="10"/><key id="x" time="2" value="50"/>
    </effector></room>)";

TEST_F(SpaceState, SavedTwiceGivesTheSameBytesAndReadsBack)
{
    TRoom& room = LoadRoom(kStateRoom);
    room.Show();
    room.Update(0.5f);
    room.mTime = 12.25f;
    room.mHintUsed = true;
    room.mSavedText = "note";
    const std::vector<uint8_t> first = Saved(room);
    EXPECT_EQ(Saved(room), first);

    TRoom& copy = LoadRoom(kStateRoom, "copy.xml");
    copy.mName = "other";
    TBufferBin buffer;
    buffer.mData = first;
    buffer.mHighWater = buffer.mWritePos = int32_t(first.size() * 8);
    copy.LoadState(buffer);
    EXPECT_TRUE(buffer.ReadAllExactly());
    EXPECT_EQ(copy.mName, "hall");
    EXPECT_FLOAT_EQ(copy.mTime, 12.25f);
    EXPECT_TRUE(copy.mHintUsed);
    EXPECT_EQ(copy.mSavedText, "note");
    EXPECT_EQ(copy.mHintOnShow, "tip");
    EXPECT_EQ(Saved(copy), first);
}

TEST_F(SpaceState, AShortRecordLeavesZeroValues)
{
    TRoom& room = LoadRoom(kStateRoom);
    room.mTime = 3.0f;
    room.mHintUsed = true;
    room.mSavedText = "x";
    TBufferBin buffer;
    buffer.WriteString("hall2");
    room.LoadState(buffer);
    EXPECT_EQ(room.mName, "hall2");
    EXPECT_FALSE(room.mHintUsed);
    EXPECT_EQ(room.mSavedText, "");
    EXPECT_FLOAT_EQ(room.mTime, 0.0f);
    EXPECT_EQ(room.mObjects.size(), 2u);
}

// A nested length past the bytes that remain reads as an empty buffer: the
// effector gets nothing, and nothing is read past the record.
TEST_F(SpaceState, ANestedLengthPastTheEndReadsAsEmpty)
{
    TRoom& room = LoadRoom(kStateRoom);
    ASSERT_EQ(room.mEffectors.size(), 1u);
    TBufferBin buffer;
    buffer.WriteString("hall");
    for (int i = 0; i < 2; ++i)
        buffer.WriteByte(0);
    buffer.WriteString("");
    buffer.WriteInt32(1000);
    buffer.WriteUInt32(0x7FFFFFF0u);
    buffer.WriteByte(1);
    room.LoadState(buffer);
    EXPECT_FLOAT_EQ(room.mTime, 1.0f);
    EXPECT_FLOAT_EQ(room.mX, 0.0f);
    EXPECT_EQ(room.mHintOnShow, "");
}

TEST_F(SpaceState, PocketSectionsAddNoBytes)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><pockets><pocket name="box"/></pockets></room>)");
    ASSERT_EQ(room.mPockets.size(), 1u);
    TGameSpace& pocket = *room.mPockets[0];
    TGameSpace plain;
    plain.mName = "box";
    std::vector<uint8_t> expected = Saved(plain);
    // A pocket appends its hint-on-show string like any room, then the rest
    // of the room record: map flag, not entered, show count, list index and
    // the object block again.
    expected.insert(expected.end(), {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Saved(pocket), expected);
    EXPECT_EQ(pocket.mDottedName, "hall.box");
}

} // namespace
