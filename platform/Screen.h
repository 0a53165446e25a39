#pragma once
// Screen size, keep-awake and opening documents in the desktop's own viewer.
#include <string>

namespace orv {

// The desktop size of the first display; false (and 0 x 0) when unknown.
bool ScreenSize(int& width, int& height);
// Keeps the screen from blanking while on; restores the desktop's rule when off.
void KeepScreenAwake(bool on);
// Hands a web address or document to the desktop; never runs a shell.
bool OpenUrl(const std::string& url);

} // namespace orv
