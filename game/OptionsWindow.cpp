/*
 * Builds the options dialog from its description, finds its buttons by name and its four sliders
 * by id, and sets them from the settings, the cursor state and the player's volumes. A slider move
 * writes its volume to the player record and the sound manager at once; the OK button saves
 * progress before closing, while the back button only closes. Update keeps the full-screen box in
 * step with the settings while the window is open.
 */
#include "game/OptionsWindow.h"

#include "app/DisplayMode.h"
#include "app/Settings.h"
#include "game/ScreenControls.h"
#include "media/SoundManager.h"
#include "mosaic/UserInfo.h"
#include "ui/BaseSlider.h"
#include "ui/GameCursors.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyButton.h"
#include "ui/MyWindowManager.h"

namespace {
constexpr const char* kOptionsScreen = "options";
} // namespace

TOptionsWindow::TOptionsWindow(const std::string& fileName, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, fileName)
{
    mId = kOptionsWindowId;
    mFullscreen = FindScreenButton(*this, "fullscreen", kOptionsScreen);
    mWidescreen = FindScreenButton(*this, "widescreen", kOptionsScreen);
    mCustomCursor = FindScreenButton(*this, "customcursor", kOptionsScreen);
    mBack = FindScreenButton(*this, "menu", kOptionsScreen);
    mOk = FindScreenButton(*this, "ok", kOptionsScreen);
    mMusic = FindSliderById(*this, 5);
    mSound = FindSliderById(*this, 6);
    mVoice = FindSliderById(*this, 9);
    mFourth = FindSliderById(*this, 10);
    TSettings* settings = GetSettings();
    if (mFullscreen)
        mFullscreen->mChecked = settings && settings->IsFullscreen();
    if (mWidescreen)
        mWidescreen->mChecked = !(settings && settings->IsWidescreenOff());
    if (mCustomCursor)
        mCustomCursor->mChecked = TGameCursors::Instance()->mCustomCursors;
    TUserInfo* user = TUserInfo::Instance();
    // These slider ids are the ones OnSliderChange switches on.
    if (mMusic)
        mMusic->SetValue(user->mMusicVolume);
    if (mSound)
        mSound->SetValue(user->mSoundVolume);
    if (mVoice)
        mVoice->SetValue(user->mVoiceVolume);
    if (mFourth)
        mFourth->SetValue(user->mExtraVolume);
}

TOptionsWindow::~TOptionsWindow()
{
    // Music that was already playing when the music slider moved is left on; only music started by
    // that slider is stopped.
    if (mMusicStartedHere)
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->StopMusic();
}

bool TOptionsWindow::Update(float dt)
{
    const bool close = TFlyWindow::Update(dt);
    // Full screen may change elsewhere (a key, the window manager): the box follows.
    if (mFullscreen)
        if (TSettings* settings = GetSettings())
            mFullscreen->mChecked = settings->IsFullscreen();
    return close;
}

void TOptionsWindow::CanClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*, bool& allow)
{
    allow = true;
    // Every click is allowed and recorded in mResult first. Only button 2 can then be refused,
    // when the game runs full screen and the height recorded before start is at most 600; in that
    // case the message box is shown instead.
    mResult = buttonId;
    if (buttonId != 2)
        return;
    TSettings* settings = GetSettings();
    if (settings && settings->IsFullscreen() && mHeightBeforeStart <= 600)
    {
        // Windowed, the game would not fit such a screen.
        allow = false;
        TMyWindowManager::Instance()->AddOverlay(new TMessageBoxOkWindow(nullptr, "", "wrongresolution", -1), 0.0f);
    }
}

void TOptionsWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow* button)
{
    // The null checks keep a button the description lacks, whose pointer is null, from matching a
    // null sender.
    if (button && button == mBack)
        CloseWithResult(buttonId);
    else if (button && button == mOk)
    {
        if (TSettings* settings = GetSettings())
            settings->SaveProgress();
        CloseWithResult(buttonId);
    }
    else if (button && button == mFullscreen)
    {
        if (TSettings* settings = GetSettings())
            settings->ToggleFullscreen();
    }
    else if (button && button == mCustomCursor)
    {
        // The box's checked state goes both to the cursors and to the settings.
        TGameCursors::Instance()->SetCustomCursor(mCustomCursor->mChecked);
        if (TSettings* settings = GetSettings())
            settings->SetCustomCursor(mCustomCursor->mChecked);
    }
}

void TOptionsWindow::OnSliderChange(int32_t sliderId, float value, TMyWindow*)
{
    TUserInfo* user = TUserInfo::Instance();
    TSoundManager* sounds = TSoundManager::Instance();
    switch (sliderId)
    {
    case 5:
        // Moving the music slider while nothing plays starts the menu music so the change can be
        // heard, and marks it for the destructor to stop.
        if (!sounds->IsAnyMusicPlaying())
        {
            mMusicStartedHere = true;
            sounds->PlayMusic("mainmenu");
        }
        user->mMusicVolume = value;
        sounds->SetMusicVolume(value);
        break;
    case 6:
        user->mSoundVolume = value;
        sounds->SetSoundVolume(value, 0);
        break;
    case 9:
        user->mVoiceVolume = value;
        sounds->SetSoundVolume(value, 1);
        break;
    case 10:
        user->mExtraVolume = value;
        sounds->SetSoundVolume(value, 2);
        break;
    default:
        break;
    }
}
