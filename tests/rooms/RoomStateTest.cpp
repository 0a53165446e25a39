// A room's saved record as a game would write and read it: golden bytes of an
// empty room, the list index -1, the pocket records, "not entered" kept,
// round trips and damaged records, on real room files.
#include "RoomTestSupport.h"

#include "app/BufferBin.h"
#include "rooms/Pocket.h"
#include "scene/Object.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using RoomState = RoomTest;

std::vector<uint8_t> RoomRecord(TGameSpace& space)
{
    TBufferBin buffer;
    space.SaveState(buffer);
    return buffer.mData;
}

// The plain space record of a space named "ab" with no objects or effectors.
std::vector<uint8_t> SpaceRecordOfAb()
{
    std::vector<uint8_t> bytes = {2, 0, 'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0};
    for (int tween = 0; tween < 2; ++tween)
    {
        bytes.insert(bytes.end(), 20, 0);
        bytes.insert(bytes.end(), {1, 0, 0, 1});
    }
    return bytes;
}

TEST_F(RoomState, GoldenBytesOfAnEmptyRoom)
{
    TRoom& room = LoadRoom(R"(<room><Common name="ab"/></room>)");
    room.mCurrentListIndex = -1;
    room.mShowCount = 0x01020304;
    std::vector<uint8_t> expected = SpaceRecordOfAb();
    // The object block of the space record: no objects, the empty hint string.
    expected.insert(expected.end(), {0, 0});
    // Map flag, not entered, show count, list index -1.
    expected.insert(expected.end(), {0, 1, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF});
    // The object block again, and no pockets.
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(RoomRecord(room), expected);
    EXPECT_EQ(RoomRecord(room), expected) << "the same bytes saved twice";

    TRoom& other = LoadRoom(R"(<room><Common name="ab"/></room>)", "other.xml");
    TBufferBin buffer;
    buffer.mData = expected;
    buffer.mWritePos = buffer.mHighWater = int32_t(expected.size() * 8);
    other.LoadState(buffer);
    EXPECT_EQ(other.mCurrentListIndex, -1);
    EXPECT_EQ(other.mShowCount, 0x01020304);
    EXPECT_TRUE(other.mNotEntered) << "a room saved before its first show is still not entered";
    EXPECT_TRUE(buffer.ReadAllExactly());
}

const char* const kTwoPocketRoom = R"(<room><Common name="hall" hint_on_show="hello"/><Objects>
    <object id="door" x="10" y="10" w="40" h="40" checkonlybounds="1" pocket="box"/>
    </Objects><pockets>
    <pocket name="box"><object id="lid" x="120" y="120" w="20" h="20" checkonlybounds="1"/>
      <pocket name="inner"><object id="gem" x="150" y="150" w="30" h="30" checkonlybounds="1"/></pocket>
    </pocket></pockets></room>)";

