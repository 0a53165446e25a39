#pragma once
// Compares a content folder with the names the code uses: every file a
// description or the names table names (exact case; a picture as PNG, or as
// JPEG with an optional PNG mask), every named control and fixed id, sound,
// music, font, cursor and text key (looked up without regard to case), and
// every glyph a text needs in the font it is drawn with. Each problem is one
// line of the answer; an empty answer is clean content.
#include "game/ContentNames.h"

#include <string>
#include <vector>

std::vector<std::string> CheckContent(const std::string& assetsFolder, const TContentNames& names);
