/*
 * Implements the image-strip button and its recharging variant. ApplyInfo copies a TUIMyButton
 * descriptor into the button and derives its size and four state source rectangles. Each frame,
 * DrawSelf picks a state with GetVisualState, draws that frame through DrawState and places the
 * caption. The mouse handlers keep mHover and mPressed and report enter, down, click, leave and
 * disabled events to mButtonListener; a click needs a press that ends over the button. Update
 * slides the button with mMover, while the recharging button runs mRecharge instead and stays
 * disabled until the charge reaches 1.
 */
#include "ui/MyButton.h"

#include "common/ClampToInt.h"
#include "graphics/Texture.h"
#include "ui/GameCursors.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIButtonInfo.h"
#include "ui/WindowListeners.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Buttons show the hand cursor by default; mId stays 0 until ApplyInfo copies the descriptor's.
TMyButton::TMyButton(TMyWindowContainer* parent) : TMyWindow(parent)
{
    mId = 0;
    mHandCursor = true;
}

TMyButton::~TMyButton()
{
    delete mCaption;
    mCaption = nullptr;
}

// A null info gives a button with default state and no size.
TMyButton* TMyButton::CreateFromInfo(TUIMyButton* info, TMyWindowContainer* parent)
{
    auto* button = new TMyButton(parent);
    button->ApplyInfo(info);
    return button;
}

// The parentId passed to every listener call; -1 for a button without a parent.
int32_t TMyButton::ParentId() const
{
    return mParent ? mParent->mId : -1;
}

// Example: a 100x240 texture with 3 states and a descriptor size of 0x0 gives a 100x80 button,
// with normal at y 0, hover at 80, pressed at 160, and disabled reusing pressed's 160 because
// states is not above 3.
void TMyButton::ApplyInfo(TUIMyButton* info)
{
    if (!info)
        return;
    mImage.SetImage(info->mImage);
    mVAlign = info->mVAlign;
    mHAlign = info->mHAlign;
    // The descriptor keeps its count at 1 or more; a hand-made one may not.
    const int32_t states = std::max(info->mStates, 1);
    const TTexture* texture = mImage.GetTexture();
    // Sizes of 0 are taken from the texture and written back into the descriptor; with no texture
    // they stay 0.
    if (info->mW == 0)
        info->mW = texture ? texture->GetWidth() : 0;
    if (info->mH == 0)
        info->mH = texture ? texture->GetHeight() / states : 0;
    const int32_t w = info->mW;
    const int32_t h = info->mH;
    mHomeX = info->mX;
    mHomeY = info->mY;
    SetBounds(info->mX, info->mY, w, h);
    mStateRects[kButtonNormal] = {0, 0, w, h};
    // Each state the strip lacks reuses the previous state's row, so a one-row image shows the
    // same frame in all four states.
    mStateRects[kButtonHover] = {0, states > 1 ? h : mStateRects[kButtonNormal].y, w, h};
    mStateRects[kButtonPressed] = {0, states > 2 ? 2 * h : mStateRects[kButtonHover].y, w, h};
    mStateRects[kButtonDisabled] = {0, states > 3 ? 3 * h : mStateRects[kButtonPressed].y, w, h};
    mMover.SetPoint(GetX(), GetY());
    // A non-zero width in the normal rectangle means all four rectangles were given as x, y, w, h,
    // and they replace the derived strip rows.
    if (info->mNormalRect[2] != 0)
    {
        const int32_t* rects[4] = {info->mNormalRect, info->mOverRect, info->mDownRect, info->mDisabledRect};
        for (int i = 0; i < 4; ++i)
            mStateRects[i] = {rects[i][0], rects[i][1], rects[i][2], rects[i][3]};
    }
    mDisabled = info->mDisabled;
    mCheckBox = info->mCheckBox;
    mId = info->mId;
    mName = info->mName;
    mCaptionAsHint = info->mTextAsHint;
    mHintX = info->mHintX;
    mHintY = info->mHintY;
    mCaptionOffsetX = info->mCaptionOffsetX;
    mCaptionOffsetY = info->mCaptionOffsetY;
    mEnterSound = info->mEnterSound;
    mLeaveSound = info->mLeaveSound;
    mDownSound = info->mDownSound;
    mTextRect = {info->mTextRect[0], info->mTextRect[1], info->mTextRect[2], info->mTextRect[3]};
    mCaptionAlignment = info->mFlags;
    mMinAlpha = info->mMinAlpha;
    mHitHeight = info->mVh;
    mHitWidth = info->mVw;
    mVisible = info->mVisibleAtStart;
    mScale = info->mScale;
    mMouseAllowed = info->mMouseReaction;
    // With empty text the existing caption, and its placement fields set below, are left as they
    // were.
    if (info->mText.empty())
        return;
    delete mCaption;
    mCaption = new TSimpleTextImage();
    mCaption->SetFont(info->mFont);
    mCaption->SetTextKey(info->mText);
    // The caption box is the text rectangle when that has a width, otherwise the whole button.
    if (mTextRect.w != 0)
        mCaption->SetSize(mTextRect.w, mTextRect.h);
    else
        mCaption->SetSize(mW, mH);
    mCaption->mTextAlignment = mCaptionAlignment;
    mCaption->mWrapped = info->mWrapped;
    mCaption->mNormalColor = info->mColor;
    mPressedCaptionOffset = info->mDownTextOffset;
}