TEST_F(RoomState, APocketRecordIsNestedAndStartsWithItsOwnSpaceRecord)
{
    TRoom& room = LoadRoom(kTwoPocketRoom);
    TPocket* box = room.FindPocketByName("box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->mDottedName, "hall.box");
    const std::vector<uint8_t> pocket = RoomRecord(*box);
    const std::vector<uint8_t> whole = RoomRecord(room);
    // The room record ends with the pocket's as one nested buffer: a 32-bit
    // length, the bytes, then a checksum.
    ASSERT_GT(whole.size(), pocket.size() + 8);
    const size_t start = whole.size() - pocket.size() - 8;
    const uint32_t length = uint32_t(whole[start]) | uint32_t(whole[start + 1]) << 8 |
                            uint32_t(whole[start + 2]) << 16 | uint32_t(whole[start + 3]) << 24;
    EXPECT_EQ(length, pocket.size());
    EXPECT_EQ(std::vector<uint8_t>(whole.begin() + long(start) + 4, whole.end() - 4), pocket);
    // The pocket's record begins with its name: the section adds no bytes.
    EXPECT_EQ(std::vector<uint8_t>(pocket.begin(), pocket.begin() + 5), (std::vector<uint8_t>{3, 0, 'b', 'o', 'x'}));
}

TEST_F(RoomState, ARoomWithPocketsComesBackAsItWasLeft)
{
    TRoom& room = LoadRoom(kTwoPocketRoom);
    room.mShowCount = 3;
    room.mNotEntered = false;
    room.mMapFlag = true;
    room.mCurrentListIndex = -1;
    room.mHintOnShow = "later";
    room.FindObject("door")->Lock();
    TPocket* box = room.FindPocketByName("box");
    box->mShowCount = 2;
    box->mNotEntered = false;
    box->FindObject("lid")->SetVisible(false);
    TPocket* inner = room.FindPocketByName("inner");
    inner->mShowCount = 1;
    inner->FindObject("gem")->mClickStage = 0;
    const std::vector<uint8_t> saved = RoomRecord(room);

    TRoom& copy = LoadRoom(kTwoPocketRoom, "copy.xml");
    TBufferBin buffer;
    buffer.mData = saved;
    buffer.mWritePos = buffer.mHighWater = int32_t(saved.size() * 8);
    copy.LoadState(buffer);
    EXPECT_TRUE(buffer.ReadAllExactly());
    EXPECT_EQ(copy.mShowCount, 3);
    EXPECT_FALSE(copy.mNotEntered);
    EXPECT_TRUE(copy.mMapFlag);
    EXPECT_EQ(copy.mCurrentListIndex, -1);
    EXPECT_EQ(copy.mHintOnShow, "later");
    EXPECT_TRUE(copy.FindObject("door")->IsLocked());
    EXPECT_EQ(copy.FindPocketByName("box")->mShowCount, 2);
    EXPECT_FALSE(copy.FindPocketByName("box")->mNotEntered);
    EXPECT_FALSE(copy.FindObject("lid")->IsVisible());
    EXPECT_EQ(copy.FindPocketByName("inner")->mShowCount, 1);
    EXPECT_TRUE(copy.FindPocketByName("inner")->mNotEntered);
    EXPECT_EQ(copy.FindObject("gem")->mClickStage, 0);
    EXPECT_EQ(RoomRecord(copy), saved);
}

TEST_F(RoomState, ADamagedRecordLoadsZeroValues)
{
    TRoom& room = LoadRoom(kTwoPocketRoom);
    room.mShowCount = 3;
    room.FindPocketByName("box")->mShowCount = 2;
    std::vector<uint8_t> saved = RoomRecord(room);
    // The pocket's nested length claims more than remains.
    const size_t pocketSize = RoomRecord(*room.FindPocketByName("box")).size();
    const size_t start = saved.size() - pocketSize - 8;
    saved[start + 3] = 0x7F;
    TRoom& copy = LoadRoom(kTwoPocketRoom, "copy.xml");
    TPocket* copyBox = copy.mPockets[0];
    copyBox->mShowCount = 9;
    TBufferBin buffer;
    buffer.mData = saved;
    buffer.mWritePos = buffer.mHighWater = int32_t(saved.size() * 8);
    copy.LoadState(buffer);
    EXPECT_EQ(copy.mShowCount, 3) << "what came before the damage is read";
    // The pocket's record reads as empty: zero values throughout, except its
    // name, which its tools and lookups go by.
    EXPECT_EQ(copyBox->mShowCount, 0);
    EXPECT_EQ(copyBox->mName, "box");
    EXPECT_EQ(copy.FindPocketByName("box"), copyBox);
    EXPECT_NE(Log().find("does not fit"), std::string::npos);

    // A record cut short after the flags: the rest reads as zero.
    TRoom& cut = LoadRoom(kTwoPocketRoom, "cut.xml");
    cut.mShowCount = 5;
    TBufferBin shorter;
    const std::vector<uint8_t> full = RoomRecord(room);
    shorter.mData.assign(full.begin(), full.begin() + 20);
    shorter.mWritePos = shorter.mHighWater = 20 * 8;
    cut.LoadState(shorter);
    EXPECT_EQ(cut.mShowCount, 0);
    EXPECT_EQ(cut.mCurrentListIndex, 0);
}

// Objects that play moved to another parent or reordered: "a" holds "b" and
// "c", "d" stands alone; the same inside the pocket.
const char* const kArrangedRoom = R"(<room><Common name="hall"/><Objects>
    <object id="a" w="10" h="10"><object id="b" w="5" h="5"/><object id="c" w="5" h="5"/></object>
    <object id="d" w="10" h="10"/><object id="e" w="10" h="10"/>
    </Objects><pockets><pocket name="box">
      <object id="pa" w="10" h="10"><object id="pb" w="5" h="5"/></object><object id="pc" w="10" h="10"/>
    </pocket></pockets></room>)";

