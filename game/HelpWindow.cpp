/*
 * The constructor finds the three buttons, loads the pages and sets the buttons for the first
 * page. Update steps the book before the window. Buttons 1 and 3 page the book and refresh the
 * buttons, while 2 flies the window out.
 */
#include "game/HelpWindow.h"

#include "ui/MyButton.h"

THelpWindow::THelpWindow(TFlyWindowListener* listener) : TFlyWindow(listener, true, "ui/help.xml")
{
    mId = kHelpDialogId;
    mPrevButton = FindScreenButton(*this, "help_prev", "help");
    mNextButton = FindScreenButton(*this, "help_next", "help");
    mCloseButton = FindScreenButton(*this, "help_close", "help");
    mBook.LoadXml("help.xml");
    UpdateButtons();
}

THelpWindow::~THelpWindow()
{
    mBook.Clear();
}

bool THelpWindow::Update(float dt)
{
    mBook.Update(dt);
    return TFlyWindow::Update(dt);
}

void THelpWindow::DrawSelf()
{
    TClassicWindow::DrawSelf();
    // The book's origin follows the window each draw.
    mBook.mOriginX = GetX();
    mBook.mOriginY = GetY();
    mBook.Draw(1.0f, mBook.mCurrentPage);
}

void THelpWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*)
{
    switch (buttonId)
    {
    case 1:
        mBook.PrevPage();
        UpdateButtons();
        break;
    case 3:
        mBook.NextPage();
        UpdateButtons();
        break;
    case 2:
        FlyOut();
        break;
    default:
        break;
    }
}

void THelpWindow::UpdateButtons()
{
    // Next shows while a later page exists. Previous is also hidden in single-page mode.
    SetShown(mNextButton, mBook.mCurrentPage < mBook.PageCount() - 1);
    SetShown(mPrevButton, !mSinglePage && mBook.mCurrentPage > 0);
}

void THelpWindow::ShowPage(int32_t n)
{
    // Paging moves forward from the current page, so n = 2 from the first page reaches the third.
    for (int32_t i = 0; i < n; ++i)
        mBook.NextPage();
    UpdateButtons();
}

void THelpWindow::ShowSinglePage(int32_t n)
{
    ShowPage(n);
    // ShowPage sets the buttons first, and these lines then override its choice.
    mSinglePage = true;
    SetShown(mCloseButton, true);
    SetShown(mNextButton, false);
    SetShown(mPrevButton, false);
}
