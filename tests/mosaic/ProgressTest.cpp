// The player's progress: the profile extension in "user:user%d", the fresh
// profile, stage advance, score, the first-stage queries and what a load
// does with values the catalogue cannot index.
#include "app/BufferBin.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "support/TestFolders.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// "stages": 5 + 3 levels; "stagesusual": 2 + 1 levels.
const char* kCatalogue = R"(<root>
  <stages folder="layouts/">
    <stage><level filename="a1.xml"/><level filename="a2.xml"/><level filename="a3.xml"/>
           <level filename="a4.xml"/><level filename="a5.xml"/></stage>
    <stage><level filename="b1.xml"/><level filename="b2.xml"/><level filename="b3.xml"/></stage>
  </stages>
  <stagesusual folder="usual/">
    <stage><level filename="u1.xml"/><level filename="u2.xml"/></stage>
    <stage><level filename="u3.xml"/></stage>
  </stagesusual>
</root>)";

// The content after the checksum: version, the base body, then the extension.
const Bytes kProfileContent = {
    0xE8, 0x03, 0x00, 0x00, // version 1000
    0x90, 0x01, 0x00, 0x00, // music 0.4
    0xF4, 0x01, 0x00, 0x00, // voice 0.5
    0xF4, 0x01, 0x00, 0x00, // sound 0.5
    0x00, 0x00, 0x00, 0x00, // counter
    0x00, 0x00,             // flag, bool
    0x00, 0x00,             // no pairs
    0x02,                   // difficulty
    0x01,                   // mode
    0x03, 0x00, 0x00, 0x00, // layout changes
    0x01, 0x00, 0x00, 0x00, // tile variant
    // campaign 0
    0x01, 0x00, 0x00, 0x00,             // stage 1
    0x02, 0x00, 0x00, 0x00,             // level 2
    0x96, 0x00, 0x00, 0x00,             // level score 150
    0xE8, 0x03, 0x00, 0x00,             // total score 1000
    0x00, 0x00, 0x00, 0x00,             // reserved
    0x22, 0x33, 0x01, 0x00, 0x11,       // 2nd and 3rd reserved, started, running, 1st reserved
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, // tips
    0x02, 0x00, 0x00, 0x00,             // two entries
    0x0C, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, // 12 s, 300, 3 stars
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // campaign 1
    0x00, 0x00, 0x00, 0x00,             // stage 0
    0xFF, 0xFF, 0xFF, 0xFF,             // level -1
    0x00, 0x00, 0x00, 0x00,             //
    0x32, 0x00, 0x00, 0x00,             // total score 50
    0x00, 0x00, 0x00, 0x00,             //
    0x00, 0x00, 0x00, 0x01, 0x01,       // running, 1st reserved 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x01, 0x00, 0x00, 0x00,             // one entry
    0x07, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // 7 s, 100, 1 star
    // the player's rules
    0x2D, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, //
    0xC4, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 2.5 s, type 0
    0xD2, 0x04, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, // 1.2345 s, type 5
};

// Counts OnDeziroVettingsChanged calls so a test can check that a change notifies exactly once.
struct RulesListener : TBaseUserInfoListener
{
    int calls = 0;
    void OnDeziroVettingsChanged() override { ++calls; }
};

class ProgressTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        // The catalogue must be loaded before the singleton is created, because a fresh profile
        // sizes each campaign's level list from it: 5+3=8 levels for "stages" and 2+1=3 for
        // "stagesusual".
        ASSERT_TRUE(LoadStagesFromBytes(kCatalogue, std::strlen(kCatalogue)));
        TUserInfo::Destroy();
        mInfo = TUserInfo::Instance();
    }
    void TearDown() override
    {
        // Teardown runs in reverse order of setup: the profile first, then the catalogue it was
        // sized from.
        TUserInfo::Destroy();
        ReleaseStageCatalogue();
        TestFolders::TearDown();
    }

    // Sets exactly the values that kProfileContent encodes, so the golden test can compare a save
    // of them byte for byte.
    void FillSample()
    {
        TUserInfo& u = *mInfo;
        u.mDifficulty = 2;
        u.mMode = 1;
        u.mLayoutChanges = 3;
        u.mTileVariant = 1;
        TModeProgress& m0 = u.mModes[0];
        m0.mStage = 1;
        m0.mLevel = 2;
        m0.mLevelScore = 150;
        m0.mTotalScore = 1000;
        m0.mReserved2 = 0x22;
        m0.mReserved3 = 0x33;
        m0.mCampaignStarted = true;
        m0.mReserved1 = 0x11;
        m0.mTipsShown[0] = m0.mTipsShown[6] = true;
        // Two entries are stored, the second all zero, so the save writes a count of 2 even though
        // the campaign has 8 levels.
        m0.mLevels = {{0, 12, 300, 3}, {}};
        TModeProgress& m1 = u.mModes[1];
        m1.mTotalScore = 50;
        m1.mLevelRunning = true;
        m1.mLevels = {{0, 7, 100, 1}};
        u.mSettings.mHintRecharge = 45;
        u.mSettings.mUseTimer = true;
        u.mSettings.mShowBonusTime = false;
        u.mSettings.mSetNumbersNow = 2;
        u.mSettings.mMaxErrorsCount = 4;
        u.mSettings.mTimes = {{2.5f, 0}, {1.2345f, 5}};
    }

    // Saves the profile, then loads it into a fresh singleton.
    bool SaveAndReload()
    {
        EXPECT_TRUE(mInfo->Save("user:user1"));
        // Destroying the singleton between save and load ensures every checked value comes from
        // the file and not from memory.
        TUserInfo::Destroy();
        mInfo = TUserInfo::Instance();
        return mInfo->Load("user:user1");
    }

    TUserInfo* mInfo = nullptr;
};

TEST_F(ProgressTest, FreshProfile)
{
    // The first round checks the state of a new singleton. The second checks that Reset after
    // FillSample brings back the same state while keeping mSettings.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(mInfo->mDifficulty, 4);
        EXPECT_EQ(mInfo->mMode, 0);
        EXPECT_EQ(mInfo->mTileVariant, 0);
        EXPECT_FLOAT_EQ(mInfo->mMusicVolume, 0.4f);
        for (int mode = 0; mode < 2; ++mode)
        {
            const TModeProgress& m = mInfo->mModes[size_t(mode)];
            EXPECT_EQ(m.mStage, 0);
            EXPECT_EQ(m.mLevel, -1);
            EXPECT_EQ(m.mReserved1, 1);
            EXPECT_FALSE(m.mCampaignStarted);
            for (bool shown : m.mTipsShown)
                EXPECT_FALSE(shown);
            ASSERT_EQ(m.mLevels.size(), mode == 0 ? 8u : 3u);
            for (const TLevelProgress& l : m.mLevels)
                EXPECT_EQ(l.bestScore + l.bestStars + l.lastTime, 0);
        }
        FillSample();
        mInfo->mSettings.mHintRecharge = 77;
        mInfo->Reset();
        // A reset keeps the player's rules.
        EXPECT_EQ(mInfo->mSettings.mHintRecharge, 77);
    }
    // Reset sets mMode to 0, so the current campaign is the first one.
    EXPECT_EQ(GetCurrentModeProgress(), &mInfo->mModes[0]);
}

