/*
 * Holds the player's campaign progress in two mode records. Each record has a stage, a level
 * position, scores, tip flags and one entry per catalogue level. A single TUserInfo is made on the
 * first Instance call. WriteExtra writes difficulty, mode, layout changes, tile variant, both
 * records and the rules in an order that ReadExtra reads back field by field. ReadExtra then calls
 * FitToCatalogue so that stored indices fit the current catalogue. Mode 0 is reset from Stages()
 * and mode 1 from StagesUsual().
 */
#include "mosaic/UserInfo.h"

#include "app/BaseBuffer.h"
#include "mosaic/RewardConnector.h"
#include "mosaic/StageCatalogue.h"

#include <algorithm>
#include <limits>

namespace {
TUserInfo* gUserInfo = nullptr;
}

void TModeProgress::Reset(const TStageList& list)
{
    mStage = 0;
    mLevel = -1;
    mLevelScore = 0;
    mTotalScore = 0;
    mReserved = 0;
    mLevelRunning = false;
    mReserved1 = 1;
    mCampaignStarted = false;
    mReserved2 = 0;
    mReserved3 = 0;
    mTipsShown.fill(false);
    mLevels.assign(size_t(CountLevels(list)), TLevelProgress());
}

// The field order must match Save exactly; changing one side alone shifts every later value in the
// file.
bool TModeProgress::Load(TBaseBuffer& buffer)
{
    mStage = buffer.ReadInt32();
    mLevel = buffer.ReadInt32();
    mLevelScore = buffer.ReadInt32();
    mTotalScore = buffer.ReadInt32();
    mReserved = buffer.ReadInt32();
    mReserved2 = buffer.ReadByte();
    mReserved3 = buffer.ReadByte();
    mCampaignStarted = buffer.ReadBool();
    mLevelRunning = buffer.ReadBool();
    mReserved1 = buffer.ReadByte();
    for (bool& shown : mTipsShown)
        shown = buffer.ReadBool();
    mLevels.clear();
    const int32_t count = buffer.ReadInt32();
    // A zero or negative count means no entries and still counts as success.
    if (count <= 0)
        return true;
    // Each entry takes 12 bytes (three int32). A count too large for the bytes that remain is
    // rejected before the resize; mLevels is then left empty and the header fields have already
    // been overwritten.
    if (!buffer.CheckCount(count, 12, "level progress"))
        return false;
    mLevels.resize(size_t(count));
    for (TLevelProgress& level : mLevels)
    {
        // The reserved field of an entry is neither read nor written, which keeps an entry at the
        // 12 bytes checked above.
        level.lastTime = buffer.ReadInt32();
        level.bestScore = buffer.ReadInt32();
        level.bestStars = buffer.ReadInt32();
    }
    return true;
}

void TModeProgress::Save(TBaseBuffer& buffer) const
{
    buffer.WriteInt32(mStage);
    buffer.WriteInt32(mLevel);
    buffer.WriteInt32(mLevelScore);
    buffer.WriteInt32(mTotalScore);
    buffer.WriteInt32(mReserved);
    buffer.WriteByte(mReserved2);
    buffer.WriteByte(mReserved3);
    buffer.WriteBool(mCampaignStarted);
    buffer.WriteBool(mLevelRunning);
    buffer.WriteByte(mReserved1);
    for (bool shown : mTipsShown)
        buffer.WriteBool(shown);
    buffer.WriteInt32(int32_t(mLevels.size()));
    for (const TLevelProgress& level : mLevels)
    {
        buffer.WriteInt32(level.lastTime);
        buffer.WriteInt32(level.bestScore);
        buffer.WriteInt32(level.bestStars);
    }
}

TLevelProgress* TModeProgress::GetLevel(int index)
{
    if (index < 0 || size_t(index) >= mLevels.size())
        return nullptr;
    return &mLevels[size_t(index)];
}

const TLevelProgress* TModeProgress::GetLevel(int index) const
{
    return const_cast<TModeProgress*>(this)->GetLevel(index);
}

bool TModeProgress::IsFirstStageComplete(int mode) const
{
    // The first stage's levels are entries 0 .. n-1; a missing entry was never completed.
    const int n = CountStageLevels(StagesOfMode(mode), 0);
    // Only the first n entries are checked; with n = 0 the answer is true.
    for (int i = 0; i < n; ++i)
    {
        const TLevelProgress* level = GetLevel(i);
        if (!level || level->bestScore == 0)
            return false;
    }
    return true;
}

bool TModeProgress::HasFiveCompletedLevels(int mode) const
{
    const int n = CountStageLevels(StagesOfMode(mode), 0);
    int done = 0;
    // For example, a first stage of 8 levels with 5 of them scored gives true, and one with 4
    // scored gives false.
    for (int i = 0; i < n; ++i)
    {
        const TLevelProgress* level = GetLevel(i);
        if (level && level->bestScore > 0)
            ++done;
    }
    return done >= 5;
}

TUserInfo::TUserInfo()
{
    mModes[0].Reset(Stages());
    mModes[1].Reset(StagesUsual());
    Reset();
}

