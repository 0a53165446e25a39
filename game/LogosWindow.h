#pragma once
// The title cards before the main menu: each picture fades in, stays while it
// slowly zooms, fades out; a click skips the one fading in or shown. After the
// last one the main menu takes the screen.
#include "graphics/AlphaStaticImage.h"
#include "graphics/IncValue.h"
#include "ui/ClassicWindow.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Ours: no description gives the title cards an id.
inline constexpr int32_t kLogosWindowId = 330;

class TLogosWindow : public TClassicWindow
{
public:
    enum Phase : int32_t
    {
        kFadingIn = 0,
        kShown = 1,
        kFadingOut = 2,
        kFadedOut = 3,
        kNotStarted = 4,
    };

    TLogosWindow();
    ~TLogosWindow() override = default;

    bool Update(float dt) override;
    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;

    void NextSplash();

    // The first title card's file, "" when there is none: then start-up
    // opens the main menu directly.
    static std::string FirstSplashFile();

    int32_t mPhase = kNotStarted;
    // The shown card; -2 once the main menu was pushed.
    int32_t mCurrent = -1;
    // File name and seconds shown, in order.
    std::vector<std::pair<std::string, float>> mSplashes;
    AlphaStaticImage mPicture;
    float mPhaseTime = 0.0f;
    bool mDrawn = false;
    IncValue mZoom;
};
