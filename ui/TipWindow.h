#pragma once
// The window that shows one tip of the game (window id 1024) and the call
// that closes it, marking its tip as shown. The player's tip progress lives
// above the toolkit, so the game installs the marking.
#include <cstdint>
#include <functional>

inline constexpr int32_t kTipWindowId = 1024;

// Mixed into the tip window of the game: the index of the tip it shows.
class TTipWindowBase
{
public:
    virtual ~TTipWindowBase() = default;
    int32_t mTipIndex = 0;
};

// Marks a tip as shown for the current player and game mode.
void SetTipShownHandler(std::function<void(int32_t tipIndex)> handler);
// Closes the tip window when there is one: its tip is marked shown, then the
// window is removed and deleted. A window of that id that holds no tip is
// left alone.
void CloseTutorialWindow();