TEST_F(ProgressTest, GoldenBytesAndReadBackFieldForField)
{
    FillSample();
    ASSERT_TRUE(mInfo->Save("user:user1"));
    // The file is a 4-byte little-endian checksum followed by kProfileContent. The checksum is
    // Crc32Bytes with seed 0 over the content only.
    const Bytes file = ReadUserFile("user1");
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(Bytes(file.begin() + 4, file.end()), kProfileContent);
    const uint32_t crc = Crc32Bytes(kProfileContent.data(), kProfileContent.size(), 0);
    // Byte 3 is widened to uint32_t before the 24-bit shift so a set high bit cannot land in the
    // sign of an int.
    EXPECT_EQ(file[0] | file[1] << 8 | file[2] << 16 | uint32_t(file[3]) << 24, crc);

    TUserInfo::Destroy();
    mInfo = TUserInfo::Instance();
    ASSERT_TRUE(mInfo->Load("user:user1"));
    const TUserInfo& u = *mInfo;
    EXPECT_EQ(u.mDifficulty, 2);
    EXPECT_EQ(u.mMode, 1);
    EXPECT_EQ(u.mLayoutChanges, 3);
    EXPECT_EQ(u.mTileVariant, 1);
    const TModeProgress& m0 = u.mModes[0];
    EXPECT_EQ(m0.mStage, 1);
    EXPECT_EQ(m0.mLevel, 2);
    EXPECT_EQ(m0.mLevelScore, 150);
    EXPECT_EQ(m0.mTotalScore, 1000);
    EXPECT_EQ(m0.mReserved2, 0x22);
    EXPECT_EQ(m0.mReserved3, 0x33);
    EXPECT_TRUE(m0.mCampaignStarted);
    // mLevelRunning is false here because FillSample never sets it for campaign 0.
    EXPECT_FALSE(m0.mLevelRunning);
    EXPECT_EQ(m0.mReserved1, 0x11);
    EXPECT_TRUE(m0.mTipsShown[0]);
    EXPECT_FALSE(m0.mTipsShown[1]);
    EXPECT_TRUE(m0.mTipsShown[6]);
    // Two stored entries, grown with zeroed ones to the campaign's 8 levels.
    ASSERT_EQ(m0.mLevels.size(), 8u);
    EXPECT_EQ(m0.mLevels[0].lastTime, 12);
    EXPECT_EQ(m0.mLevels[0].bestScore, 300);
    EXPECT_EQ(m0.mLevels[0].bestStars, 3);
    EXPECT_EQ(m0.mLevels[0].reserved, 0);
    EXPECT_EQ(m0.mLevels[7].bestScore, 0);
    const TModeProgress& m1 = u.mModes[1];
    EXPECT_EQ(m1.mLevel, -1);
    EXPECT_EQ(m1.mTotalScore, 50);
    EXPECT_TRUE(m1.mLevelRunning);
    EXPECT_EQ(m1.mReserved1, 1);
    ASSERT_EQ(m1.mLevels.size(), 3u);
    EXPECT_EQ(m1.mLevels[0].bestScore, 100);
    EXPECT_EQ(u.mSettings.mHintRecharge, 45);
    EXPECT_TRUE(u.mSettings.mUseTimer);
    EXPECT_FALSE(u.mSettings.mShowBonusTime);
    EXPECT_EQ(u.mSettings.mSetNumbersNow, 2);
    EXPECT_EQ(u.mSettings.mMaxErrorsCount, 4);
    ASSERT_EQ(u.mSettings.mTimes.size(), 2u);
    EXPECT_FLOAT_EQ(u.mSettings.mTimes[1].time, 1.234f);
    EXPECT_EQ(u.mSettings.mTimes[1].type, 5);
}

// Each buffer holds five int32s, 12 bytes, a signed count, then that many entries of three int32s
// numbered from 1. The third value written is 9, which is entry 2's bestStars. The record starts
// with 9 entries to show that a load sets the size to the stored count exactly. A failed load
// leaves the list empty.
TEST_F(ProgressTest, RecordLoadKeepsExactlyTheStoredEntries)
{
    struct Case
    {
        int32_t count;
        int entriesWritten;
        bool ok;
        size_t loaded;
    };
    const Case cases[] = {
        {3, 3, true, 3},          // even when the campaign has more levels
        {0, 0, true, 0},
        {-5, 0, true, 0},         // a negative count: no entries
        {1000000000, 2, false, 0}, // a huge count allocates nothing and fails
        {4, 3, false, 0},         // one entry short
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        TBaseBuffer buffer;
        for (int i = 0; i < 5; ++i)
            buffer.WriteInt32(i);
        for (int i = 0; i < 12; ++i)
            buffer.WriteByte(0);
        // The count is read as signed. -5 loads nothing and succeeds, while a count larger than
        // the remaining bytes fails without allocating.
        buffer.WriteInt32(c.count);
        for (int i = 0; i < c.entriesWritten * 3; ++i)
            buffer.WriteInt32(i + 1);
        TModeProgress record;
        record.mLevels.resize(9);
        EXPECT_EQ(record.Load(buffer), c.ok);
        EXPECT_EQ(record.mLevels.size(), c.loaded);
        if (c.loaded)
        {
            EXPECT_EQ(record.mLevels[0].lastTime, 1);
            EXPECT_EQ(record.mLevels[2].bestStars, 9);
        }
    }
}

