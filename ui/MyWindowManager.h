#pragma once
// The one object through which windows live: the stack of full screens, the
// overlays above them, overlays waiting for their start delay, and the
// faders that cover a change of screen. It advances and draws them in a
// fixed order and routes every input event to the right widget.
#include "app/InputEvent.h"
#include "ui/Fader.h"
#include "ui/WidgetEvents.h"

#include <cstdint>
#include <functional>
#include <vector>

class TMyWindow;
class TMyWindowContainer;

// The pause window that a focus loss adds as an overlay.
inline constexpr int32_t kPauseWindowId = 304;

class TMyWindowManager : public TFaderListener
{
public:
    static TMyWindowManager* Instance();
    static TMyWindowManager* Existing();
    static void Destroy();

    TMyWindowManager() = default;
    TMyWindowManager(const TMyWindowManager&) = delete;
    TMyWindowManager& operator=(const TMyWindowManager&) = delete;

    void OnFadeCovered(TFader* fader) override;
    void OnFadeEnd(TFader* fader) override;
    // Deletes every listed window once, and the faders.
    ~TMyWindowManager() override;
    virtual void Update(float dt);
    virtual void Draw();
    virtual void OnMousePress(const TMouseEvent& event);
    virtual void OnMouseMove(const TMouseEvent& event);
    virtual void OnMouseRelease(const TMouseEvent& event);
    virtual void OnMouseDrag(const TMouseEvent& event);
    virtual void OnMouseEvent4(const TMouseEvent& event);
    virtual void OnMouseEvent3(const TMouseEvent& event);
    virtual void OnKeyUp(const TKeyEvent& event);
    virtual void OnKeyDown(const TKeyEvent& event);
    virtual void OnTextInput(int32_t character);
    virtual bool HandleEvent(const TInputEvent& event);
    virtual void AddOverlay(TMyWindow* window, float delay);
    virtual void AddFader(TFader* fader);
    virtual void AddWindow(TMyWindow* window, bool replace, int32_t faderIndex);
    virtual TMyWindow* RemoveWindowById(int32_t id);
    virtual TMyWindow* RemoveWindow(TMyWindow* window);
    virtual void OnDeviceReset();

    TMyWindow* FindWindowById(int32_t id) const;
    TMyWindow* FindModalOverlay() const;
    TMyWindow* FindModalOverlayBut(const TMyWindow* overlay) const;
    void DeleteOverlays();
    void BringOverlayToFront(TMyWindow* window);
    bool IsOverlay(const TMyWindow* window) const;
    // Takes the window out of every list and drops every pointer to it
    // (hovered, pressed, capture) without telling anyone: for a window that
    // its owner is about to delete.
    void ForgetWindow(TMyWindow* window);
    void SetAllPaused(bool paused);
    bool IsLiveObject(const TMyWindowContainer* widget) const;
    TMyWindow* FindWindowAt(int32_t x, int32_t y, int32_t* localX, int32_t* localY);
    // What FindWindowAt would answer if the overlay were not listed: where a
    // window that lies over the screen and lets clicks through sends them.
    TMyWindow* FindWindowUnder(const TMyWindow* overlay, int32_t x, int32_t y, int32_t* localX, int32_t* localY);
    void SetHover(TMyWindow* widget);
    void ClearHover(TMyWindow* widget);
    void HandleMouseMove(const TMouseEvent& event);

    // Every pointer event goes to this widget while it is set and live.
    void SetCapture(TMyWindow* widget) { mCapture = widget; }
    TMyWindow* GetCapture() const { return mCapture; }
    TMyWindow* GetTopWindow() const { return mStack.empty() ? nullptr : mStack.back(); }
    TFader* GetCurrentFader() const { return mCurrentFader; }

    // Focus: pause everything and add a new pause window as an overlay on a
    // loss; remove one pause window and resume on a gain. The pause window
    // comes from this factory, set by the screens that define it; without
    // one only the pausing happens. While it is listed it stays the topmost
    // overlay and every window that comes meanwhile waits paused under it.
    void OnFocusChanged(bool gained);
    std::function<TMyWindow*()> mPauseWindowFactory;

    std::vector<TMyWindow*> mStack;
    std::vector<TMyWindow*> mOverlays;
    TMyWindow* mCapture = nullptr;
    TMyWindow* mHovered = nullptr;
    TMyWindow* mPressed = nullptr;
    TMyWindow* mWaitingWindow = nullptr;
    TMyWindow* mOldTop = nullptr;
    int32_t mButtonMask = 0;
    TFader* mCurrentFader = nullptr;
    std::vector<TFader*> mFaders;
    std::vector<TMyWindow*> mPending;
    int32_t mLastX = -1;
    int32_t mLastY = -1;

private:
    std::vector<TMyWindow*> mStackCopy;
    // The window whose update is running, and one that DeleteOverlays took
    // out of the lists meanwhile: it is deleted once its update returns.
    TMyWindow* mUpdating = nullptr;
    TMyWindow* mDeleteAfterUpdate = nullptr;
    // Set while the screens are swapped at a fade's cover.
    bool mSwappingUnderCover = false;
    // Step 1 and 3 of Update: a window whose update answers true ends.
    void UpdateWindow(TMyWindow* window, float dt, const std::vector<TMyWindow*>& list);
    void DropHoverUnlessLive();
    TMyWindow* LiveCapture();
};
