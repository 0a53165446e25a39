#pragma once
// One set of difficulty rules: timer, time per picture cell by game type,
// hint recharge, allowed errors, bonus time and when clue numbers dim.
#include "app/Xml.h"

#include <cstdint>
#include <vector>

class TBaseBuffer;

struct TGameTypeTime
{
    // Seconds per picture cell.
    float time = 0.0f;
    // The game type (a level's laytype).
    int32_t type = 0;
};

class TBaseDeziroVettings
{
public:
    TBaseDeziroVettings() = default;
    TBaseDeziroVettings(const TBaseDeziroVettings&) = default;
    TBaseDeziroVettings& operator=(const TBaseDeziroVettings&) = default;
    virtual ~TBaseDeziroVettings();

    // The fixed fields, then one time entry for every 8 bytes left: the
    // state always ends its buffer.
    virtual void LoadState(TBaseBuffer& buffer);
    // Absent attributes keep the current values.
    virtual void Load(const TXmlElement* element);
    // 15 bytes, then 8 per time entry; no count.
    virtual void SaveState(TBaseBuffer& buffer) const;

    // The first entry of the game type; 5.0 without one.
    float GetTime(int type) const;

    bool mShowBonusTime = true;
    bool mShowHVNumbers = true;
    bool mUseTimer = false;
    int32_t mHintRecharge = 30;
    int32_t mSetNumbersNow = 1;
    std::vector<TGameTypeTime> mTimes;
    int32_t mMaxErrorsCount = 3;
};

// A level's time limit: the layout's picture cells times the rules' seconds
// per cell for the level's game type.
float LevelTimeLimit(int pictureCells, const TBaseDeziroVettings& rules, int gameType);

// The presets of "settings.xml" and the ranges of the custom difficulty.
class TDifficultySettingsList
{
public:
    static TDifficultySettingsList* Instance();
    static void Destroy();

    void Load(const TXmlElement* root);
    // A copy of preset index; a new rule set's values outside the list.
    TBaseDeziroVettings GetPreset(int index) const;

    int32_t mHintMin = 0;
    int32_t mHintMax = 0;
    int32_t mErrorsMin = 0;
    int32_t mErrorsMax = 0;
    std::vector<TBaseDeziroVettings> mPresets;

private:
    TDifficultySettingsList() = default;
};
