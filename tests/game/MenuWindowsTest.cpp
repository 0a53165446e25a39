// The difficulty, options and game menu windows on descriptions of the
// test's own, over the board's content.
#include "game/ScreenFixture.h"
#include "support/Controls.h"

#include "game/GameMenuWindow.h"
#include "game/HelpWindow.h"
#include "game/OptionsWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "app/MySettings.h"
#include "ui/BaseSlider.h"
#include "ui/MyButton.h"

#include <filesystem>

namespace {

// Layout for the difficulty window. Its ids are what the tests pass to OnButtonClick and
// OnSliderChange: 1 to 4 are the casual, normal, expert and custom boxes, -1 is OK, -2 is Cancel,
// 101 to 106 are the option boxes, and 7 and 8 are the hint and mistakes sliders.
const char* const kDifficultyUi = R"(<ui>
  <object name="window" type="flywindow" x="683" y="384" x1="683" y1="384" x2="683" y2="384" time="0" stay="-1" w="600" h="500"/>
  <object name="casualcb" type="button" checkbox="1" x="10" y="10" w="20" h="20" id="1"/>
  <object name="normalcb" type="button" checkbox="1" x="40" y="10" w="20" h="20" id="2"/>
  <object name="expertcb" type="button" checkbox="1" x="70" y="10" w="20" h="20" id="3"/>
  <object name="customcb" type="button" checkbox="1" x="100" y="10" w="20" h="20" id="4"/>
  <object name="OK" type="button" x="10" y="400" w="40" h="20" id="-1"/>
  <object name="Cancel" type="button" x="60" y="400" w="40" h="20" id="-2"/>
  <object name="usual1" type="imagetext" font="body" x="10" y="40" w="200" h="20"/>
  <object name="usual2" type="imagetext" font="body" x="10" y="60" w="200" h="20"/>
  <object name="usual3" type="imagetext" font="body" x="10" y="80" w="200" h="20"/>
  <object name="usualcaption" type="imagetext" font="body" x="10" y="100" w="200" h="20"/>
  <object name="hintbtn" type="button" checkbox="1" x="10" y="140" w="20" h="20" id="101"/>
  <object name="hintlbl" type="imagetext" font="body" x="40" y="140" w="60" h="20"/>
  <object name="hintsld" type="slider" x="110" y="140" w="200" h="20" id="7"/>
  <object name="errorlbl" type="imagetext" font="body" x="10" y="170" w="60" h="20"/>
  <object name="errorlblvle" type="imagetext" font="body" x="40" y="170" w="60" h="20"/>
  <object name="errorssld" type="slider" x="110" y="170" w="200" h="20" id="8"/>
  <object name="usetimerbtn" type="button" checkbox="1" x="10" y="200" w="20" h="20" id="102"/>
  <object name="showwhlinesbtn" type="button" checkbox="1" x="10" y="230" w="20" h="20" id="103"/>
  <object name="showbonustimebtn" type="button" checkbox="1" x="10" y="260" w="20" h="20" id="104"/>
  <object name="mosaicadvanced" type="button" checkbox="1" x="10" y="290" w="20" h="20" id="105"/>
  <object name="mosaiccasual" type="button" checkbox="1" x="40" y="290" w="20" h="20" id="106"/>
</ui>)";

// Options layout. Ids 2 to 4 are the boxes, 5, 6, 9 and 10 are the music, sound, voice and extra
// sliders, and 7 ("menu") and 8 ("ok") are the two closing buttons.
const char* const kOptionsUi = R"(<ui>
  <object name="window" type="flywindow" x="683" y="384" x1="683" y1="384" x2="683" y2="384" time="0" stay="-1" w="400" h="300"/>
  <object name="fullscreen" type="button" checkbox="1" x="10" y="10" w="20" h="20" id="2"/>
  <object name="widescreen" type="button" checkbox="1" x="40" y="10" w="20" h="20" id="3"/>
  <object name="customcursor" type="button" checkbox="1" x="70" y="10" w="20" h="20" id="4"/>
  <object name="music" type="slider" x="10" y="40" w="200" h="20" id="5"/>
  <object name="sound" type="slider" x="10" y="70" w="200" h="20" id="6"/>
  <object name="voice" type="slider" x="10" y="100" w="200" h="20" id="9"/>
  <object name="extra" type="slider" x="10" y="130" w="200" h="20" id="10"/>
  <object name="menu" type="button" x="10" y="260" w="40" h="20" id="7"/>
  <object name="ok" type="button" x="60" y="260" w="40" h="20" id="8"/>
