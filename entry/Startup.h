#pragma once
// The ordered start-up and shut-down of every subsystem. The order binds:
// later steps read what earlier ones loaded, and each step leaves a log line
// so a failed start can be read from log.txt.

// Loads every description file and opens the first screen; always true.
bool AppInit();
// Releases every singleton in the fixed order; the log is closed last.
void ReleaseSingletons();
// ReleaseSingletons, then the renderer, the window and SDL.
void AppShutdown();
