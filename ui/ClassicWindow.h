#pragma once
// A window built from a ui description file: its "window" object gives the
// background, size, position and fade, and every other object that asks to
// be created becomes a control. The window listens to its own buttons,
// sliders and edit boxes; screens override those operations.
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "ui/MyWindow.h"
#include "ui/WindowListeners.h"

#include <cstdint>
#include <string>

class TUIBaseBox;
class TUIClassicWindow;
class TUIInfoHolder;

class TClassicWindow : public TMyWindow, public TMyButtonListener, public TBaseSliderListener, public TMyEditListener
{
public:
    // Auto-deleting; with load set the file is read, the controls made and
    // the window sized. A derived screen that needs a holder of its own
    // passes load = false and calls LoadFromFile from its constructor.
    TClassicWindow(const std::string& fileName, bool load);
    // A window of the global holder's descriptor of that name, without a
    // holder or controls of its own (id 4, not auto-deleting).
    explicit TClassicWindow(const std::string& descriptorName);
    TClassicWindow(const TClassicWindow&) = delete;
    TClassicWindow& operator=(const TClassicWindow&) = delete;
    ~TClassicWindow() override;

    int32_t GetType() const override { return kWidgetClassicWindow; }
    bool Update(float dt) override;
    void DrawSelf() override;
    void OnShow() override;
    void OnHide() override;
    // The point is the window's centre; the background is centred on it.
    void Place(int32_t x, int32_t y) override;

    virtual void LoadFromFile(const std::string& fileName);
    virtual void CreateControl(TUIBaseBox* info);
    virtual void CreateInfoHolder();
    virtual void ApplyInfo(TUIClassicWindow* info);
    // Every direct child button reports to this listener.
    virtual void SetButtonsListener(TMyButtonListener* listener);
    // The window manager ends the window on its next tick.
    virtual void CloseWithResult(int32_t result);

    TUIInfoHolder* GetInfoHolder() const { return mHolder; }
    const TUIInfoHolder* DescriptionHolder() const override { return mHolder; }
    int32_t GetResult() const { return mResult; }

    IncValue mFade;
    TUIClassicWindow* mWindowInfo = nullptr;
    float mStayTimer = 0.0f;
    StaticImage mBackground;
    int32_t mResult = -1;
    TUIInfoHolder* mHolder = nullptr;

protected:
    // Width and height from the descriptor, else the background, else the
    // display mode; centred on the descriptor's point, else at (0, 0).
    void SizeFromInfo();
    // The descriptor as a window descriptor, or null (with a log line) when
    // the object of that name is of another kind.
    static TUIClassicWindow* AsWindowInfo(TUIBaseBox* info);
};
