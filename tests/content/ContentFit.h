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
// one line naming the desktop. A text that an earlier control (or label)
// runs into without holding it is a line as well, and so is a board ground
// ("imageground1", 2, ...) drawn with no text on it. The board is also
// measured in moments the levels do not reach by themselves: on Casual (no
// clock), and with the controls hidden at rest shown as play shows them (a
// second secret's skip button, a solved maze's, the tile panel and its
// previews), none of which may cover another control. The map of every
// stage is drawn as the game draws it for a record with stars: its frames
// inside the panels of its back picture, each star in its frame, and each
// level pointed at, its caption measured on its plate and the plate inside
// the panel the level stands in.
//
// What of the pass runs: all of it by default; a test of one measurement
// narrows it to the screens and levels it needs.
struct TContrastScope
{
    // The screens measured (their files); empty: every screen.
    std::vector<std::string> screens;
    // The levels played ("stages stage 1 level 4" starts the place of
    // each); empty: every level of both campaigns.
    std::vector<std::string> levels;
    bool tipArrows = true;
    bool map = true;
    bool moments = true;
};
std::vector<std::string> CheckScreenContrast(const TDesktopSize& desktop, struct SDL_Surface* screen,
                                             const TContrastScope& scope = {});
std::vector<std::string> CheckBoardContrast(const TDesktopSize& desktop, struct SDL_Surface* screen,
                                            const TContrastScope& scope = {});