TEST_F(ProgressTest, HugeEntryCountInAFileEndsTheLoadWithFalse)
{
    // A file is built by hand: version 1000, the base body, difficulty and mode bytes, layout
    // changes and tile variant, then campaign 0's fixed fields. Its entry count is 0x7FFFFFFF with
    // no entries after it.
    TBufferBin buffer;
    buffer.WriteInt32(1000);
    TBaseUserInfo().WriteBody(buffer);
    buffer.WriteByte(1);
    buffer.WriteByte(0);
    buffer.WriteInt32(0);
    buffer.WriteInt32(0);
    for (int i = 0; i < 5; ++i)
        buffer.WriteInt32(0);
    for (int i = 0; i < 12; ++i)
        buffer.WriteByte(0);
    buffer.WriteInt32(0x7FFFFFFF);
    ASSERT_TRUE(buffer.Save("user:user2", true, 0));
    // Even though the load fails, both level lists keep the catalogue's sizes of 8 and 3, so
    // indexing any catalogue level stays in range.
    EXPECT_FALSE(mInfo->Load("user:user2"));
    // The campaigns can still be indexed by every level of the catalogue.
    EXPECT_EQ(mInfo->mModes[0].mLevels.size(), 8u);
    EXPECT_EQ(mInfo->mModes[1].mLevels.size(), 3u);
}

TEST_F(ProgressTest, LoadBringsStoredValuesIntoRange)
{
    struct Case
    {
        int difficulty, mode, stage, level;
        int wantDifficulty, wantMode, wantStage, wantLevel;
    };
    // The expected values show how Load handles what the catalogue cannot index. A difficulty of
    // 255 becomes 4 and a mode of 7 becomes 1. A stage outside the catalogue (2 or -1) becomes
    // stage 0, level -1. A level past its stage's count, or below -1, becomes -1 while a valid
    // stage is kept.
    const Case cases[] = {
        {255, 7, 1, 2, 4, 1, 1, 2},
        {3, 0, 2, 0, 3, 0, 0, -1},   // no stage 2
        {0, 1, -1, 0, 0, 1, 0, -1},
        {1, 0, 0, 5, 1, 0, 0, -1},   // stage 0 has levels 0..4
        {1, 0, 0, 4, 1, 0, 0, 4},
        {1, 0, 1, -2, 1, 0, 1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.mode << " " << c.stage << " " << c.level);
        mInfo->mDifficulty = c.difficulty;
        mInfo->mMode = c.mode;
        mInfo->mModes[0].mStage = c.stage;
        mInfo->mModes[0].mLevel = c.level;
        ASSERT_TRUE(SaveAndReload());
        EXPECT_EQ(mInfo->mDifficulty, c.wantDifficulty);
        EXPECT_EQ(mInfo->mMode, c.wantMode);
        EXPECT_EQ(mInfo->mModes[0].mStage, c.wantStage);
        EXPECT_EQ(mInfo->mModes[0].mLevel, c.wantLevel);
    }
}

TEST_F(ProgressTest, AdvanceStageIfDone)
{
    struct Case
    {
        int mode, stage, level;
        int result, stageAfter, levelAfter;
    };
    // AdvanceStageIfDone returns 1 and changes nothing while the stage has a level after the
    // current one. It returns 0 and moves to the next stage at level -1 after the last level of
    // any stage but the final one. It returns 2 and wraps to stage 0, level -1, after the final
    // stage.
    const Case cases[] = {
        {0, 0, 3, 1, 0, 3},   // more levels in the stage
        {0, 0, -1, 1, 0, -1},
        {0, 0, 4, 0, 1, -1},  // last level of a stage that is not the last
        {0, 1, 2, 2, 0, -1},  // last level of the last stage
        {1, 0, 1, 0, 1, -1},  // "stagesusual": its first stage has two levels
        {1, 1, 0, 2, 0, -1},
        {0, 5, 0, 1, 5, 0},   // a stage the list lacks has no levels
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.stage << " " << c.level);
        mInfo->mMode = c.mode;
        // r refers to the campaign that mMode selects, so the checks after the call see what
        // AdvanceStageIfDone wrote.
        TModeProgress& r = mInfo->CurrentMode();
        r.mStage = c.stage;
        r.mLevel = c.level;
        EXPECT_EQ(mInfo->AdvanceStageIfDone(), c.result);
        EXPECT_EQ(r.mStage, c.stageAfter);
        EXPECT_EQ(r.mLevel, c.levelAfter);
    }
}

TEST_F(ProgressTest, MarkTipShownSetsOneFlagOfTheCurrentCampaign)
{
    mInfo->mMode = 1;
    // Indices outside 0..6 are ignored. Index 6 sets a flag only in the current campaign, which is
    // campaign 1 here.
    for (int32_t index : {-1, 7, 1000})
        MarkTipShown(index);
    for (const TModeProgress& mode : mInfo->mModes)
        for (bool shown : mode.mTipsShown)
            EXPECT_FALSE(shown);
    MarkTipShown(6);
    EXPECT_TRUE(mInfo->mModes[1].mTipsShown[6]);
    EXPECT_FALSE(mInfo->mModes[0].mTipsShown[6]);
}

