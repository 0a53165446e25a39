#pragma once
// The real settings store: three display flags and the user list in
// "user:settings.dat", each player's profile in "user:user%d" (the number is
// the player's id, which is never reused).
#include "app/Settings.h"

#include <cstdint>
#include <vector>

struct TUserRecord
{
    int32_t mId = 0;
    std::string mName;
};

class TMySettings : public TSettings
{
public:
    TMySettings() = default;
    ~TMySettings() override;

    void InitGameToSettings() override;
    void AddUser(const std::string& name) override;
    void ResetCurrentUser() override;
    void RenameCurrentUser(const std::string& name) override;
    std::string GetCurrentUserName() override;
    std::string GetUserName(int index) override;
    void SelectUser(int index) override;
    int GetCurrentUserIndex() override;
    int GetUserCount() override;
    // Deleting a player before the current one keeps the same current
    // player; deleting the current one leaves none.
    void DeleteUser(int index) override;
    bool IsUserNameUsed(const std::string& name) override;
    void ClearUserInfo() override;
    bool IsFullscreen() override;
    void ReadFullscreenFromWindow() override;
    bool ToggleFullscreen() override;
    bool IsWidescreenOff() override;
    bool ApplyCurrentDisplayMode() override;
    bool IsCustomCursor() override;
    void SetCustomCursor(bool value) override;
    bool LoadCurrentUser() override;
    bool LoadSettings() override;
    // False only without a current player; a failed write is logged by the
    // file layer and the old file kept.
    bool SaveCurrentUser() override;
    bool SaveSettings() override;
    void SaveProgress() override;
    void SetDisplayMode(bool fullscreen, bool apply) override;
    void GetStartWindow(int& width, int& height, bool& fullscreen) override;

    bool LoadUserFile(int index);
    // False for an index out of range; true otherwise, even when the write
    // failed (the callers' contract; the failure is logged).
    bool SaveUserFile(int index);
    // "user:user%d" of the player at index; "" when out of range.
    std::string UserFilePath(int index) const;

    static constexpr const char* kFileName = "user:settings.dat";

    bool mReservedFlag1 = false;
    bool mReservedFlag2 = false;
    std::vector<TUserRecord> mUsers;
    bool mFullscreen = true;
    bool mWidescreenOff = false;
    bool mCustomCursor = true;
    int32_t mCurrentUser = -1;
    int32_t mNextUserId = 0;

private:
    bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(mUsers.size()); }
};
