#pragma once
// The help dialog: the pages of "help.xml" with previous, next and close
// buttons. The board opens it on one page of its own with only the close
// button.
#include "game/PageBook.h"
#include "game/ScreenControls.h"
#include "ui/FlyWindow.h"

#include <cstdint>

class TMyButton;

inline constexpr int32_t kHelpDialogId = 333;

class THelpWindow : public TFlyWindow
{
public:
    explicit THelpWindow(TFlyWindowListener* listener);
    ~THelpWindow() override;

    bool Update(float dt) override;
    void DrawSelf() override;
    // Paging and closing only: a click does not close the window by itself.
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;

    void UpdateButtons();
    void ShowPage(int32_t n);
    // One page on its own: only the close button, no paging.
    void ShowSinglePage(int32_t n);

    PageBook mBook;
    TMyButton* mPrevButton = nullptr;
    TMyButton* mNextButton = nullptr;
    TMyButton* mCloseButton = nullptr;
    bool mSinglePage = false;
};
