/*
 * Plays the title cards shown before the main menu. The constructor collects branding/splash1,
 * splash2 and so on, up to the first missing number. Update drives each card through a phase
 * machine: fade in, shown with a slow zoom in its second half, fade out, then a short gap.
 * NextSplash moves to the next card; after the last it releases the picture, pushes the main menu
 * and sets mCurrent to -2. Nothing starts until DrawSelf has run once.
 */
#include "game/LogosWindow.h"

#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/MyFile.h"
#include "app/StringUtils.h"
#include "game/ScreenHooks.h"
#include "ui/MyWindowManager.h"

namespace {

constexpr float kSplashSeconds = 2.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kSkipFadeSeconds = 0.5f;
constexpr float kGapSeconds = 0.5f;
constexpr float kZoomTo = 1.1f;

// "branding/splash<n>" as a JPEG, else as a PNG; "" when neither exists.
std::string SplashFile(int n)
{
    // JPEG is tried first, so when both files exist the .jpg is used.
    for (const char* extension : {"jpg", "png"})
    {
        std::string name = FormatString("branding/splash%d.%s", n, extension);
        if (FileExists(name))
            return name;
    }
    return "";
}

int32_t DisplayWidth()
{
    const int w = GetCurrentModeWidth();
    // A mode width of zero or less falls back to 1366, and DisplayHeight does the same with 768.
    return w > 0 ? w : 1366;
}

int32_t DisplayHeight()
{
    const int h = GetCurrentModeHeight();
    return h > 0 ? h : 768;
}

} // namespace

std::string TLogosWindow::FirstSplashFile()
{
    return SplashFile(1);
}

TLogosWindow::TLogosWindow() : TClassicWindow("", false)
{
    LOG("LogosWindow start constructor");
    mId = kLogosWindowId;
    // The menu that follows is a new window; this one is deleted when it
    // leaves the screen.
    mAutoDelete = true;
    SetBounds(0, 0, DisplayWidth(), DisplayHeight());
    // Numbering must be contiguous: splash1 and splash3 without splash2 yields only one card.
    for (int n = 1;; ++n)
    {
        std::string file = SplashFile(n);
        if (file.empty())
            break;
        mSplashes.emplace_back(std::move(file), kSplashSeconds);
    }
    mZoom.SetValue(1.0f);
    LOG("LogosWindow end constructor");
}

void TLogosWindow::NextSplash()
{
    // Once the menu has been pushed, further calls do nothing, so the menu is added only once.
    if (mCurrent == -2)
        return;
    LOG("logos next %d", mCurrent);
    ++mCurrent;
    // Starting from -1, the first call shows card 0. Past the last card, control falls through to
    // pushing the menu.
    if (mCurrent >= 0 && size_t(mCurrent) < mSplashes.size())
    {
        mPicture.SetImage(mSplashes[size_t(mCurrent)].first);
        mPicture.SetPosition(float(DisplayWidth() / 2), float(DisplayHeight() / 2), 1);
        mPicture.Fade(0.0f, 1.0f, kFadeSeconds);
        mZoom.SetValue(1.0f);
        mPhase = kFadingIn;
        return;
    }
    mCurrent = -2;
    mPicture.ReleaseTexture();
    LOG("add mainmenu");
    if (TMyWindow* menu = CreateMainMenuScreen())
        TMyWindowManager::Instance()->AddWindow(menu, true, 1);
}

bool TLogosWindow::Update(float dt)
{
    mZoom.Update(dt);
    mPicture.SetScale(mZoom.mCurrent);
    // Fades wait until the window has been drawn once.
    if (!mDrawn)
        return false;
    if (mPhase == kNotStarted)
        NextSplash();
    if (mCurrent < 0)
        return false;
    mPicture.Update(dt);
    if (mPicture.IsFinished() && (mPhase == kFadingIn || mPhase == kFadingOut))
    {
        mPhase = mPhase == kFadingIn ? kShown : kFadedOut;
        mPhaseTime = 0.0f;
    }
    const float duration = mSplashes[size_t(mCurrent)].second;
    if (mPhase == kShown)
    {
        mPhaseTime += dt;
        // The zoom starts at half the shown time, which is 1 s of the 2 s default. The mRunning
        // check and the 1.0 check keep later frames from restarting it, because the scale has
        // moved off 1.0 once the zoom runs.
        if (mPhaseTime >= duration * 0.5f && !mZoom.mRunning && mZoom.mCurrent == 1.0f)
            mZoom.Set(1.0f, kZoomTo, duration, true);
        if (mPhaseTime >= duration)
        {
            mPicture.Fade(1.0f, 0.0f, kFadeSeconds);
            mPhase = kFadingOut;
        }
    }
    else if (mPhase == kFadedOut)
    {
        mPhaseTime += dt;
        // After the last card the gap is skipped, and the menu follows straight after its
        // fade-out.
        const bool last = size_t(mCurrent) + 1 >= mSplashes.size();
        if (mPhaseTime >= kGapSeconds || last)
            NextSplash();
    }
    return false;
}

void TLogosWindow::DrawSelf()
{
    mDrawn = true;
    if (mCurrent >= 0)
        mPicture.Draw(1.0f);
}

void TLogosWindow::OnMouseDown(const TMouseEvent&)
{
    // Only a card that is fading in or shown can be skipped. It then fades out in 0.5 s instead of
    // the normal 1 s.
    if (mCurrent < 0 || (mPhase != kFadingIn && mPhase != kShown))
        return;
    mPicture.Fade(1.0f, 0.0f, kSkipFadeSeconds);
    mPhase = kFadingOut;
}
