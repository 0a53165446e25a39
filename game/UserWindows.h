#pragma once
// The player profile dialogs: the list of up to six players (pick, create,
// delete) and the box that asks a new player's name.
#include "ui/FlyWindow.h"
#include "ui/WindowListeners.h"

#include <array>
#include <cstdint>
#include <string>

class TMyButton;
class TMyEditWindow;
class TSimpleTextSelected;

inline constexpr int32_t kSelectUserWindowId = 305;
inline constexpr int32_t kUserNameWindowId = 101;
inline constexpr int32_t kMaxPlayers = 6;

class TSelectUserWindow : public TFlyWindow, public TFlyWindowListener, public TMyWindowListener
{
public:
    explicit TSelectUserWindow(TFlyWindowListener* listener);
    ~TSelectUserWindow() override = default;

    void CreateControl(TUIBaseBox* info) override;
    void CreateInfoHolder() override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result) override;
    void OnMouseUp(TMyWindow* widget, const TMouseEvent& event) override;

    // Names into the rows (a row past the players stays empty), the
    // selected row highlighted.
    void RefreshRows();
    // The row the player chose, or -1; read by the main menu when this closes.
    int32_t GetSelected() const { return mSelected; }
    bool IsChoiceMade() const { return mChoiceMade; }

    TMyButton* mDelete = nullptr;
    TMyButton* mOk = nullptr;
    TMyButton* mCreate = nullptr;
    std::array<TSimpleTextSelected*, kMaxPlayers> mRows{};
    int32_t mSelected = -1;
    bool mChoiceMade = false;

private:
    void SetDeleteEnabled(bool enabled);
};

class TUserNameWindow : public TFlyWindow, public TMyWindowListener
{
public:
    explicit TUserNameWindow(TFlyWindowListener* listener);
    ~TUserNameWindow() override;

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    // Latin letters, digits and the basic Cyrillic letters only.
    bool AcceptChar(int32_t id, int32_t character) override;
    // The typed name as UTF-8.
    void GetName(std::string& out) const;

    TMyEditWindow* mEdit = nullptr;

private:
    // Text input was on before this window turned it on: it stays on after.
    bool mTextInputWasActive = false;
};

// Opens the player-name box as an overlay.
void ShowUserNameWindow(TFlyWindowListener* listener);
