#pragma once
// The current player's puzzle progress on top of the profile base: both
// campaigns, the chosen mode and difficulty, the player's own rules, the
// tile variant and a counter for the board's tips. Saved after the base
// body of "user:user%d".
#include "app/BaseUserInfo.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/StageInfo.h"

#include <array>
#include <cstdint>
#include <vector>

struct TLevelProgress
{
    // Not stored.
    int32_t reserved = 0;
    // Whole seconds of the last completion.
    int32_t lastTime = 0;
    // 0 = never completed.
    int32_t bestScore = 0;
    int32_t bestStars = 0;
};

class TModeProgress
{
public:
    // Campaign defaults, one zeroed entry per level of the list.
    void Reset(const TStageList& list);
    // False (the rest of the buffer skipped) when the stored entry count
    // does not fit the bytes that remain; the entries are exactly the stored
    // ones otherwise.
    bool Load(TBaseBuffer& buffer);
    void Save(TBaseBuffer& buffer) const;
    // No level of the first stage of the mode's list with best score 0
    // (true without levels or stages).
    bool IsFirstStageComplete(int mode) const;
    // At least five levels of that first stage completed.
    bool HasFiveCompletedLevels(int mode) const;
    // Null for an index outside the entries.
    TLevelProgress* GetLevel(int index);
    const TLevelProgress* GetLevel(int index) const;

    int32_t mStage = 0;
    // -1 = before the first level of the stage.
    int32_t mLevel = -1;
    int32_t mLevelScore = 0;
    int32_t mTotalScore = 0;
    int32_t mReserved = 0;
    bool mLevelRunning = false;
    uint8_t mReserved1 = 1;
    bool mCampaignStarted = false;
    uint8_t mReserved2 = 0;
    uint8_t mReserved3 = 0;
    std::array<bool, 7> mTipsShown{};
    std::vector<TLevelProgress> mLevels;
};

class TUserInfo : public TBaseUserInfo
{
public:
    static TUserInfo* Instance();
    // For tests and a second run in one process.
    static void Destroy();

    void Reset() override;
    void ReadExtra(TBaseBuffer& buffer) override;
    void WriteExtra(TBaseBuffer& buffer) override;

    // 1 the stage has more levels; 0 the stage is finished (next stage,
    // level -1); 2 the last stage is finished (stage 0, level -1).
    int AdvanceStageIfDone();
    // The current campaign's total, never below 0.
    void AddScore(int32_t amount);
    // Copies a preset into the player's rules and tells the listener.
    void SetDeziroVettings(const TBaseDeziroVettings& preset);
    TModeProgress& CurrentMode();

    std::array<TModeProgress, 2> mModes;
    int32_t mMode = 0;
    int32_t mTileVariant = 0;
    int32_t mLayoutChanges = 0;
    TBaseDeziroVettings mSettings;
    // 0..2 presets, 3 custom, 4 not chosen yet.
    int32_t mDifficulty = 4;

private:
    TUserInfo();
    // After a load: values the catalogue and the menus can index safely.
    void FitToCatalogue();
};

TModeProgress* GetCurrentModeProgress();
// The tip window's marking: the tip as shown in the current campaign; an
// index outside the tip flags marks nothing.
void MarkTipShown(int32_t tipIndex);
// For RegisterUserInfoInstance: the settings store reaches the profile so.
TBaseUserInfo* UserInfoInstance();