</ui>)";

// The game menu buttons all sit at 0,0 so that any position they end up at comes from the column
// layout inside gamemenu_box. The ids used below are options 1, help 2, quit 3, continue 4, replay
// 5, prev 6, next 7, change difficulty 8 and select level 9.
const char* const kGameMenuUi = R"(<ui>
  <object name="window" type="flywindow" x="683" y="384" x1="683" y1="384" x2="683" y2="384" time="0" stay="-1" w="400" h="500"/>
  <object name="gamemenu_box" type="rect" x="50" y="20" w="300" h="380" create="0"/>
  <object name="preview" type="rect" x="200" y="440" create="0"/>
  <object name="prev" type="button" x="100" y="430" w="20" h="20" id="6"/>
  <object name="next" type="button" x="280" y="430" w="20" h="20" id="7"/>
  <object name="gamemenu_options" type="button" x="0" y="0" w="200" h="40" id="1"/>
  <object name="gamemenu_help" type="button" x="0" y="0" w="200" h="40" id="2"/>
  <object name="gamemenu_quit" type="button" x="0" y="0" w="200" h="40" id="3"/>
  <object name="gamemenu_continue" type="button" x="0" y="0" w="200" h="40" id="4"/>
  <object name="gamemenu_replay" type="button" x="0" y="0" w="200" h="40" id="5"/>
  <object name="gamemenu_changedifficulty" type="button" x="0" y="0" w="200" h="40" id="8"/>
  <object name="gamemenu_selectlevel" type="button" x="0" y="0" w="200" h="40" id="9"/>
</ui>)";

// Quit confirmation layout; the menu tests close it with result 2 (cancel) or 1 (confirm).
const char* const kQuitUi = R"(<ui>
  <object name="window" type="flywindow" x="683" y="384" x1="683" y1="384" x2="683" y2="384" time="0" stay="-1" w="300" h="200"/>
  <object name="confirm" type="button" x="10" y="150" w="40" h="20" id="1"/>
  <object name="cancel" type="button" x="60" y="150" w="40" h="20" id="2"/>
</ui>)";

class MenuWindowsTest : public ScreenTest
{
protected:
    // Every layout the windows load is written before any test builds a window, so each test
    // starts from these descriptions unless it overwrites one.
    void SetUp() override
    {
        ScreenTest::SetUp();
        WriteFile("assets/ui/selectdifficultymode.xml", kDifficultyUi);
        WriteFile("assets/ui/options.xml", kOptionsUi);
        WriteFile("assets/ui/gamemenu.xml", kGameMenuUi);
        WriteFile("assets/ui/quitgame.xml", kQuitUi);
        WriteFile("assets/ui/help.xml", R"(<ui><object name="window" type="flywindow" x="683" y="384" time="0"
            stay="-1" w="300" h="200"/></ui>)");
        // Three empty help pages, so a help window opened from the game menu has something to page
        // through.
        WriteFile("assets/help.xml", "<help><page/><page/><page/></help>");
        // The custom defaults: a fourth preset a new player sees.
        TBaseDeziroVettings custom;
        custom.mHintRecharge = 65;
        custom.mMaxErrorsCount = 4;
        custom.mUseTimer = true;
        custom.mShowHVNumbers = false;
        custom.mShowBonusTime = false;
        custom.mSetNumbersNow = 0;
        // The list is cut or padded to exactly three presets before the custom one is appended, so
        // the custom preset always sits at index 3, the index of the fourth mode box.
        TDifficultySettingsList::Instance()->mPresets.resize(3);
        TDifficultySettingsList::Instance()->mPresets.push_back(custom);
    }