TEST_F(ProgressTest, AddScoreNeverBelowZero)
{
    mInfo->mModes[0].mTotalScore = 300;
    // AddScore floors the total at zero: 300 - 500 gives 0. At 2147483647, adding 10 keeps the
    // maximum instead of wrapping. Only the current campaign changes.
    mInfo->AddScore(-500);
    EXPECT_EQ(mInfo->mModes[0].mTotalScore, 0);
    mInfo->AddScore(250);
    EXPECT_EQ(mInfo->mModes[0].mTotalScore, 250);
    mInfo->mMode = 1;
    mInfo->AddScore(2147483647);
    mInfo->AddScore(10);
    EXPECT_EQ(mInfo->mModes[1].mTotalScore, 2147483647);
    EXPECT_EQ(mInfo->mModes[0].mTotalScore, 250);
}

TEST_F(ProgressTest, FirstStageQueries)
{
    TModeProgress& r = mInfo->mModes[0];
    EXPECT_FALSE(r.IsFirstStageComplete(0));
    // Stage 0 of "stages" has five levels, so four levels with a score satisfy neither query; the
    // fifth satisfies both. In "stagesusual" the first stage is entries 0 and 1, already scored,
    // which is complete but not five levels.
    for (int i = 0; i < 4; ++i)
        r.mLevels[size_t(i)].bestScore = 100;
    EXPECT_FALSE(r.HasFiveCompletedLevels(0));
    EXPECT_FALSE(r.IsFirstStageComplete(0));
    r.mLevels[4].bestScore = 100;
    EXPECT_TRUE(r.HasFiveCompletedLevels(0));
    EXPECT_TRUE(r.IsFirstStageComplete(0));
    // "stagesusual"'s first stage is entries 0 and 1.
    EXPECT_TRUE(r.IsFirstStageComplete(1));
    EXPECT_FALSE(r.HasFiveCompletedLevels(1));
    // Fewer entries than levels: the missing ones were never completed.
    r.mLevels.resize(3);
    EXPECT_FALSE(r.IsFirstStageComplete(0));
    EXPECT_FALSE(r.HasFiveCompletedLevels(0));
    // GetLevel returns nullptr for any index outside the list.
    EXPECT_EQ(r.GetLevel(3), nullptr);
    EXPECT_EQ(r.GetLevel(-1), nullptr);
}

TEST_F(ProgressTest, FirstStageQueriesWithoutStages)
{
    ReleaseStageCatalogue();
    TModeProgress r;
    // With no catalogue, Reset leaves no levels. An empty first stage counts as complete, and
    // AdvanceStageIfDone reports 2.
    r.Reset(Stages());
    EXPECT_TRUE(r.mLevels.empty());
    EXPECT_TRUE(r.IsFirstStageComplete(0));
    EXPECT_FALSE(r.HasFiveCompletedLevels(0));
    EXPECT_EQ(mInfo->AdvanceStageIfDone(), 2);
}

TEST_F(ProgressTest, SetDeziroVettingsCopiesThePresetAndTellsTheListener)
{
    RulesListener listener;
    mInfo->mListener = &listener;
    TBaseDeziroVettings preset;
    preset.mHintRecharge = 12;
    preset.mUseTimer = true;
    preset.mShowHVNumbers = false;
    preset.mMaxErrorsCount = 9;
    preset.mTimes = {{3.0f, 0}};
    mInfo->mSettings.mTimes = {{1.0f, 1}, {2.0f, 2}};
    // The whole preset is copied, including the times list, where one entry replaces the two
    // already there. The listener is told exactly once.
    mInfo->SetDeziroVettings(preset);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(mInfo->mSettings.mHintRecharge, 12);
    EXPECT_TRUE(mInfo->mSettings.mUseTimer);
    EXPECT_FALSE(mInfo->mSettings.mShowHVNumbers);
    EXPECT_EQ(mInfo->mSettings.mMaxErrorsCount, 9);
    ASSERT_EQ(mInfo->mSettings.mTimes.size(), 1u);
    EXPECT_FLOAT_EQ(mInfo->mSettings.GetTime(0), 3.0f);
    // The listener is a local, so the singleton's pointer is cleared before it goes out of scope.
    mInfo->mListener = nullptr;
}

} // namespace
