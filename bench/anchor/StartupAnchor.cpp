// The yardstick of the start-up run (tools/startup_run.py): a bare SDL
// program that opens the window the game opens on a first start (the
// desktop's size, desktop full screen, the same renderer choice and hints),
// presents one cleared frame and exits. Whatever the game takes beyond this
// is its own start-up.
#include "platform/RendererFactory.h"

#include <SDL.h>

#include <chrono>

namespace {

double MonotonicMs()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) / 1000.0;
}

} // namespace

int main(int, char**)
{
    SDL_Log("t=%.3f main entered", MonotonicMs());
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        SDL_Log("SDL did not start: %s", SDL_GetError());
        return 1;
    }
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "2");
    SDL_SetHint("SDL_FRAMEBUFFER_ACCELERATION", "1");
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
    {
        desktop.w = 1366;
        desktop.h = 768;
    }
    SDL_Window* window = SDL_CreateWindow("Orvalle7", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktop.w,
                                          desktop.h, SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window)
    {
        SDL_Log("no window: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const orv::RendererChoice choice = orv::CreateRenderer(window);
    if (!choice.renderer)
    {
        SDL_Log("no renderer");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(choice.renderer, 0, 0, 0, 255);
    SDL_RenderClear(choice.renderer);
    SDL_RenderPresent(choice.renderer);
    SDL_Log("t=%.3f first frame presented", MonotonicMs());
    SDL_DestroyRenderer(choice.renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
