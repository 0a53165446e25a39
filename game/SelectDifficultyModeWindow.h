#pragma once
// The difficulty choice: three presets, or custom rules set by hand (hints
// and their recharge, allowed mistakes, timer, guide numbers, bonus time,
// number mode). Nothing changes before OK; OK saves the player's file.
#include "mosaic/DeziroVettings.h"
#include "ui/FlyWindow.h"

#include <cstdint>
#include <vector>

class TBaseSlider;
class TMyButton;
class TSimpleTextImage;

inline constexpr int32_t kSelectDifficultyWindowId = 11;

class TSelectDifficultyModeWindow : public TFlyWindow, public TFlyWindowListener
{
public:
    explicit TSelectDifficultyModeWindow(TFlyWindowListener* listener);
    ~TSelectDifficultyModeWindow() override = default;

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnSliderChange(int32_t sliderId, float value, TMyWindow* slider) override;

    void SelectMode(bool custom, int32_t index);
    void SetPresetTexts(int32_t index);
    void ShowValue(TSimpleTextImage* label, float value);
    void ShowSettings(const TBaseDeziroVettings& settings);
    void ReadSettings(TBaseDeziroVettings& settings);

    int32_t mMode = 0;
    std::vector<TMyButton*> mModeBoxes;
    std::vector<TSimpleTextImage*> mPresetTexts;
    std::vector<TMyWindow*> mCustomControls;
    TMyButton* mTimerBox = nullptr;
    TMyButton* mGuideNumbersBox = nullptr;
    TMyButton* mBonusTimeBox = nullptr;
    TSimpleTextImage* mPresetCaption = nullptr;
    std::vector<TMyButton*> mNumberModeBoxes;
    TMyButton* mHintBox = nullptr;
    TSimpleTextImage* mHintLabel = nullptr;
    TBaseSlider* mHintSlider = nullptr;
    TSimpleTextImage* mMistakesLabel = nullptr;
    TBaseSlider* mMistakesSlider = nullptr;
    TBaseDeziroVettings mSettingsCopy;
};