// A listener returning true decides the state. Otherwise checked, locked or held over the button
// shows pressed even when disabled; a press dragged off the button shows hover.
int32_t TMyButton::GetVisualState()
{
    if (mButtonListener)
    {
        int32_t state = kButtonNormal;
        if (mButtonListener->GetButtonState(this, state))
            return state;
    }
    const bool pressedNow = mPressed && mHover && !mDisabled;
    if (mChecked || mLocked || pressedNow)
        return kButtonPressed;
    if (mDisabled)
        return kButtonDisabled;
    if (mHover || mPressed)
        return kButtonHover;
    return kButtonNormal;
}

void TMyButton::DrawState(int32_t state, int32_t widthOverride)
{
    // A listener may answer any number; outside the four states the normal
    // frame is drawn.
    TIntRect rect = mStateRects[(state >= 0 && state < 4) ? state : kButtonNormal];
    if (widthOverride != 0)
        rect.w = widthOverride;
    const TTexture* texture = mImage.GetTexture();
    // A row starting at or below the texture's bottom, or any row with no texture, falls back to
    // the whole normal frame, which also drops the width override.
    if (rect.y >= (texture ? texture->GetHeight() : 0))
        rect = mStateRects[kButtonNormal];
    mImage.SetScale(mScale);
    mImage.SetPosition(float(GetX() + mDrawOffsetX), float(GetY() + mDrawOffsetY));
    mImage.mParams.SetSourceRect(float(rect.x), float(rect.y), float(rect.w), float(rect.h));
    // Drawn with the inherited effective alpha times the button's own mAlpha; PlaceCaption uses
    // the same product.
    mImage.Draw(GetEffectiveAlpha() * mAlpha);
}

void TMyButton::DrawSelf()
{
    if (!mVisible)
        return;
    DrawState(GetVisualState(), 0);
    PlaceCaption();
}

// As a hint, the caption shows only while hovered, at the hint offsets. Otherwise it sits at the
// text rectangle's corner (when that has a width) or at the caption offsets, moved by
// mPressedCaptionOffset on both axes while pressed.
void TMyButton::PlaceCaption()
{
    if (!mCaption)
        return;
    if (mCaptionAsHint)
    {
        if (!mHover)
            return;
        mCaption->SetPosition(GetX() + mHintX + mDrawOffsetX, GetY() + mHintY + mDrawOffsetY);
    }
    else
    {
        int32_t x = GetX();
        int32_t y = GetY();
        if (mPressed)
        {
            x += mPressedCaptionOffset;
            y += mPressedCaptionOffset;
        }
        if (mTextRect.w == 0)
            mCaption->SetPosition(x + mCaptionOffsetX + mDrawOffsetX, y + mCaptionOffsetY + mDrawOffsetY);
        else
            mCaption->SetPosition(x + mTextRect.x + mDrawOffsetX, y + mTextRect.y + mDrawOffsetY);
    }
    mCaption->mAlpha = GetEffectiveAlpha() * mAlpha;
    mCaption->DrawSelf();
}

// The raw move is reported before any check. A disabled button reports OnDisabledMove and never
// becomes hovered; on a visible, enabled button the first move runs OnMouseEnter, which is how
// hover starts.
void TMyButton::OnMouseMove(const TMouseEvent& event)
{
    if (mButtonListener)
        mButtonListener->OnRawMouseMove(this);
    if (mDisabled)
    {
        if (mButtonListener)
            mButtonListener->OnDisabledMove(ParentId(), mParent, mId, this);
        return;
    }
    if (!mVisible)
        return;
    if (!mHover)
    {
        OnMouseEnter();
        mHover = true;
    }
    if (mListener)
        mListener->OnMouseMove(this, event);
    // With kPassMove set, the event also goes to the parent, when the parent is a window.
    if (mPassFlags & kPassMove)
        if (TMyWindow* parent = mParent ? mParent->AsWindow() : nullptr)
            parent->OnMouseMove(event);
}

