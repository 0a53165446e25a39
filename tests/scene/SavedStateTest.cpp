// The saved state of a scene object: the record's exact bytes, the round
// trip, the stage-limit and effector cases, and a short record.
#include "app/BaseBuffer.h"
#include "scene/Effector.h"
#include "scene/Object.h"
#include "scene/ObjectSpace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the section names the object frames its record with.
class SectionBuffer : public TBaseBuffer
{
public:
    // Both overrides only record the name they are given, one entry per call, so the test can
    // compare the section names of successive saves and loads.
    void WriteSection(const std::string& name) override { mWritten.push_back(name); }
    void ReadSection(const std::string& name) override { mRead.push_back(name); }
    std::vector<std::string> mWritten;
    std::vector<std::string> mRead;
};

// mHide decides what HidesTarget reports, and so whether a save writes the object as invisible, as
// the effector test shows.
class HidingEffector : public TEffector
{
public:
    bool HidesTarget() const override { return mHide; }
    bool mHide = true;
};

// A space with no parent whose name the test can change between saves; its name is the first part
// of the object's section name.
class SavedSpace : public TObjectSpace
{
public:
    const std::string& GetSpaceName() const override { return mSpaceName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0; }
    float GetDrawOffsetY() const override { return 0; }
    int GetKind() const override { return 1; }
    void PlaySpaceSound(const std::string&) override {}
    std::string mSpaceName = "room1";
};

// Builds a tool record with only mUsed set, the one field the saved record carries for it, one
// byte per record.
std::unique_ptr<TToolRecord> Record(bool used)
{
    auto r = std::make_unique<TToolRecord>();
    r->mUsed = used;
    return r;
}

// Field order and widths: one byte per flag, a 32-bit alpha in thousandths, a 32-bit draw type,
// 16-bit click and tool stages, a 16-bit hint rotation and a 16-bit second counter, all
// little-endian, 21 bytes in all.
TEST(SavedState, PlainObjectWritesTheTwentyOneByteRecord)
{
    TObject o;
    o.mVisible = true;
    o.mAlpha = 0.5f;
    o.mLocked = true;
    o.mSolved = false;
    o.mToolApplied = true;
    o.mDrawType = 2;
    o.mClickStage = 3;
    o.mActive = true;
    o.mHintIndex = 258;
    o.mHintCounter2 = -2;
    TBaseBuffer b;
    // mToolStage is not set, so the -1 the record holds is the default of a fresh object.
    o.SaveState(b);
    const std::vector<uint8_t> golden = {
        0x01,                   // visible
        0xF4, 0x01, 0x00, 0x00, // alpha 500
        0x01, 0x00, 0x01,       // locked, solved, tool applied
        0x02, 0x00, 0x00, 0x00, // draw type
        0x03, 0x00,             // click stage
        0xFF, 0xFF,             // tool stage -1
        0x01,                   // active
        0x02, 0x01,             // hint rotation 258
        0xFE, 0xFF,             // second hint counter -2
    };
    EXPECT_EQ(b.mData, golden);

    TObject back;
    back.LoadState(b);
    // ReadAllExactly confirms LoadState consumed all 21 bytes and nothing past them.
    EXPECT_TRUE(b.ReadAllExactly());
    EXPECT_TRUE(back.mVisible);
    EXPECT_FLOAT_EQ(back.mAlpha, 0.5f);
    EXPECT_TRUE(back.mLocked);
    EXPECT_FALSE(back.mSolved);
    EXPECT_TRUE(back.mToolApplied);
    EXPECT_EQ(back.mDrawType, 2);
    EXPECT_EQ(back.mClickStage, 3);
    EXPECT_EQ(back.mToolStage, -1);
    EXPECT_TRUE(back.mActive);
    EXPECT_EQ(back.mHintIndex, 258);
    EXPECT_EQ(back.mHintCounter2, -2);
}

TEST(SavedState, MoveableObjectLeadsWithItsPositionTruncatedToThousandths)
{
    TObject o;
    o.mMoveable = true;
    o.mStartX = 12.3456f;
    o.mStartY = -1.0f;
    TBaseBuffer b;
    o.SaveState(b);
    // The 21 bytes of the plain record plus two 32-bit coordinates placed in front of it.
    ASSERT_EQ(b.Size(), 29u);
    // 12.3456 times 1000 truncates to 12345 (0x3039) and -1.0 gives -1000 (0xFFFFFC18), both
    // little-endian.
    EXPECT_EQ((std::vector<uint8_t>(b.mData.begin(), b.mData.begin() + 8)),
              (std::vector<uint8_t>{0x39, 0x30, 0x00, 0x00, 0x18, 0xFC, 0xFF, 0xFF}));

    TObject back;
    back.mEffectorName = "path"; // moveable through its effector name
    back.LoadState(b);
    // Truncation, not rounding: 12345 thousandths read back as 12.345.
    EXPECT_FLOAT_EQ(back.mStartX, 12.345f);
    EXPECT_FLOAT_EQ(back.mStartY, -1.0f);
    EXPECT_TRUE(b.ReadAllExactly());
}

