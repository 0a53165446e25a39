#include "ui/UiFrameHooks.h"

#include "app/FrameHooks.h"
#include "media/SoundManager.h"
#include "ui/GameCursors.h"
#include "ui/MyWindowManager.h"

void InstallUiFrameHooks()
{
    TFrameHooks& hooks = FrameHooks();
    hooks.handleEvent = [](const TInputEvent& event) { TMyWindowManager::Instance()->HandleEvent(event); };
    // Focus: every sound pauses or resumes, then every window (and the
    // pause overlay comes or goes).
    hooks.focusChanged = [](bool gained) {
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->PauseAll(!gained);
        TMyWindowManager::Instance()->OnFocusChanged(gained);
    };
    hooks.cursorUpdate = [](float dt) {
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->Update(dt);
    };
    hooks.windowsUpdate = [](float dt) { TMyWindowManager::Instance()->Update(dt); };
    hooks.windowsDraw = [] { TMyWindowManager::Instance()->Draw(); };
    hooks.setPointerInside = [](bool inside) { TGameCursors::Instance()->mPointerInside = inside; };
    hooks.setPointerPosition = [](int x, int y) {
        TGameCursors* cursors = TGameCursors::Instance();
        cursors->mPointerX = x;
        cursors->mPointerY = y;
    };
    hooks.usesDrawnCursor = [] {
        const TGameCursors* cursors = TGameCursors::Existing();
        return cursors && cursors->mCustomCursors;
    };
    // The current cursor draws itself in either mode: a system cursor
    // draws nothing, and a drawn one left current in system mode (no system
    // cursor of its name) is still drawn.
    hooks.cursorDraw = [] {
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->Draw();
    };
}
