/*
 * Turns SDL events into the engine's TInputEvent records. Text is decoded from UTF-8 to UTF-16 and
 * then walked one code point at a time, with surrogate pairs rejoined, so each record holds a
 * whole Unicode character. TranslateSdlEvent maps window, key, mouse and text events to one record
 * and leaves mCode at kInputNone for anything else. TranslateSdlText gives one record per
 * character of a text event.
 */
#include "app/InputEvent.h"

#include "platform/Utf.h"

#include <SDL.h>

#include <cstring>

namespace {

bool IsHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point starting at wide[i], joining a surrogate pair; i moves past it.
int32_t NextCodePoint(const std::u16string& wide, size_t& i)
{
    const char32_t first = wide[i++];
    if (IsHighSurrogate(first) && i < wide.size() && IsLowSurrogate(wide[i]))
        return int32_t(0x10000 + ((first - 0xD800) << 10) + (char32_t(wide[i++]) - 0xDC00));
    return int32_t(first);
}

// The first character of a UTF-8 text as a Unicode code point, so a typed
// letter outside ASCII arrives whole (bad bytes give U+FFFD).
int32_t FirstCodePoint(const char* utf8)
{
    const std::u16string wide = orv::Utf8ToUtf16(utf8);
    size_t i = 0;
    return wide.empty() ? 0 : NextCodePoint(wide, i);
}

size_t TextLength(const char* text, size_t capacity)
{
    // memchr looks no further than capacity, so a buffer with no zero byte is never read past its
    // end.
    const void* zero = std::memchr(text, 0, capacity);
    return zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : capacity;
}

} // namespace

size_t TranslateSdlText(const SDL_Event& event, TInputEvent* out, size_t capacity)
{
    if (event.type != SDL_TEXTINPUT)
        return 0;
    // The text is zero-terminated within its buffer; a full buffer is cut at its end.
    const char* text = event.text.text;
    const std::u16string wide = orv::Utf8ToUtf16(std::string_view(text, TextLength(text, sizeof event.text.text)));
    size_t count = 0;
    // Stops at capacity; any characters beyond it are dropped.
    for (size_t i = 0; i < wide.size() && count < capacity;)
    {
        // Each record is reset so no field from an earlier use of out remains.
        out[count] = TInputEvent{};
        out[count].mCode = kInputText;
        out[count].mValue = NextCodePoint(wide, i);
        ++count;
    }
    return count;
}

bool TranslateSdlEvent(const SDL_Event& event, TInputEvent& out)
{
    // Reset first, so an unhandled type leaves mCode at kInputNone and the result is false.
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
        // Focus lost keeps mValue at 0; HandleInputEvent treats any nonzero value as focus gained.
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
        // Only the first character. FrameStep sends text events to TranslateSdlText instead, so it
        // gets every character.
        out.mValue = FirstCodePoint(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        out.mCode = kInputMove;
        // The state must equal one mask exactly; with both buttons or no button held, mValue stays
        // 0.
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
            // The right button has one code for press and release: mValue 1 is press, 0 is
            // release.
            out.mValue = down ? 1 : 0;
        }
        else
        {
            // Any other button leaves mCode at kInputNone, so the result is false.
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