    // Turns a slider's 0..1 position into the value it stands for on its own range. For example,
    // minimum 1, maximum 5 and position 0.75 give 1 + 4 × 0.75 = 4.
    static float SliderReading(const TBaseSlider* slider)
    {
        return slider->mMinimum + (slider->mMaximum - slider->mMinimum) * slider->mValue;
    }
};

// ---- difficulty ------------------------------------------------------------

TEST_F(MenuWindowsTest, ANewPlayerSeesCasualCheckedAndTheCustomDefaultsHidden)
{
    // A stored difficulty of 4 lies past the last mode index 3. The expectations below require the
    // window to fall back to casual (mode 0) while still loading the custom preset's 65 and 4 into
    // the hidden sliders.
    TUserInfo::Instance()->mDifficulty = 4;
    TSelectDifficultyModeWindow window(nullptr);
    EXPECT_EQ(window.mMode, 0);
    EXPECT_TRUE(window.mModeBoxes[0]->mChecked);
    EXPECT_FALSE(window.mModeBoxes[3]->mChecked);
    EXPECT_FALSE(window.mHintSlider->mVisible);
    EXPECT_FLOAT_EQ(SliderReading(window.mHintSlider), 65.0f);
    EXPECT_FLOAT_EQ(SliderReading(window.mMistakesSlider), 4.0f);
    EXPECT_TRUE(window.mTimerBox->mChecked);
    EXPECT_FALSE(window.mGuideNumbersBox->mChecked);
    EXPECT_TRUE(window.mNumberModeBoxes[0]->mChecked);
    EXPECT_FALSE(window.mNumberModeBoxes[1]->mChecked);
    EXPECT_TRUE(window.mPresetTexts[0]->mVisible);
    EXPECT_EQ(window.mPresetTexts[2]->mTextKey, "dif_casual3");
}

