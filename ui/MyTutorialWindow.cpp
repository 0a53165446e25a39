/*
 * A single shared tutorial window shows one step at a time, as an overlay over another screen.
 * ShowTutorial looks the step up, skips it when the profile already holds its key, configures the
 * panel, restarts the flight and brings the window to the front. While the window is up its mouse
 * handlers take the pointer. They give the skip button its events in the panel's coordinates, and
 * pass presses beside the panel to the widget under them, remembered in mPressedThrough for drags
 * and the release. A release ends the step: it records the key, then closes, goes transparent, or
 * marks the step done. The static instance and skip button are shared and cleared by the
 * destructor.
 */
#include "ui/MyTutorialWindow.h"

#include "app/BaseUserInfo.h"
#include "app/Log.h"
#include "graphics/RenderHelpers.h"
#include "media/PlaySound.h"
#include "ui/GameCursors.h"
#include "ui/MyButton.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"
#include "ui/UIWindowInfo.h"

TMyTutorialWindow* TMyTutorialWindow::sInstance = nullptr;
TMyButton* TMyTutorialWindow::sSkipButton = nullptr;

namespace {

// Only a record of type kUITutorial is cast; anything else gives null, which Configure treats as
// no step.
const TUITutorial* AsTutorialInfo(const TUIBaseBox* info)
{
    return info && info->mType == kUITutorial ? static_cast<const TUITutorial*>(info) : nullptr;
}

} // namespace

void TTutorialArrow::Setup(const TUITutorialArrow& record)
{
    mX = record.mX;
    mY = record.mY;
    mCentreX = record.mCx;
    mCentreY = record.mCy;
    mAngle = record.mA;
    mScale = record.mScale;
    // A -1 in either bound turns the pulse off: both bounds take mScale, and alpha below stays at
    // 1.
    if (record.mScaleMin == -1.0f || record.mScaleMax == -1.0f)
        mScaleMin = mScaleMax = mScale;
    else
    {
        mScaleMin = record.mScaleMin;
        mScaleMax = record.mScaleMax;
    }
    mScaleTime = record.mScaleTime;
    mAlphaTime = record.mAlphaTime;
    if (record.mAlphaMin == -1.0f || record.mAlphaMax == -1.0f)
        mAlphaMin = mAlphaMax = 1.0f;
    else
    {
        mAlphaMin = record.mAlphaMin;
        mAlphaMax = record.mAlphaMax;
    }
    mImageName = record.mImage;
    mImage.SetPosition(float(mX), float(mY));
    mImage.SetImage(mImageName);
    // A custom centre is set only when both coordinates are given.
    if (mCentreX != -1 && mCentreY != -1)
    {
        mImage.mParams.SetCentre(float(mCentreX), float(mCentreY));
        mImage.mCustomCentre = true;
    }
    mImage.SetScale(mScale);
    // Degrees to radians; for example, 90 becomes about 1.5708.
    mImage.SetAngle(float(mAngle) * 0.017453292f);
    // The swingers run between min and max with the midpoint as the middle value; for example, 0.5
    // and 1.0 give 0.75.
    mAlphaSwinger.Init(mAlphaMin, (mAlphaMin + mAlphaMax) * 0.5f, mAlphaMax, mAlphaTime);
    mAlphaSwinger.mRepeat = -1;
    mScaleSwinger.Init(mScaleMin, (mScaleMin + mScaleMax) * 0.5f, mScaleMax, mScaleTime);
    mScaleSwinger.mRepeat = -1;
}

void TTutorialArrow::Update(float dt)
{
    mAlphaSwinger.Update(dt);
    mScaleSwinger.Update(dt);
}

void TTutorialArrow::Draw(float parentAlpha)
{
    // Draw only reads the swingers' current values, so the pulse moves only if Update runs between
    // frames.
    mImage.mAlpha = mAlphaSwinger.mValue.mCurrent;
    mImage.SetScale(mScaleSwinger.mValue.mCurrent);
    mImage.Draw(parentAlpha);
}

TMyTutorialWindow* TMyTutorialWindow::Instance()
{
    // Made transparent on creation. Reset's TellDone finds no listener yet, so nobody hears about
    // it.
    if (!sInstance)
    {
        sInstance = new TMyTutorialWindow();
        sInstance->Reset(0.0f);
    }
    return sInstance;
}

