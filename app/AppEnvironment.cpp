/*
 * Keeps one registered environment object, builds the per-user folder paths from the platform's
 * app data folder and the two folder names, and drives the SDL window's display mode and cursor.
 * The constructor stores itself in sInstance and the destructor clears it only while it is still
 * the registered one, so Instance() stays null until CreateInstance has run. GetAppDataFolder
 * caches the platform answer, and GetCompanyFolder and GetUserFolder append to it, so all three
 * return "" while either name is empty. The cursor helpers open "assets/..." relative to the
 * working folder that InitExeFolder sets.
 */
#include "app/AppEnvironment.h"

#include "app/Log.h"
#include "app/MyFile.h"
#include "app/PictureFile.h"
#include "platform/Folders.h"
#include "platform/Screen.h"

#include <SDL.h>

TAppEnvironment* TAppEnvironment::sInstance = nullptr;

void TAppEnvironment::CreateInstance()
{
    // The constructor registers the object, so the result of new is not kept here; while an
    // instance exists a second call does nothing.
    if (!sInstance)
        new TAppEnvironment();
}

void TAppEnvironment::Destroy()
{
    // Deleting null does nothing, so Destroy without an instance is a no-op.
    delete sInstance;
}

TAppEnvironment::TAppEnvironment()
{
    sInstance = this;
}

TAppEnvironment::~TAppEnvironment()
{
    // A later-constructed instance replaces sInstance, and destroying the older one must not
    // unregister it.
    if (sInstance == this)
        sInstance = nullptr;
}

void TAppEnvironment::InitExeFolder()
{
    mExeFolder = orv::ExecutableFolder();
    // Relative paths such as "assets/..." in MakeColorCursor then resolve against the executable's
    // folder.
    orv::SetWorkingFolder(mExeFolder);
}

std::string TAppEnvironment::GetAppDataFolder()
{
    if (mCompanyFolderName.empty() || mAppFolderName.empty())
        return "";
    std::string key = mCompanyFolderName;
    key.append("/").append(mAppFolderName);
    // The platform folder is asked for again only when either name has changed since the last
    // call; for names "C" and "A" the key is "C/A".
    if (mCachedFor != key)
    {
        mCachedDataFolder = orv::AppDataFolder(mCompanyFolderName, mAppFolderName);
        // No data folder at all: keep the files beside the game rather than
        // below the file-system root.
        if (mCachedDataFolder.empty())
            mCachedDataFolder.assign(1, '.');
        mCachedFor = key;
    }
    return mCachedDataFolder;
}

std::string TAppEnvironment::GetCompanyFolder()
{
    std::string folder = GetAppDataFolder();
    if (folder.empty())
        return folder;
    // With a data folder "D", company "C" and app "A", this gives "D/C" and GetUserFolder gives
    // "D/C/A".
    folder.append("/").append(mCompanyFolderName);
    return folder;
}

std::string TAppEnvironment::GetUserFolder()
{
    std::string folder = GetCompanyFolder();
    if (folder.empty())
        return folder;
    folder.append("/").append(mAppFolderName);
    return folder;
}

void TAppEnvironment::CreateUserFolders()
{
    const std::string company = GetCompanyFolder();
    if (company.empty())
        return;
    // The company folder is created first because it is the user folder's parent.
    orv::CreateFolder(company);
    orv::CreateFolder(GetUserFolder());
}

void TAppEnvironment::SetDisplayMode(int width, int height, bool fullscreen)
{
    // Cleared so that the SDL_GetError check after SDL_SetWindowSize reports only errors raised
    // during this call.
    SDL_ClearError();
    SDL_DisplayMode mode{SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr};
    if (SDL_SetWindowDisplayMode(mWindow, &mode) != 0)
        LOG("ERROR SET DISPLAY MODE: %s", SDL_GetError());
    if (fullscreen)
    {
        // The desktop's own mode: the player's screen never changes
        // resolution, so a crash cannot leave it in another one.
        if (SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            LOG("Error SDL_SetWindowFullscreen");
    }
    else
    {
        const Uint32 start = SDL_GetTicks();
        if (SDL_SetWindowFullscreen(mWindow, 0) != 0)
            LOG("Error SDL_SetWindowFullscreen");
        // Logs the milliseconds the switch to windowed mode took.
        LOG("END SDL_SetWindowFullscreen = %d", static_cast<int>(SDL_GetTicks() - start));
        SDL_SetWindowSize(mWindow, width, height);
        // SDL_SetWindowSize returns nothing, so failure shows only through the error string; it
        // can also hold an earlier failure from this call.
        const char* error = SDL_GetError();
        if (error && *error)
            LOG("ERROR: %s", error);
    }
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    int w = 0;
    int h = 0;
    // With no window, w and h stay 0 in the log line.
    if (mWindow)
        SDL_GetWindowSize(mWindow, &w, &h);
    LOG("set window size: w=%d h=%d  neww=%d newh=%d", width, height, w, h);
}

void TAppEnvironment::GetDisplayModes(TScreenModeSet& modes)
{
    // Only display 0 is listed; a negative count on error skips the loop.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        // Only the 24-bit RGB and 32-bit ARGB formats are kept.
        if (mode.format != SDL_PIXELFORMAT_RGB888 && mode.format != SDL_PIXELFORMAT_ARGB8888)
            continue;
        // The set is ordered by area alone, so a mode of an area already inserted, such as the
        // same size at another refresh rate, is dropped.
        modes.insert(TScreenMode::Make(static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h), mode.format));
    }
}

SDL_Cursor* MakeColorCursor(const std::string& imageName, int hotX, int hotY)
{
    std::string path = "assets/" + imageName;
    // "arrow" becomes "assets/arrow.png"; "arrow.bmp", or any name with a dot anywhere, is used as
    // given.
    if (imageName.find('.') == std::string::npos)
        path += ".png";
    if (!FileExists(path))
        return nullptr;
    SDL_Surface* surface = LoadPictureFile(path);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    // The surface is freed whether or not a cursor was created.
    SDL_FreeSurface(surface);
    return cursor;
}

void SetColorCursor(const std::string& imageName, int hotX, int hotY)
{
    // The cursor must outlive this call; SDL keeps the one that is set.
    if (SDL_Cursor* cursor = MakeColorCursor(imageName, hotX, hotY))
        SDL_SetCursor(cursor);
}
