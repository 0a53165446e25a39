#pragma once
// Finding a screen's controls by name: a missing or mistyped control gets
// one log line naming the screen and the screen goes on without it.
#include <string>

class TBaseSlider;
class TClassicWindow;
class TMyButton;
class TMyWindow;
class TMyWindowContainer;
class TSimpleTextImage;

TMyButton* FindScreenButton(TMyWindowContainer& window, const std::string& name, const char* screen);
// Sliders are told apart by their descriptor in the window's description.
TBaseSlider* FindScreenSlider(TClassicWindow& window, const std::string& name, const char* screen);
// The slider child with that id, or null (no log line).
TBaseSlider* FindSliderById(TClassicWindow& window, int id);
TSimpleTextImage* FindScreenText(TMyWindowContainer& window, const std::string& name, const char* screen);
// Shows or hides a widget; hiding also clears its hover.
void SetShown(TMyWindow* widget, bool shown);
