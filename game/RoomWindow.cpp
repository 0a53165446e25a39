/*
 * Hosts the single board as the game of a window. The window forwards its tick, drawing, pointer
 * and key-up input and pause to the board, and re-attaches the board when the board asks for a
 * restart. mGame is the only link between them: Attach sets it, ForgetGame and the destructor's
 * notice undo it, and every forwarding method first checks it for null.
 */
#include "game/RoomWindow.h"

#include "app/InputEvent.h"
#include "app/Settings.h"
#include "game/BoardMahjong.h"
#include "mosaic/UserInfo.h"

namespace {
// The mouse button travels in the value field, and the position and modifiers are copied as they
// are.
TInputEvent GameEvent(const TMouseEvent& event, int32_t code)
{
    TInputEvent input;
    input.mCode = code;
    input.mValue = event.mButton;
    input.mX = event.mX;
    input.mY = event.mY;
    input.mModifiers = event.mModifiers;
    return input;
}
} // namespace

TRoomWindow::TRoomWindow() : TClassicWindow(std::string("board"))
{
    mAutoDelete = true;
}

TRoomWindow::~TRoomWindow()
{
    if (TBoardMahjong* board = TBoardMahjong::Existing())
        board->OnHostGone(this);
}

bool TRoomWindow::Update(float dt)
{
    // Update always answers false; a close request is kept in mCloseRequest instead.
    if (!mGame)
        return false;
    mGame->Update(dt);
    // The game may have gone in its own update.
    if (!mGame || mGame->mPaused != 0)
        return false;
    mCloseRequest = TMyWindowContainer::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.mCurrent;
    return false;
}

void TRoomWindow::DrawSelf()
{
    mBackground.Draw(mFade.mCurrent);
    if (mGame)
        mGame->Draw();
}

void TRoomWindow::DrawAfterChildren()
{
    if (mGame)
        mGame->DrawAfterChildren();
}

void TRoomWindow::OnMouseDown(const TMouseEvent& event)
{
    if (mGame)
    {
        const TInputEvent input = GameEvent(event, kInputLeftDown);
        mGame->OnMouseDown(&input);
    }
}

void TRoomWindow::OnMouseMove(const TMouseEvent& event)
{
    if (mGame)
    {
        const TInputEvent input = GameEvent(event, kInputMove);
        mGame->OnMouseMove(&input);
    }
}

void TRoomWindow::OnMouseUp(const TMouseEvent& event)
{
    if (mGame)
    {
        const TInputEvent input = GameEvent(event, kInputLeftUp);
        mGame->OnMouseUp(&input);
    }
}

void TRoomWindow::OnMouseDrag(const TMouseEvent& event)
{
    if (mGame)
    {
        const TInputEvent input = GameEvent(event, kInputMove);
        mGame->OnMouseDrag(&input);
    }
}

void TRoomWindow::Show()
{
    mVisible = true;
    OnShow();
    Attach();
}

void TRoomWindow::Hide()
{
    // Clearing the started flag makes the next Attach start the board again.
    if (mGame)
    {
        mGame->mStarted = false;
        mGame->Stop();
    }
    mVisible = false;
    mHover = false;
    OnHide();
}

bool TRoomWindow::OnKeyUp(const TKeyEvent&)
{
    if (mGame)
    {
        // A generic key-up with every other field zero; the event is always consumed, even with no
        // game.
        const TInputEvent input{kInputKeyUp, 0, 0, 0, 0};
        mGame->OnKeyUp(&input);
    }
    return true;
}

void TRoomWindow::SetPaused(bool paused)
{
    if (mGame)
        mGame->SetPaused(paused);
}

void TRoomWindow::OnGameRestart(TGameBase*)
{
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    // A stage of -1 becomes 0 before the level advances. For example, stage -1 at level 4 becomes
    // stage 0 at level 5, and this is saved before the board is attached again.
    if (progress.mStage == -1)
        progress.mStage = 0;
    ++progress.mLevel;
    if (TSettings* settings = GetSettings())
        settings->SaveCurrentUser();
    Attach();
}

void TRoomWindow::Attach()
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    // A different game that is still running is stopped before the board replaces it.
    if (mGame && mGame->mStarted && mGame != board)
    {
        mGame->mStarted = false;
        mGame->Stop();
    }
    mGame = board;
    board->SetHost(this);
    // The board is started only when it is not already running, but it is shown on every attach.
    if (!board->mStarted)
    {
        board->mStarted = true;
        board->Start();
    }
    board->Show();
}

void TRoomWindow::ForgetGame(TGameBase* game)
{
    // A notice about some other game leaves the current one in place.
    if (mGame == game)
        mGame = nullptr;
}
