#pragma once
// The screen on which a level is played. It holds no game logic: it attaches
// the board when shown and hands it its tick, drawing, input and pause, and
// restarts it on the next level when the board asks.
#include "rooms/GameBase.h"
#include "ui/ClassicWindow.h"

class TRoomWindow : public TClassicWindow, public TGameBaseListener
{
public:
    TRoomWindow();
    // The board outlives the window: it must not keep calling a window that is gone.
    ~TRoomWindow() override;

    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawAfterChildren() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseDrag(const TMouseEvent& event) override;
    void Show() override;
    void Hide() override;
    bool OnKeyUp(const TKeyEvent& event) override;
    void SetPaused(bool paused) override;

    void OnGameRestart(TGameBase* game) override;

    // Makes the board this window's game and starts the player's current level.
    void Attach();
    // The game is going away.
    void ForgetGame(TGameBase* game);

    TGameBase* mGame = nullptr;
};
