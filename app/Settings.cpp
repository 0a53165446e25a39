/*
 * Gives TSettings its defaults and manages the one settings object and the volume hook. In the
 * base class, player operations do nothing or answer empty, zero or false, except the two resets,
 * which reset CurrentUserInfo; display and cursor queries answer true; loads and saves report
 * success. CreateStartWindow asks the settings for the start window and opens it centred, desktop
 * full screen or maximized. ApplyUserVolumes passes the current player's three volumes to whatever
 * hook is installed.
 */
#include "app/Settings.h"

#include "app/BaseUserInfo.h"
#include "app/DisplayMode.h"
#include "app/DummySettings.h"
#include "app/MySettings.h"

#include <SDL.h>

#include <new>

namespace {

// Owned here: CreateSettings and DestroySettings are the only places that replace or delete it.
TSettings* gSettings = nullptr;
// Null until SetApplyVolumesHook runs; ApplyUserVolumes then passes nothing on.
TApplyVolumesHook gApplyVolumes = nullptr;

} // namespace

TSettings::~TSettings() = default;

void TSettings::InitGameToSettings() {}

void TSettings::AddUser(const std::string&) {}

void TSettings::ResetCurrentUser()
{
    // ResetCurrentUser and ResetUserInfo do the same thing in the base class.
    CurrentUserInfo()->Reset();
}

void TSettings::ResetUserInfo()
{
    CurrentUserInfo()->Reset();
}

void TSettings::RenameCurrentUser(const std::string&) {}

std::string TSettings::GetCurrentUserName()
{
    return "";
}

std::string TSettings::GetUserName(int)
{
    return "";
}

void TSettings::SelectUser(int) {}

int TSettings::GetCurrentUserIndex()
{
    return 0;
}

int TSettings::GetUserCount()
{
    return 0;
}

void TSettings::DeleteUser(int) {}

bool TSettings::IsUserNameUsed(const std::string&)
{
    return false;
}

void TSettings::ClearUserInfo() {}

bool TSettings::IsFullscreen()
{
    return true;
}

void TSettings::ReadFullscreenFromWindow() {}

bool TSettings::ToggleFullscreen()
{
    return true;
}

bool TSettings::IsWidescreenOff()
{
    return true;
}

bool TSettings::ApplyCurrentDisplayMode()
{
    return true;
}

bool TSettings::IsCustomCursor()
{
    return true;
}

void TSettings::SetCustomCursor(bool) {}

bool TSettings::LoadCurrentUser()
{
    return true;
}

bool TSettings::LoadSettings()
{
    return true;
}

bool TSettings::SaveCurrentUser()
{
    return true;
}

bool TSettings::SaveSettings()
{
    return true;
}

void TSettings::SaveProgress() {}

void TSettings::SetDisplayMode(bool, bool) {}

// The base class never asks for full screen.
void TSettings::GetStartWindow(int& width, int& height, bool& fullscreen)
{
    width = mRealResolutionWidth;
    height = mRealResolutionHeight;
    fullscreen = false;
}

SDL_Window* CreateStartWindow(TSettings* settings, const std::string& title)
{
    // These values stand when settings is null.
    int width = mRealResolutionWidth;
    int height = mRealResolutionHeight;
    bool fullscreen = false;
    if (settings)
        settings->GetStartWindow(width, height, fullscreen);
    // Full screen uses the desktop's own mode; otherwise the window opens maximized at the size
    // asked for.
    const Uint32 mode = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_MAXIMIZED;
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_SHOWN | mode);
}

TSettings* CreateSettings(const std::string& name)
{
    // Deleting first keeps at most one object alive.
    DestroySettings();
    // With std::nothrow a failed allocation leaves gSettings null, which is what this returns and
    // GetSettings then answers.
    if (name == "mysettings")
        gSettings = new (std::nothrow) TMySettings();
    else
        gSettings = new (std::nothrow) TDummySettings();
    return gSettings;
}

TSettings* GetSettings()
{
    return gSettings;
}

void DestroySettings()
{
    delete gSettings;
    gSettings = nullptr;
}

void ApplyUserVolumes()
{
    const TBaseUserInfo* info = CurrentUserInfo();
    // CurrentUserInfo is read even when no hook is installed.
    if (gApplyVolumes)
        gApplyVolumes(info->mMusicVolume, info->mSoundVolume, info->mVoiceVolume);
}

void SetApplyVolumesHook(TApplyVolumesHook hook)
{
    gApplyVolumes = hook;
}
