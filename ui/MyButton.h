#pragma once
// The clickable widget: an image strip with a frame per visual state, an
// optional caption, check-box behaviour, an enlarged or per-pixel hit area
// and a mover that slides it to a point and back. Everything it does is told
// to one button listener.
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "graphics/StaticImage.h"
#include "ui/MyWindow.h"
#include "ui/WindowListeners.h"

#include <cstdint>

class TSimpleTextImage;
class TUIMyButton;

// Visual states, also the order of the state rectangles.
enum : int32_t
{
    kButtonNormal = 0,
    kButtonHover = 1,
    kButtonPressed = 2,
    kButtonDisabled = 3,
};

class TMyButton : public TMyWindow
{
public:
    explicit TMyButton(TMyWindowContainer* parent);
    TMyButton(const TMyButton&) = delete;
    TMyButton& operator=(const TMyButton&) = delete;
    ~TMyButton() override;

    static TMyButton* CreateFromInfo(TUIMyButton* info, TMyWindowContainer* parent);
    // A size of 0 in the descriptor becomes the image's (written back).
    void ApplyInfo(TUIMyButton* info);

    int32_t GetType() const override { return kWidgetButton; }
    bool Update(float dt) override;
    void FreeResources() override;
    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool IsPointInRect(int32_t x, int32_t y) const override;
    bool AcceptPoint(int32_t x, int32_t y) override;

    // A width override of 0 keeps the state's own width.
    virtual void DrawState(int32_t state, int32_t widthOverride);
    virtual bool IsPressed() const { return mPressed && mHover && !mDisabled; }
    virtual void SetLocked(bool locked) { mLocked = locked; }
    // The locked flag (screens read the check box's flag directly).
    virtual bool IsChecked() const { return mLocked; }
    virtual void MoveTo(int32_t x, int32_t y, float time);
    virtual void MoveBack(float time);
    virtual void ApplyMovePosition();
    virtual void EmptyHook1(int32_t) {}
    virtual void EmptyHook2(int32_t) {}
    virtual int32_t GetVisualState();
    virtual void PlaceCaption();

    StaticImage mImage;
    bool mPressed = false;
    bool mLocked = false;
    bool mCheckBox = false;
    bool mChecked = false;
    int32_t mSpare2 = 0;
    int32_t mHitWidth = 0;
    int32_t mHitHeight = 0;
    TIntRect mStateRects[4];
    TMyButtonListener* mButtonListener = nullptr;
    // Owned, never in the child list.
    TSimpleTextImage* mCaption = nullptr;
    int32_t mPressedCaptionOffset = 0;
    int32_t mHomeX = 0;
    int32_t mHomeY = 0;
    bool mCaptionAsHint = false;
    int32_t mHintX = 0;
    int32_t mHintY = 0;
    int32_t mCaptionOffsetX = 0;
    int32_t mCaptionOffsetY = 0;
    TIntRect mTextRect;
    int32_t mCaptionAlignment = 0;
    TLineMover mMover;
    float mMinAlpha = 0.0f;
    float mScale = 1.0f;

protected:
    int32_t ParentId() const;
    TMyWindowContainer* ParentOrNull() const { return mParent; }
};

// Nothing of its own: the recharging button keeps both operations empty.
class TButtonBackListener
{
public:
    virtual ~TButtonBackListener() = default;
    virtual void OnButtonBack1() {}
    virtual void OnButtonBack2() {}
};

// The listener a recharging button tells when it is charged again; its kind
// query answers 1, which the button checks before the call.
class TStandartRegenerateButtonListener : public TMyButtonListener
{
public:
    int32_t GetType() const override { return 1; }
    virtual void OnRegenerated(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
};

// A button that, once used, stays disabled while its charge runs from 0 to 1,
// drawing the charge as a growing bar of its normal frame.
class TStandartRegenerateButton : public TMyButton, public TButtonBackListener
{
public:
    explicit TStandartRegenerateButton(TMyWindowContainer* parent);
    ~TStandartRegenerateButton() override = default;

    bool Update(float dt) override;
    void DrawSelf() override;
    // Pauses the charge only.
    void SetPaused(bool paused) override { mRecharge.mPaused = paused; }

    void StartRegeneration();
    void FinishRegeneration();

    IncValue mRecharge;
    float mRechargeTime = 10.0f;
    bool mRecharging = false;
};
