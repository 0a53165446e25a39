#pragma once
// The settings dialog: full screen, the drawn cursor, four volumes heard
// while dragged, and two ways out: one that writes the player's file and
// one that does not.
#include "ui/FlyWindow.h"

#include <cstdint>
#include <string>

class TBaseSlider;
class TMyButton;

inline constexpr int32_t kOptionsWindowId = 24;

class TOptionsWindow : public TFlyWindow
{
public:
    TOptionsWindow(const std::string& fileName, TFlyWindowListener* listener);
    // Stops the music the window started for its slider.
    ~TOptionsWindow() override;

    bool Update(float dt) override;
    void CanClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button,
                  bool& allow) override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnSliderChange(int32_t sliderId, float value, TMyWindow* slider) override;

    TMyButton* mFullscreen = nullptr;
    TMyButton* mWidescreen = nullptr;
    TMyButton* mCustomCursor = nullptr;
    TMyButton* mBack = nullptr;
    TMyButton* mOk = nullptr;
    TBaseSlider* mMusic = nullptr;
    TBaseSlider* mSound = nullptr;
    TBaseSlider* mVoice = nullptr;
    TBaseSlider* mFourth = nullptr;
    bool mMusicStartedHere = false;
};
