#pragma once
// The window that covers the game while it has no input focus. Everything
// below it is paused; space or Escape closes it and resumes the game, as
// getting the focus back does.
#include "ui/ClassicWindow.h"

class TPauseWindow : public TClassicWindow
{
public:
    TPauseWindow();
    ~TPauseWindow() override = default;

    void OnShow() override;
    bool Update(float dt) override;
    void DrawSelf() override;
    bool OnKeyDown(const TKeyEvent& event) override;
    void OnTextInput(int32_t character) override;

private:
    // Closes the window and resumes every window and the sound.
    void Resume();
};

// Lets a focus loss add a pause window: at most one at a time, so a second
// loss adds none and a single gain always clears it. Called once at start-up.
void InstallPauseWindow();