std::vector<std::string> NamesOf(const std::vector<TObject*>& objects)
{
    std::vector<std::string> names;
    for (const TObject* object : objects)
        names.push_back(object->mName);
    return names;
}

// Moves an object as play does: the orders are pinned first.
void MoveUnder(TGameSpace& space, TObject* object, TObject* parent)
{
    if (TObject* old = space.FindParentObject(object))
    {
        old->KeepSavedOrder();
        old->RemoveChild(object);
    }
    else
    {
        space.KeepSavedObjectOrder();
        space.mObjects.erase(std::find(space.mObjects.begin(), space.mObjects.end(), object));
    }
    parent->KeepSavedOrder();
    parent->AddChild(object);
    object->mParentObject = parent;
}

void Play(TRoom& room)
{
    TObject* a = room.FindObject("a");
    a->KeepSavedOrder();
    std::swap(a->mChildren[0], a->mChildren[1]);
    MoveUnder(room, room.FindObject("d"), a);
    room.FindObject("d")->mDrawType = 4;
    TPocket* box = room.FindPocketByName("box");
    MoveUnder(*box, box->FindObject("pb"), box->FindObject("pc"));
}

void ExpectPlayed(TRoom& room)
{
    EXPECT_EQ(NamesOf(room.mObjects), (std::vector<std::string>{"a", "e"}));
    TObject* a = room.FindObject("a");
    EXPECT_EQ(NamesOf(a->mChildren), (std::vector<std::string>{"c", "b", "d"}));
    EXPECT_EQ(room.FindObject("d")->mParentObject, a);
    EXPECT_EQ(room.FindObject("d")->mDrawType, 4) << "its state still reaches it";
    TPocket* box = room.FindPocketByName("box");
    EXPECT_TRUE(box->FindObject("pa")->mChildren.empty());
    EXPECT_EQ(NamesOf(box->FindObject("pc")->mChildren), (std::vector<std::string>{"pb"}));
    EXPECT_EQ(box->FindObject("pb")->mParentObject, box->FindObject("pc"));
}

bool LoadRecord(TRoom& room, const std::vector<uint8_t>& bytes)
{
    TBufferBin buffer;
    buffer.mData = bytes;
    buffer.mWritePos = buffer.mHighWater = int32_t(bytes.size() * 8);
    room.LoadState(buffer);
    return buffer.ReadAllExactly();
}

TEST_F(RoomState, ObjectsPlayMovedOrReorderedComeBackWherePlayLeftThem)
{
    TRoom& room = LoadRoom(kArrangedRoom);
    Play(room);
    ExpectPlayed(room);
    const std::vector<uint8_t> saved = RoomRecord(room);

    TRoom& copy = LoadRoom(kArrangedRoom, "copy.xml");
    EXPECT_TRUE(LoadRecord(copy, saved));
    ExpectPlayed(copy);
    EXPECT_EQ(RoomRecord(copy), saved) << "saved again, the same bytes";
    // Loaded twice, the second load finds everything in place already.
    EXPECT_TRUE(LoadRecord(copy, saved));
    ExpectPlayed(copy);
    EXPECT_EQ(RoomRecord(copy), saved);
}

