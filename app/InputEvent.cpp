#include "app/InputEvent.h"

#include <SDL.h>

bool TranslateSdlEvent(const SDL_Event& event, TInputEvent& out)
{
    out = TInputEvent{};
    switch (event.type)
    {
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_LEAVE:
            out.mCode = kInputLeave;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.mCode = kInputFocus;
            out.mValue = 1;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.mCode = kInputFocus;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            out.mCode = kInputQuit;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.mValue = event.key.keysym.sym;
        out.mModifiers = event.key.keysym.mod;
        if (event.type == SDL_KEYUP)
            out.mCode = kInputKeyUp;
        else if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT) != 0)
            out.mCode = kInputQuit;
        else
            out.mCode = kInputKeyDown;
        break;
    case SDL_TEXTINPUT:
        out.mCode = kInputText;
        out.mValue = static_cast<signed char>(event.text.text[0]);
        break;
    case SDL_MOUSEMOTION:
        out.mCode = kInputMove;
        if (event.motion.state == SDL_BUTTON_LMASK)
            out.mValue = 1;
        else if (event.motion.state == SDL_BUTTON_RMASK)
            out.mValue = 2;
        out.mX = event.motion.x;
        out.mY = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT)
        {
            out.mCode = down ? kInputLeftDown : kInputLeftUp;
            out.mValue = 1;
        }
        else if (event.button.button == SDL_BUTTON_RIGHT)
        {
            out.mCode = kInputRightButton;
            out.mValue = down ? 1 : 0;
        }
        else
        {
            break;
        }
        out.mX = event.button.x;
        out.mY = event.button.y;
        break;
    }
    default:
        break;
    }
    return out.mCode != kInputNone;
}
