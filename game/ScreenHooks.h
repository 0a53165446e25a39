#pragma once
// The screens the board leads to that are not built yet: each maker logs one
// line and makes nothing, so the board stays where it is.
class TMyWindow;

TMyWindow* CreateMainMenuScreen();
TMyWindow* CreateMapScreen();
class TFlyWindowListener;
TMyWindow* CreateGameMenuWindow(TFlyWindowListener* listener);