// An arrangement that would repeat or loop objects is refused whole: the
// file's order stays and the rest of the record is read.
TEST_F(RoomState, AnArrangementThatIsNoTreeLeavesTheFilesOrder)
{
    // Saved indexes: a 0, b 1, c 2, d 3, e 4.
    struct Row
    {
        const char* name;
        std::vector<int32_t> words;
        const char* log;
    };
    const Row rows[] = {
        {"not an arrangement", {0x00020003}, "no arrangement"},
        {"an owner past the objects", {1, 5, 0}, "does not fit"},
        {"an owner below the space", {1, -2, 0}, "does not fit"},
        {"a child past the objects", {1, 0, 1, 9}, "does not fit"},
        {"a child given twice", {2, 0, 1, 3, 4, 1, 3}, "does not fit"},
        {"an owner listed twice", {2, 0, 0, 0, 0}, "does not fit"},
        {"an object under its own child", {1, 1, 1, 0}, "does not fit"},
        {"more lists than bytes", {1000000}, "does not fit"},
        {"more children than bytes", {1, 0, 1000000}, "does not fit"},
        // After the lists, the pockets' objects brought in: owner, place,
        // pocket, object (pa 0, pb 1, pc 2 in the box).
        {"a pocket past the pockets", {0, 1, 0, 0, 1, 2}, "does not fit"},
        {"an object past the pocket's", {0, 1, 0, 0, 0, 3}, "does not fit"},
        {"an owner past the room's objects", {0, 1, 5, 0, 0, 2}, "does not fit"},
        {"a place before the first", {0, 1, 0, -1, 0, 2}, "does not fit"},
        {"an object brought in twice", {0, 2, 0, 0, 0, 2, 3, 0, 0, 2}, "does not fit"},
        {"more brought in than bytes", {0, 1000000}, "does not fit"},
        {"an entry cut short", {0, 1, 0, 0, 0}, "does not fit"},
    };
    TRoom& room = LoadRoom(kArrangedRoom);
    room.FindObject("e")->mDrawType = 6;
    const std::vector<uint8_t> plain = RoomRecord(room);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TBufferBin block;
        if (std::string(row.name) != "not an arrangement")
        {
            block.WriteInt16(-1);
            block.WriteInt16(1);
        }
        for (int32_t word : row.words)
            block.WriteInt32(word);
        TBufferBin record;
        record.mData = plain;
        record.mWritePos = record.mHighWater = int32_t(plain.size() * 8);
        record.WriteBuffer(block);

        TRoom& copy = LoadRoom(kArrangedRoom, std::string("copy") + std::to_string(&row - rows) + ".xml");
        const size_t mark = Log().size();
        LoadRecord(copy, record.mData);
        EXPECT_EQ(NamesOf(copy.mObjects), (std::vector<std::string>{"a", "d", "e"}));
        EXPECT_EQ(NamesOf(copy.FindObject("a")->mChildren), (std::vector<std::string>{"b", "c"}));
        EXPECT_EQ(copy.FindObject("e")->mDrawType, 6);
        EXPECT_NE(Log().find(row.log, mark), std::string::npos) << Log().substr(mark);
        EXPECT_EQ(RoomRecord(copy), plain) << "nothing was pinned";
    }
}


// The record with the arrangement block written from words after the mark.
std::vector<uint8_t> WithBlock(const std::vector<uint8_t>& plain, const std::vector<int32_t>& words,
                               bool marked = true)
{
    TBufferBin block;
    if (marked)
    {
        block.WriteInt16(-1);
        block.WriteInt16(1);
    }
    for (int32_t word : words)
        block.WriteInt32(word);
    TBufferBin record;
    record.mData = plain;
    record.mWritePos = record.mHighWater = int32_t(plain.size() * 8);
    record.WriteBuffer(block);
    return record.mData;
}