// The window manager forgets the window before it is deleted. The destructor clears sInstance and
// sSkipButton.
void TMyTutorialWindow::Destroy()
{
    if (!sInstance)
        return;
    if (TMyWindowManager* manager = TMyWindowManager::Existing())
        manager->ForgetWindow(sInstance);
    delete sInstance;
}

void TMyTutorialWindow::SetTutorialListener(TMyTutorialWindowListener* listener)
{
    Instance()->mTutorialListener = listener;
}

// Children come from the layout file. A "skiptutorial" child that is not a button leaves
// sSkipButton null, and every skip-button branch is then skipped.
TMyTutorialWindow::TMyTutorialWindow() : TFlyWindow(nullptr, true, "ui/tutorial.xml")
{
    mFirstText = FindTextChild(*this, "tutorialtext1");
    mSecondText = FindTextChild(*this, "tutorialtext2");
    TMyWindow* skip = FindChildByName("skiptutorial");
    sSkipButton = skip && skip->GetType() == kWidgetButton ? static_cast<TMyButton*>(skip) : nullptr;
    mId = kTutorialWindowId;
    mAutoDelete = false;
    mPassFlags = kPassMove;
    mRecordProgress = true;
    if (!mFirstText)
        LOG("ui/tutorial.xml has no text 'tutorialtext1'");
}

TMyTutorialWindow::~TMyTutorialWindow()
{
    // The arrows are owned here; the texts and the skip button are children and go with the base
    // destructor.
    DeleteArrows();
    if (sInstance == this)
    {
        sInstance = nullptr;
        sSkipButton = nullptr;
    }
}

void TMyTutorialWindow::DeleteArrows()
{
    for (TTutorialArrow* arrow : mArrows)
        delete arrow;
    mArrows.clear();
}

void TMyTutorialWindow::TellDone()
{
    if (mTutorialListener)
        mTutorialListener->OnTutorialWindowDone(mStepName);
}

// The fade is stopped at 0. DrawSelf draws arrows and background at mFade.mCurrent, so they stay
// invisible until a new flight starts.
void TMyTutorialWindow::Reset(float alpha)
{
    mStepShown = false;
    TellDone();
    mAlpha = alpha;
    mFade.mFrom = mFade.mCurrent = mFade.mTo = 0.0f;
    mFade.mDuration = 0.0f;
    mFade.mElapsed = 0.0f;
    mFade.mFinished = true;
    mFade.mRunning = false;
}

// The second parameter is ignored.
void TMyTutorialWindow::SetVisibleFlag(bool visible, bool)
{
    mVisible = visible;
}

void TMyTutorialWindow::SetTexts(const std::string& firstKey, const std::string& secondKey)
{
    // Any text change drops the arrows.
    DeleteArrows();
    if (mFirstText)
        mFirstText->SetTextKey(firstKey);
    if (mSecondText)
        mSecondText->SetTextKey(secondKey);
}

void TMyTutorialWindow::Configure(const TUITutorial* step)
{
    // SetTexts also deletes the arrows, so the new ones must be created after it, as the loop
    // below does.
    DeleteArrows();
    // With a null step, the position, name, texts and flags of the last step stay. Only the skip
    // button and the second text are hidden.
    if (step)
    {
        FlyTo(step->mX, step->mY);
        mStepName = step->mStateStr;
        SetTexts(step->mText1, step->mText2);
        for (const TUITutorialArrow& record : step->mArrows)
        {
            auto* arrow = new TTutorialArrow();
            arrow->Setup(record);
            mArrows.push_back(arrow);
        }
        mFinalize = step->mFinalize;
        mHideFast = step->mHideFast;
        mResetViewport = step->mScale;
    }
    if (sSkipButton)
    {
        // Hover is cleared when the button or text is hidden, so it does not come back
        // highlighted.
        sSkipButton->mVisible = step && step->mShowSkipButton;
        if (!sSkipButton->mVisible)
            sSkipButton->mHover = false;
    }
    if (mSecondText)
    {
        mSecondText->mVisible = step && step->mClickToContinue;
        if (!mSecondText->mVisible)
            mSecondText->mHover = false;
        // The texts report their mouse events here, and the listener overloads below route them to
        // the panel's handlers.
        mSecondText->SetListener(static_cast<TMyWindowListener*>(this));
    }
    if (mFirstText)
        mFirstText->SetListener(static_cast<TMyWindowListener*>(this));
}