// Picks custom, then normal, then Cancel. The window is handed to the manager, which is why it is
// created with new and never deleted here.
TEST_F(MenuWindowsTest, CustomAndBackWithoutOkThenCancelLeavesThePlayerAlone)
{
    TUserInfo* user = TUserInfo::Instance();
    const TBaseDeziroVettings before = user->mSettings;
    // Raw bytes of the player file, taken before any click, so that Cancel can be shown to write
    // nothing at all.
    const std::vector<uint8_t> file = ReadUserFile("user1");
    auto* window = new TSelectDifficultyModeWindow(nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    // Checking custom shows its controls and hides the preset description texts; checking normal
    // afterwards switches the texts to the normal preset's keys.
    window->OnButtonClick(-1, window, 4, window->mModeBoxes[3]);
    EXPECT_TRUE(window->mHintBox->mVisible);
    EXPECT_FALSE(window->mPresetTexts[0]->mVisible);
    window->OnButtonClick(-1, window, 2, window->mModeBoxes[1]);
    EXPECT_EQ(window->mPresetTexts[0]->mTextKey, "dif_normal1");
    window->OnButtonClick(-1, window, -2, nullptr);
    EXPECT_EQ(user->mDifficulty, 1);
    EXPECT_EQ(user->mSettings.mHintRecharge, before.mHintRecharge);
    EXPECT_EQ(user->mSettings.mMaxErrorsCount, before.mMaxErrorsCount);
    EXPECT_EQ(ReadUserFile("user1"), file) << "Cancel writes nothing";
}

TEST_F(MenuWindowsTest, CustomOkWithoutHintsAndTheSliderLabel)
{
    TUserInfo* user = TUserInfo::Instance();
    // The player file is removed first, so its existence after OK proves that OK wrote it.
    std::filesystem::remove(User("user1"));
    auto* window = new TSelectDifficultyModeWindow(nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    window->OnButtonClick(-1, window, 4, window->mModeBoxes[3]);
    window->mHintSlider->SetValue(0.5f);
    // The label must show the slider's reading (65 at half travel), so the reading is passed
    // exactly as a dragged slider would report it.
    window->OnSliderChange(7, SliderReading(window->mHintSlider), window->mHintSlider);
    EXPECT_EQ(window->mHintLabel->mText, u"65");
    // The box state is flipped by hand before the click, as a real click would have done, so that
    // the handler reads the new state.
    window->mHintBox->mChecked = false;
    window->OnButtonClick(-1, window, 101, window->mHintBox);
    EXPECT_FALSE(window->mHintSlider->mVisible);
    EXPECT_EQ(window->mHintLabel->mTextKey, "off_txt");
    // Checking the second number mode box must uncheck the first, and OK then stores
    // mSetNumbersNow as 1. Hints switched off are stored as a recharge of 0, and the custom mode
    // as difficulty 3.
    window->mNumberModeBoxes[1]->mChecked = true;
    window->OnButtonClick(-1, window, 106, window->mNumberModeBoxes[1]);
    EXPECT_FALSE(window->mNumberModeBoxes[0]->mChecked);
    window->OnButtonClick(-1, window, -1, nullptr);
    EXPECT_EQ(user->mSettings.mHintRecharge, 0);
    EXPECT_EQ(user->mSettings.mSetNumbersNow, 1);
    EXPECT_EQ(user->mDifficulty, 3);
    EXPECT_TRUE(std::filesystem::exists(User("user1"))) << "OK writes the player file";
}

TEST_F(MenuWindowsTest, ShowSettingsThenReadSettingsKeepsEveryField)
{
    TUserInfo::Instance()->mDifficulty = 3;
    TSelectDifficultyModeWindow window(nullptr);
    // 3 hint values × 3 error counts × 8 flag combinations give 72 round trips. Bit 1 drives both
    // the timer and the number mode, bit 2 the guide numbers and bit 4 the bonus time, so every
    // box is seen both on and off.
    for (int hint : {10, 37, 120})
        for (int errors : {1, 3, 5})
            for (int flags = 0; flags < 8; ++flags)
            {
                TBaseDeziroVettings in;
                in.mHintRecharge = hint;
                in.mMaxErrorsCount = errors;
                in.mUseTimer = flags & 1;
                in.mShowHVNumbers = flags & 2;
                in.mShowBonusTime = flags & 4;
                in.mSetNumbersNow = flags & 1;
                window.ShowSettings(in);
                TBaseDeziroVettings out;
                window.ReadSettings(out);
                EXPECT_EQ(out.mHintRecharge, hint);
                EXPECT_EQ(out.mMaxErrorsCount, errors);
                EXPECT_EQ(out.mUseTimer, in.mUseTimer);
                EXPECT_EQ(out.mShowHVNumbers, in.mShowHVNumbers);
                EXPECT_EQ(out.mShowBonusTime, in.mShowBonusTime);
                EXPECT_EQ(out.mSetNumbersNow, in.mSetNumbersNow);
            }
}

TEST_F(MenuWindowsTest, FewerPresetsAnEmptyRangeAndMissingControlsDoNotFail)
{
    TDifficultySettingsList* list = TDifficultySettingsList::Instance();
    // With only two presets, neither expert (index 2) nor custom (index 3) has a preset. Equal
    // hint bounds leave the slider a range of zero width.
    list->mPresets.resize(2);
    list->mHintMin = list->mHintMax = 30;
    TUserInfo* user = TUserInfo::Instance();
    user->mDifficulty = 4;
    {
        TSelectDifficultyModeWindow window(nullptr);
        EXPECT_EQ(window.mHintSlider->mValue, 0.0f) << "a range of one value gives position 0";
        // With no custom preset to read, the mistakes slider must show the default-constructed
        // settings' value.
        EXPECT_FLOAT_EQ(SliderReading(window.mMistakesSlider), float(TBaseDeziroVettings().mMaxErrorsCount));
    }
    const TBaseDeziroVettings before = user->mSettings;
    auto* window = new TSelectDifficultyModeWindow(nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    // Id 3 checks expert, whose preset is missing; OK must then leave the stored rules as they
    // were.
    window->OnButtonClick(-1, window, 3, window->mModeBoxes[2]);
    window->OnButtonClick(-1, window, -1, nullptr);
    EXPECT_EQ(user->mSettings.mHintRecharge, before.mHintRecharge) << "OK on a missing preset keeps the rules";
    // A layout with only the window object, so every named control is absent. The clicks on ids
    // 101, 4 and -1 must run without them and only log the missing slider.
    WriteFile("assets/ui/selectdifficultymode.xml", R"(<ui><object name="window" type="flywindow" x="683"
        y="384" time="0" stay="-1"/></ui>)");
    TSelectDifficultyModeWindow bare(nullptr);
    bare.OnButtonClick(-1, &bare, 101, nullptr);
    bare.OnButtonClick(-1, &bare, 4, nullptr);
    bare.OnButtonClick(-1, &bare, -1, nullptr);
    EXPECT_NE(NewLogLines().find("no slider \"hintsld\""), std::string::npos);
}

TEST_F(MenuWindowsTest, CustomOkOutsideTheBoardLeavesABoardWithoutItsWindowAlone)
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    // A level is marked running, but no board window exists. OK on custom with the lowest mistakes
    // setting must neither change the board's state nor touch its mistake count.
    TUserInfo::Instance()->CurrentMode().mLevelRunning = true;
    const int32_t state = board->GetState();
    auto* window = new TSelectDifficultyModeWindow(nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    window->OnButtonClick(-1, window, 4, window->mModeBoxes[3]);
    window->mMistakesSlider->SetValue(0.0f);
    window->OnButtonClick(-1, window, -1, nullptr);
    EXPECT_EQ(board->GetState(), state);
    EXPECT_EQ(Inside(board).mMistakes, 0);
}

// ---- options ---------------------------------------------------------------

TEST_F(MenuWindowsTest, SlidersSetTheVolumesWhileDraggedAndMenuLeavesThePlayerFile)
{
    TSoundManager* sounds = TSoundManager::Instance();
    // Music is stopped first, so the window has to start music itself to let the music slider be
    // heard. mMusicStartedHere records that it did.
    sounds->StopMusic();
    TUserInfo* user = TUserInfo::Instance();
    std::filesystem::remove(User("user1"));
    {
        auto* window = new TOptionsWindow("ui/options.xml", nullptr);
        TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
        ASSERT_TRUE(window->mMusic && window->mSound && window->mVoice && window->mFourth);
        // Each slider id from the options layout writes its value straight into the matching user
        // volume while the slider is dragged, without waiting for OK.
        window->OnSliderChange(5, 0.25f, window->mMusic);
        window->OnSliderChange(6, 0.5f, window->mSound);
        window->OnSliderChange(9, 0.75f, window->mVoice);
        window->OnSliderChange(10, 0.125f, window->mFourth);
        EXPECT_FLOAT_EQ(user->mMusicVolume, 0.25f);
        EXPECT_FLOAT_EQ(user->mSoundVolume, 0.5f);
        EXPECT_FLOAT_EQ(user->mVoiceVolume, 0.75f);
        EXPECT_FLOAT_EQ(user->mExtraVolume, 0.125f);
        EXPECT_TRUE(window->mMusicStartedHere) << "no music was playing";
        // "menu" (id 7) only flies the window out and writes no player file; the window is then
        // taken from the manager and deleted so that its destructor runs inside this scope.
        window->OnButtonClick(-1, window, 7, window->mBack);
        EXPECT_EQ(window->GetFlightState(), kFlyingOut);
        EXPECT_FALSE(std::filesystem::exists(User("user1")));
        delete TMyWindowManager::Instance()->RemoveWindowById(kOptionsWindowId);
    }
    EXPECT_FALSE(sounds->IsAnyMusicPlaying()) << "the music started for the slider stops with the window";
    // A new window must read the voice volume kept in the user object (0.75), even though no file
    // was written. OK (id 8) is what writes the file.
    auto* window = new TOptionsWindow("ui/options.xml", nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    EXPECT_FLOAT_EQ(window->mVoice->mValue, 0.75f);
    window->OnButtonClick(-1, window, 8, window->mOk);
    EXPECT_TRUE(std::filesystem::exists(User("user1")));
}

TEST_F(MenuWindowsTest, FullScreenBoxFollowsTheSettingAndSmallDesktopsRefuseTheClick)
{
    TSettings* settings = GetSettings();
    auto* window = new TOptionsWindow("ui/options.xml", nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    ASSERT_NE(window->mFullscreen, nullptr);
    // The display is put in windowed mode and the setting re-read from the window. The box is then
    // set to the opposite value, and one frame must bring it back into line.
    settings->SetDisplayMode(false, false);
    settings->ReadFullscreenFromWindow();
    const bool now = settings->IsFullscreen();
    window->mFullscreen->mChecked = !now;
    Step();
    EXPECT_EQ(window->mFullscreen->mChecked, now) << "within a frame";
    // A 1024 x 600 desktop in full screen: the click is refused.
    auto* my = static_cast<TMySettings*>(settings);
    my->mFullscreen = true;
    // mHeightBeforeStart is the desktop height the click check uses; it is saved here and restored
    // at the end so later tests see the original.
    const int height = mHeightBeforeStart;
    mHeightBeforeStart = 600;
    bool allow = true;
    const size_t overlays = TMyWindowManager::Instance()->mOverlays.size();
    // At 600 pixels high the click is refused and one more overlay appears. The same allow, now
    // false, is passed again at 768, so the check must set it back to true itself.
    window->CanClick(-1, window, 2, window->mFullscreen, allow);
    EXPECT_FALSE(allow);
    EXPECT_EQ(TMyWindowManager::Instance()->mOverlays.size(), overlays + 1) << "the wrongresolution box";
    EXPECT_TRUE(settings->IsFullscreen());
    mHeightBeforeStart = 768;
    window->CanClick(-1, window, 2, window->mFullscreen, allow);
    EXPECT_TRUE(allow);
    mHeightBeforeStart = height;
}

TEST_F(MenuWindowsTest, OptionsWithoutTheFullScreenBoxStillOpens)
{
    // Options layout with no controls at all; opening it, running a frame and a slider change with
    // no slider must only log the missing fullscreen box.
    WriteFile("assets/ui/options.xml", R"(<ui><object name="window" type="flywindow" x="683" y="384" time="0"
        stay="-1"/></ui>)");
    auto* window = new TOptionsWindow("ui/options.xml", nullptr);
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
    Step();
    window->OnSliderChange(5, 0.5f, nullptr);
    EXPECT_NE(NewLogLines().find("no button \"fullscreen\""), std::string::npos);
}

// ---- game menu -------------------------------------------------------------

struct ColumnCase
{
    // Label printed with each failed expectation.
    const char* name;
    // The rectangle the buttons are laid out in.
    int boxX, boxY, boxW, boxH;
    // Width and height of each button, in order.
    std::vector<std::pair<int, int>> sizes;
    // Expected x and y of each button after layout.
    std::vector<std::pair<int, int>> expected;
};

TEST_F(MenuWindowsTest, LayoutButtonColumnBranches)
{
    // The expected numbers agree with even gaps. In the first case the gap is (100 − 40) / 3 = 20,
    // giving y = 20 and 60, and x is (100 − 60) / 2 = 20. In the second, the gaps across are (100
    // − 40) / 3 = 20 (x = 30, 70) and the gaps down are (30 − 20) / 3, truncated to 3 (y = 3, 16).
    // In the last, x = 5 + (50 − 70) / 2 = −5 and y = 5 + (50 − 10) / 2 = 25.
    const ColumnCase cases[] = {
        {"column with even gaps, centred by the first width", 0, 0, 100, 100, {{60, 20}, {60, 20}},
         {{20, 20}, {20, 60}}},
        {"narrow together: spread left to right", 10, 0, 100, 30, {{20, 10}, {20, 10}}, {{30, 3}, {70, 16}}},
        {"taller than the box: no gap, overflowing buttons share a row", 0, 0, 100, 30, {{80, 20}, {80, 20}},
         {{10, 0}, {10, 20}}},
        {"one button", 5, 5, 50, 50, {{70, 10}}, {{-5, 25}}},
    };
    for (const ColumnCase& c : cases)
    {
        // The buttons are plain windows owned here, because the layout only moves them.
        std::vector<std::unique_ptr<TMyWindow>> owned;
        std::vector<TMyWindow*> buttons;
        for (auto [w, h] : c.sizes)
        {
            owned.push_back(std::make_unique<TMyWindow>());
            owned.back()->SetBounds(0, 0, w, h);
            buttons.push_back(owned.back().get());
        }
        LayoutButtonColumn(c.boxX, c.boxY, c.boxW, c.boxH, buttons);
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(buttons[i]->GetX(), c.expected[i].first) << c.name << " #" << i;
            EXPECT_EQ(buttons[i]->GetY(), c.expected[i].second) << c.name << " #" << i;
        }
    }
    // An empty button list must be accepted without failing.
    LayoutButtonColumn(0, 0, 10, 10, {});
}

TEST_F(MenuWindowsTest, TilesetButtonsFollowTheRuleAndTheIndexClamps)
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    std::vector<TGameTypeTilesets>& rules = GameTypeTilesetRules();
    // The global rule list is replaced. Type 1 can change but has only one tileset, and type 2 has
    // two but cannot change, so only type 3 is expected to show the arrows. Type 0 has no rule at
    // all.
    rules.clear();
    TGameTypeTilesets one;
    one.mGameType = 1;
    one.mCanChange = true;
    one.mTilesets = {"basic"};
    TGameTypeTilesets fixed = one;
    fixed.mGameType = 2;
    fixed.mCanChange = false;
    fixed.mTilesets = {"basic", "basic2"};
    TGameTypeTilesets open = fixed;
    open.mGameType = 3;
    open.mCanChange = true;
    open.mTilesets = {"basic", "basic2", "basic"};
    rules = {one, fixed, open};
    struct
    {
        int gameType;
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}};
    for (const auto& c : cases)
    {
        Inside(board).mGameType = c.gameType;
        TGameMenuWindow menu("ui/gamemenu.xml", nullptr);
        EXPECT_EQ(menu.mNextTileset->mVisible, c.shown) << c.gameType;
        EXPECT_EQ(menu.mPrevTileset->mVisible, c.shown) << c.gameType;
        EXPECT_TRUE(menu.mPrevTileset->mDisabled);
        if (!c.shown)
            continue;
        // The index starts at 0. −1 is held at 0, then the steps go 1, 2, and the last two are
        // held at 2, the final tileset, which disables "next". Button 6 ("prev") then steps back
        // to 1.
        for (int step : {-1, 1, 1, 1, 1})
            menu.ChangeTileset(step);
        EXPECT_EQ(menu.mTilesetIndex, 2);
        EXPECT_TRUE(menu.mNextTileset->mDisabled);
        menu.OnButtonClick(-1, &menu, 6, nullptr);
        EXPECT_EQ(menu.mTilesetIndex, 1);
        EXPECT_FALSE(menu.mNextTileset->mDisabled);
        menu.Draw();
    }
    // Game type 0 is put back so that later tests meet no tileset rule.
    Inside(board).mGameType = 0;
}

TEST_F(MenuWindowsTest, QuitCancelledKeepsTheMenuConfirmedGivesThree)
{
    OpenAndPlay();
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // First cancel (2), then confirm (1), each time with a freshly opened menu. RunFor gives the
    // quit box and the menu time to finish flying.
    for (int32_t answer : {2, 1})
    {
        auto* menu = new TGameMenuWindow("ui/gamemenu.xml", Board());
        manager->AddOverlay(menu, 0.0f);
        Step();
        menu->OnButtonClick(-1, menu, 3, nullptr);
        Step();
        auto* quit = static_cast<TFlyWindow*>(manager->FindWindowById(kQuitGameWindowId));
        ASSERT_NE(quit, nullptr);
        quit->CloseWithResult(answer);
        RunFor(0.2f);
        if (answer == 2)
        {
            EXPECT_EQ(menu->GetFlightState(), kFlyStaying) << "cancelled: the menu stays";
            EXPECT_TRUE(menu->mVisible);
            // The cancelled menu is removed and deleted by hand so that the next pass starts with
            // one menu only.
            delete manager->RemoveWindowById(kGameMenuDialogId);
            Step();
        }
        else
        {
            EXPECT_EQ(manager->FindWindowById(kGameMenuDialogId), nullptr);
            EXPECT_NE(NewLogLines().find("mainmenu end constructor"), std::string::npos)
                << "result 3 took the board to the main menu";
        }
    }
}

TEST_F(MenuWindowsTest, OptionsAndHelpHideTheMenuQuietlyDifficultyDoesNot)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* menu = new TGameMenuWindow("ui/gamemenu.xml", board);
    manager->AddOverlay(menu, 0.0f);
    Step();
    // Opening the menu pauses the board once. Options (1) and help (2) must hide the menu without
    // unpausing, and closing the dialog must show the menu again.
    ASSERT_EQ(board->mPaused, 1);
    for (int32_t button : {1, 2})
    {
        menu->OnButtonClick(-1, menu, button, nullptr);
        Step();
        EXPECT_FALSE(menu->mVisible) << button;
        EXPECT_GE(board->mPaused, 1) << "the board still counts the menu: its clock stands";
        TMyWindow* dialog = manager->FindWindowById(button == 1 ? kOptionsWindowId : kHelpDialogId);
        ASSERT_NE(dialog, nullptr);
        static_cast<TFlyWindow*>(dialog)->FlyOut();
        RunFor(0.2f);
        EXPECT_TRUE(menu->mVisible) << button;
    }
    // Change difficulty (8) opens its window over the menu, which stays visible.
    menu->OnButtonClick(-1, menu, 8, nullptr);
    Step();
    EXPECT_TRUE(menu->mVisible);
    EXPECT_NE(manager->FindWindowById(kSelectDifficultyWindowId), nullptr);
}

TEST_F(MenuWindowsTest, ReplayOnAStagesLastLevelRestartsTheLevelOnScreen)
{
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    // The last level of stage 0 is chosen so that advancing the stage record sends mLevel to −1.
    // Replay must still restart the level that is on screen, not the one the record points to.
    progress.mStage = 0;
    progress.mLevel = int32_t(Stages()[0]->mLevels.size()) - 1;
    OpenAndPlay();
    TBoardMahjong* board = Board();
    const int32_t level = board->GetLevelIndex();
    // The level was finished and "repeat" chosen: the record moved on.
    TUserInfo::Instance()->AdvanceStageIfDone();
    EXPECT_EQ(progress.mLevel, -1);
    auto* menu = new TGameMenuWindow("ui/gamemenu.xml", board);
    TMyWindowManager::Instance()->AddOverlay(menu, 0.0f);
    Step();
    menu->OnButtonClick(-1, menu, 5, nullptr);
    // The board has up to 3 seconds to reach its starting state.
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardStarting; }, 3.0f));
    EXPECT_EQ(board->GetLevelIndex(), level);
    EXPECT_EQ(board->GetStageIndex(), 0);
}

TEST_F(MenuWindowsTest, AMenuWithoutItsBoxOrSomeButtons)
{
    // Only the window and the quit button are described. Without gamemenu_box no layout happens,
    // so quit keeps x = 3, the missing box is logged, and drawing must still work.
    WriteFile("assets/ui/gamemenu.xml", R"(<ui><object name="window" type="flywindow" x="683" y="384" time="0"
        stay="-1"/><object name="gamemenu_quit" type="button" x="3" y="4" w="10" h="10" id="3"/></ui>)");
    TGameMenuWindow menu("ui/gamemenu.xml", nullptr);
    TMyWindow* quit = FindControl(menu, "gamemenu_quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->GetX(), 3) << "no box: the buttons stay put";
    EXPECT_NE(NewLogLines().find("gamemenu_box"), std::string::npos);
    menu.Draw();
}

} // namespace
