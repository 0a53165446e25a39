/*
 * Implements the player-list dialog and the name-entry box. TSelectUserWindow loads its layout,
 * finds its buttons and its six name rows, and keeps mSelected and mChoiceMade in step with the
 * players held in the settings. Row clicks arrive through OnMouseUp, button clicks through
 * OnButtonClick, and the answers of the overlays it opens come back through OnFlyWindowClosed,
 * which deletes or adds a player and redraws the rows. TUserNameWindow turns text input on while
 * it lives, filters typed characters and refuses an empty confirm; the list window reads its name
 * with GetName when it reports result 1.
 */
#include "game/UserWindows.h"

#include "app/Log.h"
#include "app/Settings.h"
#include "app/StringUtils.h"
#include "app/Termins.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyButton.h"
#include "ui/MyEditWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"
#include "ui/UIWindowInfo.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The create and delete ids are matched in the list window's OnButtonClick and the confirm id in
// the name box's; each window numbers its own buttons, so 1 appears twice.
constexpr int32_t kCreateButton = 1;
constexpr int32_t kDeleteButton = 2;
constexpr int32_t kConfirmButton = 1;
// The delete warning's own id among the dialogs this window listens to.
constexpr int32_t kDeleteWarningId = 1;

// A named control of the right kind; a missing one is logged and the
// window opens without it.
template <typename T>
T* FindControl(TMyWindow& window, const std::string& name, const char* file)
{
    // dynamic_cast gives null both when no child has the name and when the child is another kind,
    // so both cases are logged and every pointer kept from here must be checked before use.
    if (T* control = dynamic_cast<T*>(window.FindChildByName(name)))
        return control;
    LOG("%s: no control \"%s\"", file, name.c_str());
    return nullptr;
}

void AddOverlay(TMyWindow* window)
{
    // Each dialog this file opens is handed to the window manager as an overlay here.
    TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
}

} // namespace

TSelectUserWindow::TSelectUserWindow(TFlyWindowListener* listener) : TFlyWindow(listener, false, "")
{
    mId = kSelectUserWindowId;
    // The rows are a control kind of their own, so the description is read
    // once this window's holder and control maker are in place.
    LoadFromFile("ui/selectuser.xml");
    // Without fly data, or with a flight time of zero or less, the window starts still instead of
    // flying in.
    mFlightState = (mFlyInfo && mFlyInfo->mFlyTime > 0.0f) ? kFlyStarting : kFlyStaying;
    const char* file = "ui/selectuser.xml";
    mCreate = FindControl<TMyButton>(*this, "create", file);
    mDelete = FindControl<TMyButton>(*this, "delete", file);
    mOk = FindControl<TMyButton>(*this, "ok", file);
    SetButtonsListener(this);
    // The layout's rows are named name1 to name6; row i shows player i, and a row missing from the
    // layout stays null and is skipped later.
    for (int32_t i = 0; i < kMaxPlayers; ++i)
        mRows[size_t(i)] =
            FindControl<TSimpleTextSelected>(*this, FormatString("name%d", i + 1), file);
    TSettings* settings = GetSettings();
    const int32_t players = settings ? settings->GetUserCount() : 0;
    // With players, the stored current index is used, raised to 0 if negative; e.g. a stored -1
    // with three players selects row 0. With no players, -1 means nothing is selected.
    mSelected = players == 0 ? -1 : std::max(0, settings->GetCurrentUserIndex());
    RefreshRows();
    // Delete starts disabled when the list is empty, since there is no row to remove.
    SetDeleteEnabled(players > 0);
}

void TSelectUserWindow::CreateInfoHolder()
{
    // The previous holder is deleted before the select-user holder replaces it.
    delete mHolder;
    mHolder = new TUIInfoHolderSelectUser();
}

void TSelectUserWindow::CreateControl(TUIBaseBox* info)
{
    // Only a described, creatable selected-text entry becomes a row here; every other entry, and
    // null, goes to the base maker.
    if (info && info->mCreate && info->mType == kUITextSelected)
        TSimpleTextSelected::CreateFromInfo(static_cast<const TUITextSelected*>(info), this);
    else
        TFlyWindow::CreateControl(info);
}

void TSelectUserWindow::RefreshRows()
{
    TSettings* settings = GetSettings();
    const int32_t players = settings ? settings->GetUserCount() : 0;
    for (int32_t i = 0; i < kMaxPlayers; ++i)
    {
        TSimpleTextSelected* row = mRows[size_t(i)];
        if (!row)
            continue;
        row->ClearTextKey();
        row->SetListener(this);
        // A list written elsewhere may hold more players: the first six show.
        const bool hasPlayer = i < players;
        if (hasPlayer)
            row->SetText(settings->GetUserName(i));
        // Only a row holding a player can be highlighted, so an mSelected of -1 or past the count
        // lights nothing.
        row->mRowSelected = hasPlayer && i == mSelected;
        row->mNormalColor = row->mRowSelected ? row->mRowSelectedColor : row->mRowNormalColor;
        // The chosen row keeps its light text on its fill under the pointer
        // too: the hover colour is made for the paper.
        row->mSelected = row->mRowSelected;
        row->mSelectedColor = row->mRowSelectedColor;
    }
}

