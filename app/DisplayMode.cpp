/*
 * Holds the display globals and derives two sizes from a set of screen modes: the real resolution
 * (the largest size seen, capped at the design size and swapped in portrait) and the windowed
 * resolution. InitScreenResolution gets the modes from the environment, so with no TAppEnvironment
 * instance the set is empty. The windowed choice reads the current entry of gDisplayModes and the
 * size measured before start; while that size is 0 no mode fits and the window falls back to 800 x
 * 600.
 */
#include "app/DisplayMode.h"

#include "app/AppEnvironment.h"
#include "app/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

int mDesignWidth = 1366;
int mDesignHeight = 768;
int mWidthBeforeStart = 0;
int mHeightBeforeStart = 0;
bool mPortrait = false;
int mRealResolutionWidth = 1366;
int mRealResolutionHeight = 768;
int mWindowedResolutionWidth = 1366;
int mWindowedResolutionHeight = 768;
int mLargestModeWidth = 1366;
int mLargestModeHeight = 768;
int offsetx = 0;
int offsety = 0;
std::vector<TDisplayMode> gDisplayModes;
int gDisplayModeIndex = 0;

TScreenMode TScreenMode::Make(uint32_t width, uint32_t height, uint32_t format)
{
    TScreenMode mode;
    mode.mWidth = width;
    mode.mHeight = height;
    mode.mFormat = format;
    const float large = static_cast<float>(std::max(width, height));
    const float small = static_cast<float>(std::min(width, height));
    // Longer side over shorter, so 1366 x 768 and 768 x 1366 both give about 1.779; a zero side
    // gives 0.
    mode.mAspect = small > 0.0f ? large / small : 0.0f;
    return mode;
}

namespace {

const TDisplayMode* CurrentMode()
{
    // An out-of-range index yields null, and the callers fall back to the design size.
    if (gDisplayModeIndex >= 0 && gDisplayModeIndex < static_cast<int>(gDisplayModes.size()))
        return &gDisplayModes[gDisplayModeIndex];
    return nullptr;
}

} // namespace

int GetCurrentModeWidth()
{
    const TDisplayMode* mode = CurrentMode();
    return mode ? mode->mWidth : mDesignWidth;
}

int GetCurrentModeHeight()
{
    const TDisplayMode* mode = CurrentMode();
    return mode ? mode->mHeight : mDesignHeight;
}

std::string GetCurrentModeName()
{
    const TDisplayMode* mode = CurrentMode();
    return mode ? mode->mName : "";
}

namespace {

bool WindowIsFullscreen()
{
    TAppEnvironment* env = TAppEnvironment::Instance();
    // SDL's desktop full-screen flag includes SDL_WINDOW_FULLSCREEN, so desktop full screen also
    // counts here.
    return env && env->mWindow && (SDL_GetWindowFlags(env->mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

} // namespace

int GetFullscreenWidth()
{
    return WindowIsFullscreen() ? mRealResolutionWidth : mWindowedResolutionWidth;
}

int GetFullscreenHeight()
{
    return WindowIsFullscreen() ? mRealResolutionHeight : mWindowedResolutionHeight;
}

void InitScreenResolution()
{
    TScreenModeSet modes;
    if (TAppEnvironment* env = TAppEnvironment::Instance())
        env->GetDisplayModes(modes);
    InitScreenResolutionFrom(modes);
}

void InitScreenResolutionFrom(const TScreenModeSet& modes)
{
    for (const TScreenMode& mode : modes)
    {
        // Width and height grow independently: modes 1920 x 1080 and 1600 x 1200 give 1920 x 1200.
        mLargestModeWidth = static_cast<int>(std::max<uint32_t>(mLargestModeWidth, mode.mWidth));
        mLargestModeHeight = static_cast<int>(std::max<uint32_t>(mLargestModeHeight, mode.mHeight));
        LOG("screen resolution %d %d", static_cast<int>(mode.mWidth), static_cast<int>(mode.mHeight));
    }
    // The largest size starts at 1366 x 768 and only grows, so with the default design size this
    // is the design size itself.
    mRealResolutionWidth = std::min(mLargestModeWidth, mDesignWidth);
    mRealResolutionHeight = std::min(mLargestModeHeight, mDesignHeight);
    // Portrait is judged from the size measured before start, not from the modes.
    mPortrait = mWidthBeforeStart < mHeightBeforeStart;
    if (mPortrait)
    {
        LOG("portrait mode");
        std::swap(mRealResolutionWidth, mRealResolutionHeight);
    }
    LOG("mRealResolutionWidth =  %d  mRealResolutionHeight = %d", mRealResolutionWidth, mRealResolutionHeight);
    ChooseWindowedResolution(modes);
}

void ChooseWindowedResolution(const TScreenModeSet& modes)
{
    const int modeWidth = GetCurrentModeWidth();
    const int modeHeight = GetCurrentModeHeight();
    // Width over height of the current mode: 1366 x 768 gives about 1.779.
    const float target = static_cast<float>(modeWidth) / static_cast<float>(modeHeight);
    auto fits = [&](const TScreenMode& m) {
        // A mode fits when it is strictly smaller than the size measured at start and no larger
        // than the current mode.
        return m.mWidth < static_cast<uint32_t>(std::max(mWidthBeforeStart, 0)) &&
               m.mHeight < static_cast<uint32_t>(std::max(mHeightBeforeStart, 0)) &&
               m.mWidth <= static_cast<uint32_t>(modeWidth) && m.mHeight <= static_cast<uint32_t>(modeHeight);
    };
    // The set runs from largest area down, so the first match is the largest mode that fits.
    for (const TScreenMode& m : modes)
    {
        if (std::fabs(m.mAspect - target) <= 0.1f && fits(m))
        {
            mWindowedResolutionWidth = static_cast<int>(m.mWidth);
            mWindowedResolutionHeight = static_cast<int>(m.mHeight);
            return;
        }
    }
    const float fourThirds = 4.0f / 3.0f;
    for (const TScreenMode& m : modes)
    {
        // An exact float comparison: 1024 x 768 computes the same float as 4/3 and matches.
        if (m.mAspect == fourThirds && fits(m))
        {
            mWindowedResolutionWidth = static_cast<int>(m.mWidth);
            mWindowedResolutionHeight = static_cast<int>(m.mHeight);
            return;
        }
    }
    // Used when no mode of the target aspect or of 4:3 fits.
    mWindowedResolutionWidth = 800;
    mWindowedResolutionHeight = 600;
}
