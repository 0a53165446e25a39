#pragma once
// Opening a web page or one of the game's own pages in the desktop's
// browser. Addresses come from description files, so they are filtered: only
// web pages and pages below assets/ ever reach the desktop, and never through
// a shell.
#include <functional>
#include <string>

// What ShellOpen hands an accepted address to; true when it was opened.
using TUrlOpener = std::function<bool(const std::string& url)>;
// Replaces the desktop's opener (tests); an empty one restores it.
void SetUrlOpener(TUrlOpener opener);

// The address ShellOpen would open, or "" when it refuses: an http or https
// address as given; a page below assets/, named as content is ("pages/a.html"
// or "assets/pages/a.html") or by a file URL, as a file URL of its full path. Other
// schemes, program paths, missing files and anything outside assets/ fail.
std::string AcceptedUrl(const std::string& pathOrAddress);
// Opens what AcceptedUrl accepts; a refusal is logged. True when opened.
bool ShellOpen(const std::string& pathOrAddress);
