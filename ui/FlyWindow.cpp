/*
 * Moves a dialog window through a flight state machine on top of the classic window. Loading reads
 * the fly descriptor from the holder's "window" object and aims two runs from the start point to
 * the rest point. It then announces the open to the hook and the listener. Update advances the
 * children and the fade, then steps the state: FlyingIn moves x and then y, Staying counts the
 * stay time, and FlyingOut runs to the leave point, raising the close flag on arrival. Each tick
 * the window and its background are recentred on the run values.
 */
#include "ui/FlyWindow.h"

#include "app/DisplayMode.h"
#include "media/PlaySound.h"
#include "ui/UIInfoHolder.h"
#include "ui/UIWindowInfo.h"

#include <cmath>

TFlyWindow::TFlyWindow(TFlyWindowListener* listener, bool load, const std::string& fileName)
    : TClassicWindow(fileName, load), mFlyListener(listener)
{
    mAutoDelete = true;
    mCloseRequest = false;
    mId = 0;
    // The base constructor was given the same flag and has already read the file, so only the
    // flight part is loaded here.
    if (load)
        LoadFromFile(fileName, false);
    // With no descriptor, or a zero fly time, the window rests from the start.
    mFlightState = (mFlyInfo && mFlyInfo->mFlyTime > 0.0f) ? kFlyStarting : kFlyStaying;
}

void TFlyWindow::LoadFromFile(const std::string& fileName, bool loadClassic)
{
    if (loadClassic)
        TClassicWindow::LoadFromFile(fileName);
    mFlyInfo = AsFlyWindowInfo(mHolder ? mHolder->FindInfo("window") : nullptr);
    if (mFlyInfo)
    {
        const float leg = std::fabs(mFlyInfo->mFlyTime * 0.5f);
        // Each axis takes half the fly time; because y starts only after x arrives, the flight in
        // takes the whole fly time.
        mRunX.Set(float(mFlyInfo->mStartX), RestX(), leg, true);
        mRunY.Set(float(mFlyInfo->mStartY), RestY(), leg, true);
        mBackground.SetPosition(float(mFlyInfo->mStartX), float(mFlyInfo->mStartY), 1);
        mFlyInSound = mFlyInfo->mFlyInSound;
        mFlyOutSound = mFlyInfo->mFlyOutSound;
    }
    mStayTimer = 0.0f;
    OnOpen(this, mId);
    PlaySoundIfNamed(mFlyInSound);
    if (mFlyListener)
        mFlyListener->OnFlyWindowOpen(this, mId);
    // The result stays 0 until a button click or CloseWithResult sets it.
    mResult = 0;
    SizeFromInfo();
    if (mFlyInfo)
    {
        // SizeFromInfo centred the window on the rest point; an axis whose start differs is moved
        // to the start coordinate instead.
        if (mFlyInfo->mStartX != mFlyInfo->mStayX)
            mX = mFlyInfo->mStartX;
        if (mFlyInfo->mStartY != mFlyInfo->mStayY)
            mY = mFlyInfo->mStartY;
    }
}

float TFlyWindow::RestX() const
{
    if (!mFlyInfo)
        return 0.0f;
    // -1 centres on that axis: in a 1280-wide mode the rest x is 640.
    return mFlyInfo->mStayX == -1 ? float(GetCurrentModeWidth()) * 0.5f : float(mFlyInfo->mStayX);
}

float TFlyWindow::RestY() const
{
    if (!mFlyInfo)
        return 0.0f;
    return mFlyInfo->mStayY == -1 ? float(GetCurrentModeHeight()) * 0.5f : float(mFlyInfo->mStayY);
}

void TFlyWindow::ReAim(int32_t x, int32_t y)
{
    if (!mFlyInfo)
        return;
    // The descriptor lives in this window's own holder.
    auto* info = const_cast<TUIFlyWindow*>(mFlyInfo);
    // The old rest point is read before it is overwritten. Old rest 640 and new x 700 give dx 60,
    // so a start at -200 moves to -140.
    const int32_t dx = x - int32_t(RestX());
    const int32_t dy = y - int32_t(RestY());
    info->mX = info->mStayX = x;
    info->mY = info->mStayY = y;
    info->mStartX += dx;
    info->mStartY += dy;
    info->mLeaveX += dx;
    info->mLeaveY += dy;
    const float leg = std::fabs(info->mFlyTime * 0.5f);
    mRunX.Set(float(info->mStartX), float(x), leg, true);
    mRunY.Set(float(info->mStartY), float(y), leg, true);
    mBackground.SetPosition(float(info->mStartX), float(info->mStartY), 1);
}

