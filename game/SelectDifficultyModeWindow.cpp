/*
 * Runs the difficulty dialog in two steps. The constructor finds the controls, sets the slider
 * ranges and shows the player's mode and rules. The clicks on the mode boxes switch between the
 * preset texts and the custom controls. Only OK writes anything: custom mode reads the controls
 * into the player's rules, a preset copies its rules, and then the mode is stored and the player's
 * file saved. Every control may be missing, so each use is guarded against null.
 */
#include "game/SelectDifficultyModeWindow.h"

#include "app/Log.h"
#include "app/Settings.h"
#include "app/StringUtils.h"
#include "game/BoardMahjong.h"
#include "game/ScreenControls.h"
#include "mosaic/UserInfo.h"
#include "ui/BaseSlider.h"
#include "ui/MyButton.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

#include <cmath>

namespace {
constexpr const char* kDifficultyScreen = "difficulty";

// A slider's position for a value of its range; a range of one value gives 0.
float PositionInRange(float value, float minimum, float maximum)
{
    if (maximum == minimum)
        return 0.0f;
    // For example, a value of 5 in the range 0 to 10 gives position 0.5.
    return (value - minimum) / (maximum - minimum);
}

float SliderValue(const TBaseSlider* slider)
{
    if (!slider)
        return 0.0f;
    // This is the inverse of PositionInRange. For example, minimum 2, maximum 10 and position 0.5
    // give 6. A range of one value returns the stored position as it is, and a missing slider
    // gives 0.
    return slider->mMinimum != slider->mMaximum
               ? slider->mMinimum + (slider->mMaximum - slider->mMinimum) * slider->mValue
               : slider->mValue;
}

void SetChecked(TMyButton* box, bool checked)
{
    if (box)
        box->mChecked = checked;
}

bool IsBoxChecked(const TMyButton* box)
{
    // A missing box counts as unchecked.
    return box && box->mChecked;
}
} // namespace

TSelectDifficultyModeWindow::TSelectDifficultyModeWindow(TFlyWindowListener* listener)
    : TFlyWindow(listener, true, "ui/selectdifficultymode.xml")
{
    mId = kSelectDifficultyWindowId;
    TUserInfo* user = TUserInfo::Instance();
    mMode = user->mDifficulty;
    // The rules on show come from this copy, taken when the dialog opens.
    mSettingsCopy = user->mSettings;
    // The box order casual, normal, expert, custom makes a box's index equal to its mode, 0 to 3.
    // A missing box is kept as null so that the indices stay in line.
    for (const char* name : {"casualcb", "normalcb", "expertcb", "customcb"})
        mModeBoxes.push_back(FindScreenButton(*this, name, kDifficultyScreen));
    TMyWindow* advanced = FindChildByName("mosaicadvanced");
    TMyWindow* casual = FindChildByName("mosaiccasual");
    // Both number-mode boxes are used or neither is. Advanced is index 0 and casual index 1,
    // matching the values of mSetNumbersNow.
    if (advanced && casual && advanced->GetType() == kWidgetButton && casual->GetType() == kWidgetButton)
        mNumberModeBoxes = {static_cast<TMyButton*>(advanced), static_cast<TMyButton*>(casual)};
    for (TMyWindow* box : {advanced, casual})
        if (box)
            mCustomControls.push_back(box);
    // The preset texts are usual1, usual2 and so on, up to the first name that is missing or not a
    // text.
    for (int i = 1;; ++i)
    {
        TMyWindow* child = FindChildByName(FormatString("usual%d", i));
        if (!child || child->GetType() != kWidgetTextImage)
            break;
        mPresetTexts.push_back(static_cast<TSimpleTextImage*>(child));
    }
    mPresetCaption = FindScreenText(*this, "usualcaption", kDifficultyScreen);
    mHintBox = FindScreenButton(*this, "hintbtn", kDifficultyScreen);
    mTimerBox = FindScreenButton(*this, "usetimerbtn", kDifficultyScreen);
    // The optional boxes are looked up only when a child of that name exists, so their absence
    // logs nothing.
    if (FindChildByName("showwhlinesbtn"))
        mGuideNumbersBox = FindScreenButton(*this, "showwhlinesbtn", kDifficultyScreen);
    if (FindChildByName("showbonustimebtn"))
        mBonusTimeBox = FindScreenButton(*this, "showbonustimebtn", kDifficultyScreen);
    mHintLabel = FindScreenText(*this, "hintlbl", kDifficultyScreen);
    mHintSlider = FindScreenSlider(*this, "hintsld", kDifficultyScreen);
    mMistakesLabel = FindScreenText(*this, "errorlblvle", kDifficultyScreen);
    mMistakesSlider = FindScreenSlider(*this, "errorssld", kDifficultyScreen);
    TMyWindow* mistakesCaption = FindChildByName("errorlbl");
    if (!mistakesCaption)
        LOG("%s: no control \"errorlbl\" in its description", kDifficultyScreen);
    for (TMyWindow* control : std::initializer_list<TMyWindow*>{mHintBox, mTimerBox, mGuideNumbersBox, mBonusTimeBox,
                                                                mHintLabel, mHintSlider, mMistakesLabel,
                                                                mMistakesSlider, mistakesCaption})
        if (control)
            mCustomControls.push_back(control);
    const TDifficultySettingsList* list = TDifficultySettingsList::Instance();
    if (mHintSlider)
    {
        mHintSlider->mMinimum = float(list->mHintMin);
        mHintSlider->mMaximum = float(list->mHintMax);
    }
    if (mMistakesSlider)
    {
        mMistakesSlider->mMinimum = float(list->mErrorsMin);
        mMistakesSlider->mMaximum = float(list->mErrorsMax);
    }
    // Mode 4 is shown as casual, with the rules of preset 3.
    if (mMode == 4)
    {
        mMode = 0;
        // Past the preset list a new rule set's values stand in.
        ShowSettings(list->GetPreset(3));
    }
    else
    {
        // An unknown mode is shown as casual but keeps the player's own rules on the controls.
        if (mMode < 0 || mMode > 3)
        {
            LOG("%s: difficulty %d of the player file is unknown; casual is shown", kDifficultyScreen, mMode);
            mMode = 0;
        }
        ShowSettings(mSettingsCopy);
    }
    // Only mode 3 shows the custom controls.
    SelectMode(mMode == 3, mMode);
}