void ExpectFileOrder(TRoom& room)
{
    EXPECT_EQ(NamesOf(room.mObjects), (std::vector<std::string>{"a", "d", "e"}));
    TObject* a = room.FindObject("a");
    EXPECT_EQ(NamesOf(a->mChildren), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(room.FindObject("d")->mParentObject, nullptr);
    EXPECT_EQ(room.FindObject("b")->mParentObject, a);
    TPocket* box = room.FindPocketByName("box");
    EXPECT_EQ(NamesOf(box->mObjects), (std::vector<std::string>{"pa", "pc"}));
    EXPECT_EQ(NamesOf(box->FindObject("pa")->mChildren), std::vector<std::string>{"pb"});
    EXPECT_TRUE(box->FindObject("pc")->mChildren.empty());
    EXPECT_EQ(box->FindObject("pb")->mParentObject, box->FindObject("pa"));
}

// What the room's block brings in from a pocket comes out of the pocket and
// into its place; saved again and loaded, the same tree.
TEST_F(RoomState, AnObjectBroughtInFromAPocketLeavesItForItsPlace)
{
    TRoom& room = LoadRoom(kArrangedRoom);
    const std::vector<uint8_t> plain = RoomRecord(room);
    // No list; pc (the box's 2) under a (0) at place 1, pb (1) under e (4).
    const std::vector<uint8_t> record = WithBlock(plain, {0, 2, 0, 1, 0, 2, 4, 0, 0, 1});
    TRoom& copy = LoadRoom(kArrangedRoom, "copy.xml");
    const size_t mark = Log().size();
    EXPECT_TRUE(LoadRecord(copy, record));
    EXPECT_EQ(Log().substr(mark), "");
    auto expectBrought = [](TRoom& loaded) {
        TPocket* box = loaded.FindPocketByName("box");
        EXPECT_EQ(NamesOf(loaded.FindObject("a")->mChildren), (std::vector<std::string>{"b", "pc", "c"}));
        EXPECT_EQ(NamesOf(loaded.FindObject("e")->mChildren), std::vector<std::string>{"pb"});
        EXPECT_EQ(NamesOf(box->mObjects), std::vector<std::string>{"pa"});
        EXPECT_TRUE(box->FindObject("pa")->mChildren.empty());
        EXPECT_EQ(loaded.FindObject("pc")->mParentObject, loaded.FindObject("a"));
        EXPECT_EQ(loaded.FindObject("pb")->mParentObject, loaded.FindObject("e"));
    };
    expectBrought(copy);
    const std::vector<uint8_t> saved = RoomRecord(copy);
    TRoom& again = LoadRoom(kArrangedRoom, "again.xml");
    EXPECT_TRUE(LoadRecord(again, saved));
    expectBrought(again);
    EXPECT_EQ(RoomRecord(again), saved);
    // The unplayed record puts them back into the box.
    EXPECT_TRUE(LoadRecord(again, plain));
    ExpectFileOrder(again);
    EXPECT_EQ(RoomRecord(again), plain);
    // Each object is deleted once, with its room or pocket.
}

// Objects brought in from inside one another (pb stands in pa in the box)
// each leave where they stand before any is placed: neither is refused
// because the other held it, and each comes back alone where it was put.
TEST_F(RoomState, ObjectsBroughtInFromInsideOneAnotherEachLeaveWhereTheyStand)
{
    // Entries: owner, place, pocket, object (pa 0, pb 1, pc 2 in the box).
    struct Row
    {
        const char* name;
        std::vector<int32_t> words;
        std::vector<std::string> underA;
        std::vector<std::string> underD;
        std::vector<std::string> underE;
    };
    const Row rows[] = {
        {"the holder listed first", {0, 2, 0, 0, 0, 0, 3, 0, 0, 1}, {"pa", "b", "c"}, {"pb"}, {}},
        {"the inner one listed first", {0, 2, 3, 0, 0, 1, 0, 0, 0, 0}, {"pa", "b", "c"}, {"pb"}, {}},
        {"both under one owner", {0, 2, 4, 0, 0, 1, 4, 1, 0, 0}, {"b", "c"}, {}, {"pb", "pa"}},
    };
    TRoom& room = LoadRoom(kArrangedRoom);
    const std::vector<uint8_t> plain = RoomRecord(room);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string suffix = std::to_string(&row - rows) + ".xml";
        auto expectBrought = [&](TRoom& loaded) {
            TPocket* box = loaded.FindPocketByName("box");
            EXPECT_EQ(NamesOf(loaded.mObjects), (std::vector<std::string>{"a", "d", "e"}));
            EXPECT_EQ(NamesOf(loaded.FindObject("a")->mChildren), row.underA);
            EXPECT_EQ(NamesOf(loaded.FindObject("d")->mChildren), row.underD);
            EXPECT_EQ(NamesOf(loaded.FindObject("e")->mChildren), row.underE);
            EXPECT_EQ(NamesOf(box->mObjects), std::vector<std::string>{"pc"});
            EXPECT_TRUE(loaded.FindObject("pa")->mChildren.empty());
            for (const char* name : {"pa", "pb"})
            {
                TObject* object = loaded.FindObject(name);
                EXPECT_EQ(object->mParentObject, loaded.FindParentObject(object)) << name;
            }
        };
        TRoom& copy = LoadRoom(kArrangedRoom, "copy" + suffix);
        const size_t mark = Log().size();
        EXPECT_TRUE(LoadRecord(copy, WithBlock(plain, row.words)));
        EXPECT_EQ(Log().substr(mark), "");
        expectBrought(copy);
        const std::vector<uint8_t> saved = RoomRecord(copy);
        TRoom& again = LoadRoom(kArrangedRoom, "again" + suffix);
        EXPECT_TRUE(LoadRecord(again, saved));
        expectBrought(again);
        EXPECT_EQ(RoomRecord(again), saved);
        // The unplayed record puts both back into the box, pb inside pa.
        EXPECT_TRUE(LoadRecord(again, plain));
        ExpectFileOrder(again);
    }
}