void TFlyWindow::RestartFlight()
{
    mCloseRequest = false;
    mFlightState = mFlyInfo && mFlyInfo->mFlyTime > 0.0f ? kFlyStarting : kFlyStaying;
}

bool TFlyWindow::AdvanceRuns(float dt)
{
    // The flag is read before the x update, so y begins moving on the tick after x arrives.
    const bool horizontalDone = mRunX.mFinished;
    mRunX.Update(dt);
    if (horizontalDone)
        mRunY.Update(dt);
    return mRunX.mFinished && mRunY.mFinished;
}

bool TFlyWindow::Update(float dt)
{
    // The close flag is taken from the children each tick; only the flying-out branch raises it
    // here.
    mCloseRequest = TMyWindowContainer::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.mCurrent;
    switch (mFlightState)
    {
    case kFlyStarting:
        // The runs start advancing on the next tick.
        mFlightState = kFlyingIn;
        break;
    case kFlyingIn:
        if (AdvanceRuns(dt))
        {
            mFlightState = kFlyStaying;
            ApplyFlyPosition();
            OnShown(this, mId);
            if (mFlyListener)
                mFlyListener->OnFlyWindowShown(this, mId);
        }
        break;
    case kFlyStaying:
        mStayTimer += dt;
        // A stay time of -1 keeps the window until it is closed.
        if (mFlyInfo && mFlyInfo->mStayTime != -1.0f && mStayTimer >= mFlyInfo->mStayTime)
            FlyOut();
        break;
    case kFlyingOut:
    {
        const bool arrived = AdvanceRuns(dt);
        const bool fade = mWindowInfo && mWindowInfo->mFade;
        // With fading on, the window must both arrive and reach opacity exactly 0.
        if (arrived && (!fade || mFade.mCurrent == 0.0f))
        {
            mCloseRequest = true;
            mFlightState = kFlyClosed;
            OnClosed(this, mId, mResult);
            if (mFlyListener)
                mFlyListener->OnFlyWindowClosed(this, mId, mResult);
        }
        break;
    }
    default:
        break;
    }
    ApplyFlyPosition();
    return mCloseRequest;
}

void TFlyWindow::FlyOut()
{
    mFlightState = kFlyingOut;
    PlaySoundIfNamed(mFlyOutSound);
    if (mFlyInfo)
    {
        const float leg = std::fabs(mFlyInfo->mFlyTime * 0.5f);
        // The flight out starts from the runs' current values, so a window closed in mid-flight
        // leaves from where it is.
        mRunX.Set(mRunX.mCurrent, float(mFlyInfo->mLeaveX), leg, true);
        mRunY.Set(mRunY.mCurrent, float(mFlyInfo->mLeaveY), leg, true);
        if (mFlyInfo->mFade)
            mFade.Set(mFade.mCurrent, 0.0f, std::fabs(mFlyInfo->mAlphaTime * mFade.mCurrent), true);
    }
    OnClosing(this, mId);
    if (mFlyListener)
        mFlyListener->OnFlyWindowClosing(this, mId);
}

void TFlyWindow::CloseWithResult(int32_t result)
{
    mResult = result;
    FlyOut();
}

void TFlyWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button)
{
    OnButtonClickHook(parentId, parent, buttonId, button);
    if (mFlyListener)
        mFlyListener->OnFlyWindowButtonClick(parentId, parent, buttonId, button);
    // Any click closes the window with the button id as the result, after the hook and the
    // listener have seen it.
    CloseWithResult(buttonId);
}

void TFlyWindow::OnShow()
{
    TClassicWindow::OnShow();
    if (mFlyListener)
        mFlyListener->OnFlyWindowShow(this, mId);
}

void TFlyWindow::OnHide()
{
    TClassicWindow::OnHide();
    if (mFlyListener)
        mFlyListener->OnFlyWindowHide(this, mId);
}

bool TFlyWindow::IsActive() const
{
    return TMyWindow::IsActive() && mFlightState == kFlyStaying;
}

void TFlyWindow::ApplyFlyPosition()
{
    mBackground.SetPosition(mRunX.mCurrent, mRunY.mCurrent, 1);
    // Run values are centres, so the top-left corner is half the size back.
    TMyWindow::SetPosition(int32_t(mRunX.mCurrent) - mW / 2, int32_t(mRunY.mCurrent) - mH / 2);
}
