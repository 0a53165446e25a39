#pragma once
// Where the game lives: the executable's folder (the working folder, holding
// assets/), the per-user folder for saves and the log, and the main window.
#include "app/DisplayMode.h"

#include <string>

struct SDL_Cursor;
struct SDL_Window;

class TAppEnvironment
{
public:
    static void CreateInstance();
    static TAppEnvironment* Instance() { return sInstance; }
    // Deletes the instance (the destructor clears the registration).
    static void Destroy();

    TAppEnvironment();
    ~TAppEnvironment();
    TAppEnvironment(const TAppEnvironment&) = delete;
    TAppEnvironment& operator=(const TAppEnvironment&) = delete;

    // The executable's folder becomes the working folder.
    void InitExeFolder();
    std::string GetAppDataFolder();
    std::string GetCompanyFolder();
    // The folder that "user:" names; "" until the folder names are set.
    std::string GetUserFolder();
    void CreateUserFolders();
    void SetDisplayMode(int width, int height, bool fullscreen);
    void GetDisplayModes(TScreenModeSet& modes);

    std::string mExeFolder;
    std::string mAppFolderName;
    std::string mCompanyFolderName;
    SDL_Window* mWindow = nullptr;

private:
    static TAppEnvironment* sInstance;
    std::string mCachedDataFolder;
    std::string mCachedFor;
};

// Makes the image "assets/" + name the system cursor; nothing when missing.
// Each call makes a new platform cursor that lives until SDL ends: callers
// that switch often keep the one from MakeColorCursor instead.
void SetColorCursor(const std::string& imageName, int hotX, int hotY);
// The platform cursor of the image "assets/" + name, or null when missing;
// the caller frees it with SDL_FreeCursor.
SDL_Cursor* MakeColorCursor(const std::string& imageName, int hotX, int hotY);
