#pragma once
// Measures the bundled content as the game lays it out on a desktop of the
// given size, with the game's own fonts, windows and layouts: every text
// against its box (one line: its width and height; wrapped: its height),
// every control inside its window and every window inside the 1366x768
// design screen, every title inside its dialog's header band and no header
// band without a title, the map's history pages and the help pages, every
// level's grid with its clues (and each of its secrets') inside its frame's
// opening, centred, and no control of the board over a level's frame.
// Each problem is one line naming the desktop, the language, the screen,
// the control and the text.
//
// Needs the bundled content loaded (LoadBundledContent) and a renderer; the
// language is the column of termins.xml the texts come from (1 the first).
#include <string>
#include <vector>

struct TDesktopSize
{
    int w;
    int h;
};

// The desktops the game lays its design space out on (stretched, never
// letterboxed).
const std::vector<TDesktopSize>& DesktopSizes();

// The number of text columns of termins.xml (the shipped languages).
int LanguageCount();
// Loads the texts of one language column into the localisation table.
void UseLanguage(int column);

std::vector<std::string> CheckContentFit(const TDesktopSize& desktop, int language);

// The contrast pass (ContentContrast.h) on the same screens, drawn by a
// renderer at the desktop's size into screen, with the game's scale set
// from it: every text of every screen, dialog, tip, history and help page
// (the bundled content loaded), with what the game fills in filled as it
// does (six players with long names, a typed name, the difficulty screen
// with a preset and with the player's own rules), and again with the
// pointer on each control that lights; every text of the board and every
// clue number of every level and of each of its secrets opened in play,
// each level's name window and the combo badge (the board's content and a
// player loaded, as tests/game/BoardFixture.h loads them). A text that a
// control drawn after it overlaps, or whose glyphs reach the screen clearly
// less than drawn alone, is a problem too; so is a tutorial step whose arrow
// reaches into its panel or misses the control it is about, or whose
// control is hidden when it shows. In the first language. Each problem is
// one line naming the desktop.
std::vector<std::string> CheckScreenContrast(const TDesktopSize& desktop, struct SDL_Surface* screen);
std::vector<std::string> CheckBoardContrast(const TDesktopSize& desktop, struct SDL_Surface* screen);
