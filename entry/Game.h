#pragma once
// The whole run of the game, in three steps a test can also drive one frame
// at a time: StartGame, then FrameStep (app/Frame.h) until gQuit, then
// AppShutdown (entry/Startup.h).

// Folders, localisation, SDL, the window and the renderer, then every
// subsystem and the first screen. False when the game cannot run (logged);
// whatever was opened is closed again then, except SDL itself on a failed
// window.
bool StartGame();
// Frames until quit, paced when the renderer has no vertical sync.
void RunGameLoop();
// StartGame, RunGameLoop and AppShutdown: the process's exit code.
int RunGame();
// True when the environment asks for a start-up timing run
// (ORV_STARTUP_TIMING=1): log lines on SDL's log carry a monotonic time
// stamp and RunGame ends after the first presented frame.
bool StartupTimingRequested();