void TMyButton::OnMouseDown(const TMouseEvent& event)
{
    if (mButtonListener)
        mButtonListener->OnRawMouseDown(this);
    // Apart from the raw report, hidden or disabled buttons ignore the press. The press sets hover
    // too, so it counts as over the button even without a prior move.
    if (!mVisible || mDisabled)
        return;
    TMyWindow::OnMouseDown(event);
    mPressed = true;
    mHover = true;
    if (mButtonListener)
        mButtonListener->OnButtonDown(ParentId(), mParent, mId, this);
}

void TMyButton::OnMouseUp(const TMouseEvent& event)
{
    if (mButtonListener)
        mButtonListener->OnRawMouseUp(this);
    // Only a release that ends a press on this button does anything. The generic listener and,
    // with kPassUp, the parent hear it; only a release still hovered (OnMouseLeave clears hover)
    // can click.
    if (!mVisible || !mPressed)
        return;
    if (mListener)
        mListener->OnMouseUp(this, event);
    if (mPassFlags & kPassUp)
        if (TMyWindow* parent = mParent ? mParent->AsWindow() : nullptr)
            parent->OnMouseUp(event);
    if (!mHover)
        return;
    if (mDisabled)
    {
        if (mButtonListener)
            mButtonListener->OnDisabledClick(ParentId(), mParent, mId, this);
        return;
    }
    // CanClick may clear allow to veto the click; press and hover end either way.
    bool allow = true;
    if (mButtonListener)
        mButtonListener->CanClick(ParentId(), mParent, mId, this, allow);
    // The press ends before the click is told, so a listener that deletes
    // or hides the button finds it idle.
    mPressed = false;
    mHover = false;
    if (!allow)
        return;
    // A check box flips its flag before OnButtonClick, so the listener sees the new value.
    if (mCheckBox)
        mChecked = !mChecked;
    if (mButtonListener)
        mButtonListener->OnButtonClick(ParentId(), mParent, mId, this);
}

void TMyButton::OnMouseEnter()
{
    TMyWindow::OnMouseEnter();
    if (mButtonListener)
        mButtonListener->OnButtonEnter(ParentId(), mParent, mId, this);
    // The cursor changes only when TGameCursors::Existing returns a manager.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor("handspot");
}

// Leaving cancels any press, so a release outside the button gives no click.
void TMyButton::OnMouseLeave()
{
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SetDefaultCursor();
    TMyWindow::OnMouseLeave();
    mPressed = false;
    mHover = false;
    if (mButtonListener)
        mButtonListener->OnButtonLeave(ParentId(), mParent, mId, this);
}

bool TMyButton::IsPointInRect(int32_t x, int32_t y) const
{
    // Described sizes and scales are not trusted: worked out wide and each
    // scaled size held within int before it is converted.
    int64_t left = mX;
    int64_t top = mY;
    int64_t width = 0;
    int64_t height = 0;
    // Example: mW 40 with hit width 60 gives dx 20, so the area starts 10 left of mX and is 60
    // wide times mScale. A hit size below the button's never shrinks it, and an odd excess such as
    // 21 widens it by only 20. Scale grows the area right and down from its corner.
    if (mHitWidth == 0 && mHitHeight == 0)
    {
        width = ClampToInt32(double(float(mW) * mScale));
        height = ClampToInt32(double(float(mH) * mScale));
    }
    else
    {
        const int64_t dx = std::max<int64_t>(int64_t(mHitWidth) - mW, 0);
        const int64_t dy = std::max<int64_t>(int64_t(mHitHeight) - mH, 0);
        left -= dx / 2;
        top -= dy / 2;
        width = ClampToInt32(double(float(mW + 2 * (dx / 2)) * mScale));
        height = ClampToInt32(double(float(mH + 2 * (dy / 2)) * mScale));
    }
    return left <= x && x < left + width && top <= y && y < top + height;
}

// With mMinAlpha 0, every point in the rectangle hits. Otherwise the image pixel must reach
// mMinAlpha scaled to 0..255 (0.5 gives 127.5 before ClampToInt32).
bool TMyButton::AcceptPoint(int32_t x, int32_t y)
{
    if (mMinAlpha == 0.0f)
        return true;
    return mImage.IsOpaqueAt(x, y, ClampToInt32(double(mMinAlpha * 255.0f)));
}

