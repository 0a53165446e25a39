#pragma once
// Every name the code asks of a ui description (a control of a window, a
// descriptor of its file), handed to a probe that a test installs; the game
// installs none. The content check compares what the screens really ask for
// with the names table, so a name changed in the code alone is caught.
#include <string>

using TNameProbe = void (*)(const std::string& file, const std::string& name);

// Answers the probe it replaces.
TNameProbe SetNameProbe(TNameProbe probe);
// The file is the description's path ("" for one read from bytes).
void ProbeName(const std::string& file, const std::string& name);