void TSelectDifficultyModeWindow::SelectMode(bool custom, int32_t index)
{
    for (size_t i = 0; i < mModeBoxes.size(); ++i)
        SetChecked(mModeBoxes[i], int32_t(i) == index);
    // This loop shows or hides every custom control, the hint slider included. The correction of
    // the hint slider below must stay after it, or the loop would undo it.
    for (TMyWindow* control : mCustomControls)
        SetShown(control, custom);
    for (TSimpleTextImage* text : mPresetTexts)
        SetShown(text, !custom);
    SetShown(mPresetCaption, !custom);
    // The hint slider follows its box while custom rules are shown.
    if (custom && mHintSlider)
        SetShown(mHintSlider, IsBoxChecked(mHintBox));
    if (!custom)
        SetPresetTexts(index);
}

void TSelectDifficultyModeWindow::SetPresetTexts(int32_t index)
{
    // Index 1 gives normal, 2 gives expert, and anything else gives casual. For example, index 2
    // with three texts gives the keys dif_expert1 to dif_expert3.
    const char* prefix = index == 1 ? "dif_normal" : (index == 2 ? "dif_expert" : "dif_casual");
    for (size_t i = 0; i < mPresetTexts.size(); ++i)
        mPresetTexts[i]->SetTextKey(FormatString("%s%d", prefix, int(i + 1)));
}

void TSelectDifficultyModeWindow::ShowValue(TSimpleTextImage* label, float value)
{
    if (!label)
        return;
    // Zero shows the "off" text. Any other value is cut to an integer, so 3.7 shows "3", and the
    // text key is cleared first.
    if (value == 0.0f)
        label->SetTextKey("off_txt");
    else
    {
        label->ClearTextKey();
        label->SetText(FormatString("%d", int(value)));
    }
}