void TMyTutorialWindow::FlyTo(int32_t x, int32_t y)
{
    ReAim(x, y);
}

TMyWindow* TMyTutorialWindow::LiveTarget() const
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    return mTargetWindow && manager && manager->IsLiveObject(mTargetWindow) ? mTargetWindow : nullptr;
}

void TMyTutorialWindow::PointerAt(const TMouseEvent& event, int32_t& px, int32_t& py) const
{
    // The cursors' pointer is preferred over the event's point whenever cursors exist.
    if (const TGameCursors* cursors = TGameCursors::Existing())
    {
        px = cursors->mPointerX;
        py = cursors->mPointerY;
        return;
    }
    px = event.mScreenX;
    py = event.mScreenY;
}

bool TMyTutorialWindow::OverPanel(int32_t px, int32_t py) const
{
    // Screen coordinates, half-open on the right and bottom edges.
    return mX <= px && px < mX + mW && mY <= py && py < mY + mH;
}

TMyWindow* TMyTutorialWindow::WidgetUnder(int32_t px, int32_t py, int32_t& lx, int32_t& ly) const
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    // Nothing is passed through unless the target window is still live.
    if (!manager || !LiveTarget())
        return nullptr;
    return manager->FindWindowUnder(this, px, py, &lx, &ly);
}

TMyWindow* TMyTutorialWindow::LivePressedThrough() const
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    return mPressedThrough && manager && manager->IsLiveObject(mPressedThrough) ? mPressedThrough : nullptr;
}

bool TMyTutorialWindow::IsStepUp() const
{
    // A visible window with nonzero alpha is up. At alpha 0, it counts only while a step is marked
    // shown and the window is still an overlay.
    if (!mVisible)
        return false;
    if (mAlpha != 0.0f)
        return true;
    const TMyWindowManager* manager = TMyWindowManager::Existing();
    return mStepShown && manager && manager->IsOverlay(this);
}

namespace {

// The button, modifiers and screen point are kept; only the local point is replaced.
TMouseEvent Forwarded(const TMouseEvent& event, int32_t x, int32_t y)
{
    TMouseEvent out;
    out.mX = x;
    out.mY = y;
    out.mScreenX = event.mScreenX;
    out.mScreenY = event.mScreenY;
    out.mButton = event.mButton;
    out.mModifiers = event.mModifiers;
    return out;
}

} // namespace

// A press, release or drag beside the panel goes where the window manager
// would send it without the panel, once: the same widget, the same point.
void TMyTutorialWindow::OnMouseDown(const TMouseEvent& event)
{
    // The base handler notifies the listener and plays the press sound before any routing.
    TMyWindow::OnMouseDown(event);
    int32_t px = 0;
    int32_t py = 0;
    PointerAt(event, px, py);
    // The skip button is a child: it is tested in the panel's coordinates.
    if (sSkipButton && sSkipButton->HitTest(px - GetX(), py - GetY()))
        sSkipButton->OnMouseDown(Forwarded(event, px - GetX(), py - GetY()));
    // Cleared on every press, so a press on the panel leaves no widget to drag or release.
    mPressedThrough = nullptr;
    // A press on the panel is the step's own; the screen under it never sees it.
    if (OverPanel(px, py))
        return;
    int32_t lx = 0;
    int32_t ly = 0;
    if (TMyWindow* widget = WidgetUnder(px, py, lx, ly))
    {
        // Remembered, so the drag and the release of this press reach the same widget.
        mPressedThrough = widget;
        widget->OnMouseDown(Forwarded(event, lx, ly));
    }
}

