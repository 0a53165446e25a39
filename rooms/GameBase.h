#pragma once
// A game that lives inside a host window. The host owns no game logic: it
// forwards its lifecycle, frame tick, drawing and input to the game it hosts,
// and the game asks its host for things through TGameBaseListener.
#include <cstdint>

struct TInputEvent;
class TGameBase;

class TGameBaseListener
{
public:
    virtual ~TGameBaseListener();

    // Start the game again on the next level (the player chose to go on).
    virtual void OnGameRestart(TGameBase* game);
};

class TGameBase
{
public:
    virtual ~TGameBase();

    virtual bool IsGame() const;
    // Runs OnFirstStart on the very first call only; counts every call.
    virtual void Start();
    virtual void Show();
    virtual void Stop();
    virtual void Draw();
    virtual void DrawAfterChildren();
    virtual void Update(float dt);
    virtual void OnMouseMove(const TInputEvent* event);
    virtual void OnMouseUp(const TInputEvent* event);
    virtual void OnMouseDown(const TInputEvent* event);
    virtual void OnMouseDrag(const TInputEvent* event);
    virtual void OnKeyUp(const TInputEvent* event);
    // The base keeps no pause state; a game that pauses stores it in mPaused.
    virtual void SetPaused(bool paused);
    virtual void OnFirstStart();
    virtual void SetFlag18();

    // Asks the host to restart this game; nothing happens without a host.
    void RequestRestart();

    // Written only by the host, just before it calls Start (set) or Stop (cleared).
    bool mStarted = false;
    uint8_t mFlag18 = 0;
    int32_t mStartCount = 0;
    // Non-zero while paused; the host skips its own children's update then.
    int32_t mPaused = 0;
    // The host, set each time it attaches the game; not owned.
    TGameBaseListener* mListener = nullptr;
};
