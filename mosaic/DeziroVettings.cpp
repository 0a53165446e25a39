/*
 * Holds one rule set, filled from XML attributes and "time" children or from a byte buffer, and
 * written back with SaveState. GetTime picks seconds per cell for a game type, and LevelTimeLimit
 * scales that by a level's picture cells. TDifficultySettingsList is a lazily created singleton
 * holding the preset rule sets and the custom-difficulty ranges; Destroy deletes it.
 */
#include "mosaic/DeziroVettings.h"

#include "app/BaseBuffer.h"

TBaseDeziroVettings::~TBaseDeziroVettings() = default;

// The fields are read in the order SaveState writes them, and the time entries last.
void TBaseDeziroVettings::LoadState(TBaseBuffer& buffer)
{
    mHintRecharge = buffer.ReadInt32();
    mUseTimer = buffer.ReadBool();
    mShowBonusTime = buffer.ReadBool();
    mShowHVNumbers = buffer.ReadBool();
    mSetNumbersNow = buffer.ReadInt32();
    mMaxErrorsCount = buffer.ReadInt32();
    // Old entries are cleared first, so a load never mixes old times with new ones.
    mTimes.clear();
    while (buffer.Remaining() >= 8)
    {
        TGameTypeTime entry;
        // A stored integer of milliseconds becomes seconds: 2500 gives 2.5.
        entry.time = float(buffer.ReadInt32()) / 1000.0f;
        entry.type = buffer.ReadInt32();
        mTimes.push_back(entry);
    }
}

// Unlike the attributes, the time list is always replaced. An element without "time" children
// leaves mTimes empty, so GetTime then falls back to 5.0 for every type.
void TBaseDeziroVettings::Load(const TXmlElement* element)
{
    mHintRecharge = XmlGetInt(element, "hintrecharge", mHintRecharge);
    mUseTimer = XmlGetBool(element, "usetimer", mUseTimer);
    mShowBonusTime = XmlGetBool(element, "showbonustime", mShowBonusTime);
    mShowHVNumbers = XmlGetBool(element, "showhvnumbers", mShowHVNumbers);
    mSetNumbersNow = XmlGetInt(element, "setnumbersnow", mSetNumbersNow);
    mMaxErrorsCount = XmlGetInt(element, "maxerrorscount", mMaxErrorsCount);
    std::vector<TXmlElement*> times;
    XmlGetChildren(element, "time", times);
    mTimes.assign(times.size(), TGameTypeTime());
    for (size_t i = 0; i < times.size(); ++i)
    {
        // A "time" child without its attribute gives 0 seconds per cell.
        mTimes[i].time = XmlGetFloat(times[i], "time", 0.0f);
        mTimes[i].type = XmlGetInt(times[i], "type", 0);
    }
}

// Writes the time entries back to back with no count, so a reader must take entries until the
// buffer ends.
void TBaseDeziroVettings::SaveState(TBaseBuffer& buffer) const
{
    buffer.WriteInt32(mHintRecharge);
    buffer.WriteBool(mUseTimer);
    buffer.WriteBool(mShowBonusTime);
    buffer.WriteBool(mShowHVNumbers);
    buffer.WriteInt32(mSetNumbersNow);
    buffer.WriteInt32(mMaxErrorsCount);
    for (const TGameTypeTime& entry : mTimes)
    {
        buffer.WriteFloat(entry.time);
        buffer.WriteInt32(entry.type);
    }
}

// Scans in list order, so with two entries for one type the first one wins.
float TBaseDeziroVettings::GetTime(int type) const
{
    for (const TGameTypeTime& entry : mTimes)
        if (entry.type == type)
            return entry.time;
    return 5.0f;
}

// For example, 100 picture cells with 2.5 s per cell give a 250 s limit.
float LevelTimeLimit(int pictureCells, const TBaseDeziroVettings& rules, int gameType)
{
    return float(pictureCells) * rules.GetTime(gameType);
}

namespace {
TDifficultySettingsList* gDifficulties = nullptr;
}

// Created on first use; every later call returns the same object until Destroy.
TDifficultySettingsList* TDifficultySettingsList::Instance()
{
    if (!gDifficulties)
        gDifficulties = new TDifficultySettingsList();
    return gDifficulties;
}

// Resetting the pointer lets a later Instance build a fresh list.
void TDifficultySettingsList::Destroy()
{
    delete gDifficulties;
    gDifficulties = nullptr;
}

void TDifficultySettingsList::Load(const TXmlElement* root)
{
    // The custom-difficulty ranges default to hints 10 to 120 and errors 1 to 5.
    mHintMin = XmlGetInt(root, "hintmin", 10);
    mHintMax = XmlGetInt(root, "hintmax", 120);
    mErrorsMin = XmlGetInt(root, "errorsmin", 1);
    mErrorsMax = XmlGetInt(root, "errorsmax", 5);
    std::vector<TXmlElement*> presets;
    XmlGetChildren(root, "settings", presets);
    // Each preset starts from the class defaults before it loads, so its absent attributes take
    // those defaults (hint recharge 30, 3 errors).
    mPresets.assign(presets.size(), TBaseDeziroVettings());
    for (size_t i = 0; i < presets.size(); ++i)
        mPresets[i].Load(presets[i]);
}

// Answers by value. An index of -1, or 3 with three presets, gives default rules.
TBaseDeziroVettings TDifficultySettingsList::GetPreset(int index) const
{
    if (index < 0 || size_t(index) >= mPresets.size())
        return TBaseDeziroVettings();
    return mPresets[size_t(index)];
}