void TMyTutorialWindow::OnMouseMove(const TMouseEvent& event)
{
    TMyWindow::OnMouseMove(event);
    int32_t px = 0;
    int32_t py = 0;
    PointerAt(event, px, py);
    // Tested once, and used both to route the move and to pick the cursor.
    const bool overSkip = sSkipButton && sSkipButton->HitTest(px - GetX(), py - GetY());
    if (sSkipButton)
    {
        if (overSkip)
            sSkipButton->OnMouseMove(Forwarded(event, px - GetX(), py - GetY()));
        else if (sSkipButton->mHover)
            sSkipButton->OnMouseLeave();
    }
    TGameCursors* cursors = TGameCursors::Existing();
    if (OverPanel(px, py))
    {
        if (cursors)
            cursors->SetDefaultCursor();
    }
    else
    {
        int32_t lx = 0;
        int32_t ly = 0;
        if (TMyWindow* widget = WidgetUnder(px, py, lx, ly))
            widget->OnMouseMove(Forwarded(event, lx, ly));
    }
    // This comes after the panel branch, so the skip button's cursor overrides the default set
    // over the panel.
    if (overSkip && cursors)
        cursors->SelectCursor("active");
    // The target's children lose hover once the pointer is no longer on them.
    if (TMyWindow* target = LiveTarget())
        target->UpdateChildrenHover(px, py);
}

void TMyTutorialWindow::OnMouseDrag(const TMouseEvent& event)
{
    // Drags go only to a live widget that took the last press.
    TMyWindow* widget = LivePressedThrough();
    if (!widget)
        return;
    int32_t px = 0;
    int32_t py = 0;
    PointerAt(event, px, py);
    int32_t ax = 0;
    int32_t ay = 0;
    // The local point is the pointer minus the parent's absolute position minus the widget's
    // position. A parent at (100, 50), a widget at mX 10 and mY 5, and a pointer at (130, 70) give
    // (20, 15).
    if (widget->mParent)
        widget->mParent->GetAbsolutePosition(ax, ay);
    widget->OnMouseDrag(Forwarded(event, px - ax - widget->mX, py - ay - widget->mY));
}

void TMyTutorialWindow::OnMouseUp(const TMouseEvent& event)
{
    TMyWindow::OnMouseUp(event);
    int32_t px = 0;
    int32_t py = 0;
    PointerAt(event, px, py);
    if (sSkipButton && sSkipButton->HitTest(px - GetX(), py - GetY()))
        sSkipButton->OnMouseUp(Forwarded(event, px - GetX(), py - GetY()));
    // Taken before the field is cleared, so the release still reaches the widget.
    TMyWindow* through = LivePressedThrough();
    mPressedThrough = nullptr;
    // A step taken away meanwhile (its press closed what it spoke of) is
    // neither recorded nor ended again.
    if (mStepShown)
    {
        // Recorded first. Then mFinalize flies the window out, mHideFast makes it transparent in
        // place, and otherwise mStepDone makes Update report the step finished.
        mStepShown = false;
        RecordStep();
        if (mFinalize)
            CloseWithResult(0);
        else if (mHideFast)
            Reset(0.0f);
        else
            mStepDone = true;
    }
    // Last, as the pressed widget's release may close what the step is
    // about; the point as the window manager gives a release.
    if (through)
        through->OnMouseUp(Forwarded(event, px - through->GetX(), py - through->GetY()));
}

// The pointer is taken again and made relative to the panel before going through the panel's own
// handler.
void TMyTutorialWindow::OnMouseDown(TMyWindow*, const TMouseEvent& event)
{
    int32_t px = 0;
    int32_t py = 0;
    PointerAt(event, px, py);
    OnMouseDown(Forwarded(event, px - GetX(), py - GetY()));
}

void TMyTutorialWindow::OnMouseUp(TMyWindow*, const TMouseEvent& event)
{
    int32_t px = 0;
    int32_t py = 0;
    PointerAt(event, px, py);
    OnMouseUp(Forwarded(event, px - GetX(), py - GetY()));
}

void TMyTutorialWindow::OnMouseMove(TMyWindow*, const TMouseEvent& event)
{
    int32_t px = 0;
    int32_t py = 0;
    PointerAt(event, px, py);
    OnMouseMove(Forwarded(event, px - GetX(), py - GetY()));
}

// Clears the done flag so Update stops reporting a finished step once a new one shows.
void TMyTutorialWindow::OnShow()
{
    TClassicWindow::OnShow();
    if (mFlyListener)
        mFlyListener->OnFlyWindowShow(this, mId);
    mStepDone = false;
}

void TMyTutorialWindow::OnHide()
{
    // The step ends here too, so a later release records nothing.
    mStepShown = false;
    // A press let through before the step ended still gets its release:
    // the window manager now sends it straight to the widget.
    if (TMyWindowManager* manager = TMyWindowManager::Existing())
        if (manager->mPressed == this)
            manager->mPressed = LivePressedThrough();
    mPressedThrough = nullptr;
    TClassicWindow::OnHide();
    if (mFlyListener)
        mFlyListener->OnFlyWindowHide(this, mId);
    // The listener hears before mStepDone is set.
    TellDone();
    mStepDone = true;
}