// A room one object deep and a pocket whose objects play chained as deep as
// a room file can nest: what the room's block brings in is measured after
// every brought-in object has left its place.
TEST_F(RoomState, ObjectsBroughtInNestNoDeeperThanARoomFileCan)
{
    const int depth = kRoomMaxObjectDepth;
    std::string text = R"(<room><Common name="deep"/><Objects><object id="r" w="4" h="4"/></Objects>)"
                       R"(<pockets><pocket name="box">)";
    for (int i = 0; i < depth; ++i)
        text += "<object id=\"p" + std::to_string(i) + "\" w=\"4\" h=\"4\"/>";
    text += "</pocket></pockets></room>";
    TRoom& room = LoadRoom(text, "deep.xml");
    TPocket* box = room.FindPocketByName("box");
    ASSERT_NE(box, nullptr);
    for (int i = 0; i + 1 < depth; ++i)
        MoveUnder(*box, box->FindObject("p" + std::to_string(i + 1)), box->FindObject("p" + std::to_string(i)));
    ASSERT_EQ(box->mObjects.size(), 1u);
    const std::vector<uint8_t> chained = RoomRecord(room);

    // Entries: owner (r 0, the room's list -1), place, pocket, object (p0 0,
    // p1 1, ...).
    struct Row
    {
        const char* name;
        std::vector<int32_t> words;
        bool taken;
    };
    const Row rows[] = {
        {"the chain's top in the room's list", {0, 1, -1, 0, 0, 0}, true},
        {"the whole chain under r: one level too deep", {0, 1, 0, 0, 0, 0}, false},
        {"its top under r, the rest of the chain in the room's list", {0, 2, 0, 0, 0, 0, -1, 1, 0, 1}, true},
        {"its top under r, its last in the room's list", {0, 2, 0, 0, 0, 0, -1, 0, 0, depth - 1}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TRoom& copy = LoadRoom(text, "deep" + std::to_string(&row - rows) + ".xml");
        const size_t mark = Log().size();
        LoadRecord(copy, WithBlock(chained, row.words));
        TPocket* copyBox = copy.FindPocketByName("box");
        TObject* r = copy.FindObject("r");
        if (row.taken)
        {
            EXPECT_EQ(Log().substr(mark), "");
            EXPECT_TRUE(copyBox->mObjects.empty());
            // Every object of the chain is reached, none deeper than the limit.
            int deepest = 0;
            int reached = 0;
            std::vector<std::pair<TObject*, int>> pending;
            for (TObject* object : copy.mObjects)
                pending.push_back({object, 1});
            while (!pending.empty())
            {
                const auto [object, level] = pending.back();
                pending.pop_back();
                deepest = std::max(deepest, level);
                ++reached;
                for (TObject* child : object->mChildren)
                    pending.push_back({child, level + 1});
            }
            EXPECT_EQ(reached, depth + 1);
            EXPECT_LE(deepest, kRoomMaxObjectDepth);
        }
        else
        {
            EXPECT_NE(Log().find("does not fit the room; the file's order is kept", mark), std::string::npos)
                << Log().substr(mark);
            EXPECT_TRUE(r->mChildren.empty());
            EXPECT_EQ(NamesOf(copyBox->mObjects), std::vector<std::string>{"p0"});
            EXPECT_EQ(NamesOf(copy.mObjects), std::vector<std::string>{"r"});
        }
    }
}

// An object the block names in one pocket that play moved into another is
// not where the block says: the block is refused.
TEST_F(RoomState, AnObjectBroughtInFromAPocketThatNoLongerHoldsItIsRefused)
{
    TRoom& room = LoadRoom(kTwoPocketRoom);
    TPocket* box = room.FindPocketByName("box");
    TPocket* inner = room.FindPocketByName("inner");
    ASSERT_TRUE(box && inner);
    // The gem leaves the inner pocket for the lid in the box.
    MoveUnder(*inner, inner->FindObject("gem"), box->FindObject("lid"));
    const std::vector<uint8_t> played = RoomRecord(room);
    // The room's list takes the gem from the inner pocket (the room's second).
    TRoom& copy = LoadRoom(kTwoPocketRoom, "copy.xml");
    const size_t mark = Log().size();
    LoadRecord(copy, WithBlock(played, {0, 1, -1, 0, 1, 0}));
    EXPECT_NE(Log().find("does not fit the room; the file's order is kept", mark), std::string::npos)
        << Log().substr(mark);
    EXPECT_EQ(NamesOf(copy.mObjects), std::vector<std::string>{"door"});
    TObject* lid = copy.FindObject("lid");
    EXPECT_EQ(NamesOf(lid->mChildren), std::vector<std::string>{"gem"});
    EXPECT_EQ(copy.FindObject("gem")->mParentObject, lid);
    EXPECT_TRUE(copy.FindPocketByName("inner")->mObjects.empty());
}

// An object that no list names stays with its parent from the file, at its
// place there as far as the list allows; the rest of the block is taken.
TEST_F(RoomState, AnObjectNoListNamesStaysWithItsParentFromTheFile)
{
    // Saved indexes: a 0, b 1, c 2, d 3, e 4.
    struct Row
    {
        const char* name;
        std::vector<int32_t> words;
        std::vector<std::string> top;
        std::vector<std::string> underA;
    };
    const Row rows[] = {
        {"every object left out", {1, -1, 0}, {"a", "d", "e"}, {"b", "c"}},
        {"d left out of a reordered list", {1, -1, 2, 4, 0}, {"e", "d", "a"}, {"b", "c"}},
        {"a left out, d moved under it", {2, -1, 1, 4, 0, 1, 3}, {"a", "e"}, {"b", "c", "d"}},
        {"b left out of its own list", {1, 0, 1, 2}, {"a", "d", "e"}, {"b", "c"}},
    };
    TRoom& room = LoadRoom(kArrangedRoom);
    const std::vector<uint8_t> plain = RoomRecord(room);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TRoom& copy = LoadRoom(kArrangedRoom, std::string("kept") + std::to_string(&row - rows) + ".xml");
        const size_t mark = Log().size();
        EXPECT_TRUE(LoadRecord(copy, WithBlock(plain, row.words)));
        EXPECT_EQ(Log().substr(mark), "");
        EXPECT_EQ(NamesOf(copy.mObjects), row.top);
        EXPECT_EQ(NamesOf(copy.FindObject("a")->mChildren), row.underA);
        for (const char* name : {"b", "c"})
            EXPECT_EQ(copy.FindObject(name)->mParentObject, copy.FindObject("a")) << name;
        // Saved and loaded again: the same tree.
        const std::vector<uint8_t> again = RoomRecord(copy);
        TRoom& next = LoadRoom(kArrangedRoom, std::string("next") + std::to_string(&row - rows) + ".xml");
        EXPECT_TRUE(LoadRecord(next, again));
        EXPECT_EQ(NamesOf(next.mObjects), row.top);
        EXPECT_EQ(NamesOf(next.FindObject("a")->mChildren), row.underA);
        EXPECT_EQ(RoomRecord(next), again);
    }
}

