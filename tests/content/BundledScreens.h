#pragma once
// The bundled content as the screens need it, and each screen of the names
// table built as the toolkit window its screen is (a classic or a fly window;
// the player list as its own screen class, whose holder knows the rows).
#include "game/ContentNames.h"

#include <string>

class TClassicWindow;

// Copies the bundled assets under root and loads the fonts, the texts and the
// shared styles as start-up loads them.
void LoadBundledContent(const std::string& root);
void ReleaseBundledContent();

TClassicWindow* BuildScreen(const TContentScreen& screen);