// The position changes only as Update applies the mover. OnButtonMoveStart is told at once, and
// OnButtonMoveDone later from Update.
void TMyButton::MoveTo(int32_t x, int32_t y, float time)
{
    mMover.Move(float(GetX()), float(GetY()), float(x), float(y), time, 0.0f, 0, false);
    if (mButtonListener)
        mButtonListener->OnButtonMoveStart(this);
}

// Slides back to the position ApplyInfo recorded, without telling the listener the move started.
void TMyButton::MoveBack(float time)
{
    mMover.Move(float(GetX()), float(GetY()), float(mHomeX), float(mHomeY), time, 0.0f, 0, false);
}

void TMyButton::ApplyMovePosition()
{
    TMyWindow::SetPosition(int32_t(mMover.mX), int32_t(mMover.mY));
}

// The mover's point is copied to the window while it runs and on the step it finishes, so the
// final point is applied. Always returns false.
bool TMyButton::Update(float dt)
{
    const bool finished = mMover.Update(dt);
    if (mMover.mRunning || finished)
        ApplyMovePosition();
    if (finished && mButtonListener)
        mButtonListener->OnButtonMoveDone(this);
    return false;
}

// Only the texture is released; the caption stays.
void TMyButton::FreeResources()
{
    mImage.ReleaseTexture();
}

// The charge value starts at 0 with its animation marked finished. mRecharging is false, so no
// regeneration is reported before StartRegeneration.
TStandartRegenerateButton::TStandartRegenerateButton(TMyWindowContainer* parent) : TMyButton(parent)
{
    mRecharge.mFrom = 0.0f;
    mRecharge.mCurrent = 0.0f;
    mRecharge.mTo = 1.0f;
    mRecharge.mDuration = 10.0f;
    mRecharge.mFinished = true;
}

// Restarts the charge from 0 to 1 over the absolute value of mRechargeTime seconds. Update then
// keeps the button disabled until the charge is 1 and reports OnRegenerated once.
void TStandartRegenerateButton::StartRegeneration()
{
    mRecharge.mFrom = mRecharge.mCurrent = 0.0f;
    mRecharge.mTo = 1.0f;
    mRecharge.mDuration = std::fabs(mRechargeTime);
    mRecharge.mElapsed = 0.0f;
    mRecharge.mRunning = true;
    mRecharge.mFinished = false;
    mRecharge.mPaused = false;
    mRecharging = true;
}

// Jumps the charge straight to full; clearing mRecharging means no OnRegenerated is sent for this
// charge.
void TStandartRegenerateButton::FinishRegeneration()
{
    mRecharge.mFrom = mRecharge.mCurrent = mRecharge.mTo = 1.0f;
    mRecharge.mElapsed = 0.0f;
    mRecharge.mFinished = true;
    mRecharge.mRunning = false;
    mRecharge.mDuration = std::fabs(mRecharge.mDuration);
    mRecharging = false;
}

// Hidden buttons freeze the charge. Unlike the base Update, this one does not run the mover.
bool TStandartRegenerateButton::Update(float dt)
{
    if (!mVisible)
        return false;
    // mRecharging limits the report to one per StartRegeneration.
    if (mRecharge.Update(dt) && mRecharging)
    {
        mRecharging = false;
        // Only a listener that really is a recharge listener hears it; a kind
        // code alone does not make an object one.
        if (auto* listener = dynamic_cast<TStandartRegenerateButtonListener*>(mButtonListener))
            listener->OnRegenerated(ParentId(), mParent, mId, this);
    }
    // Disabled whenever the charge is anything but exactly 1, overriding the descriptor's flag.
    mDisabled = mRecharge.mCurrent != 1.0f;
    return false;
}

void TStandartRegenerateButton::DrawSelf()
{
    if (!mVisible)
        return;
    DrawState(GetVisualState(), 0);
    // While charging, the normal frame is drawn over the state frame, cut to the charge's share of
    // the width. A 120-wide frame at charge 0.25 shows its left 30 pixels; a width of 0 draws
    // nothing extra.
    if (mDisabled)
    {
        const int32_t width = int32_t(float(mStateRects[kButtonNormal].w) * mRecharge.mCurrent);
        if (width != 0)
            DrawState(kButtonNormal, width);
    }
    PlaceCaption();
}