TEST(SavedState, FirstShowKeepsALoadedPositionAsSaved)
{
    TObject o;
    o.mMoveable = true;
    o.mStartX = 100.0f;
    o.mStartY = 50.0f;
    o.mTcx = 5;
    o.mTcy = 3;
    // The first show moves the start by the pivot offsets: 100 - 5 = 95 and 50 - 3 = 47.
    o.OnAfterShow();
    ASSERT_FLOAT_EQ(o.mStartX, 95.0f);
    TBaseBuffer b;
    o.SaveState(b);

    TObject back;
    back.mMoveable = true;
    back.mStartX = 100.0f;
    back.mStartY = 50.0f;
    back.mTcx = 5;
    back.mTcy = 3;
    // LoadState replaces the 100, 50 given above with the saved point, and the following show
    // applies the offsets once, giving the same 95, 47 as the original.
    back.LoadState(b);
    back.OnAfterShow();
    EXPECT_FLOAT_EQ(back.mStartX, 95.0f);
    EXPECT_FLOAT_EQ(back.mStartY, 47.0f);
}

TEST(SavedState, ThePositionIsSavedAsBeforeTheFirstShowWhetherOrNotItCame)
{
    // Rooms are saved before they are entered as well as after: either way
    // the record holds the point read as the anchor, and the first show
    // after loading puts the pivot on it.
    for (bool shownBeforeSaving : {false, true})
    {
        SCOPED_TRACE(shownBeforeSaving ? "saved after its first show" : "saved before its first show");
        TObject o;
        o.mMoveable = true;
        o.mStartX = 100.0f;
        o.mStartY = 50.0f;
        o.mTcx = 5;
        o.mTcy = 3;
        if (shownBeforeSaving)
            o.OnAfterShow();
        TBaseBuffer b;
        o.SaveState(b);
        ASSERT_GE(b.Size(), 8u);
        // Both ways the record holds the point before the show, 100 and 50 in thousandths, not the
        // 95, 47 the show produced.
        EXPECT_EQ((std::vector<uint8_t>(b.mData.begin(), b.mData.begin() + 8)),
                  (std::vector<uint8_t>{0xA0, 0x86, 0x01, 0x00, 0x50, 0xC3, 0x00, 0x00})); // 100000, 50000

        TObject back;
        back.mMoveable = true;
        back.mTcx = 5;
        back.mTcy = 3;
        back.LoadState(b);
        back.OnAfterShow();
        EXPECT_FLOAT_EQ(back.mStartX, 95.0f);
        EXPECT_FLOAT_EQ(back.mStartY, 47.0f);
        // Saved again after that show, it still holds the read point.
        TBaseBuffer again;
        back.SaveState(again);
        // Byte equality proves that a load followed by a show does not shift what the next save
        // writes.
        EXPECT_EQ(again.mData, b.mData);
    }
}

