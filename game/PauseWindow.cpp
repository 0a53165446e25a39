#include "game/PauseWindow.h"

#include "media/SoundManager.h"
#include "ui/MyWindowManager.h"

#include <SDL.h>

#include <algorithm>

namespace {
constexpr int32_t kSpace = 32;
constexpr int32_t kEscape = 27;
} // namespace

TPauseWindow::TPauseWindow() : TClassicWindow("ui/pause.xml", true)
{
    mId = kPauseWindowId;
    // Only a picture: nothing in it answers the pointer.
    SetChildrenDisabled(true);
}

namespace {
// It takes every press from the moment it is shown, also while it fades in
// (the manager treats a fully transparent overlay as absent).
constexpr float kLeastAlpha = 1.0f / 255.0f;
} // namespace

void TPauseWindow::OnShow()
{
    TClassicWindow::OnShow();
    mAlpha = std::max(mAlpha, kLeastAlpha);
}

bool TPauseWindow::Update(float dt)
{
    const bool ended = TClassicWindow::Update(dt);
    mAlpha = std::max(mAlpha, kLeastAlpha);
    return ended;
}

void TPauseWindow::DrawSelf()
{
    mBackground.Draw(mFade.mCurrent);
}

bool TPauseWindow::OnKeyDown(const TKeyEvent& event)
{
    // SDL sends Escape as a key only, never as text.
    if (event.mKey == SDLK_ESCAPE)
    {
        Resume();
        return true;
    }
    return false;
}

void TPauseWindow::OnTextInput(int32_t character)
{
    if (character == kSpace || character == kEscape)
        Resume();
}

void TPauseWindow::Resume()
{
    CloseWithResult(0);
    if (TMyWindowManager* manager = TMyWindowManager::Existing())
        manager->SetAllPaused(false);
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->PauseAll(false);
}

void InstallPauseWindow()
{
    TMyWindowManager::Instance()->mPauseWindowFactory = []() -> TMyWindow* {
        TMyWindowManager* manager = TMyWindowManager::Instance();
        if (TMyWindow* shown = manager->FindWindowById(kPauseWindowId))
        {
            // The loss paused it with the rest; it must stay able to close.
            shown->SetPaused(false);
            return nullptr;
        }
        return new TPauseWindow();
    };
}