// A load starts from the file's order: what an earlier load (or play) moved
// does not outlive a record that moves nothing, nor one whose block is
// refused.
TEST_F(RoomState, ASecondLoadStartsFromTheFilesOrder)
{
    TRoom& unplayed = LoadRoom(kArrangedRoom);
    unplayed.FindObject("e")->mDrawType = 6;
    const std::vector<uint8_t> plain = RoomRecord(unplayed);
    TRoom& played = LoadRoom(kArrangedRoom, "played.xml");
    Play(played);
    const std::vector<uint8_t> moved = RoomRecord(played);
    struct Row
    {
        const char* name;
        std::vector<uint8_t> record;
        const char* log;
    };
    const Row rows[] = {
        {"the unplayed room's record", plain, ""},
        {"a block that is no arrangement", WithBlock(plain, {0x00020003}, false),
         "no arrangement; the file's order is kept"},
        {"a block that does not fit", WithBlock(plain, {1, 5, 0}), "does not fit the room; the file's order is kept"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TRoom& copy = LoadRoom(kArrangedRoom, std::string("copy") + std::to_string(&row - rows) + ".xml");
        EXPECT_TRUE(LoadRecord(copy, moved));
        ExpectPlayed(copy);
        const size_t mark = Log().size();
        LoadRecord(copy, row.record);
        if (*row.log)
            EXPECT_NE(Log().find(row.log, mark), std::string::npos) << Log().substr(mark);
        else
            EXPECT_EQ(Log().substr(mark), "");
        ExpectFileOrder(copy);
        EXPECT_EQ(copy.FindObject("e")->mDrawType, 6);
        EXPECT_EQ(copy.FindObject("d")->mDrawType, 0) << "its state from the second record";
        EXPECT_EQ(RoomRecord(copy), plain);
        // And the first record still loads over it.
        EXPECT_TRUE(LoadRecord(copy, moved));
        ExpectPlayed(copy);
    }
}

// A room of flat objects: "o0", "o1", ...
std::string FlatRoom(int count)
{
    std::string text = R"(<room><Common name="flat"/><Objects>)";
    for (int i = 0; i < count; ++i)
        text += "<object id=\"o" + std::to_string(i) + "\" w=\"4\" h=\"4\"/>";
    return text + "</Objects></room>";
}

// A room file cannot nest objects deeper than kRoomMaxObjectDepth, and no
// record may either: deleting or walking so deep a tree would overflow the
// stack. A chain as deep as the limit loads.
TEST_F(RoomState, ARecordNestsObjectsNoDeeperThanARoomFileCan)
{
    const int count = kRoomMaxObjectDepth + 20;
    struct Row
    {
        int chained;
        bool taken;
    };
    for (const Row row : {Row{kRoomMaxObjectDepth, true}, Row{kRoomMaxObjectDepth + 1, false}, Row{count, false}})
    {
        SCOPED_TRACE(row.chained);
        TRoom& room = LoadRoom(FlatRoom(count), "flat" + std::to_string(row.chained) + ".xml");
        ASSERT_EQ(room.mObjects.size(), size_t(count));
        const std::vector<uint8_t> plain = RoomRecord(room);
        const size_t mark = Log().size();
        // The space keeps o0 and the objects past the chain.
        std::vector<int32_t> words{row.chained, -1, count - row.chained + 1, 0};
        for (int i = row.chained; i < count; ++i)
            words.push_back(i);
        for (int i = 0; i + 1 < row.chained; ++i)
            words.insert(words.end(), {i, 1, i + 1});
        LoadRecord(room, WithBlock(plain, words));
        const size_t top = size_t(count - row.chained + 1);
        if (row.taken)
        {
            EXPECT_EQ(Log().substr(mark), "");
            ASSERT_EQ(room.mObjects.size(), top);
            int depth = 0;
            for (TObject* object = room.mObjects[0]; object; object = object->mChildren.empty() ? nullptr : object->mChildren[0])
                ++depth;
            EXPECT_EQ(depth, kRoomMaxObjectDepth);
        }
        else
        {
            EXPECT_NE(Log().find("does not fit the room; the file's order is kept", mark), std::string::npos)
                << Log().substr(mark);
            EXPECT_EQ(room.mObjects.size(), size_t(count));
            EXPECT_EQ(RoomRecord(room), plain);
        }
    }
}

} // namespace
