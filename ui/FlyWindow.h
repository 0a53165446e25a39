#pragma once
// The dialog window: a classic window that flies in from a start point to a
// rest point (a horizontal leg, then a vertical one), stays, and flies out to
// an end point, optionally fading. Any button click closes it with that
// button's id as the result.
#include "graphics/IncValue.h"
#include "ui/ClassicWindow.h"

#include <cstdint>
#include <string>

class TUIFlyWindow;

enum : int32_t
{
    kFlyStarting = 0,
    kFlyingIn = 1,
    kFlyStaying = 2,
    kFlyingOut = 3,
    kFlyClosed = 4,
};

class TFlyWindow : public TClassicWindow
{
public:
    // With load set the file is read and the flight in starts at once: its
    // sound plays and the listener hears OnFlyWindowOpen with the id the
    // window has now.
    TFlyWindow(TFlyWindowListener* listener, bool load, const std::string& fileName);
    ~TFlyWindow() override = default;

    int32_t GetType() const override { return kWidgetFlyWindow; }
    bool Update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    // Hit as a child only while it stays.
    bool IsActive() const override;
    void LoadFromFile(const std::string& fileName) override { LoadFromFile(fileName, true); }
    virtual void LoadFromFile(const std::string& fileName, bool loadClassic);
    void CloseWithResult(int32_t result) override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;

    // Hooks for derived dialogs.
    virtual void OnShown(TMyWindow*, int32_t) {}
    virtual void OnClosed(TMyWindow*, int32_t, int32_t) {}
    virtual void OnButtonClickHook(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) {}
    virtual void OnOpen(TMyWindow*, int32_t) {}
    virtual void OnClosing(TMyWindow*, int32_t) {}

    void FlyOut();
    // The rest point becomes (x, y); the start and leave points move with it
    // and the flight in is aimed anew. The flight state is not changed.
    void ReAim(int32_t x, int32_t y);
    // A window shown again flies in again (or stays at once without a flight).
    void RestartFlight();
    // The window and its background centred on the flight point.
    void ApplyFlyPosition();
    int32_t GetFlightState() const { return mFlightState; }

    TFlyWindowListener* mFlyListener = nullptr;
    IncValue mRunX;
    IncValue mRunY;
    const TUIFlyWindow* mFlyInfo = nullptr;
    int32_t mFlightState = kFlyStaying;
    std::string mFlyInSound = "flywindow";
    std::string mFlyOutSound = "flywindow";

private:
    // The rest point ("x", "y"; -1 centres on that axis).
    float RestX() const;
    float RestY() const;
    // Advances the x run, and the y run once the x run had arrived; answers
    // whether both have arrived.
    bool AdvanceRuns(float dt);
};
