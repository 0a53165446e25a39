#pragma once
// The settings interface: display settings and the list of players. One
// object per process, made by CreateSettings at start-up and saved and
// deleted first at shut-down. TMySettings (MySettings.h) is the real store,
// TDummySettings (DummySettings.h) a placeholder that stores nothing.
#include <string>

class TSettings
{
public:
    TSettings() = default;
    virtual ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    // Every operation has a default, so a store overrides only what it keeps.
    virtual void InitGameToSettings();
    virtual void AddUser(const std::string& name);
    virtual void ResetCurrentUser();
    virtual void ResetUserInfo();
    virtual void RenameCurrentUser(const std::string& name);
    virtual std::string GetCurrentUserName();
    virtual std::string GetUserName(int index);
    virtual void SelectUser(int index);
    virtual int GetCurrentUserIndex();
    virtual int GetUserCount();
    virtual void DeleteUser(int index);
    virtual bool IsUserNameUsed(const std::string& name);
    virtual void ClearUserInfo();
    virtual bool IsFullscreen();
    virtual void ReadFullscreenFromWindow();
    virtual bool ToggleFullscreen();
    virtual bool IsWidescreenOff();
    virtual bool ApplyCurrentDisplayMode();
    virtual bool IsCustomCursor();
    virtual void SetCustomCursor(bool value);
    virtual bool LoadCurrentUser();
    virtual bool LoadSettings();
    virtual bool SaveCurrentUser();
    virtual bool SaveSettings();
    virtual void SaveProgress();
    virtual void SetDisplayMode(bool fullscreen, bool apply);
    // The window start-up makes, before InitGameToSettings runs: the size and
    // mode InitGameToSettings will ask for, so that it finds the window as it
    // wants it. The default is a window at the real resolution.
    virtual void GetStartWindow(int& width, int& height, bool& fullscreen);
};

struct SDL_Window;
// The game window, made once at the settings' start window (desktop full
// screen, or a window in the middle of the screen): a second resize during
// start-up would cost the renderer a new frame buffer. Null when SDL refuses.
SDL_Window* CreateStartWindow(TSettings* settings, const std::string& title);

// Makes the one settings object ("mysettings": TMySettings, any other name:
// TDummySettings), deleting an existing one first, and returns it.
TSettings* CreateSettings(const std::string& name);
// The settings object; null before CreateSettings and after DestroySettings.
TSettings* GetSettings();
void DestroySettings();

// Gives the current player's volumes to the sound manager.
void ApplyUserVolumes();
// The sound manager (subsystem 3, above this one) installs where the volumes
// go: music, sound effects, voice.
using TApplyVolumesHook = void (*)(float music, float sound, float voice);
void SetApplyVolumesHook(TApplyVolumesHook hook);
