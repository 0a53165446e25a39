#include "app/MySettings.h"

#include "app/AppEnvironment.h"
#include "app/BaseUserInfo.h"
#include "app/BufferBin.h"
#include "app/DisplayMode.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "app/MyFile.h"
#include "app/Renderer.h"
#include "app/StringUtils.h"
#include "platform/AtomicFile.h"

#include <SDL.h>

#include <cstdio>

namespace {

bool MainWindowIsFullscreen()
{
    return gMainWindow && (SDL_GetWindowFlags(gMainWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The mode size: the current entry of the display-mode table, or the design
// size (the table is never filled in this game).
void ModeSize(int& width, int& height)
{
    if (gDisplayModeIndex >= 0 && gDisplayModeIndex < static_cast<int>(gDisplayModes.size()))
    {
        width = gDisplayModes[gDisplayModeIndex].mWidth;
        height = gDisplayModes[gDisplayModeIndex].mHeight;
        return;
    }
    width = mDesignWidth;
    height = mDesignHeight;
}

} // namespace

TMySettings::~TMySettings() = default;

void TMySettings::InitGameToSettings()
{
    TAppEnvironment::CreateInstance();
    SetDisplayMode(mFullscreen, true);
    ApplyUserVolumes();
}

void TMySettings::AddUser(const std::string& name)
{
    ClearUserInfo();
    mCurrentUser = static_cast<int32_t>(mUsers.size());
    ++mNextUserId;
    mUsers.push_back({mNextUserId, name});
    SaveSettings();
    // The new player's file is written at once.
    ResetCurrentUser();
}

void TMySettings::ResetCurrentUser()
{
    CurrentUserInfo()->Reset();
    SaveCurrentUser();
}

void TMySettings::RenameCurrentUser(const std::string& name)
{
    if (!ValidIndex(mCurrentUser))
        return;
    mUsers[static_cast<size_t>(mCurrentUser)].mName = name;
    SaveSettings();
}

std::string TMySettings::GetCurrentUserName()
{
    return GetUserName(mCurrentUser);
}

std::string TMySettings::GetUserName(int index)
{
    return ValidIndex(index) ? mUsers[static_cast<size_t>(index)].mName : std::string();
}

void TMySettings::SelectUser(int index)
{
    if (!ValidIndex(index))
        return;
    ClearUserInfo();
    mCurrentUser = index;
    // A missing or damaged file leaves the freshly reset profile.
    LoadUserFile(index);
    ApplyUserVolumes();
    SaveSettings();
}

int TMySettings::GetCurrentUserIndex()
{
    return mCurrentUser;
}

int TMySettings::GetUserCount()
{
    return static_cast<int>(mUsers.size());
}

void TMySettings::DeleteUser(int index)
{
    if (!ValidIndex(index))
        return;
    // Compare with the index as it was: lowering it first and comparing the
    // lowered value would clear the current player whenever the one just
    // before it is deleted.
    const int32_t current = mCurrentUser;
    if (index < current)
        mCurrentUser = current - 1;
    else if (index == current)
        mCurrentUser = -1;
    const std::string base = UserFilePath(index);
    for (const char* suffix : {"", "_main", "_bonus"})
    {
        const std::string real = ResolvePath(base + suffix);
        if (!real.empty())
            std::remove(real.c_str());
    }
    mUsers.erase(mUsers.begin() + index);
    // The list is saved at once: with no current player left among the
    // remaining ones, a game ended now would save every later level to no
    // file, so the first player takes over with its own profile.
    if (index == current && !mUsers.empty())
    {
        ClearUserInfo();
        mCurrentUser = 0;
        LoadUserFile(0);
        ApplyUserVolumes();
    }
    SaveSettings();
}

bool TMySettings::IsUserNameUsed(const std::string& name)
{
    const std::string wanted = ToLowerCopy(name);
    for (const TUserRecord& user : mUsers)
        if (ToLowerCopy(user.mName) == wanted)
            return true;
    return false;
}

void TMySettings::ClearUserInfo()
{
    CurrentUserInfo()->Reset();
}

bool TMySettings::IsFullscreen()
{
    return mFullscreen;
}

void TMySettings::ReadFullscreenFromWindow()
{
    mFullscreen = MainWindowIsFullscreen();
}

bool TMySettings::ToggleFullscreen()
{
    SetDisplayMode(!MainWindowIsFullscreen(), true);
    ReportFullscreenToHost();
    return true;
}

bool TMySettings::IsWidescreenOff()
{
    return mWidescreenOff;
}

bool TMySettings::ApplyCurrentDisplayMode()
{
    const bool fullscreen = MainWindowIsFullscreen();
    int width = 0;
    int height = 0;
    ModeSize(width, height);
    TAppEnvironment::CreateInstance();
    TAppEnvironment::Instance()->SetDisplayMode(width, height, fullscreen);
    mWidescreenOff = false;
    return true;
}

bool TMySettings::IsCustomCursor()
{
    return mCustomCursor;
}

void TMySettings::SetCustomCursor(bool value)
{
    mCustomCursor = value;
}

bool TMySettings::LoadCurrentUser()
{
    return LoadUserFile(mCurrentUser);
}

bool TMySettings::LoadSettings()
{
    TBufferBin buffer;
    if (!buffer.Load(kFileName, true, 0) || buffer.Size() == 0)
        return false;
    // Read into a fresh store first: a content that does not hold together
    // changes nothing.
    TMySettings read;
    buffer.ReadFixed1000(); // the format version, 1.000
    read.mReservedFlag1 = buffer.ReadBool();
    read.mReservedFlag2 = buffer.ReadBool();
    read.mFullscreen = buffer.ReadBool();
    read.mWidescreenOff = buffer.ReadBool();
    read.mCustomCursor = buffer.ReadBool();
    buffer.ReadSection("userslist");
    read.mCurrentUser = buffer.ReadInt16();
    read.mNextUserId = buffer.ReadInt16();
    const int count = buffer.ReadInt16();
    // A record takes at least its 2-byte id and 2-byte name count.
    bool whole = !buffer.mOverrun && count >= 0 && buffer.CheckCount(count, 4, "player");
    for (int i = 0; whole && i < count; ++i)
    {
        TUserRecord user;
        user.mId = buffer.ReadInt16();
        user.mName = buffer.ReadString();
        read.mUsers.push_back(std::move(user));
        whole = !buffer.mOverrun;
    }
    buffer.EndSection();
    if (!whole)
    {
        // The checksum holds but the list does not: keep the file aside, as
        // a damaged one, before the next save replaces it.
        const std::string real = ResolvePath(kFileName);
        const bool moved = orv::MoveFileAside(real, real + ".bad");
        LOG("%s holds a broken user list; %s", kFileName,
            moved ? "kept aside as user:settings.dat.bad" : "it could not be kept aside");
        return false;
    }
    mReservedFlag1 = read.mReservedFlag1;
    mReservedFlag2 = read.mReservedFlag2;
    mFullscreen = read.mFullscreen;
    mWidescreenOff = read.mWidescreenOff;
    mCustomCursor = read.mCustomCursor;
    mCurrentUser = read.mCurrentUser;
    mNextUserId = read.mNextUserId;
    mUsers = std::move(read.mUsers);
    if (!mUsers.empty() && !ValidIndex(mCurrentUser))
    {
        // Players but none current: nobody would be greeted and no progress
        // saved, run after run.
        LOG("%s names no valid current player (%d of %d); the first one is current", kFileName,
            int(mCurrentUser), GetUserCount());
        mCurrentUser = 0;
    }
    return true;
}

bool TMySettings::SaveCurrentUser()
{
    return SaveUserFile(mCurrentUser);
}

bool TMySettings::SaveSettings()
{
    TBufferBin buffer;
    buffer.WriteInt32(1000);
    buffer.WriteBool(mReservedFlag1);
    buffer.WriteBool(mReservedFlag2);
    buffer.WriteBool(mFullscreen);
    buffer.WriteBool(mWidescreenOff);
    buffer.WriteBool(mCustomCursor);
    buffer.WriteSection("userslist");
    buffer.WriteInt16(mCurrentUser);
    buffer.WriteInt16(mNextUserId);
    buffer.WriteInt16(static_cast<int32_t>(mUsers.size()));
    for (const TUserRecord& user : mUsers)
    {
        buffer.WriteInt16(user.mId);
        buffer.WriteString(user.mName);
    }
    buffer.EndSection();
    return buffer.Save(kFileName, true, 0);
}

void TMySettings::SaveProgress()
{
    SaveCurrentUser();
}

void TMySettings::SetDisplayMode(bool fullscreen, bool apply)
{
    InitScreenResolution();
    LOG("mWidthBeforeStart %d  mHeightBeforeStart %d", mWidthBeforeStart, mHeightBeforeStart);
    // Sizes are compared unsigned, as the screen size is.
    const unsigned screenWidth = static_cast<unsigned>(mWidthBeforeStart);
    const unsigned screenHeight = static_cast<unsigned>(mHeightBeforeStart);
    mRealResolutionWidth = mWidthBeforeStart;
    mRealResolutionHeight = mHeightBeforeStart;
    if (!mPortrait)
    {
        if (!fullscreen && (screenWidth <= 1024 || screenHeight <= 800))
        {
            mRealResolutionWidth = 1024;
            mRealResolutionHeight = 600;
        }
    }
    else if (fullscreen || (screenWidth > 800 && screenHeight > 1024))
    {
        mRealResolutionHeight = mDesignWidth;
    }
    else
    {
        mRealResolutionWidth = 600;
        mRealResolutionHeight = 800;
    }
    if (apply)
    {
        offsetx = 0;
        int modeWidth = 0;
        int modeHeight = 0;
        ModeSize(modeWidth, modeHeight);
        const int windowWidth = fullscreen ? mRealResolutionWidth : mWindowedResolutionWidth;
        const int windowHeight = fullscreen ? mRealResolutionHeight : mWindowedResolutionHeight;
        scalex = static_cast<float>(windowWidth) / static_cast<float>(modeWidth);
        scaley = static_cast<float>(windowHeight) / static_cast<float>(modeHeight);
        TAppEnvironment::CreateInstance();
        TAppEnvironment::Instance()->SetDisplayMode(windowWidth, windowHeight, fullscreen);
        // The scale follows what the renderer really draws into, which may
        // differ from the size asked for.
        if (gRenderer && gRenderer->mRenderer)
            gRenderer->UpdateScale();
    }
    LOG("update display fullscreen = %d mRealResolutionWidth =  %d  mRealResolutionHeight = %d  "
        "mWindowedResolutionWidth =  %d  mWindowedResolutionHeight = %d offsetx = %d  offsety = %d",
        fullscreen ? 1 : 0, mRealResolutionWidth, mRealResolutionHeight, mWindowedResolutionWidth,
        mWindowedResolutionHeight, offsetx, offsety);
    LOG("scalex=%f scaley=%f", static_cast<double>(scalex), static_cast<double>(scaley));
    if (apply)
        ReadFullscreenFromWindow();
}

void TMySettings::GetStartWindow(int& width, int& height, bool& fullscreen)
{
    // InitGameToSettings' own arithmetic, without a window to apply it to.
    SetDisplayMode(mFullscreen, false);
    fullscreen = mFullscreen;
    width = fullscreen ? mRealResolutionWidth : mWindowedResolutionWidth;
    height = fullscreen ? mRealResolutionHeight : mWindowedResolutionHeight;
}

bool TMySettings::LoadUserFile(int index)
{
    if (!ValidIndex(index))
        return false;
    return CurrentUserInfo()->Load(UserFilePath(index));
}

bool TMySettings::SaveUserFile(int index)
{
    if (!ValidIndex(index))
        return false;
    CurrentUserInfo()->Save(UserFilePath(index));
    return true;
}

std::string TMySettings::UserFilePath(int index) const
{
    if (!ValidIndex(index))
        return "";
    return FormatString("user:user%d", mUsers[static_cast<size_t>(index)].mId);
}
