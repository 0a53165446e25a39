#pragma once
// The tutorial: one dialog, shared by the whole game, that shows a step at a
// time over a playing screen: a panel with one or two texts, pulsing arrows
// and a skip button. While a step is up the window takes the pointer and
// passes it on to the screen the step is about, so the real controls work
// under the panel; a click on the panel itself stays the step's. Any click
// ends the step. Every step shows once per player: the profile remembers it
// under "IHelpShown".
#include "graphics/StaticImage.h"
#include "graphics/ValueSwinger.h"
#include "ui/FlyWindow.h"
#include "ui/WindowListeners.h"

#include <cstdint>
#include <string>
#include <vector>

class TMyButton;
class TSimpleTextImage;
class TUITutorial;
struct TUITutorialArrow;

class TMyTutorialWindowListener
{
public:
    virtual ~TMyTutorialWindowListener() = default;
    // A step has been closed or hidden.
    virtual void OnTutorialWindowDone(const std::string& stepName) { (void)stepName; }
};

// An arrow of a step: a picture pulsing in alpha and scale.
class TTutorialArrow
{
public:
    void Setup(const TUITutorialArrow& record);
    void Update(float dt);
    void Draw(float parentAlpha);

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mCentreX = -1;
    int32_t mCentreY = -1;
    int32_t mAngle = 0;
    float mScale = 1.0f;
    float mScaleMin = 1.0f;
    float mScaleMax = 1.0f;
    float mScaleTime = 0.2f;
    float mAlphaMin = 1.0f;
    float mAlphaMax = 1.0f;
    float mAlphaTime = 0.2f;
    TValueSwinger mAlphaSwinger;
    TValueSwinger mScaleSwinger;
    StaticImage mImage;
    std::string mImageName;
};

inline constexpr int32_t kTutorialWindowId = 26;

class TMyTutorialWindow : public TFlyWindow, public TFlyWindowListener, public TMyWindowListener
{
public:
    // The one tutorial window, made transparent on its first use.
    static TMyTutorialWindow* Instance();
    static TMyTutorialWindow* Existing() { return sInstance; }
    // Takes the window out of the window manager's lists and deletes it.
    static void Destroy();
    static void SetTutorialListener(TMyTutorialWindowListener* listener);
    // The skip button of the window, or null.
    static TMyButton* SkipButton() { return sSkipButton; }

    TMyTutorialWindow();
    ~TMyTutorialWindow() override;

    // The tutorial listener hears the step is done; the window becomes
    // transparent where it stands.
    void Reset(float alpha);
    virtual void Configure(const TUITutorial* step);
    virtual void SetVisibleFlag(bool visible, bool force);
    void SetTexts(const std::string& firstKey, const std::string& secondKey);
    // Re-aims the flight: the rest point becomes (x, y) and the start and
    // leave points move with it.
    void FlyTo(int32_t x, int32_t y);

    bool Update(float dt) override;
    void Draw() override;
    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseDrag(const TMouseEvent& event) override;
    void OnShow() override;
    void OnHide() override;
    bool OnKeyUp(const TKeyEvent&) override { return false; }
    // The whole screen's pointer comes here while the window is on top.
    bool IsPointInRect(int32_t, int32_t) const override { return true; }
    void CloseWithResult(int32_t result) override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result) override;
    // Presses, releases and moves on the texts act on the panel.
    void OnMouseDown(TMyWindow* widget, const TMouseEvent& event) override;
    void OnMouseUp(TMyWindow* widget, const TMouseEvent& event) override;
    void OnMouseMove(TMyWindow* widget, const TMouseEvent& event) override;

    TMyTutorialWindowListener* mTutorialListener = nullptr;
    std::vector<TTutorialArrow*> mArrows;
    TSimpleTextImage* mFirstText = nullptr;
    TSimpleTextImage* mSecondText = nullptr;
    TMyWindow* mTargetWindow = nullptr;
    bool mStepDone = false;
    bool mFinalize = false;
    bool mHideFast = false;
    bool mResetViewport = false;
    std::string mStepName;
    bool mRecordProgress = true;
    // Set from the moment a step is shown until it ends, however it ends;
    // a step still fading in counts as up.
    bool mStepShown = false;
    // The widget under the screen that had the last press let through: the
    // release and the drags go to it, as the window manager would send them.
    TMyWindow* mPressedThrough = nullptr;

    // A step is on the screen or on its way there: no other step may come.
    bool IsStepUp() const;

private:
    void DeleteArrows();
    void TellDone();
    // The profile remembers the step when progress is recorded.
    void RecordStep();
    // The target while the window manager still knows it, else null.
    TMyWindow* LiveTarget() const;
    // The pointer in design coordinates (the event's own point without a cursor set).
    void PointerAt(const TMouseEvent& event, int32_t& px, int32_t& py) const;
    // The point lies on the panel itself (its picture, texts or skip button).
    bool OverPanel(int32_t px, int32_t py) const;
    // The widget the window manager would give the point to without this
    // window, with the point in its coordinates; null without a live target.
    TMyWindow* WidgetUnder(int32_t px, int32_t py, int32_t& lx, int32_t& ly) const;
    // The widget the last press went through to, while it lives.
    TMyWindow* LivePressedThrough() const;

    static TMyTutorialWindow* sInstance;
    static TMyButton* sSkipButton;
};

// Shows one step unless a step is up (or still fading in) or the player has seen it; the step is
// the global holder's "tutorial" object of that id, remembered under its
// "statestr" (its id when it has none), which is also what is looked up.
void ShowTutorial(const std::string& stepId, bool recordProgress, int32_t targetWindowId, const std::string& soundId);
// The profile key a step is remembered under.
std::string TutorialStepKey(const std::string& stepId, const TUITutorial* step);
