// Difficulty presets from "settings.xml" and the rules' state form.
#include "app/BaseBuffer.h"
#include "mosaic/DeziroVettings.h"

#include <gtest/gtest.h>

namespace {

const TXmlElement* ParsePresetsXml(tinyxml2::XMLDocument& doc, const char* text)
{
    EXPECT_EQ(doc.Parse(text), tinyxml2::XML_SUCCESS);
    return doc.RootElement();
}

class PresetsTest : public ::testing::Test
{
protected:
    // Destroying the singleton after each test makes the next Instance() call start from an
    // unloaded list, so presets from one test never carry into another.
    void TearDown() override { TDifficultySettingsList::Destroy(); }
    tinyxml2::XMLDocument mDoc;
};

TEST_F(PresetsTest, LoadsRangesAndPresets)
{
    TDifficultySettingsList* list = TDifficultySettingsList::Instance();
    EXPECT_EQ(list->mHintMax, 0); // zeroed until loaded
    // Only hintmax is given on the root; the test expects the other bounds to come out as mHintMin
    // 10, mErrorsMin 1 and mErrorsMax 5. Each child "settings" element becomes one preset, in
    // document order.
    list->Load(ParsePresetsXml(mDoc, R"(<settings hintmax="90">
        <settings/>
        <settings hintrecharge="60" usetimer="true" showbonustime="0" setnumbersnow="2" maxerrorscount="5">
            <time time="2.5" type="0"/>
            <time time="4" type="5"/>
            <time time="9" type="5"/>
        </settings>
    </settings>)"));
    EXPECT_EQ(list->mHintMin, 10);
    EXPECT_EQ(list->mHintMax, 90);
    EXPECT_EQ(list->mErrorsMin, 1);
    EXPECT_EQ(list->mErrorsMax, 5);
    ASSERT_EQ(list->mPresets.size(), 2u);

    // A bare "settings": the values of a new rule set.
    const TBaseDeziroVettings& bare = list->mPresets[0];
    // A preset with no attributes keeps the defaults of a new rule set: bonus time and HV numbers
    // shown, timer off, recharge 30, one number set now, three errors allowed, no times.
    EXPECT_TRUE(bare.mShowBonusTime);
    EXPECT_TRUE(bare.mShowHVNumbers);
    EXPECT_FALSE(bare.mUseTimer);
    EXPECT_EQ(bare.mHintRecharge, 30);
    EXPECT_EQ(bare.mSetNumbersNow, 1);
    EXPECT_EQ(bare.mMaxErrorsCount, 3);
    EXPECT_TRUE(bare.mTimes.empty());

    const TBaseDeziroVettings& timed = list->mPresets[1];
    EXPECT_TRUE(timed.mUseTimer);
    // Booleans accept both spellings: usetimer="true" reads as true, and showbonustime="0" reads
    // as false.
    EXPECT_FALSE(timed.mShowBonusTime);
    EXPECT_EQ(timed.mHintRecharge, 60);
    EXPECT_EQ(timed.mMaxErrorsCount, 5);
    // GetTime(type) returns the time of the first entry with that type. Type 5 has two entries,
    // and the first gives 4 rather than 9. Type 6 has none, so it falls back to 5, as does any
    // type on the bare preset.
    EXPECT_FLOAT_EQ(timed.GetTime(0), 2.5f);
    EXPECT_FLOAT_EQ(timed.GetTime(5), 4.0f); // the first of two
    EXPECT_FLOAT_EQ(timed.GetTime(6), 5.0f); // none: 5
    EXPECT_FLOAT_EQ(bare.GetTime(0), 5.0f);
    // The expected 250 is 100 times the type-0 time of 2.5.
    EXPECT_FLOAT_EQ(LevelTimeLimit(100, timed, 0), 250.0f);
}

TEST_F(PresetsTest, PresetOutsideTheListIsANewRuleSet)
{
    TDifficultySettingsList* list = TDifficultySettingsList::Instance();
    // The root element's name plays no part; its single child becomes preset 0.
    list->Load(ParsePresetsXml(mDoc, R"(<s><settings hintrecharge="7"/></s>)"));
    EXPECT_EQ(list->GetPreset(0).mHintRecharge, 7);
    // A negative index, the index one past the end and a further index all return a default rule
    // set by value instead of failing.
    for (int index : {-1, 1, 3})
    {
        const TBaseDeziroVettings preset = list->GetPreset(index);
        EXPECT_EQ(preset.mHintRecharge, 30) << index;
        EXPECT_EQ(preset.mMaxErrorsCount, 3) << index;
        EXPECT_TRUE(preset.mTimes.empty()) << index;
    }
}

TEST_F(PresetsTest, StateForm)
{
    TBaseDeziroVettings rules;
    TBaseBuffer empty;
    rules.SaveState(empty);
    // The default rules take 15 bytes: the fixed fields and no time entries. Per the golden
    // annotations, the time entries follow with no count in front of them.
    EXPECT_EQ(empty.mData.size(), 15u);

    rules.mHintRecharge = 45;
    rules.mUseTimer = true;
    rules.mShowBonusTime = false;
    rules.mSetNumbersNow = 2;
    rules.mMaxErrorsCount = 4;
    // A negative time and the non-round 1.2345 test sign handling and truncation. 1.2345 is stored
    // as 1234 thousandths and reads back as 1.234.
    rules.mTimes = {{2.5f, 0}, {1.2345f, 5}, {-3.0f, 7}};
    TBaseBuffer buffer;
    rules.SaveState(buffer);
    const std::vector<uint8_t> golden = {
        0x2D, 0x00, 0x00, 0x00, // hint recharge 45
        0x01, 0x00, 0x01,       // use timer, bonus time, hv numbers
        0x02, 0x00, 0x00, 0x00, // set numbers now
        0x04, 0x00, 0x00, 0x00, // max errors
        0xC4, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 2.5 s, type 0
        0xD2, 0x04, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, // 1.2345 s as 1234, type 5
        0x48, 0xF4, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00, // -3 s, type 7
    };
    EXPECT_EQ(buffer.mData, golden);

    TBaseDeziroVettings back;
    // Starting with one unrelated entry shows that LoadState replaces the times list rather than
    // appending to it.
    back.mTimes = {{9.0f, 9}};
    back.LoadState(buffer);
    EXPECT_EQ(back.mHintRecharge, 45);
    EXPECT_TRUE(back.mUseTimer);
    EXPECT_FALSE(back.mShowBonusTime);
    EXPECT_TRUE(back.mShowHVNumbers);
    EXPECT_EQ(back.mSetNumbersNow, 2);
    EXPECT_EQ(back.mMaxErrorsCount, 4);
    ASSERT_EQ(back.mTimes.size(), 3u);
    EXPECT_FLOAT_EQ(back.mTimes[0].time, 2.5f);
    EXPECT_FLOAT_EQ(back.mTimes[1].time, 1.234f);
    EXPECT_EQ(back.mTimes[1].type, 5);
    EXPECT_FLOAT_EQ(back.mTimes[2].time, -3.0f);
    EXPECT_EQ(back.mTimes[2].type, 7);

    // Trailing bytes short of a whole entry are not an entry.
    TBaseBuffer partial;
    rules.mTimes.clear();
    rules.SaveState(partial);
    // Seven bytes are one short of an 8-byte entry (a 4-byte time and a 4-byte type), so they are
    // ignored. The list loaded earlier is still cleared.
    for (int i = 0; i < 7; ++i)
        partial.WriteByte(1);
    back.LoadState(partial);
    EXPECT_TRUE(back.mTimes.empty());
}

} // namespace
