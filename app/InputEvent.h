#pragma once
// The engine's own input record: the only form in which input reaches the
// windows, the screens and the game.
#include <cstddef>
#include <cstdint>

union SDL_Event;

// Event codes of TInputEvent::mCode.
enum : int32_t
{
    kInputNone = -1,
    kInputQuit = 0,
    kInputLeftDown = 1,
    kInputRightButton = 2,
    kInputLeftUp = 5,
    kInputMove = 6,
    kInputLeave = 7,
    kInputKeyDown = 9,
    kInputKeyUp = 10,
    kInputText = 11,
    kInputFocus = 14,
};

struct TInputEvent
{
    int32_t mCode = kInputNone;
    int32_t mValue = 0;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mModifiers = 0;
};

// True when out now holds an event. A text event gives its first character.
bool TranslateSdlEvent(const SDL_Event& event, TInputEvent& out);

// The most characters one SDL text event can carry.
constexpr size_t kMaxTextEventChars = 32;
// Every character of a text event (an input method or a paste can send
// several at once), one text record each, in order; answers how many were
// written, at most capacity. Anything but a text event gives none.
size_t TranslateSdlText(const SDL_Event& event, TInputEvent* out, size_t capacity);
