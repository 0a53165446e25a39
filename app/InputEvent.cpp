#include "app/InputEvent.h"

#include "platform/Utf.h"

#include <SDL.h>

namespace {

// The first character of a UTF-8 text as a Unicode code point, so a typed
// letter outside ASCII arrives whole (bad bytes give U+FFFD).
int32_t FirstCodePoint(const char* utf8)
{
    const std::u16string wide = orv::Utf8ToUtf16(utf8);
    if (wide.empty())
        return 0;
    const char32_t first = wide[0];
    if (first >= 0xD800 && first <= 0xDBFF && wide.size() > 1 && wide[1] >= 0xDC00 && wide[1] <= 0xDFFF)
        return int32_t(0x10000 + ((first - 0xD800) << 10) + (char32_t(wide[1]) - 0xDC00));
    return int32_t(first);
}

} // namespace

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
        out.mValue = FirstCodePoint(event.text.text);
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