void TSelectDifficultyModeWindow::ShowSettings(const TBaseDeziroVettings& settings)
{
    const TDifficultySettingsList* list = TDifficultySettingsList::Instance();
    if (mHintSlider)
    {
        // The slider is visible only in custom mode with a nonzero recharge.
        SetShown(mHintSlider, mMode == 3 && settings.mHintRecharge != 0);
        mHintSlider->SetValue(
            PositionInRange(float(settings.mHintRecharge), float(list->mHintMin), float(list->mHintMax)));
    }
    ShowValue(mHintLabel, float(settings.mHintRecharge));
    SetChecked(mHintBox, settings.mHintRecharge > 0);
    SetChecked(mTimerBox, settings.mUseTimer);
    SetChecked(mGuideNumbersBox, settings.mShowHVNumbers);
    SetChecked(mBonusTimeBox, settings.mShowBonusTime);
    // Box i is checked only when i equals the stored number mode, so the other box is cleared.
    for (size_t i = 0; i < mNumberModeBoxes.size(); ++i)
        SetChecked(mNumberModeBoxes[i], int32_t(i) == settings.mSetNumbersNow);
    if (mMistakesSlider)
        mMistakesSlider->SetValue(
            PositionInRange(float(settings.mMaxErrorsCount), float(list->mErrorsMin), float(list->mErrorsMax)));
    ShowValue(mMistakesLabel, float(settings.mMaxErrorsCount));
}

void TSelectDifficultyModeWindow::ReadSettings(TBaseDeziroVettings& settings)
{
    // An unchecked hint box gives a recharge of 0, whatever the slider shows. Otherwise, minimum
    // 5, maximum 30 and position 0.2 give 5 + 25 * 0.2 = 10, cut to an integer.
    settings.mHintRecharge = IsBoxChecked(mHintBox) ? int32_t(SliderValue(mHintSlider)) : 0;
    // A missing control leaves its field as it was.
    if (mMistakesSlider)
        settings.mMaxErrorsCount = int32_t(SliderValue(mMistakesSlider));
    if (mTimerBox)
        settings.mUseTimer = mTimerBox->mChecked;
    if (mGuideNumbersBox)
        settings.mShowHVNumbers = mGuideNumbersBox->mChecked;
    if (mBonusTimeBox)
        settings.mShowBonusTime = mBonusTimeBox->mChecked;
    // The first checked number box wins. With none checked, the field keeps its value.
    for (size_t i = 0; i < mNumberModeBoxes.size(); ++i)
        if (IsBoxChecked(mNumberModeBoxes[i]))
        {
            settings.mSetNumbersNow = int32_t(i);
            break;
        }
}

void TSelectDifficultyModeWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow* button)
{
    // Every click is kept as the result, not only the ones that close the dialog.
    mResult = buttonId;
    switch (buttonId)
    {
    case 1:
    case 2:
    case 3:
    case 4:
        // Buttons 1 to 4 select modes 0 to 3, and only 4 selects custom.
        mMode = buttonId - 1;
        SelectMode(mMode == 3, mMode);
        break;
    case 101:
    {
        // The label shows the slider's value, or "off" when the box is cleared.
        const bool checked = IsBoxChecked(mHintBox);
        SetShown(mHintSlider, checked);
        ShowValue(mHintLabel, checked ? SliderValue(mHintSlider) : 0.0f);
        break;
    }
    case -2:
        // Cancel closes and changes nothing.
        CloseWithResult(-2);
        break;
    case -1:
    {
        // OK closes first and then applies the chosen rules to the player.
        CloseWithResult(-1);
        TUserInfo* user = TUserInfo::Instance();
        if (mMode == 3)
        {
            ReadSettings(user->mSettings);
            // Only a board that is on screen applies the new rules at once.
            TBoardMahjong* board = TBoardMahjong::Existing();
            if (board && TMyWindowManager::Instance()->FindWindowById(kBoardWindowId))
                board->OnDeziroVettingsChanged();
        }
        else if (size_t(mMode) < TDifficultySettingsList::Instance()->mPresets.size())
            user->SetDeziroVettings(TDifficultySettingsList::Instance()->GetPreset(mMode));
        else
            LOG("%s: no preset %d; the player's rules stay", kDifficultyScreen, mMode);
        // The mode is stored and saved even when no preset matched.
        user->mDifficulty = mMode;
        if (TSettings* settings = GetSettings())
            settings->SaveCurrentUser();
        break;
    }
    default:
        break;
    }
    // This runs after the switch for any click. It makes the two number-mode boxes act as a pair
    // in which only the clicked one stays checked.
    for (TMyButton* box : mNumberModeBoxes)
        if (box == button)
            for (TMyButton* other : mNumberModeBoxes)
                other->mChecked = other == box;
}

void TSelectDifficultyModeWindow::OnSliderChange(int32_t, float value, TMyWindow* slider)
{
    // The label shows the value the slider reports, through the same off-or-integer rule.
    if (slider && slider == mHintSlider)
        ShowValue(mHintLabel, value);
    else if (slider && slider == mMistakesSlider)
        ShowValue(mMistakesLabel, value);
}