void TSelectUserWindow::SetDeleteEnabled(bool enabled)
{
    if (mDelete)
        mDelete->mDisabled = !enabled;
}

void TSelectUserWindow::OnMouseUp(TMyWindow* widget, const TMouseEvent&)
{
    TSettings* settings = GetSettings();
    const int32_t players = settings ? settings->GetUserCount() : 0;
    int32_t clicked = -1;
    // The clicked widget is matched to a row by pointer, searching only rows that hold players, so
    // clicks on empty rows or other widgets change nothing; clicking the selected row again only
    // redraws.
    for (int32_t i = 0; i < kMaxPlayers && i < players; ++i)
        if (mRows[size_t(i)] == widget)
            clicked = i;
    if (clicked < 0)
        return;
    if (clicked != mSelected)
    {
        mSelected = clicked;
        mChoiceMade = true;
    }
    RefreshRows();
}

void TSelectUserWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*)
{
    TSettings* settings = GetSettings();
    switch (buttonId)
    {
    case kCreateButton:
        // At six players the name box is replaced by a message; without settings the name box
        // opens.
        if (settings && settings->GetUserCount() >= kMaxPlayers)
            AddOverlay(new TMessageBoxOkWindow(this, "", "NoMorePlayersAvalible", -1));
        else
            ShowUserNameWindow(this);
        break;
    case kDeleteButton:
        // Delete only asks here; the player is removed in OnFlyWindowClosed when the warning
        // answers 1.
        AddOverlay(new TMessageBoxOkCancelWindow(this, "", "DeleteWarning", kDeleteWarningId));
        break;
    case 3:
    case 4:
        // Buttons 3 and 4 both close the list with result 0; the pick is read through GetSelected
        // and IsChoiceMade, not from the result.
        CloseWithResult(0);
        break;
    default:
        break;
    }
}

void TSelectUserWindow::OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result)
{
    TSettings* settings = GetSettings();
    // Only an answer of 1 acts; any other result, or no settings, leaves the list as it is.
    if (!settings || result != 1)
        return;
    if (id == kDeleteWarningId)
    {
        settings->DeleteUser(mSelected);
        mChoiceMade = true;
        const bool anyLeft = settings->GetUserCount() > 0;
        // After a delete the selection moves to the first player, or to -1 when none are left,
        // which also disables delete.
        mSelected = anyLeft ? 0 : -1;
        RefreshRows();
        SetDeleteEnabled(anyLeft);
    }
    else if (id == kUserNameWindowId && window)
    {
        std::string name;
        static_cast<TUserNameWindow*>(window)->GetName(name);
        // A name already in use is refused with a message and nothing is added, so the player must
        // press create again.
        if (settings->IsUserNameUsed(name))
        {
            AddOverlay(new TMessageBoxOkWindow(this, "", "EnterCorrectName", -1));
            return;
        }
        settings->AddUser(name);
        // The selection follows whatever index the settings report as current after the add.
        mSelected = settings->GetCurrentUserIndex();
        mChoiceMade = true;
        RefreshRows();
        SetDeleteEnabled(true);
    }
}

TUserNameWindow::TUserNameWindow(TFlyWindowListener* listener)
    : TFlyWindow(listener, true, "ui/username.xml"), mTextInputWasActive(SDL_IsTextInputActive() == SDL_TRUE)
{
    mId = kUserNameWindowId;
    mEdit = FindControl<TMyEditWindow>(*this, "edit", "ui/username.xml");
    SDL_StartTextInput();
    if (!mEdit)
        return;
    // Names are capped at ten characters in the edit control.
    mEdit->mMaxLength = 10;
    mEdit->SetListener(this);
    mEdit->SetEditListener(this);
    mEdit->SetText(TTermins::Instance()->GetWText("defaultname"), false);
}

TUserNameWindow::~TUserNameWindow()
{
    // Other windows (the pause window's space) still read typed text.
    if (!mTextInputWasActive)
        SDL_StopTextInput();
}

bool TUserNameWindow::AcceptChar(int32_t, int32_t c)
{
    // Any other character, including spaces and punctuation, is refused.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c >= 0x410 && c <= 0x44F);
}

void TUserNameWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
{
    // Confirm with an empty field, or with no edit control, is swallowed so the box stays open;
    // other buttons get the base handling.
    if (buttonId == kConfirmButton && (!mEdit || mEdit->mText.empty()))
        return;
    TFlyWindow::OnButtonClick(parentId, parent, buttonId, button);
}

void TUserNameWindow::GetName(std::string& out) const
{
    // Without an edit control the name comes back empty.
    out = mEdit ? TTermins::Instance()->Narrow(mEdit->mText) : std::string();
}

void ShowUserNameWindow(TFlyWindowListener* listener)
{
    AddOverlay(new TUserNameWindow(listener));
}