// The step flag is cleared first, so no release afterwards records or closes again.
void TMyTutorialWindow::CloseWithResult(int32_t result)
{
    mStepShown = false;
    TellDone();
    mResult = result;
    FlyOut();
    mStepDone = true;
}

void TMyTutorialWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t, TMyWindow* button)
{
    // Only the skip button ends the step here; other clicks are ignored.
    if (!button || button != sSkipButton)
        return;
    // The window manager hands a click on the button to the button alone:
    // the panel's release, which records the step, does not run then.
    RecordStep();
    CloseWithResult(0);
}

void TMyTutorialWindow::RecordStep()
{
    // With mRecordProgress off, nothing reaches the profile and the step may show again.
    if (mRecordProgress)
        CurrentUserInfo()->AddPair("IHelpShown", mStepName);
}

void TMyTutorialWindow::OnFlyWindowClosed(TMyWindow*, int32_t id, int32_t result)
{
    // Only window id 7 writes here: result 1 stores "true", any other result "false".
    if (id == 7 && mRecordProgress)
        CurrentUserInfo()->AddPair("ShowingInteractiveHelp", result == 1 ? "true" : "false");
}

bool TMyTutorialWindow::Update(float dt)
{
    // Arrows pulse even while the window is hidden.
    for (TTutorialArrow* arrow : mArrows)
        arrow->Update(dt);
    if (mVisible)
        if (TMyWindowManager* manager = TMyWindowManager::Existing())
            manager->SetCapture(nullptr);
    const bool flown = TFlyWindow::Update(dt);
    // Also true while a step that is done waits for its next step.
    return flown || mStepDone;
}

void TMyTutorialWindow::Draw()
{
    // mResetViewport comes from the step's scale flag; the viewport is reset before and after
    // drawing.
    if (!mResetViewport)
    {
        TMyWindow::Draw();
        return;
    }
    ResetViewport();
    TMyWindow::Draw();
    ResetViewport();
}

void TMyTutorialWindow::DrawSelf()
{
    // The arrows are drawn first and the background over them, both at the fade's current alpha.
    for (TTutorialArrow* arrow : mArrows)
        arrow->Draw(mFade.mCurrent);
    mBackground.Draw(mFade.mCurrent);
}

std::string TutorialStepKey(const std::string& stepId, const TUITutorial* step)
{
    // For example, id "shop" with an empty statestr gives the key "shop".
    return step && !step->mStateStr.empty() ? step->mStateStr : stepId;
}

void ShowTutorial(const std::string& stepId, bool recordProgress, int32_t targetWindowId, const std::string& soundId)
{
    TMyTutorialWindow* window = TMyTutorialWindow::Instance();
    // A step shown a moment ago is up though it has not faded in yet: the
    // first step asked for keeps the screen.
    if (window->IsStepUp())
        return;
    // Null when the id is unknown or is not a tutorial; the key then falls back to stepId.
    const TUITutorial* step = AsTutorialInfo(TUIInfoHolder::Global().FindInfo(stepId));
    // Looked up and recorded under one key, so a seen step stays seen.
    const std::string key = TutorialStepKey(stepId, step);
    if (CurrentUserInfo()->HasPair("IHelpShown", key))
        return;
    LOG("show tutorial %s", stepId.c_str());
    PlaySoundIfNamed(soundId);
    window->Configure(step);
    window->mStepName = key;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // The one window serves every step: after a step that flew out or was
    // made transparent in place, the next one flies in and fades in again.
    window->RestartFlight();
    // Show runs only when the window is already an overlay, so a repeat step runs OnShow and
    // clears mStepDone.
    if (manager->IsOverlay(window))
        window->Show();
    manager->AddOverlay(window, 0.0f);
    // Set after Configure; RecordStep reads it when the step ends.
    window->mRecordProgress = recordProgress;
    window->mStepShown = true;
    manager->BringOverlayToFront(window);
    // -1 falls back to window id 4. A missing target leaves nothing to pass the pointer through
    // to.
    window->mTargetWindow = manager->FindWindowById(targetWindowId == -1 ? 4 : targetWindowId);
}
