#pragma once
// Display globals: the 1366 x 768 design space, the screen measured at start,
// the real (full-screen) and windowed resolutions, and the arithmetic that
// picks a window size from the screen's modes.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

extern int mDesignWidth;
extern int mDesignHeight;
extern int mWidthBeforeStart;
extern int mHeightBeforeStart;
extern bool mPortrait;
extern int mRealResolutionWidth;
extern int mRealResolutionHeight;
extern int mWindowedResolutionWidth;
extern int mWindowedResolutionHeight;
// Largest mode size seen; grows across calls of InitScreenResolution.
extern int mLargestModeWidth;
extern int mLargestModeHeight;
extern int offsetx;
extern int offsety;

struct TDisplayMode
{
    int mWidth = 0;
    int mHeight = 0;
    int mDepth = 0;
    std::string mName;
};
extern std::vector<TDisplayMode> gDisplayModes;
extern int gDisplayModeIndex;

struct TScreenMode
{
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mFormat = 0;
    float mAspect = 0.0f;
    std::string mName;

    static TScreenMode Make(uint32_t width, uint32_t height, uint32_t format = 0);
    uint64_t Area() const { return uint64_t(mWidth) * mHeight; }
};

// Largest area first; one mode per area (the first one inserted wins).
struct TScreenModeOrder
{
    bool operator()(const TScreenMode& a, const TScreenMode& b) const { return a.Area() > b.Area(); }
};
using TScreenModeSet = std::set<TScreenMode, TScreenModeOrder>;

int GetCurrentModeWidth();
int GetCurrentModeHeight();
std::string GetCurrentModeName();
int GetFullscreenWidth();
int GetFullscreenHeight();

// Fixes the real resolution from the listed modes and picks the windowed one.
void InitScreenResolution();
// The same with a given mode list (InitScreenResolution asks the screen).
void InitScreenResolutionFrom(const TScreenModeSet& modes);
void ChooseWindowedResolution(const TScreenModeSet& modes);