TUserInfo* TUserInfo::Instance()
{
    if (!gUserInfo)
        gUserInfo = new TUserInfo();
    return gUserInfo;
}

void TUserInfo::Destroy()
{
    delete gUserInfo;
    gUserInfo = nullptr;
}

TBaseUserInfo* UserInfoInstance()
{
    return TUserInfo::Instance();
}

TModeProgress* GetCurrentModeProgress()
{
    return &TUserInfo::Instance()->CurrentMode();
}

void MarkTipShown(int32_t tipIndex)
{
    std::array<bool, 7>& tips = TUserInfo::Instance()->CurrentMode().mTipsShown;
    // Only indices 0 to 6 mark a tip.
    if (tipIndex >= 0 && static_cast<size_t>(tipIndex) < tips.size())
        tips[static_cast<size_t>(tipIndex)] = true;
}

TModeProgress& TUserInfo::CurrentMode()
{
    // Any mMode other than 1 selects record 0.
    return mModes[mMode == 1 ? 1 : 0];
}

void TUserInfo::Reset()
{
    TBaseUserInfo::Reset();
    // Difficulty 4 means none has been chosen yet.
    mDifficulty = 4;
    mMode = 0;
    mTileVariant = 0;
    mLayoutChanges = 0;
    mModes[0].Reset(Stages());
    mModes[1].Reset(StagesUsual());
    // The player's rules stay as they are.
}

void TUserInfo::ReadExtra(TBaseBuffer& buffer)
{
    mDifficulty = buffer.ReadByte();
    mMode = buffer.ReadByte();
    mLayoutChanges = buffer.ReadInt32();
    mTileVariant = buffer.ReadInt32();
    // The second record is read only if the first succeeded, and the rules only if both did;
    // whatever is not read keeps its earlier value. FitToCatalogue runs either way.
    if (mModes[0].Load(buffer) && mModes[1].Load(buffer))
        mSettings.LoadState(buffer);
    FitToCatalogue();
}

void TUserInfo::FitToCatalogue()
{
    mDifficulty = std::clamp(mDifficulty, 0, 4);
    mMode = std::clamp(mMode, 0, 1);
    for (int mode = 0; mode < 2; ++mode)
    {
        TModeProgress& record = mModes[size_t(mode)];
        const TStageList& list = StagesOfMode(mode);
        // A file from a smaller catalogue grows; entries are never cut.
        const size_t levels = size_t(CountLevels(list));
        // For example, 40 stored entries against a 50-level catalogue grow to 50, with zeroed new
        // entries; 60 stored entries stay 60.
        if (record.mLevels.size() < levels)
            record.mLevels.resize(levels);
        // A stage outside the list sends the record back to the start of the first stage.
        if (record.mStage < 0 || size_t(record.mStage) >= list.size())
        {
            record.mStage = 0;
            record.mLevel = -1;
        }
        // The allowed level range is -1 up to the stage's level count minus 1.
        if (record.mLevel < -1 || record.mLevel >= CountStageLevels(list, record.mStage))
            record.mLevel = -1;
    }
}

void TUserInfo::WriteExtra(TBaseBuffer& buffer)
{
    buffer.WriteByte(uint8_t(mDifficulty));
    buffer.WriteByte(uint8_t(mMode));
    buffer.WriteInt32(mLayoutChanges);
    buffer.WriteInt32(mTileVariant);
    mModes[0].Save(buffer);
    mModes[1].Save(buffer);
    mSettings.SaveState(buffer);
}

int TUserInfo::AdvanceStageIfDone()
{
    TModeProgress& record = CurrentMode();
    const TStageList& list = StagesOfMode(mMode);
    // The stage is finished when the last level has been reached: with 10 levels, mLevel 9 gives 9
    // + 1 == 10; mLevel 5 returns 1.
    if (record.mLevel + 1 != CountStageLevels(list, record.mStage))
        return 1;
    if (size_t(record.mStage) + 1 < list.size())
    {
        ++record.mStage;
        record.mLevel = -1;
        return 0;
    }
    record.mStage = 0;
    record.mLevel = -1;
    return 2;
}

void TUserInfo::AddScore(int32_t amount)
{
    TModeProgress& record = CurrentMode();
    // The sum is taken in 64 bits and clamped, so it never wraps. For example, total 100 plus -250
    // gives 0.
    const int64_t total = int64_t(record.mTotalScore) + amount;
    record.mTotalScore = int32_t(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
    // The reward side gets the clamped total.
    RewardConnector().mScoresTotal = record.mTotalScore;
}

void TUserInfo::SetDeziroVettings(const TBaseDeziroVettings& preset)
{
    mSettings.mShowBonusTime = preset.mShowBonusTime;
    mSettings.mShowHVNumbers = preset.mShowHVNumbers;
    mSettings.mUseTimer = preset.mUseTimer;
    mSettings.mHintRecharge = preset.mHintRecharge;
    mSettings.mSetNumbersNow = preset.mSetNumbersNow;
    mSettings.mTimes = preset.mTimes;
    mSettings.mMaxErrorsCount = preset.mMaxErrorsCount;
    // Having no listener is allowed; the rules are copied all the same.
    if (mListener)
        mListener->OnDeziroVettingsChanged();
}
