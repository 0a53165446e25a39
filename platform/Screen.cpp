/*
 * Thin wrappers over SDL for the first display's desktop size, the screensaver and opening a URL.
 */
#include "platform/Screen.h"

#include <SDL.h>

namespace orv {

bool ScreenSize(int& width, int& height)
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
    {
        width = height = 0;
        return false;
    }
    width = mode.w;
    height = mode.h;
    return true;
}

void KeepScreenAwake(bool on)
{
    // -1 matches neither value, so the first call always acts; repeating the same value does
    // nothing.
    static int state = -1;
    if (state == static_cast<int>(on))
        return;
    state = on;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool OpenUrl(const std::string& url)
{
    return !url.empty() && SDL_OpenURL(url.c_str()) == 0;
}

} // namespace orv
