#pragma once
// Plugs the window manager and the cursors into the frame step: input
// routing, focus, the window tick, drawing and the drawn cursor.
void InstallUiFrameHooks();
