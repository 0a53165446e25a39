#include "app/Settings.h"

#include "app/BaseUserInfo.h"
#include "app/DummySettings.h"
#include "app/MySettings.h"

#include <new>

namespace {

TSettings* gSettings = nullptr;
TApplyVolumesHook gApplyVolumes = nullptr;

} // namespace

TSettings::~TSettings() = default;

void TSettings::InitGameToSettings() {}

void TSettings::AddUser(const std::string&) {}

void TSettings::ResetCurrentUser()
{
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

TSettings* CreateSettings(const std::string& name)
{
    DestroySettings();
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
    if (gApplyVolumes)
        gApplyVolumes(info->mMusicVolume, info->mSoundVolume, info->mVoiceVolume);
}

void SetApplyVolumesHook(TApplyVolumesHook hook)
{
    gApplyVolumes = hook;
}