TEST(SavedState, StageIndexesAtTheDefaultLimitUseTheShortMark)
{
    // index is set as both stages and limit as both limits; lo and hi are the expected bytes of
    // each 16-bit stage; readBack is what a load gives.
    struct Case
    {
        int32_t index;
        int32_t limit;
        uint8_t lo, hi;
        int32_t readBack;
    };
    // With the default limit 99999999, an index equal to the limit is written as 9999 (0x270F),
    // and 9999 is read back as the limit, which is why an actual 9999 returns 99999999.
    const Case cases[] = {
        {-1, 99999999, 0xFF, 0xFF, -1},
        {99999999, 99999999, 0x0F, 0x27, 99999999},
        {9999, 99999999, 0x0F, 0x27, 99999999}, // a real 9999 cannot be told apart
        {5, 5, 0x05, 0x00, 5},                  // a set limit writes the index itself
        {0, 99999999, 0x00, 0x00, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        TObject o;
        o.mClickStage = c.index;
        o.mMaxClicks = c.limit;
        o.mToolStage = c.index;
        o.mMaxToolClicks = c.limit;
        TBaseBuffer b;
        o.SaveState(b);
        // The stages sit at offsets 12 and 13 (click) and 14 and 15 (tool) of the 21-byte plain
        // record.
        ASSERT_EQ(b.Size(), 21u);
        EXPECT_EQ(b.mData[12], c.lo);
        EXPECT_EQ(b.mData[13], c.hi);
        EXPECT_EQ(b.mData[14], c.lo);
        EXPECT_EQ(b.mData[15], c.hi);
        TObject back;
        back.LoadState(b);
        EXPECT_EQ(back.mClickStage, c.readBack);
        EXPECT_EQ(back.mToolStage, c.readBack);
    }
}

TEST(SavedState, HidingEffectorSavesTheObjectInvisible)
{
    TObject o;
    HidingEffector effector;
    o.mEffector = &effector;
    o.mVisible = true;
    TBaseBuffer b;
    o.SaveState(b);
    // Although mVisible is true, an effector that hides its target makes the first byte 0.
    EXPECT_EQ(b.mData[0], 0u);
    effector.mHide = false;
    TBaseBuffer b2;
    o.SaveState(b2);
    EXPECT_EQ(b2.mData[0], 1u);
    // effector was declared after o and is destroyed before it, so the pointer is cleared first.
    o.mEffector = nullptr;
}

TEST(SavedState, ToolRecordsThenChildrenFollowTheOwnFields)
{
    TObject parent;
    parent.mToolRecords.push_back(Record(true));
    parent.mToolRecords.push_back(Record(false));
    parent.mToolRecordsAe.push_back(Record(true));
    TObject* child = new TObject();
    child->mDrawType = 7;
    parent.AddChild(child);
    TBaseBuffer b;
    parent.SaveState(b);
    // 21 own bytes, one byte for each of the three tool records (the two plain ones, then the Ae
    // one), then the child's full 21-byte record.
    ASSERT_EQ(b.Size(), 21u + 3u + 21u);
    EXPECT_EQ(b.mData[21], 1u);
    EXPECT_EQ(b.mData[22], 0u);
    EXPECT_EQ(b.mData[23], 1u);
    // The child's record starts at offset 24, and its draw type is 8 bytes into it.
    EXPECT_EQ(b.mData[24 + 8], 7u); // the child's draw type

    TObject back;
    // LoadState fills the records and child that already exist, by position, so the loading object
    // is built with the same counts; the opposite mUsed values show that each one is overwritten.
    back.mToolRecords.push_back(Record(false));
    back.mToolRecords.push_back(Record(true));
    back.mToolRecordsAe.push_back(Record(false));
    back.AddChild(new TObject());
    back.LoadState(b);
    EXPECT_TRUE(b.ReadAllExactly());
    EXPECT_TRUE(back.mToolRecords[0]->mUsed);
    EXPECT_FALSE(back.mToolRecords[1]->mUsed);
    EXPECT_TRUE(back.mToolRecordsAe[0]->mUsed);
    EXPECT_EQ(back.mChildren[0]->mDrawType, 7);
}

TEST(SavedState, ShortRecordLoadsZerosAndSavingChangesNothing)
{
    TObject o;
    o.mVisible = true;
    o.mClickStage = 4;
    TBaseBuffer b;
    // A single byte: visible reads as 1, and every later field finds no data.
    b.WriteByte(1);
    o.LoadState(b);
    EXPECT_TRUE(o.mVisible);
    EXPECT_FLOAT_EQ(o.mAlpha, 0.0f);
    // Missing fields read as zero rather than keeping the prior value, so the 4 set above becomes
    // 0, and mOverrun flags the short read.
    EXPECT_EQ(o.mClickStage, 0);
    EXPECT_TRUE(b.mOverrun);

    TObject fresh;
    TBaseBuffer one, two;
    fresh.SaveState(one);
    fresh.SaveState(two);
    // SaveState leaves the object's state as it was, so two saves in a row give the same bytes.
    EXPECT_EQ(one.mData, two.mData);
}

TEST(SavedState, SectionNameIsTheFullNameCachedAtTheFirstSave)
{
    SavedSpace space;
    TObject o;
    o.mName = "door";
    o.mOwnerSpace = &space;
    SectionBuffer b;
    // The first save joins the space name and object name, room1 and door, and caches the result.
    o.SaveState(b);
    o.mName = "renamed";
    space.mSpaceName = "room2";
    o.SaveState(b);
    o.LoadState(b);
    // Renaming both afterwards changes neither the second save's name nor the load's.
    EXPECT_EQ(b.mWritten, (std::vector<std::string>{"room1.door", "room1.door"}));
    EXPECT_EQ(b.mRead, (std::vector<std::string>{"room1.door"}));
    o.mOwnerSpace = nullptr;
}

} // namespace
